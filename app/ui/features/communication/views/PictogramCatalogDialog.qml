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

// The offline catalog, searched page by page. Choosing only, a tapped card closes the dialog with
// it (`chosen`); otherwise the pictogram editor opens for it and "Usar en esta frase" puts it into
// the message.
AppDialog {
    id: root

    property var viewModel: null
    required property PictogramCatalogViewModel catalog
    property bool selectionOnly: false
    property string boardCategory: root.viewModel ? root.viewModel.selectedCategory : "Inicio"

    readonly property var texts: Look.strings.vocabulary
    readonly property bool keyboardShown: Qt.inputMethod.visible
    readonly property int columns: resultsGrid.width >= 760 ? 6 : resultsGrid.width >= 560 ? 5
                                 : resultsGrid.width >= 380 ? 4 : 3

    signal chosen(string symbolId, string label)

    objectName: "pictogram-catalog-dialog"
    title: root.selectionOnly ? root.texts.linkPictogramTitle : root.texts.catalogTitle
    preferredWidth: 920
    height: Math.min(680, (parent ? parent.height : 680) - 24)
    padding: root.keyboardShown ? 12 : 18
    topPadding: root.keyboardShown ? 12 : 8
    header: null

    onAboutToShow: {
        root.catalog.start(root.boardCategory, root.selectionOnly);
        searchField.text = root.catalog.query;
    }
    onOpened: searchField.forceActiveFocus()
    onClosed: root.catalog.close()

    Connections {
        target: root.catalog
        function onSymbolChosen(symbolId: string, label: string): void {
            root.chosen(symbolId, label);
            root.close();
        }
    }
    Connections {
        target: root.catalog.editor
        function onFormChanged(): void {
            if (root.catalog.editor.open && !editor.visible)
                editor.open();
        }
    }

    PictogramEditorDialog {
        id: editor
        form: root.catalog.editor
        catalog: root.catalog
        viewModel: root.viewModel
        onClosed: resultsGrid.forceActiveFocus()
    }

    contentItem: ColumnLayout {
        spacing: 8

        RowLayout {
            visible: !root.keyboardShown
            Layout.fillWidth: true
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
            AppIconButton {
                objectName: "catalog-close"
                glyph: Icons.close
                tip: root.texts.close
                onClicked: root.close()
            }
        }
        Label {
            visible: !root.keyboardShown
            Layout.fillWidth: true
            text: root.texts.catalogOffline
            wrapMode: Text.WordWrap
            font.pixelSize: Look.font(13)
            color: Look.mutedInk
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            AccessibleInputLabel {
                label: root.texts.searchAccessibleName
                Layout.fillWidth: true
                implicitHeight: searchField.implicitHeight
                AppTextField {
                    id: searchField
                    objectName: "catalog-search"
                    placeholderText: root.texts.searchLabel + " · " + root.texts.searchHint
                    font.pixelSize: Look.font(15)
                    inputMethodHints: KeyboardInputScope.keyboardType === KeyboardInputScope.NoKeyboard
                                      ? Qt.ImhNone : Qt.ImhNoPredictiveText
                    rightPadding: clearSearch.visible ? clearSearch.width + 4 : 8
                    onPressed: KeyboardInputScope.requestTouchKeyboard()
                    onTextEdited: root.catalog.updateQuery(searchField.text)
                    onAccepted: root.catalog.submitQuery(searchField.text)
                    Keys.onDownPressed: resultsGrid.forceActiveFocus()

                    AppIconButton {
                        id: clearSearch
                        objectName: "catalog-clear-search"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        minimumSize: 40
                        iconSize: 20
                        visible: searchField.text !== ""
                        glyph: Icons.close
                        tip: root.texts.clearSearch
                        onClicked: {
                            searchField.clear();
                            root.catalog.submitQuery("");
                            searchField.forceActiveFocus();
                        }
                    }
                }
            }
            // An icon, so that the search field keeps its room at large text sizes; the status line
            // below names the filter.
            AppIconButton {
                id: filterButton
                objectName: "catalog-filter"
                glyph: Icons.filter
                tip: root.texts.filterByCategory
                fill: root.catalog.categoryFilter !== "" ? Look.tonal : "transparent"
                onClicked: filterMenu.open()

                Menu {
                    id: filterMenu
                    objectName: "catalog-filter-menu"
                    y: filterButton.height
                    enter: null
                    exit: null
                    Repeater {
                        model: [""].concat(root.catalog.filterCategories)
                        delegate: MenuItem {
                            required property string modelData
                            required property int index
                            objectName: "catalog-filter-" + (modelData !== "" ? modelData : "all")
                            text: modelData !== "" ? modelData : root.texts.allCategories
                            checkable: true
                            checked: root.catalog.categoryFilter === modelData
                            font.pixelSize: Look.font(15)
                            Accessible.onPressAction: triggered()
                            onTriggered: root.catalog.filterByCategory(modelData)
                        }
                    }
                }
            }
        }

        Label {
            objectName: "catalog-status"
            Layout.fillWidth: true
            text: root.catalog.loading && root.catalog.loadedCount === 0 ? root.texts.consultingIndex
                : root.texts.catalogStatus(root.texts.catalogScope(root.catalog.categoryFilter,
                                                                       root.catalog.narrowedTo),
                                             root.catalog.total, root.catalog.loadedCount)
            font.pixelSize: Look.font(13)
            color: Look.mutedInk
            elide: Text.ElideRight
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 120

            ColumnLayout {
                anchors.centerIn: parent
                width: parent.width
                visible: root.catalog.failed
                spacing: 8
                Label {
                    objectName: "catalog-error"
                    Layout.fillWidth: true
                    text: root.texts.catalogFailed
                    color: Look.error
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: Look.font(15)
                    Accessible.role: Accessible.AlertMessage
                    Accessible.name: text
                }
                AppButton {
                    objectName: "catalog-retry"
                    Layout.alignment: Qt.AlignHCenter
                    glyph: Icons.refresh
                    text: root.texts.tryAgain
                    onClicked: root.catalog.retry()
                }
            }
            BusyIndicator {
                anchors.centerIn: parent
                visible: !root.catalog.failed && root.catalog.loading && root.catalog.loadedCount === 0
                running: visible
            }
            Label {
                objectName: "catalog-empty"
                anchors.centerIn: parent
                width: parent.width
                visible: !root.catalog.failed && !root.catalog.loading && root.catalog.loadedCount === 0
                text: root.texts.noPictogramsFound
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: Look.font(15)
                color: Look.mutedInk
            }
            GridView {
                id: resultsGrid
                objectName: "catalog-results"
                anchors.fill: parent
                visible: !root.catalog.failed && root.catalog.loadedCount > 0
                clip: true
                activeFocusOnTab: true
                keyNavigationEnabled: true
                boundsBehavior: Flickable.StopAtBounds
                cellWidth: Math.floor(width / root.columns)
                cellHeight: Math.floor(cellWidth / 0.92)
                model: root.catalog.results
                highlightMoveDuration: Look.duration(150)
                ScrollBar.vertical: ScrollBar {}
                onActiveFocusChanged: {
                    if (resultsGrid.activeFocus && resultsGrid.currentIndex < 0 && resultsGrid.count > 0)
                        resultsGrid.currentIndex = 0;
                }
                Keys.onReturnPressed: resultsGrid.activateCurrent()
                Keys.onEnterPressed: resultsGrid.activateCurrent()
                Keys.onSpacePressed: resultsGrid.activateCurrent()
                function activateCurrent(): void {
                    root.catalog.activateAt(resultsGrid.currentIndex);
                }
                delegate: CatalogSymbolCard {
                    id: card
                    required property int index
                    objectName: "catalog-card-" + card.symbolId
                    width: resultsGrid.cellWidth - 8
                    height: resultsGrid.cellHeight - 8
                    focusPolicy: Qt.NoFocus
                    selectionOnly: root.selectionOnly
                    current: resultsGrid.activeFocus && resultsGrid.currentIndex === card.index
                    onClicked: {
                        resultsGrid.currentIndex = card.index;
                        root.catalog.activate(card.symbolId);
                    }
                }
            }
        }
    }

    footer: RowLayout {
        spacing: 8
        BusyIndicator {
            Layout.leftMargin: 18
            Layout.preferredWidth: 32
            Layout.preferredHeight: 32
            running: root.catalog.loading
            opacity: running ? 1 : 0
        }
        Item {
            Layout.fillWidth: true
        }
        AppButton {
            objectName: "catalog-cancel"
            text: Look.strings.cancel
            flat: true
            onClicked: root.close()
        }
        AppButton {
            objectName: "catalog-show-more"
            Layout.rightMargin: 18
            Layout.bottomMargin: 8
            text: root.texts.showMore
            filled: true
            enabled: root.catalog.hasMore && !root.catalog.loading
            onClicked: root.catalog.loadMore()
        }
    }
}
