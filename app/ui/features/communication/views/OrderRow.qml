// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlima

// One card of the message in the order dialog: its text and position, and the buttons that move it
// one place or remove it.
Rectangle {
    id: root

    property string elementId
    property string text
    required property int position
    required property int count
    required property bool locked
    required property bool removable
    property bool removeEnabled: true

    signal moveRequested(int delta)
    signal removeRequested

    implicitHeight: layout.implicitHeight + 12
    radius: 10
    color: Look.colors.paper
    border.color: Look.colors.messageEdge
    Accessible.role: Accessible.Grouping
    Accessible.name: root.text + ", " + Look.strings.review.position(root.position + 1, root.count)
    objectName: "order-row-" + root.elementId

    RowLayout {
        id: layout
        anchors.fill: parent
        anchors.margins: 6
        spacing: 6
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Label {
                Layout.fillWidth: true
                text: root.text
                elide: Text.ElideRight
                font.pixelSize: Look.font(15)
                font.weight: Font.Bold
                color: Look.ink
                Accessible.ignored: true
            }
            Label {
                text: Look.strings.review.position(root.position + 1, root.count)
                font.pixelSize: Look.font(12)
                color: Look.mutedInk
                Accessible.ignored: true
            }
        }
        AppIconButton {
            objectName: "move-before-" + root.elementId
            glyph: Icons.arrowBack
            tip: Look.strings.review.moveEarlier(root.text)
            enabled: !root.locked && root.position > 0
            onClicked: root.moveRequested(-1)
        }
        AppIconButton {
            objectName: "move-after-" + root.elementId
            glyph: Icons.arrowForward
            tip: Look.strings.review.moveLater(root.text)
            enabled: !root.locked && root.position + 1 < root.count
            onClicked: root.moveRequested(1)
        }
        AppIconButton {
            objectName: "remove-" + root.elementId
            visible: root.removable
            glyph: Icons.close
            iconColor: Look.error
            tip: Look.strings.review.removeItem(root.text)
            enabled: root.removeEnabled
            onClicked: root.removeRequested()
        }
    }
}
