// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlima

// Dialog contents keep ids for focus and layout.
// qmllint disable deferred-property-id

// Creates, edits or duplicates a saved phrase: its name and its text. "Guardar frase" hands back both,
// trimmed, once they pass the checks.
AppDialog {
    id: root

    // The phrase to edit ({ label, text }), or null for a new one.
    property var phrase: null
    property bool duplicate: false
    // What the fields start from instead of the phrase ({ label, text }): texts typed earlier.
    property var draft: null
    property string nameError: ""
    property string textError: ""

    readonly property savedItemsStrings strings: Look.strings.savedItems

    signal saved(string label, string text)

    objectName: "saved-phrase-editor"
    title: root.duplicate ? root.strings.duplicatePhrase : root.phrase ? root.strings.editPhrase
                                                                       : root.strings.newPhrase
    preferredWidth: 488
    onAboutToShow: {
        const start = root.draft ? root.draft : root.phrase;
        nameField.text = start ? start.label : "";
        textField.text = start ? start.text : "";
        root.nameError = "";
        root.textError = "";
    }
    onOpened: nameField.forceActiveFocus()

    contentItem: ColumnLayout {
        spacing: 6
        AccessibleInputLabel {
            label: root.strings.phraseName
            Layout.preferredWidth: 440
            Layout.fillWidth: true
            implicitHeight: nameField.implicitHeight
            AppTextField {
                id: nameField
                objectName: "saved-phrase-name"
                placeholderText: root.strings.phraseName
                font.pixelSize: Look.font(15)
                onPressed: KeyboardInputScope.requestTouchKeyboard()
            }
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignRight
            text: (root.nameError !== "" ? root.nameError + "   " : "") + nameField.text.length + " / "
                  + SavedPhraseForm.maxNameLength
            color: root.nameError !== "" ? Look.error : Look.mutedInk
            font.pixelSize: Look.font(12)
        }
        AccessibleInputLabel {
            label: root.strings.phraseText
            Layout.preferredWidth: 440
            Layout.fillWidth: true
            implicitHeight: Math.max(textField.implicitHeight, 64)
            AppTextArea {
                id: textField
                objectName: "saved-phrase-text"
                placeholderText: root.strings.phraseText
                wrapMode: TextEdit.Wrap
                font.pixelSize: Look.font(15)
                KeyboardInputScope.touchType: KeyboardInputScope.Multiline
                onPressed: KeyboardInputScope.requestTouchKeyboard()
                Keys.onTabPressed: textField.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
            }
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignRight
            text: (root.textError !== "" ? root.textError + "   " : "") + textField.text.length + " / "
                  + SavedPhraseForm.maxTextLength
            color: root.textError !== "" ? Look.error : Look.mutedInk
            font.pixelSize: Look.font(12)
        }
    }
    footer: DialogButtonBox {
        AppButton {
            objectName: "cancel-saved-phrase"
            text: root.strings.cancel
            flat: true
            onClicked: root.reject()
        }
        AppButton {
            objectName: "confirm-save-phrase"
            text: root.strings.savePhrase
            filled: true
            onClicked: {
                root.nameError = SavedPhraseForm.nameProblem(nameField.text);
                root.textError = SavedPhraseForm.textProblem(textField.text);
                if (root.nameError !== "" || root.textError !== "")
                    return;
                root.saved(nameField.text.trim(), textField.text.trim());
                root.close();
            }
        }
    }
}
