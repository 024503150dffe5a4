// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Parlima

// A short notice at the bottom of the screen that goes away after four seconds.
Rectangle {
    id: root

    property string text

    function show(text: string): void {
        root.text = text;
        hide.restart();
    }

    objectName: "communication-notice"
    visible: hide.running
    implicitWidth: label.implicitWidth + 32
    implicitHeight: label.implicitHeight + 20
    radius: 10
    color: Look.colors.noticeFill
    Accessible.role: Accessible.AlertMessage
    Accessible.name: root.text

    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        color: Look.colors.onFilled
        font.pixelSize: Look.font(15)
        font.weight: Font.Bold
        Accessible.ignored: true
    }
    Timer {
        id: hide
        interval: 4000
    }
}
