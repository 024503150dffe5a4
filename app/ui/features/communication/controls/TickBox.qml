// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlima

// A tick box with a label and an optional description under it. Space, Enter, a click and assistive
// technology's press or toggle action change it.
CheckBox {
    id: root

    property string description

    Accessible.role: Accessible.CheckBox
    Accessible.name: root.text
    Accessible.description: root.description
    Accessible.onPressAction: root.userToggle()
    ScanTarget.kind: ScanTarget.Item
    Accessible.onToggleAction: root.userToggle()
    Keys.onReturnPressed: root.userToggle()
    Keys.onEnterPressed: root.userToggle()
    onToggled: root.report()

    // The state shown; the owner changes it in answer to userToggled.
    property bool value
    // The user asked for @p checked (by click, key or assistive technology).
    signal userToggled(bool checked)

    checked: root.value

    function userToggle(): void {
        if (!root.enabled)
            return;
        root.toggle();
        root.report();
    }
    function report(): void {
        const wanted = root.checked;
        root.checked = Qt.binding(() => root.value);
        root.userToggled(wanted);
    }

    focusPolicy: Qt.StrongFocus
    readonly property RevealOnFocus revealer: RevealOnFocus {
        target: root
    }
    font.pixelSize: Look.font(15)

    contentItem: ColumnLayout {
        spacing: 2
        Label {
            Layout.fillWidth: true
            leftPadding: root.indicator.width + root.spacing
            text: root.text
            font.pixelSize: Look.font(15)
            font.weight: Font.Bold
            color: Look.ink
            wrapMode: Text.WordWrap
            Accessible.ignored: true
        }
        Label {
            Layout.fillWidth: true
            leftPadding: root.indicator.width + root.spacing
            visible: root.description !== ""
            text: root.description
            font.pixelSize: Look.font(13)
            color: Look.mutedInk
            wrapMode: Text.WordWrap
            Accessible.ignored: true
        }
    }
}
