// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlima

// The tooling sees neither the text catalog's properties (a value type of another library) nor the
// types behind loaders, list rows and JavaScript arrays.
// qmllint disable property type
// Dialog contents keep ids for focus and layout.
// qmllint disable deferred-property-id

// Adds a catalog pictogram to the personal vocabulary or edits its label, category, part of speech
// and place, and marks it as a favourite. Closing is refused while the change is being saved.
AppDialog {
    id: root

    required property PictogramEditorForm form
    required property PictogramCatalogViewModel catalog
    property var viewModel: null

    readonly property var texts: Look.strings.vocabulary
    readonly property bool deleting: root.viewModel ? root.viewModel.deletingPrivateData === true : false

    objectName: "pictogram-editor-dialog"
    title: root.form.isNew ? root.texts.addPictogramTitle : root.texts.editPictogramTitle
    preferredWidth: 560
    closePolicy: root.form.saving ? Popup.NoAutoClose : Popup.CloseOnEscape

    onAboutToShow: {
        labelField.text = root.form.label;
        newCategoryField.text = root.form.newCategoryName;
        if (root.viewModel)
            root.viewModel.clearVocabularyError();
    }
    onOpened: labelField.forceActiveFocus()
    onClosed: root.form.close()

    Connections {
        target: root.form
        function onSaved(): void {
            root.close();
        }
        function onFormChanged(): void {
            if (!root.form.open && root.visible && !root.form.saving)
                root.close();
        }
    }

    contentItem: Flickable {
        id: scroller
        implicitHeight: fields.implicitHeight
        contentHeight: fields.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: fields
            width: scroller.width - 12
            spacing: 6

            EditLockNotice {
                Layout.fillWidth: true
                lock: root.viewModel ? root.viewModel.editLock : null
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                SymbolVisual {
                    label: root.form.symbolLabel
                    imageSource: root.form.imageSource
                    emoji: root.form.emoji
                    size: 88
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    visible: root.form.favoritesAvailable
                    AppIconButton {
                        id: star
                        objectName: "pictogram-favorite"
                        glyph: root.form.favorite ? Icons.star : Icons.starOutline
                        iconColor: Look.colors.favourite
                        tip: root.form.favoriteReadFailed ? root.texts.retryFavorite
                           : root.form.favorite ? root.texts.removeFavorite : root.texts.saveFavorite
                        enabled: !root.form.favoriteBusy && !root.deleting
                        onClicked: root.form.toggleFavorite()
                    }
                    Label {
                        objectName: "pictogram-favorite-error"
                        Layout.fillWidth: true
                        visible: root.form.favoriteReadFailed || root.form.favoriteChangeFailed
                        text: root.form.favoriteReadFailed
                              ? root.texts.favoriteReadFailed : root.texts.favoriteChangeFailed
                        color: Look.error
                        wrapMode: Text.WordWrap
                        font.pixelSize: Look.font(13)
                    }
                }
            }

            Label {
                text: root.texts.cardText
                font.pixelSize: Look.font(13)
                color: Look.mutedInk
            }
            AccessibleInputLabel {
                label: root.texts.cardText
                Layout.fillWidth: true
                implicitHeight: labelField.implicitHeight
                AppTextField {
                    id: labelField
                    objectName: "pictogram-label"
                    maximumLength: 60
                    enabled: !root.form.saving
                    font.pixelSize: Look.font(15)
                    onPressed: KeyboardInputScope.requestTouchKeyboard()
                    onTextEdited: root.form.setLabel(labelField.text)
                }
            }
            Label {
                objectName: "pictogram-label-error"
                visible: root.form.labelMissing
                text: root.texts.writeAText
                color: Look.error
                font.pixelSize: Look.font(13)
            }

            Label {
                text: root.texts.category
                font.pixelSize: Look.font(13)
                color: Look.mutedInk
            }
            ComboBox {
                id: categoryBox
                objectName: "pictogram-category"
                Layout.fillWidth: true
                enabled: !root.form.saving
                model: root.form.categories.concat([root.texts.newCategoryEntry])
                currentIndex: root.form.categoryIndex
                font.pixelSize: Look.font(15)
                Accessible.name: root.texts.category + ": " + categoryBox.displayText
                onActivated: index => root.form.setCategoryIndex(index)
            }
            AccessibleInputLabel {
                label: root.texts.newCategoryAccessibleName
                visible: root.form.newCategoryChosen
                Layout.fillWidth: true
                implicitHeight: newCategoryField.implicitHeight
                AppTextField {
                    id: newCategoryField
                    objectName: "pictogram-new-category"
                    placeholderText: root.texts.newCategoryName
                    maximumLength: 40
                    enabled: !root.form.saving
                    font.pixelSize: Look.font(15)
                    onPressed: KeyboardInputScope.requestTouchKeyboard()
                    onTextEdited: root.form.setNewCategoryName(newCategoryField.text)
                }
            }
            Label {
                objectName: "pictogram-category-error"
                visible: root.form.newCategoryChosen && root.form.categoryMissing
                text: root.texts.writeACategory
                color: Look.error
                font.pixelSize: Look.font(13)
            }

            Label {
                text: root.texts.wordType
                font.pixelSize: Look.font(13)
                color: Look.mutedInk
            }
            ComboBox {
                id: partOfSpeechBox
                objectName: "pictogram-part-of-speech"
                Layout.fillWidth: true
                enabled: !root.form.saving
                model: root.form.partsOfSpeech.map(key => root.texts.partOfSpeechName(key))
                currentIndex: root.form.partOfSpeechIndex
                font.pixelSize: Look.font(15)
                Accessible.name: root.texts.wordType + ": " + partOfSpeechBox.displayText
                onActivated: index => root.form.setPartOfSpeechIndex(index)
            }

            Label {
                text: root.texts.orderAmongPictograms
                font.pixelSize: Look.font(13)
                color: Look.mutedInk
            }
            ComboBox {
                id: placeBox
                objectName: "pictogram-position"
                Layout.fillWidth: true
                enabled: !root.form.saving
                model: Array.from({ length: root.form.placeCount }, (_, i) => root.texts.placeNumber(String(i + 1)))
                       .concat([root.texts.atTheEnd])
                currentIndex: root.form.placeIndex
                font.pixelSize: Look.font(15)
                Accessible.name: root.texts.orderAmongPictograms + ": " + placeBox.displayText
                onActivated: index => root.form.setPlaceIndex(index)
            }

            Label {
                objectName: "pictogram-save-error"
                Layout.fillWidth: true
                visible: root.form.saveFailed
                text: root.viewModel && root.viewModel.vocabularyError ? root.viewModel.vocabularyError
                                                                      : root.texts.vocabularySaveFailed
                color: Look.error
                wrapMode: Text.WordWrap
                font.pixelSize: Look.font(14)
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }
        }
    }

    footer: Flow {
        spacing: 8
        layoutDirection: Qt.RightToLeft
        padding: 12
        AppButton {
            objectName: "pictogram-save"
            filled: true
            // Adding to the board is the caregiver's; "Usar en esta frase" stays for everyone.
            enabled: !root.form.saving && !(root.viewModel && root.viewModel.editingLocked)
            text: root.form.saving ? root.texts.saving
                : root.form.isNew ? root.texts.addToMyBoard : root.texts.saveChanges
            onClicked: {
                const focus = root.form.save();
                if (focus === "label")
                    labelField.forceActiveFocus();
                else if (focus === "newCategory")
                    newCategoryField.forceActiveFocus();
            }
        }
        AppButton {
            objectName: "pictogram-use-in-phrase"
            enabled: !root.form.saving
            text: root.texts.useInPhrase
            onClicked: root.catalog.useEditedInPhrase()
        }
        AppButton {
            objectName: "pictogram-cancel"
            flat: true
            enabled: !root.form.saving
            text: Look.strings.cancel
            onClicked: root.close()
        }
    }
}
