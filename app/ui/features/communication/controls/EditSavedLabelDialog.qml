// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlima

// Dialog contents keep ids for focus and layout.
// qmllint disable deferred-property-id

// Asks for a new name of a saved item: one field "Nombre" with a counter. "Guardar" closes with the
// trimmed name, but only when it is neither empty nor too long.
AppDialog {
    id: root

    property string initial
    property int maxLength: 80
    readonly property string trimmed: nameField.text.trim()
    readonly property bool acceptable: root.trimmed.length > 0 && root.trimmed.length <= root.maxLength

    readonly property savedItemsStrings strings: Look.strings.savedItems

    signal saved(string label)

    objectName: "edit-saved-label-dialog"
    preferredWidth: 440
    onAboutToShow: nameField.text = root.initial
    onOpened: nameField.forceActiveFocus()

    contentItem: ColumnLayout {
        spacing: 4
        AccessibleInputLabel {
            label: root.strings.name
            Layout.fillWidth: true
            implicitHeight: nameField.implicitHeight
            AppTextField {
                id: nameField
                objectName: "saved-label-name"
                placeholderText: root.strings.name
                maximumLength: root.maxLength + 20
                font.pixelSize: Look.font(15)
                onAccepted: saveButton.clicked()
            }
        }
        Label {
            Layout.alignment: Qt.AlignRight
            text: nameField.text.length + " / " + root.maxLength
            font.pixelSize: Look.font(12)
            color: Look.mutedInk
        }
    }
    footer: DialogButtonBox {
        AppButton {
            objectName: "saved-label-cancel"
            text: root.strings.cancel
            flat: true
            onClicked: root.reject()
        }
        AppButton {
            id: saveButton
            objectName: "saved-label-save"
            text: root.strings.save
            filled: true
            onClicked: {
                if (!root.acceptable)
                    return;
                root.saved(root.trimmed);
                root.close();
            }
        }
    }
}
