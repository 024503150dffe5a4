// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlima

// Asks before something that cannot be undone: a title, lines of text, "Cancelar" and the action's
// button, which closes it with `confirmed`.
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
    footer: DialogButtonBox {
        AppButton {
            id: cancelButton
            objectName: root.keyPrefix + "-cancel"
            text: Look.strings.cancel
            flat: true
            onClicked: root.reject()
        }
        AppButton {
            objectName: root.keyPrefix + "-accept"
            text: root.actionText
            filled: true
            onClicked: {
                root.close();
                root.confirmed();
            }
        }
    }
}
