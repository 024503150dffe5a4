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
    signal catalogueRequested
    signal personalBoardsRequested
    signal personalVocabularyRequested

    // Which page the right zone shows.
    property string openGroup: ""
    property bool suggestionsShown: false
    property string seenCategory: "Inicio"

    readonly property alias groupsZone: groups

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
            Layout.fillHeight: true
            Layout.preferredWidth: (root.width - 21) * 0.6
            Layout.minimumWidth: 0
            viewModel: root.viewModel
            onSymbolChosen: symbolId => root.symbolChosen(symbolId)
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
            onSymbolChosen: symbolId => root.symbolChosen(symbolId)
            onRecommendationChosen: symbolId => root.recommendationChosen(symbolId)
            onCatalogueRequested: root.catalogueRequested()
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
