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

// The personal boards: the list of boards, an open board's cards to put into the message and, with
// editing unlocked, creating, renaming, reordering, duplicating and deleting boards and their cards.
AppDialog {
    id: root

    required property CommunicationViewModel viewModel
    property PictogramCatalogViewModel catalog: null

    readonly property var texts: Look.strings.vocabulary
    readonly property bool editing: !root.viewModel.editingLocked
    readonly property bool boardOpen: boards.openBoardId !== ""
    readonly property bool busy: boards.busy
    readonly property var fileTexts: Look.strings.boardFiles
    /** A ":speak" card closed the dialog: the screen reviews and speaks the message. */
    property bool speakRequested: false

    objectName: "personal-boards-dialog"
    title: root.boardOpen ? boards.openBoardName : root.texts.boards
    preferredWidth: 716
    header: null
    closePolicy: Popup.CloseOnEscape

    onAboutToShow: boards.load()
    onOpened: closeButton.forceActiveFocus()
    onClosed: boards.close()

    PersonalBoardsState {
        id: boards
        communication: root.viewModel
        onSpeakRequested: root.speakRequested = true
        onImportChanged: {
            if (boards.importPending)
                importPreview.open();
            else if (importPreview.opened)
                importPreview.close();
        }
    }

    // What a chosen file holds, before anything changes: its boards, pictures and sounds, what is left
    // out and, when boards of the same id exist, replacing them or importing copies.
    AppDialog {
        id: importPreview
        objectName: "board-import-preview"
        title: root.fileTexts.previewTitle + " · " + boards.importFileName
        preferredWidth: 520
        readonly property bool sameExist: boards.importSameBoards.length > 0
        onClosed: {
            // Closed without choosing: the file is forgotten and nothing changes.
            if (boards.importPending && !root.pendingChange)
                boards.cancelImport();
            root.childClosed();
        }
        onOpened: importCancel.forceActiveFocus()
        contentItem: Flickable {
            implicitHeight: Math.min(320, previewColumn.implicitHeight)
            contentHeight: previewColumn.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: OverflowScrollBar {}
            ColumnLayout {
                id: previewColumn
                width: parent.width
                spacing: 4
                Repeater {
                    model: boards.importBoards
                    delegate: Label {
                        required property string modelData
                        Layout.fillWidth: true
                        text: modelData
                        font.pixelSize: Look.font(15)
                        font.weight: Font.Bold
                        wrapMode: Text.WordWrap
                        color: Look.ink
                    }
                }
                Label {
                    objectName: "board-import-media"
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: boards.importMedia
                    font.pixelSize: Look.font(14)
                    color: Look.ink
                }
                Label {
                    Layout.fillWidth: true
                    Layout.topMargin: 6
                    text: boards.importLeftOut.length > 0 ? root.fileTexts.leftOutTitle : root.fileTexts.nothingLeftOut
                    font.pixelSize: Look.font(14)
                    font.weight: Font.Bold
                    color: Look.ink
                }
                Repeater {
                    model: boards.importLeftOut
                    delegate: Label {
                        required property string modelData
                        Layout.fillWidth: true
                        text: "• " + modelData
                        font.pixelSize: Look.font(13)
                        wrapMode: Text.WordWrap
                        color: Look.ink
                    }
                }
                Repeater {
                    model: boards.importSameBoards
                    delegate: Label {
                        required property string modelData
                        Layout.fillWidth: true
                        Layout.topMargin: 6
                        text: root.fileTexts.sameBoardExists(modelData)
                        font.pixelSize: Look.font(14)
                        wrapMode: Text.WordWrap
                        color: Look.ink
                    }
                }
            }
        }
        // The actions stand in a row at the right while they fit; at a large text size they stack.
        footer: Item {
            implicitHeight: importActions.implicitHeight + 24
            GridLayout {
                id: importActions
                readonly property real rowWidth: importCancel.implicitWidth + importAccept.implicitWidth
                    + (importCopy.visible ? importCopy.implicitWidth + columnSpacing : 0) + columnSpacing
                readonly property bool stacked: rowWidth > width
                anchors.fill: parent
                anchors.leftMargin: 24
                anchors.rightMargin: 24
                anchors.topMargin: 8
                anchors.bottomMargin: 16
                columns: stacked ? 1 : 4
                columnSpacing: 8
                rowSpacing: 8
                Item {
                    visible: !importActions.stacked
                    Layout.fillWidth: true
                }
                AppButton {
                    id: importCancel
                    objectName: "board-import-cancel"
                    Layout.alignment: Qt.AlignRight
                    text: root.fileTexts.cancel
                    flat: true
                    onClicked: importPreview.close()
                }
                AppButton {
                    id: importCopy
                    objectName: "board-import-copy"
                    Layout.alignment: Qt.AlignRight
                    visible: importPreview.sameExist
                    text: root.fileTexts.importAsCopy
                    onClicked: {
                        root.afterClose(() => boards.confirmImport(false));
                        importPreview.close();
                    }
                }
                AppButton {
                    id: importAccept
                    objectName: "board-import-accept"
                    Layout.alignment: Qt.AlignRight
                    text: importPreview.sameExist ? root.fileTexts.replace : root.fileTexts.confirmImport
                    filled: true
                    onClicked: {
                        root.afterClose(() => boards.confirmImport(true));
                        importPreview.close();
                    }
                }
            }
        }
    }

    EditSavedLabelDialog {
        id: nameDialog
        objectName: "board-name-dialog"
        property string action
        property string boardId
        maxLength: 40
        onClosed: root.childClosed()
        onSaved: label => {
            const action = nameDialog.action;
            const boardId = nameDialog.boardId;
            root.afterClose(() => {
                if (action === "new")
                    boards.createBoard(label);
                else if (action === "rename")
                    boards.renameBoard(boardId, label);
                else
                    boards.duplicateBoard(boardId, label);
            });
        }
    }
    // What one of this dialog's own dialogs asked for; it runs once that dialog has closed and the
    // focus is back here (a change disables the controls, and focus cannot return to a disabled one).
    property var pendingChange: null
    function afterClose(change: var): void {
        root.pendingChange = change;
    }
    function childClosed(): void {
        root.refocus();
        const change = root.pendingChange;
        root.pendingChange = null;
        if (change)
            change();
    }
    // Focus comes back into this dialog when one of its own dialogs closes.
    function refocus(): void {
        if (!root.visible)
            return;
        root.forceActiveFocus();
        (cardGrid.visible ? cardGrid : boardList.visible ? boardList : closeButton).forceActiveFocus();
    }
    function askName(action: string, title: string, boardId: string, initial: string): void {
        nameDialog.action = action;
        nameDialog.boardId = boardId;
        nameDialog.title = title;
        nameDialog.initial = initial;
        nameDialog.open();
    }

    ConfirmDialog {
        id: confirmDelete
        property string boardId
        property string name
        keyPrefix: "confirm-delete-board"
        title: root.texts.deleteBoardTitle(confirmDelete.name)
        lines: [root.texts.deleteBoardText]
        actionText: root.texts.deleteBoard
        preferredWidth: 420
        onClosed: root.childClosed()
        onConfirmed: {
            const boardId = confirmDelete.boardId;
            root.afterClose(() => boards.deleteBoard(boardId));
        }
    }

    AppDialog {
        id: moveChooser
        objectName: "move-card-chooser"
        property string cardId
        property string label
        title: root.texts.moveCardTitle(moveChooser.label)
        preferredWidth: 420
        onClosed: root.childClosed()
        contentItem: ColumnLayout {
            spacing: 4
            Repeater {
                id: targets
                model: []
                delegate: AppButton {
                    required property var modelData
                    Layout.fillWidth: true
                    objectName: "move-target-" + modelData.boardId
                    text: modelData.full ? root.texts.noRoom(modelData.name) : modelData.name
                    enabled: !modelData.full
                    onClicked: {
                        const cardId = moveChooser.cardId;
                        const boardId = modelData.boardId;
                        root.afterClose(() => boards.moveCardToBoard(cardId, boardId));
                        moveChooser.close();
                    }
                }
            }
        }
        footer: DialogButtonBox {
            AppButton {
                objectName: "move-card-cancel"
                text: Look.strings.cancel
                flat: true
                onClicked: moveChooser.close()
            }
        }
        onAboutToShow: targets.model = boards.moveTargets()
    }

    BoardCardDialog {
        id: cardEditor
        viewModel: root.viewModel
        catalog: root.catalog
        onClosed: root.childClosed()
        onSaved: (cardId, label, symbolId, color, image, audio, voice) =>
                 root.afterClose(() => boards.saveCard(cardId, label, symbolId, color, image, audio, voice))
    }

    contentItem: ColumnLayout {
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            AppIconButton {
                objectName: "boards-back"
                visible: root.boardOpen
                enabled: !root.busy
                glyph: Icons.arrowBack
                tip: root.texts.backToBoards
                onClicked: boards.back()
            }
            Label {
                Layout.fillWidth: true
                text: root.title
                font.pixelSize: Look.font(20)
                font.weight: Font.Bold
                color: Look.ink
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
                Accessible.name: root.title
            }
            Label {
                visible: root.editing
                text: root.texts.editMode
                font.pixelSize: Look.font(13)
                font.weight: Font.DemiBold
                color: Look.accent
            }
            AppIconButton {
                objectName: "boards-search"
                visible: boards.rows.count > 0 || boards.searchOpen
                glyph: boards.searchOpen ? Icons.close : Icons.search
                tip: boards.searchOpen ? root.texts.closeSearch
                   : root.boardOpen ? root.texts.searchCards : root.texts.searchBoards
                onClicked: {
                    boards.setSearchOpen(!boards.searchOpen);
                    if (boards.searchOpen)
                        searchField.forceActiveFocus();
                }
            }
        }

        AccessibleInputLabel {
            visible: boards.searchOpen
            label: root.boardOpen ? root.texts.searchCards : root.texts.searchBoards
            Layout.fillWidth: true
            implicitHeight: searchField.implicitHeight
            AppTextField {
                id: searchField
                objectName: "boards-search-field"
                placeholderText: root.boardOpen ? root.texts.searchCards : root.texts.searchBoards
                font.pixelSize: Look.font(15)
                onPressed: KeyboardInputScope.requestTouchKeyboard()
                onTextEdited: boards.setSearch(searchField.text)
                onVisibleChanged: if (!visible) searchField.clear()
                rightPadding: 44
                AppIconButton {
                    objectName: "boards-clear-search"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    minimumSize: 40
                    iconSize: 20
                    visible: searchField.text !== ""
                    glyph: Icons.close
                    tip: root.texts.clearSearch
                    onClicked: {
                        searchField.clear();
                        boards.setSearch("");
                    }
                }
            }
        }

        EditLockNotice {
            Layout.fillWidth: true
            lock: root.viewModel.editLock ?? null
        }
        RowLayout {
            visible: root.boardOpen && !root.editing && boards.openBoardCardCount > 0
            Layout.fillWidth: true
            ToggleSwitch {
                objectName: "boards-add-several"
                text: root.texts.addSeveral
                value: boards.addSeveral
                font.pixelSize: Look.font(14)
                onUserToggled: checked => boards.setAddSeveral(checked)
            }
            Label {
                objectName: "boards-added-count"
                visible: boards.addSeveral && boards.addedCount > 0
                text: root.texts.cardsAdded(boards.addedCount)
                font.pixelSize: Look.font(14)
                color: Look.ink
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        ProgressBar {
            Layout.fillWidth: true
            visible: root.busy
            indeterminate: true
        }
        Label {
            objectName: "boards-error"
            Layout.fillWidth: true
            visible: boards.failed || boards.audioFailed
            text: boards.failed ? root.texts.boardOperationFailed : root.texts.cardAudioFailed
            color: Look.error
            wrapMode: Text.WordWrap
            font.pixelSize: Look.font(14)
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
        // What the last import or export came to: its result, or the sentence that refused a file.
        Label {
            objectName: "boards-notice"
            Layout.fillWidth: true
            visible: boards.notice !== ""
            text: boards.notice
            color: Look.ink
            wrapMode: Text.WordWrap
            font.pixelSize: Look.font(14)
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }

        Item {
            Layout.fillWidth: true
            Layout.preferredWidth: 680
            Layout.preferredHeight: 300
            Layout.fillHeight: true

            Label {
                objectName: "boards-message"
                anchors.centerIn: parent
                width: parent.width
                visible: !boards.loaded ? !root.busy : boards.rows.count === 0
                text: !boards.loaded ? root.texts.boardsUnavailable
                    : root.boardOpen ? (boards.openBoardCardCount === 0 ? root.texts.boardEmpty
                                                                        : root.texts.noMatchingCards)
                    : (boards.boardCount === 0 ? root.texts.noBoardsYet : root.texts.noMatchingBoards)
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: Look.font(15)
                color: Look.mutedInk
            }
            BusyIndicator {
                anchors.centerIn: parent
                visible: !boards.loaded && root.busy
                running: visible
            }

            ListView {
                id: boardList
                objectName: "boards-list"
                anchors.fill: parent
                visible: boards.loaded && !root.boardOpen && boards.rows.count > 0
                model: root.boardOpen ? null : boards.rows
                clip: true
                spacing: 6
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                delegate: RowLayout {
                    id: boardRow
                    required property int index
                    required property string boardId
                    required property string name
                    width: boardList.width - 12
                    spacing: 4
                    AppButton {
                        objectName: "open-board-" + boardRow.boardId
                        Layout.fillWidth: true
                        text: boardRow.name
                        glyph: Icons.boards
                        enabled: !root.busy
                        onClicked: boards.openBoard(boardRow.boardId)
                    }
                    SavedItemMenu {
                        objectName: "board-options-" + boardRow.boardId
                        visible: root.editing
                        label: boardRow.name
                        index: boardRow.index
                        count: boardList.count
                        canMove: boards.searchText === ""
                        enabled: !root.busy
                        extraActions: [{ action: "duplicate", text: root.texts.duplicateBoard }]
                        onChosen: action => {
                            if (action === "edit")
                                root.askName("rename", root.texts.renameBoard, boardRow.boardId, boardRow.name);
                            else if (action === "delete") {
                                confirmDelete.boardId = boardRow.boardId;
                                confirmDelete.name = boardRow.name;
                                confirmDelete.open();
                            } else if (action === "up" || action === "down")
                                boards.moveBoard(boardRow.boardId, action === "up" ? -1 : 1);
                            else if (action === "duplicate")
                                root.askName("duplicate", root.texts.copyName, boardRow.boardId, "");
                        }
                    }
                }
            }

            GridView {
                id: cardGrid
                objectName: "board-cards"
                anchors.fill: parent
                visible: root.boardOpen && boards.rows.count > 0
                model: root.boardOpen ? boards.rows : null
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                // A board with a grid keeps its columns; the others fit as many tiles as the width allows.
                cellWidth: boards.openBoardColumns > 0
                           ? Math.floor(width / boards.openBoardColumns)
                           : Math.min(168, Math.floor(width / Math.max(1, Math.floor(width / 168))))
                cellHeight: 158
                ScrollBar.vertical: ScrollBar {}
                delegate: Item {
                    id: cell
                    required property int index
                    required property string cardId
                    required property string label
                    required property int color
                    required property string imageSource
                    required property string ownImageSource
                    required property bool pictogramMissing
                    required property bool hasAudio
                    required property bool playing
                    required property bool empty
                    required property string customColor
                    required property string linkName
                    width: cardGrid.cellWidth - 8
                    height: cardGrid.cellHeight - 8
                    BoardTile {
                        objectName: cell.empty ? "board-empty-cell-" + cell.index : "board-card-" + cell.cardId
                        anchors.fill: parent
                        visible: !cell.empty
                        customColor: cell.customColor
                        linkName: cell.linkName
                        cardId: cell.cardId
                        label: cell.label
                        color: cell.color
                        imageSource: cell.imageSource
                        ownImageSource: cell.ownImageSource
                        pictogramMissing: cell.pictogramMissing
                        enabled: !root.busy
                        onActivated: {
                            if (!root.editing && boards.activateCard(cell.cardId))
                                root.close();
                        }
                    }
                    AppIconButton {
                        objectName: "board-card-audio-" + cell.cardId
                        enabled: !root.busy && !cell.empty
                        anchors.top: parent.top
                        anchors.right: parent.right
                        minimumSize: 40
                        iconSize: 20
                        visible: !root.editing && cell.hasAudio
                        fill: Look.colors.paper
                        glyph: cell.playing ? Icons.stop : Icons.playArrow
                        tip: cell.playing ? root.texts.stopAudioOf(cell.label) : root.texts.playAudioOf(cell.label)
                        onClicked: boards.toggleCardAudio(cell.cardId)
                    }
                    SavedItemMenu {
                        objectName: "card-options-" + cell.cardId
                        anchors.top: parent.top
                        anchors.right: parent.right
                        visible: root.editing && !cell.empty
                        enabled: !root.busy
                        fill: Look.colors.paper
                        label: cell.label
                        index: cell.index
                        count: cardGrid.count
                        canMove: boards.searchText === ""
                        extraActions: boards.boardCount > 1
                                      ? [{ action: "moveToBoard", text: root.texts.moveToOtherBoard }] : []
                        onChosen: action => {
                            if (action === "edit")
                                cardEditor.openFor(cell.cardId, cell.label, boards.rows.get(cell.index).symbolId,
                                                   cell.color, boards.cardMedia(cell.cardId));
                            else if (action === "delete")
                                boards.deleteCard(cell.cardId);
                            else if (action === "up" || action === "down")
                                boards.moveCard(cell.cardId, action === "up" ? -1 : 1);
                            else if (action === "moveToBoard") {
                                moveChooser.cardId = cell.cardId;
                                moveChooser.label = cell.label;
                                moveChooser.open();
                            }
                        }
                    }
                }
            }
        }
    }

    footer: ColumnLayout {
        spacing: 0
        // Board files, for a caregiver with editing unlocked: on a row of their own, wrapping at large
        // text sizes, so that the dialog's own actions keep their place.
        Flow {
            Layout.fillWidth: true
            Layout.leftMargin: 18
            Layout.rightMargin: 18
            visible: root.editing && boards.loaded
            spacing: 8
            AppButton {
                objectName: "boards-import"
                visible: !root.boardOpen
                enabled: !root.busy
                flat: true
                text: root.fileTexts.importBoards
                onClicked: boards.chooseImport()
            }
            AppButton {
                objectName: "boards-export"
                visible: root.boardOpen || boards.boardCount > 0
                enabled: !root.busy
                flat: true
                text: root.boardOpen ? root.fileTexts.exportBoard : root.fileTexts.exportAll
                onClicked: boards.exportBoards()
            }
            AppButton {
                objectName: "boards-export-builtin"
                visible: !root.boardOpen
                enabled: !root.busy
                flat: true
                text: root.fileTexts.exportBuiltIn
                onClicked: boards.exportBuiltIn()
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Item {
                Layout.fillWidth: true
            }
            AppButton {
                objectName: "boards-retry"
                visible: !boards.loaded && !root.busy
                text: root.texts.retry
                onClicked: boards.load()
            }
            AppButton {
                id: closeButton
                objectName: "boards-close"
                enabled: !root.busy
                flat: true
                text: boards.addSeveral && !root.editing ? root.texts.backToMessage : root.texts.close
                onClicked: root.close()
            }
            AppButton {
                objectName: "boards-main-action"
                Layout.rightMargin: 18
                Layout.bottomMargin: 8
                visible: root.editing && boards.loaded
                enabled: !root.busy
                filled: true
                glyph: Icons.add
                text: root.boardOpen ? root.texts.newCard : root.texts.newBoard
                onClicked: {
                    if (root.boardOpen)
                        cardEditor.openFor("", "", "", 0, { image: new ArrayBuffer(0), audio: new ArrayBuffer(0) });
                    else
                        root.askName("new", root.texts.newBoard, "", "");
                }
            }
        }
    }
}
