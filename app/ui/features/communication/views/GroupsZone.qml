// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlima

// The tooling knows neither the view model's 64-bit counters nor the JavaScript methods of Qt and
// of string lists (it takes Qt.callLater for a property).
// qmllint disable property type

// The right zone of the board: the group list, one group's cards, or the suggestion page, under a
// header with the way back and the library and personal-cards actions, and the row of suggested next
// cards above. The arrow keys, Home and End move the focus from card to card of the page shown, and up
// from its first row to the suggestion row; Escape goes back to the group list.
ColumnLayout {
    id: root

    required property CommunicationViewModel viewModel
    required property bool canOpenBoards
    required property string openGroup
    required property bool suggestionsShown

    // The header keeps room for its title; the actions lose their text first.
    readonly property bool compactActions: root.width - 48 - 90 * Look.textScale
                                           < libraryAction.fullWidth + vocabularyAction.fullWidth + 4
    readonly property bool showsGroups: !root.suggestionsShown && root.openGroup === ""
    readonly property int cellCount: groupRepeater.count + (root.canOpenBoards ? 2 : 1)
    readonly property int columns: 4
    readonly property int suggestionCount: root.viewModel.suggestions.boardRecommendations.count
    readonly property int rows: Math.ceil(root.cellCount / 4)
    readonly property real squareRow: pages.width / 4 * 0.95
    readonly property real naturalRow: Math.max(84, Math.min(124, root.showsGroups
        ? Math.min(root.squareRow, (pages.height - 6 * (root.rows - 1)) / root.rows) : root.squareRow))
    // When not every row fits, the rows grow so that only whole rows show (a scroll bar tells of the
    // rest): no card is cut at the bottom of the zone.
    readonly property int wholeRows: Math.max(1, Math.floor((pages.height + 6) / (root.naturalRow + 6)))
    readonly property int rowsOfPage: root.showsGroups ? root.rows
        : Math.ceil((root.suggestionsShown ? suggestionsGrid.count : groupGrid.count) / root.columns)
    readonly property real rowHeight: root.rowsOfPage > root.wholeRows ? (pages.height + 6) / root.wholeRows - 6
                                                                       : root.naturalRow
    // One label size per page (see LabelFit): the group names, a group's cards, the suggestions.
    readonly property real cellLabelRoom: Math.floor((pages.width - 12) / 4) - 12
    readonly property real groupLabelSize: LabelFit.pixelSizeFor(root.viewModel.categories.concat(
        [Look.strings.vocabulary.personalBoards, Look.strings.suggestions]), labelFont.font, root.cellLabelRoom,
        Look.font(13), 8)
    readonly property real contentLabelSize: LabelFit.pixelSizeFor(root.viewModel.selectedCategorySymbols.labels,
        labelFont.font, root.cellLabelRoom, Look.font(13), 8)
    readonly property real suggestionLabelSize: LabelFit.pixelSizeFor(root.viewModel.suggestions.boardRecommendations.labels,
        labelFont.font, root.cellLabelRoom, Look.font(13), 8)
    // Particles show their label alone and large, one size per page too; the suggestion row's cards are
    // smaller than the pages' and have their own.
    readonly property real contentParticleSize: LabelFit.lineSizeFor(
        root.viewModel.selectedCategorySymbols.particleLabels, labelFont.font, root.cellLabelRoom - 2,
        root.rowHeight - 8, Look.font(24), 10)
    readonly property real suggestionParticleSize: LabelFit.lineSizeFor(
        root.viewModel.suggestions.boardRecommendations.particleLabels, recommendationFont.font,
        root.cellLabelRoom - 2, root.rowHeight - 8, Look.font(28), 10)
    readonly property real rowParticleSize: LabelFit.lineSizeFor(
        root.viewModel.suggestions.boardRecommendations.particleLabels, recommendationFont.font,
        Math.floor(suggestionRow.width / 4) - 14, suggestionRow.height - 8, Look.font(28), 10)

    signal symbolChosen(string symbolId)
    signal recommendationChosen(string symbolId)
    signal catalogRequested
    signal personalBoardsRequested
    signal personalVocabularyRequested
    signal groupOpened(string name)
    signal suggestionsOpened
    signal backRequested

    // Puts the focus on the first card of the page just opened, once it has been laid out.
    function focusContent(): void {
        Qt.callLater(() => {
            const grid = root.suggestionsShown ? suggestionsGrid : groupGrid;
            grid.forceLayout();
            grid.positionViewAtBeginning();
            const first = grid.itemAtIndex(0);
            if (first && first.card)
                first.card.forceActiveFocus(Qt.TabFocusReason);
            else
                root.focusFallback();
        });
    }
    // Puts the focus back on a group's cell ("" for the "Sugerencias" cell).
    function focusGroupCell(name: string): void {
        Qt.callLater(() => {
            let cell = suggestionsCell;
            for (let i = 0; i < groupRepeater.count; ++i) {
                const slot = groupRepeater.itemAt(i);
                if (name !== "" && slot && slot.name === name)
                    cell = slot.card;
            }
            root.focusCell(cell);
        });
    }
    // Focuses the personal boards cell again once its dialog has closed.
    function focusBoardsCell(): void {
        Qt.callLater(() => root.focusCell(boardsCell));
    }
    function focusCell(cell: Item): void {
        if (!cell || !cell.visible) {
            root.focusFallback();
            return;
        }
        groupsList.show(cell.parent);
        cell.forceActiveFocus(Qt.TabFocusReason);
    }
    function focusFallback(): void {
        if (title.backButton.visible)
            title.backButton.forceActiveFocus(Qt.TabFocusReason);
        else
            suggestionsCell.forceActiveFocus(Qt.TabFocusReason);
    }

    // The cells of the group list, in their order on screen.
    function listCells(): var {
        const cells = root.canOpenBoards ? [boardsCell] : [];
        for (let i = 0; i < groupRepeater.count; ++i) {
            const slot = groupRepeater.itemAt(i);
            if (slot)
                cells.push(slot.card);
        }
        cells.push(suggestionsCell);
        return cells;
    }
    // The grid of the page shown when it is one of cards, else null.
    function shownGrid(): GridView {
        return root.suggestionsShown ? suggestionsGrid : root.openGroup !== "" ? groupGrid : null;
    }
    // Puts the focus on the first cell or card of the page shown.
    function focusFirst(): void {
        if (root.showsGroups)
            Qt.callLater(() => root.focusCell(root.listCells()[0]));
        else
            root.focusContent();
    }
    // The cards of the suggestion row, in their order, while it shows.
    function rowCards(): var {
        const cards = [];
        for (let i = 0; suggestionRow.visible && i < Math.min(suggestionRow.count, root.columns); ++i) {
            const slot = suggestionRow.itemAtIndex(i);
            if (slot)
                cards.push(slot.card);
        }
        return cards;
    }
    // The suggestion row is one more row above the page: Up from the page's first row goes to the
    // row's card in the same column (or its last), Down from the row to the page's first row.
    function moveFromRow(key: int, modifiers: int, index: int, cards: var): bool {
        const next = KeyboardNavigation.gridStep(key, modifiers, index, cards.length, root.columns);
        if (key !== Qt.Key_Down) {
            if (next < 0)
                return false;
            cards[next].forceActiveFocus(Qt.TabFocusReason);
            return true;
        }
        const grid = root.shownGrid();
        if (!grid) {
            const cells = root.listCells();
            root.focusCell(cells[Math.min(index, cells.length - 1)]);
            return true;
        }
        if (grid.count === 0)
            return false;
        const below = Math.min(index, grid.count - 1);
        grid.positionViewAtIndex(below, GridView.Contain);
        const slot = grid.itemAtIndex(below);
        if (slot)
            slot.card.forceActiveFocus(Qt.TabFocusReason);
        return true;
    }
    function moveToRow(key: int, modifiers: int, index: int): bool {
        const cards = root.rowCards();
        if (key !== Qt.Key_Up || (modifiers & Qt.ControlModifier) || index < 0 || index >= root.columns
                || cards.length === 0)
            return false;
        cards[Math.min(index, cards.length - 1)].forceActiveFocus(Qt.TabFocusReason);
        return true;
    }
    function moveFocus(key: int, modifiers: int, item: Item): bool {
        const cards = root.rowCards();
        const inRow = cards.indexOf(item);
        if (inRow >= 0)
            return root.moveFromRow(key, modifiers, inRow, cards);
        const grid = root.shownGrid();
        if (!grid) {
            const cells = root.listCells();
            const index = cells.indexOf(item);
            const next = KeyboardNavigation.gridStep(key, modifiers, index, cells.length, root.columns);
            if (next < 0)
                return false;
            if (next === index && root.moveToRow(key, modifiers, index))
                return true;
            root.focusCell(cells[next]);
            return true;
        }
        let index = -1;
        for (let i = 0; i < grid.count && index < 0; ++i) {
            const slot = grid.itemAtIndex(i);
            if (slot && slot.card === item)
                index = i;
        }
        const next = KeyboardNavigation.gridStep(key, modifiers, index, grid.count, root.columns);
        if (next < 0)
            return false;
        if (next === index && root.moveToRow(key, modifiers, index))
            return true;
        grid.positionViewAtIndex(next, GridView.Contain);
        const slot = grid.itemAtIndex(next);
        if (slot)
            slot.card.forceActiveFocus(Qt.TabFocusReason);
        return true;
    }

    spacing: 4
    // A tapped card is drawn first; the suggestions follow in the frame after it.
    Binding {
        target: root.viewModel.suggestions
        property: "window"
        value: root.Window.window
    }
    // The labels' font as the cards draw it, for fitting their one size.
    FontMetrics {
        id: labelFont
        font.weight: Font.ExtraBold
    }
    FontMetrics {
        id: recommendationFont
        font.weight: Font.Black
    }
    ScanTarget.kind: ScanTarget.Rows
    ScanTarget.label: title.title
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Escape && !root.showsGroups) {
            root.backRequested();
            event.accepted = true;
            return;
        }
        event.accepted = root.moveFocus(event.key, event.modifiers, root.Window.activeFocusItem);
    }

    ZoneTitle {
        id: title
        Layout.fillWidth: true
        title: root.suggestionsShown ? Look.strings.suggestions
                                     : root.openGroup !== "" ? root.openGroup : Look.strings.home.groups
        glyph: Icons.folder
        showBack: !root.showsGroups
        onBackRequested: root.backRequested()

        BoardAction {
            id: libraryAction
            compact: root.compactActions
            objectName: "add-board-pictograms"
            text: Look.strings.library
            glyph: Icons.library
            onClicked: root.catalogRequested()
        }
        BoardAction {
            id: vocabularyAction
            compact: root.compactActions
            objectName: "manage-personal-vocabulary"
            text: Look.strings.personalCards
            glyph: Icons.personalCards
            onClicked: root.personalVocabularyRequested()
        }
    }

    // The next cards suggested for the message stay in sight on the home screen: one row above the
    // group list and a group's cards (the suggestion page shows them all).
    ListView {
        id: suggestionRow
        objectName: "board-suggestions-row"
        Layout.fillWidth: true
        // In line with the group cells below, which leave room for their scroll bar; four at most.
        Layout.rightMargin: 12
        Layout.preferredHeight: suggestionRow.visible ? Math.max(60, Math.min(80, root.squareRow * 0.6)) : 0
        visible: !root.suggestionsShown && suggestionRow.count > 0
        orientation: ListView.Horizontal
        clip: true
        interactive: false
        activeFocusOnTab: false
        model: root.viewModel.suggestions.boardRecommendations
        delegate: Item {
            id: rowSlot
            required property string symbolId
            required property string label
            required property string emoji
            required property string imageSource
            required property bool particle
            required property int index
            readonly property alias card: rowCard
            // Four at most: a fifth would show a sliver at the row's end.
            visible: rowSlot.index < root.columns
            width: Math.floor(suggestionRow.width / 4)
            height: suggestionRow.height
            RecommendationCard {
                id: rowCard
                objectName: "suggestion-row-" + rowSlot.symbolId
                anchors.fill: parent
                anchors.rightMargin: 6
                label: rowSlot.label
                emoji: rowSlot.emoji
                imageSource: rowSlot.imageSource
                particle: rowSlot.particle
                labelPixelSize: root.suggestionLabelSize
                particlePixelSize: root.rowParticleSize
                onActivated: root.recommendationChosen(rowSlot.symbolId)
            }
        }
    }

    Item {
        id: pages
        Layout.fillWidth: true
        Layout.fillHeight: true

        Flickable {
            id: groupsList
            objectName: "board-groups-grid"
            anchors.fill: parent
            visible: root.showsGroups
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            contentHeight: groupCells.height
            readonly property real cellWidth: Math.floor((width - 12) / 4)
            ScrollBar.vertical: OverflowScrollBar {}

            // Brings a cell into view.
            function show(cell: Item): void {
                if (cell.y < groupsList.contentY)
                    groupsList.contentY = cell.y;
                else if (cell.y + cell.height > groupsList.contentY + groupsList.height)
                    groupsList.contentY = cell.y + cell.height - groupsList.height;
            }

            Grid {
                id: groupCells
                width: groupsList.width
                columns: 4
                spacing: 0

                Item {
                    visible: root.canOpenBoards
                    width: groupsList.cellWidth
                    height: root.rowHeight + 6
                    GroupCell {
                        id: boardsCell
                        objectName: "open-personal-boards"
                        anchors.fill: parent
                        anchors.rightMargin: 6
                        anchors.bottomMargin: 6
                        name: Look.strings.vocabulary.personalBoards
                        glyph: Icons.boards
                        labelPixelSize: root.groupLabelSize
                        onActivated: root.personalBoardsRequested()
                    }
                }
                Repeater {
                    id: groupRepeater
                    model: root.viewModel.groups
                    delegate: Item {
                        id: groupSlot
                        required property string name
                        required property bool hasSymbol
                        required property string label
                        required property string emoji
                        required property string imageSource
                        readonly property alias card: cell
                        width: groupsList.cellWidth
                        height: root.rowHeight + 6
                        GroupCell {
                            id: cell
                            objectName: "board-group-" + groupSlot.name
                            anchors.fill: parent
                            anchors.rightMargin: 6
                            anchors.bottomMargin: 6
                            name: groupSlot.name
                            symbolLabel: groupSlot.hasSymbol ? groupSlot.label : ""
                            emoji: groupSlot.emoji
                            imageSource: groupSlot.imageSource
                            labelPixelSize: root.groupLabelSize
                            onActivated: root.groupOpened(groupSlot.name)
                        }
                    }
                }
                Item {
                    width: groupsList.cellWidth
                    height: root.rowHeight + 6
                    GroupCell {
                        id: suggestionsCell
                        objectName: "open-board-suggestions"
                        anchors.fill: parent
                        anchors.rightMargin: 6
                        anchors.bottomMargin: 6
                        name: Look.strings.suggestions
                        glyph: Icons.sparkle
                        labelPixelSize: root.groupLabelSize
                        onActivated: root.suggestionsOpened()
                    }
                }
            }
        }

        GridView {
            id: groupGrid
            objectName: "board-group-content-" + root.openGroup
            anchors.fill: parent
            visible: !root.suggestionsShown && root.openGroup !== ""
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            cellWidth: Math.floor((width - 12) / 4)
            cellHeight: root.rowHeight + 6
            activeFocusOnTab: false
            snapMode: GridView.SnapToRow
            ScrollBar.vertical: OverflowScrollBar {}
            model: root.viewModel.selectedCategorySymbols
            delegate: Item {
                id: symbolSlot
                required property string symbolId
                required property string label
                required property string emoji
                required property string imageSource
                required property string wordClass
                required property bool particle
                readonly property alias card: symbolCell
                width: groupGrid.cellWidth
                height: groupGrid.cellHeight
                SymbolCell {
                    id: symbolCell
                    objectName: "board-symbol-" + symbolSlot.symbolId
                    anchors.fill: parent
                    anchors.rightMargin: 6
                    anchors.bottomMargin: 6
                    label: symbolSlot.label
                    emoji: symbolSlot.emoji
                    imageSource: symbolSlot.imageSource
                    wordClass: symbolSlot.wordClass
                    particle: symbolSlot.particle
                    labelPixelSize: root.contentLabelSize
                    particlePixelSize: root.contentParticleSize
                    onActivated: root.symbolChosen(symbolSlot.symbolId)
                }
            }
        }

        GridView {
            id: suggestionsGrid
            objectName: "board-suggestions-grid"
            anchors.fill: parent
            visible: root.suggestionsShown
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            cellWidth: Math.floor((width - 12) / 4)
            cellHeight: root.rowHeight + 6
            activeFocusOnTab: false
            snapMode: GridView.SnapToRow
            ScrollBar.vertical: OverflowScrollBar {}
            // Its cards are made only while the page is shown: hidden, they would be built at the start
            // and changed at every tap all the same.
            model: root.suggestionsShown ? root.viewModel.suggestions.boardRecommendations : null
            delegate: Item {
                id: suggestionSlot
                required property string symbolId
                required property string label
                required property string emoji
                required property string imageSource
                required property bool particle
                readonly property alias card: suggestionCard
                width: suggestionsGrid.cellWidth
                height: suggestionsGrid.cellHeight
                RecommendationCard {
                    id: suggestionCard
                    objectName: "suggestion-" + suggestionSlot.symbolId
                    anchors.fill: parent
                    anchors.rightMargin: 6
                    anchors.bottomMargin: 6
                    label: suggestionSlot.label
                    emoji: suggestionSlot.emoji
                    imageSource: suggestionSlot.imageSource
                    particle: suggestionSlot.particle
                    labelPixelSize: root.suggestionLabelSize
                    particlePixelSize: root.suggestionParticleSize
                    onActivated: root.recommendationChosen(suggestionSlot.symbolId)
                }
            }
        }
    }
}
