// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Parlima

// Dialog contents keep ids for focus and layout.
// qmllint disable deferred-property-id

// "Guardados": the profile's favourite pictograms, saved phrases and recently spoken sentences, with a
// search over all three. Tapping an item puts it into the message and closes the dialog.
AppDialog {
    id: root

    required property CommunicationViewModel viewModel
    property var session: null
    property var composer: null

    readonly property string starGlyph: "\ue838"
    readonly property string deleteGlyph: "\ue872"
    readonly property string searchGlyph: "\ue8b6"

    ProfileLibraryViewModel {
        id: library
        communication: root.viewModel
    }

    function insertText(text: string): void {
        root.viewModel.addText(text);
        root.close();
    }

    Material.accent: Look.highContrast ? "#000000" : Look.accent
    objectName: "library-dialog"
    title: qsTr("Guardados")
    preferredWidth: 640 + 48
    closePolicy: library.busy ? Popup.NoAutoClose : Popup.CloseOnEscape
    onAboutToShow: library.load()
    onOpened: searchField.forceActiveFocus()

    EditSavedLabelDialog {
        id: renameDialog
        property string favoriteId
        title: qsTr("Renombrar favorito")
        onSaved: label => library.renameFavorite(renameDialog.favoriteId, label)
    }
    ConfirmDialog {
        id: historyDialog
        keyPrefix: "library-history-confirm"
        title: qsTr("¿Activar el historial de este perfil?")
        lines: [qsTr("Se guardará texto de hasta 50 frases que se reproduzcan, durante 30 días. Podés apagarlo y vaciarlo en cualquier momento.")]
        actionText: qsTr("Activar historial")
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
                text: library.errorText !== "" ? library.errorText : qsTr("Sin guardados")
                wrapMode: Text.WordWrap
                font.pixelSize: Look.font(15)
                color: Look.ink
            }
            AppButton {
                objectName: "library-retry"
                text: qsTr("Reintentar")
                onClicked: library.load()
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: library.hasLibrary
            spacing: 6

            AccessibleInputLabel {
                label: qsTr("Buscar en Guardados")
                Layout.fillWidth: true
                implicitHeight: searchField.implicitHeight
                TextField {
                    id: searchField
                    objectName: "library-search"
                    placeholderText: qsTr("Buscar en Guardados")
                    font.pixelSize: Look.font(15)
                    rightPadding: clearSearch.visible ? clearSearch.width + 4 : 8
                    onTextEdited: library.query = searchField.text
                    AppIconButton {
                        id: clearSearch
                        objectName: "library-search-clear"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        visible: searchField.text !== ""
                        glyph: Icons.close
                        tip: qsTr("Borrar búsqueda de Guardados")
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
                    model: [qsTr("Favoritos"), qsTr("Frases"), qsTr("Recientes")]
                    delegate: TabButton {
                        id: tab
                        required property string modelData
                        required property int index
                        objectName: "library-tab-" + tab.index
                        text: tab.modelData
                        font.pixelSize: Look.font(15)
                        Accessible.name: tab.modelData
                        Accessible.onPressAction: tabs.currentIndex = tab.index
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
                        glyph: root.starGlyph
                        text: qsTr("Guardar pictogramas del mensaje")
                        enabled: !library.busy && root.viewModel.messageHasSymbols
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
                            subtitle: favorite.modelData.found ? "" : qsTr("Pictograma ausente. Se conservó su referencia.")
                            enabled: !library.busy
                            onChosen: {
                                if (!favorite.modelData.found)
                                    return;
                                root.viewModel.addSymbol(favorite.modelData.id);
                                root.close();
                            }
                            menu: SavedItemMenu {
                                label: favorite.modelData.label
                                index: favorite.index
                                count: library.favoriteCount
                                canMove: library.query === ""
                                onChosen: action => {
                                    if (action === "edit") {
                                        renameDialog.favoriteId = favorite.modelData.id;
                                        renameDialog.initial = favorite.modelData.label;
                                        renameDialog.open();
                                    } else if (action === "up" || action === "down") {
                                        library.moveFavorite(favorite.modelData.id, action === "up" ? -1 : 1);
                                    } else if (action === "delete") {
                                        library.removeFavorite(favorite.modelData.id);
                                    }
                                }
                            }
                        }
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
                            label: phrase.modelData.label
                            index: phrase.index
                            count: library.phraseCount
                            canMove: library.query === ""
                            extraActions: [{
                                    "action": "useAsNew",
                                    "text": qsTr("Usar como mensaje nuevo")
                                }]
                            onChosen: action => {
                                if (action === "up" || action === "down") {
                                    library.movePhrase(phrase.modelData.id, action === "up" ? -1 : 1);
                                } else if (action === "delete") {
                                    library.removePhrase(phrase.modelData.id);
                                } else if (action === "useAsNew") {
                                    root.viewModel.replaceMessageWith(phrase.modelData.text);
                                    root.close();
                                }
                            }
                        }
                    }
                }
                ColumnLayout {
                    ToggleSwitch {
                        objectName: "library-history"
                        Layout.fillWidth: true
                        text: qsTr("Historial de frases reproducidas")
                        value: library.historyEnabled
                        enabled: !library.busy
                        onUserToggled: checked => checked ? historyDialog.open() : library.setHistoryEnabled(false)
                    }
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("Apagarlo también borra las frases recientes.")
                        font.pixelSize: Look.font(13)
                        color: Look.mutedInk
                        wrapMode: Text.WordWrap
                    }
                    AppButton {
                        objectName: "library-clear-recent"
                        visible: library.recentCount > 0
                        enabled: !library.busy
                        glyph: root.deleteGlyph
                        text: qsTr("Vaciar recientes")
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
            text: qsTr("Cerrar")
            enabled: !library.busy
            onClicked: root.close()
        }
    }
}
