// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlima

// Asks before something that cannot be undone: a title, lines of text, "Cancelar" and the action's
// button, which closes it with `confirmed`. A stray press cannot confirm: "Cancelar" is the default
// (it has the focus, so Enter and Space cancel), it comes first in reading order (where scanning
// starts) and sits at the end side, where the button that opened the dialog usually was; the action
// stands apart on a line of its own at the start side.
AppDialog {
    id: root

    property var lines: []
    property string actionText
    property string keyPrefix: "confirm"

    signal confirmed

    objectName: root.keyPrefix + "-dialog"
    preferredWidth: 460
    onOpened: cancelButton.forceActiveFocus()

    contentItem: ColumnLayout {
        spacing: 6
        Repeater {
            model: root.lines
            delegate: Label {
                required property string modelData
                Layout.fillWidth: true
                text: modelData
                wrapMode: Text.WordWrap
                font.pixelSize: Look.font(15)
                color: Look.ink
            }
        }
    }
    footer: ColumnLayout {
        spacing: 12
        AppButton {
            id: cancelButton
            objectName: root.keyPrefix + "-cancel"
            Layout.alignment: Qt.AlignRight
            Layout.topMargin: 8
            Layout.rightMargin: 24
            text: Look.strings.cancel
            filled: true
            onClicked: root.reject()
        }
        AppButton {
            objectName: root.keyPrefix + "-accept"
            Layout.alignment: Qt.AlignLeft
            Layout.leftMargin: 24
            Layout.bottomMargin: 16
            text: root.actionText
            onClicked: {
                root.confirmed();
                root.close();
            }
        }
    }
}
