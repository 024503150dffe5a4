// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlima

// Dialog contents keep ids for focus and layout.
// qmllint disable deferred-property-id

// Asks for a profile's name, to create a profile or rename one: "Guardar perfil" or Enter closes with
// the trimmed name (nameChosen); a blank name is refused with "Ingresá un nombre.".
AppDialog {
    id: root

    property bool renaming: false
    property string initial
    property bool refused: false

    signal nameChosen(string name)

    function submit(): void {
        const trimmed = nameField.text.trim();
        if (trimmed === "") {
            root.refused = true;
            nameField.forceActiveFocus();
            return;
        }
        root.close();
        root.nameChosen(trimmed);
    }

    objectName: "profile-name-dialog"
    title: root.renaming ? Look.strings.profiles.renameProfile : Look.strings.profiles.createProfile
    preferredWidth: 440
    onAboutToShow: {
        nameField.text = root.initial;
        root.refused = false;
    }
    onOpened: nameField.forceActiveFocus()

    contentItem: ColumnLayout {
        spacing: 6
        AccessibleInputLabel {
            label: Look.strings.profiles.profileName
            Layout.fillWidth: true
            implicitHeight: nameField.implicitHeight
            AppTextField {
                id: nameField
                objectName: "profile-name-field"
                placeholderText: Look.strings.profiles.profileName
                maximumLength: 40
                font.pixelSize: Look.font(15)
                onTextEdited: root.refused = false
                onAccepted: root.submit()
            }
        }
        Label {
            objectName: "profile-name-refused"
            Layout.fillWidth: true
            visible: root.refused
            text: Look.strings.profiles.enterName
            color: Look.error
            font.pixelSize: Look.font(14)
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
    }
    footer: DialogButtonBox {
        AppButton {
            objectName: "profile-name-cancel"
            text: Look.strings.cancel
            flat: true
            onClicked: root.reject()
        }
        AppButton {
            objectName: "profile-name-save"
            text: Look.strings.profiles.saveProfile
            filled: true
            onClicked: root.submit()
        }
    }
}
