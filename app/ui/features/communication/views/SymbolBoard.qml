// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Parlima

// The tooling knows neither the view model's 64-bit counters nor the JavaScript methods of Qt and
// of string lists (it takes Qt.callLater for a property).
// qmllint disable property type

// The lower part of the main screen: quick access on the left, and on the right the groups, a
// group's cards or the suggestion page.
Item {
    id: root

    required property CommunicationViewModel viewModel
    property bool canOpenBoards: root.viewModel.hasBoardsStore

    signal symbolChosen(string symbolId)
    signal recommendationChosen(string symbolId)
    signal catalogRequested
    signal personalBoardsRequested
    signal personalVocabularyRequested

    // Which page the right zone shows.
    property string openGroup: ""
    property bool suggestionsShown: false
    property string seenCategory: "Inicio"

    readonly property alias groupsZone: groups
    readonly property alias quickAccessZone: quick

    // The keyboard's zones of the board, as the screen counts them after the message (0).
    readonly property int quickAccessZoneIndex: 1
    readonly property int groupsZoneIndex: 2
    readonly property int suggestionsZoneIndex: 3
    // The zone the last card was chosen from.
    property int lastZone: root.quickAccessZoneIndex

    // The zone @p item is in, or -1 when it is not on the board.
    function zoneOf(item: Item): int {
        if (!item)
            return -1;
        if (KeyboardNavigation.contains(quick, item))
            return root.quickAccessZoneIndex;
        if (KeyboardNavigation.contains(groups, item))
            return root.suggestionsShown ? root.suggestionsZoneIndex : root.groupsZoneIndex;
        return -1;
    }
    // Whether zone @p zone has something to focus (the suggestion page may be empty).
    function offersZone(zone: int): bool {
        return zone !== root.suggestionsZoneIndex || groups.suggestionCount > 0;
    }
    // Puts the focus on the first card of zone @p zone, showing its page: the groups zone shows the
    // open group or the group list, the suggestion zone the suggestion page.
    function focusZone(zone: int): void {
        if (zone === root.quickAccessZoneIndex) {
            Qt.callLater(() => quick.focusCard(0));
        } else if (zone === root.suggestionsZoneIndex) {
            root.suggestionsShown = true;
            groups.focusContent();
        } else {
            root.suggestionsShown = false;
            groups.focusFirst();
        }
    }
    function focusLastZone(): void {
        root.focusZone(root.offersZone(root.lastZone) ? root.lastZone : root.quickAccessZoneIndex);
    }

    function syncWithViewModel(): void {
        if (root.viewModel.selectedCategory !== root.seenCategory) {
            root.seenCategory = root.viewModel.selectedCategory;
            root.openGroup = root.seenCategory === "Inicio" ? "" : root.seenCategory;
            root.suggestionsShown = false;
        }
        if (root.openGroup !== "" && root.viewModel.categories.indexOf(root.openGroup) < 0)
            root.openGroup = "";
    }

    Component.onCompleted: root.syncWithViewModel()
    Connections {
        target: root.viewModel
        function onVocabularyChanged(): void {
            root.syncWithViewModel();
        }
        function onSelectedCategoryChanged(): void {
            root.syncWithViewModel();
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 10

        QuickAccessZone {
            id: quick
            Layout.fillHeight: true
            Layout.preferredWidth: (root.width - 21) * 0.6
            Layout.minimumWidth: 0
            viewModel: root.viewModel
            onSymbolChosen: symbolId => {
                root.lastZone = root.quickAccessZoneIndex;
                root.viewModel.activity.noteSource(ActivityRecorder.QuickAccess);
                root.symbolChosen(symbolId);
            }
        }
        Rectangle {
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            color: Look.line
        }
        GroupsZone {
            id: groups
            Layout.fillHeight: true
            Layout.preferredWidth: (root.width - 21) * 0.4
            Layout.minimumWidth: 0
            viewModel: root.viewModel
            canOpenBoards: root.canOpenBoards
            openGroup: root.openGroup
            suggestionsShown: root.suggestionsShown
            onSymbolChosen: symbolId => {
                root.lastZone = root.groupsZoneIndex;
                root.viewModel.activity.noteSource(ActivityRecorder.Group);
                root.symbolChosen(symbolId);
            }
            onRecommendationChosen: symbolId => {
                root.lastZone = root.suggestionsZoneIndex;
                root.recommendationChosen(symbolId);
            }
            onCatalogRequested: root.catalogRequested()
            onPersonalBoardsRequested: root.personalBoardsRequested()
            onPersonalVocabularyRequested: root.personalVocabularyRequested()
            onGroupOpened: name => {
                root.openGroup = name;
                root.suggestionsShown = false;
                root.seenCategory = name;
                root.viewModel.selectCategory(name);
                groups.focusContent();
            }
            onSuggestionsOpened: {
                root.suggestionsShown = true;
                groups.focusContent();
            }
            onBackRequested: {
                const cell = root.suggestionsShown || root.openGroup === "" ? "" : root.openGroup;
                root.openGroup = "";
                root.suggestionsShown = false;
                groups.focusGroupCell(cell);
            }
        }
    }
}
