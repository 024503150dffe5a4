// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlima

// Dialog contents keep ids for focus and layout.
// qmllint disable deferred-property-id

// "Guardados": the profile's favourite pictograms, saved phrases and recently spoken sentences, with a
// search over all three. Tapping an item puts it into the message and closes the dialog. Asking to
// review and save the message closes the dialog with `saveMessageRequested` set; the screen then runs
// its review in save-only mode.
AppDialog {
    id: root

    required property CommunicationViewModel viewModel
    property var session: null
    // The screen's phrase composer: its typed text goes into the message before anything inserted.
    property var composer: null
    // Set when the dialog closed to have the current message reviewed and saved.
    property bool saveMessageRequested: false
    readonly property savedItemsStrings strings: Look.strings.savedItems

    readonly property string bookmarkGlyph: "\ue866"

    ProfileLibraryViewModel {
        id: library
        communication: root.viewModel
    }

    function commitComposer(): void {
        if (root.composer)
            root.composer.commitDraft();
    }
    function insertText(text: string): void {
        root.commitComposer();
        root.viewModel.activity.noteSource(ActivityRecorder.SavedPhrase);
        root.viewModel.message.addText(text);
        root.close();
    }
    function insertSymbol(symbolId: string): void {
        root.commitComposer();
        root.viewModel.activity.noteSource(ActivityRecorder.SavedPhrase);
        root.viewModel.message.addSymbol(symbolId);
        root.close();
    }
    function replaceMessage(text: string): void {
        root.commitComposer();
        root.viewModel.message.replaceMessageWith(text);
        root.close();
    }
    function useAsNewMessage(text: string): void {
        if (library.messageHoldsSomething) {
            replaceDialog.text = text;
            replaceDialog.open();
        } else {
            root.replaceMessage(text);
        }
    }
    function reviewAndSave(): void {
        root.saveMessageRequested = true;
        root.close();
    }
    function openEditor(mode: string, phrase: var): void {
        phraseEditor.mode = mode;
        phraseEditor.phraseId = phrase ? phrase.id : "";
        phraseEditor.phrase = phrase ? { label: phrase.label, text: phrase.text } : null;
        phraseEditor.duplicate = mode === "duplicate";
        phraseEditor.draft = null;
        phraseEditor.open();
    }
    // The editor again, with what it handed back, after its change failed.
    function reopenEditor(): void {
        phraseEditor.draft = phraseEditor.submitted;
        phraseEditor.submitted = null;
        phraseEditor.open();
    }
    // The extra entries of a phrase's menu, in their order. Untyped: Qt 6.4's QML compiler crashes on
    // the typed function.
    function phraseActions(canPlace, canDuplicate) {
        const actions = [];
        if (canPlace)
            actions[actions.length] = { action: "moveToPosition", text: root.strings.moveToPosition };
        if (canDuplicate)
            actions[actions.length] = { action: "duplicatePhrase", text: root.strings.duplicatePhrase };
        actions[actions.length] = { action: "useAsNew", text: root.strings.useAsNewMessage };
        return actions;
    }
    function openChooser(kind: string, item: var): void {
        const favorites = kind === "favorite";
        chooser.kind = kind;
        chooser.itemId = item.id;
        chooser.label = item.label;
        chooser.labels = favorites ? library.favoriteLabels() : library.phraseLabels();
        chooser.current = favorites ? library.favoritePosition(item.id) : library.phrasePosition(item.id);
        chooser.open();
    }

    objectName: "library-dialog"
    title: root.strings.title
    preferredWidth: 640 + 48
    closePolicy: library.busy ? Popup.NoAutoClose : Popup.CloseOnEscape
    onAboutToShow: {
        root.saveMessageRequested = false;
        library.composerHasText = root.composer ? root.composer.hasDraft : false;
        library.load();
    }
    onOpened: searchField.forceActiveFocus()

    EditSavedLabelDialog {
        id: renameDialog
        property string favoriteId
        title: root.strings.renameFavorite
        onSaved: label => library.renameFavorite(renameDialog.favoriteId, label)
    }
    SavedPhraseEditor {
        id: phraseEditor
        // "create", "edit" or "duplicate", and the phrase edited or duplicated.
        property string mode: "create"
        property string phraseId
        // What the editor last handed back, until it is stored: a failed change brings it back.
        property var submitted: null
        onSaved: (label, text) => {
            phraseEditor.submitted = { label: label, text: text };
            const id = phraseEditor.phraseId;
            const started = phraseEditor.mode === "edit" ? library.editPhrase(id, label, text)
                          : phraseEditor.mode === "duplicate" ? library.duplicatePhrase(id, label, text)
                          : library.addPhrase(label, text);
            if (!started)
                root.reopenEditor();
        }
    }
    Connections {
        target: library
        function onChangeFinished(succeeded: bool): void {
            if (!succeeded && phraseEditor.submitted)
                root.reopenEditor();
            phraseEditor.submitted = null;
        }
    }
    PositionChooserDialog {
        id: chooser
        // "favorite" or "phrase", and the item moved.
        property string kind
        property string itemId
        onChosen: position => chooser.kind === "favorite" ? library.placeFavorite(chooser.itemId, position)
                                                          : library.placePhrase(chooser.itemId, position)
    }
    ConfirmDialog {
        id: replaceDialog
        property string text
        keyPrefix: "library-replace-confirm"
        title: root.strings.replaceMessageTitle
        lines: [root.strings.replaceMessageText]
        actionText: root.strings.replaceMessage
        onConfirmed: root.replaceMessage(replaceDialog.text)
    }
    ConfirmDialog {
        id: historyDialog
        keyPrefix: "library-history-confirm"
        title: root.strings.historyConfirmTitle
        lines: [root.strings.historyConfirmText]
        actionText: root.strings.enableHistory
        onConfirmed: library.setHistoryEnabled(true)
    }

    contentItem: ColumnLayout {
        spacing: 6

        BusyIndicator {
            objectName: "library-loading"
            Layout.alignment: Qt.AlignHCenter
            visible: library.loading
            running: visible
        }
        ColumnLayout {
            objectName: "library-empty"
            Layout.fillWidth: true
            visible: !library.loading && !library.hasLibrary
            Label {
                Layout.fillWidth: true
                text: library.errorText !== "" ? library.errorText : root.strings.noSavedItems
                wrapMode: Text.WordWrap
                font.pixelSize: Look.font(15)
                color: Look.ink
            }
            AppButton {
                objectName: "library-retry"
                text: root.strings.retry
                onClicked: library.load()
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: library.hasLibrary
            spacing: 6

            AccessibleInputLabel {
                label: root.strings.search
                Layout.fillWidth: true
                implicitHeight: searchField.implicitHeight
                AppTextField {
                    id: searchField
                    objectName: "library-search"
                    placeholderText: root.strings.search
                    font.pixelSize: Look.font(15)
                    leftPadding: searchIcon.width + 12
                    rightPadding: clearSearch.visible ? clearSearch.width + 4 : 8
                    MaterialIcon {
                        id: searchIcon
                        anchors.left: parent.left
                        anchors.leftMargin: 6
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: Icons.search
                        size: Look.font(20)
                        color: Look.mutedInk
                    }
                    onTextEdited: library.query = searchField.text
                    onPressed: KeyboardInputScope.requestTouchKeyboard()
                    AppIconButton {
                        id: clearSearch
                        objectName: "library-search-clear"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        visible: searchField.text !== ""
                        glyph: Icons.close
                        tip: root.strings.clearSearch
                        onClicked: {
                            searchField.clear();
                            library.query = "";
                        }
                    }
                }
            }
            TabBar {
                id: tabs
                objectName: "library-tabs"
                Layout.fillWidth: true
                Repeater {
                    model: [root.strings.favoritesTab, root.strings.phrasesTab, root.strings.recentTab]
                    delegate: TabButton {
                        id: tab
                        required property string modelData
                        required property int index
                        objectName: "library-tab-" + tab.index
                        text: tab.modelData
                        font.pixelSize: Look.font(15)
                        Accessible.name: tab.modelData
                        // The tab shown is the selected one for a screen reader too.
                        Accessible.selectable: true
                        Accessible.selected: tab.checked
                        Accessible.onPressAction: tabs.currentIndex = tab.index
                        ScanTarget.kind: ScanTarget.Item
                        Keys.onReturnPressed: tabs.currentIndex = tab.index
                        Keys.onEnterPressed: tabs.currentIndex = tab.index
                    }
                }
            }
            ProgressBar {
                Layout.fillWidth: true
                visible: library.busy
                indeterminate: true
            }
            Label {
                objectName: "library-error"
                Layout.fillWidth: true
                visible: library.errorText !== "" && library.hasLibrary
                text: library.errorText
                color: Look.error
                wrapMode: Text.WordWrap
                font.pixelSize: Look.font(14)
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }
            StackLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                // The lists take what the dialog leaves them, about 320 pixels with the search and tabs.
                Layout.preferredHeight: 220
                Layout.minimumHeight: 120
                currentIndex: tabs.currentIndex

                ColumnLayout {
                    AppButton {
                        objectName: "library-save-message"
                        glyph: Icons.star
                        text: root.strings.saveMessagePictograms
                        enabled: !library.busy && root.viewModel.message.messageHasSymbols
                        onClicked: library.saveMessagePictograms()
                    }
                    LibraryList {
                        objectName: "library-favorites"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        model: library.favorites
                        delegate: LibraryRow {
                            id: favorite
                            required property var modelData
                            required property int index
                            objectName: "library-favorite-" + favorite.index
                            width: ListView.view.width
                            title: favorite.modelData.label
                            subtitle: favorite.modelData.found ? "" : root.strings.missingPictogram
                            enabled: !library.busy
                            onChosen: {
                                if (favorite.modelData.found)
                                    root.insertSymbol(favorite.modelData.id);
                            }
                            menu: SavedItemMenu {
                                objectName: "library-favorite-menu-" + favorite.index
                                label: favorite.modelData.label
                                index: favorite.index
                                count: library.favoriteCount
                                canMove: library.query === ""
                                extraActions: library.canPlaceFavorites ? [{
                                        "action": "moveToPosition",
                                        "text": root.strings.moveToPosition
                                    }] : []
                                onChosen: action => {
                                    if (action === "edit") {
                                        renameDialog.favoriteId = favorite.modelData.id;
                                        renameDialog.initial = favorite.modelData.label;
                                        renameDialog.open();
                                    } else if (action === "up" || action === "down") {
                                        library.moveFavorite(favorite.modelData.id, action === "up" ? -1 : 1);
                                    } else if (action === "moveToPosition") {
                                        root.openChooser("favorite", favorite.modelData);
                                    } else if (action === "delete") {
                                        library.removeFavorite(favorite.modelData.id);
                                    }
                                }
                            }
                        }
                    }
                }
                ColumnLayout {
                    Flow {
                        Layout.fillWidth: true
                        spacing: 8
                        AppButton {
                            objectName: "library-new-phrase"
                            glyph: Icons.add
                            text: root.strings.newPhrase
                            enabled: library.canAddPhrase
                            onClicked: root.openEditor("create", null)
                        }
                        AppButton {
                            objectName: "library-review-and-save"
                            glyph: root.bookmarkGlyph
                            text: root.strings.reviewAndSave
                            enabled: library.canReviewAndSave
                            onClicked: root.reviewAndSave()
                        }
                    }
                    LibraryList {
                        objectName: "library-phrases"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        model: library.phrases
                        delegate: LibraryRow {
                            id: phrase
                            required property var modelData
                            required property int index
                            objectName: "library-phrase-" + phrase.index
                            width: ListView.view.width
                            title: phrase.modelData.label
                            subtitle: phrase.modelData.text
                            enabled: !library.busy
                            onChosen: root.insertText(phrase.modelData.text)
                            menu: SavedItemMenu {
                                objectName: "library-phrase-menu-" + phrase.index
                                label: phrase.modelData.label
                                index: phrase.index
                                count: library.phraseCount
                                canMove: library.query === ""
                                extraActions: root.phraseActions(library.canPlacePhrases, library.canDuplicatePhrase)
                                onChosen: action => {
                                    if (action === "edit") {
                                        root.openEditor("edit", phrase.modelData);
                                    } else if (action === "up" || action === "down") {
                                        library.movePhrase(phrase.modelData.id, action === "up" ? -1 : 1);
                                    } else if (action === "moveToPosition") {
                                        root.openChooser("phrase", phrase.modelData);
                                    } else if (action === "duplicatePhrase") {
                                        root.openEditor("duplicate", phrase.modelData);
                                    } else if (action === "useAsNew") {
                                        root.useAsNewMessage(phrase.modelData.text);
                                    } else if (action === "delete") {
                                        library.removePhrase(phrase.modelData.id);
                                    }
                                }
                            }
                        }
                    }
                }
                ColumnLayout {
                    ToggleSwitch {
                        objectName: "library-history"
                        Layout.fillWidth: true
                        text: root.strings.history
                        value: library.historyEnabled
                        enabled: !library.busy
                        onUserToggled: checked => checked ? historyDialog.open() : library.setHistoryEnabled(false)
                    }
                    Label {
                        Layout.fillWidth: true
                        text: root.strings.historyNote
                        font.pixelSize: Look.font(13)
                        color: Look.mutedInk
                        wrapMode: Text.WordWrap
                    }
                    AppButton {
                        objectName: "library-clear-recent"
                        visible: library.recentCount > 0
                        enabled: !library.busy
                        glyph: Icons.deleteItem
                        text: root.strings.clearRecent
                        onClicked: library.clearHistory()
                    }
                    LibraryList {
                        objectName: "library-recent"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        model: library.recent
                        delegate: LibraryRow {
                            id: entry
                            required property var modelData
                            required property int index
                            objectName: "library-recent-" + entry.index
                            width: ListView.view.width
                            title: entry.modelData.text
                            subtitle: entry.modelData.date
                            enabled: !library.busy
                            onChosen: root.insertText(entry.modelData.text)
                        }
                    }
                }
            }
        }
    }
    footer: DialogButtonBox {
        AppButton {
            objectName: "library-close"
            text: root.strings.close
            enabled: !library.busy
            onClicked: root.close()
        }
    }
}
