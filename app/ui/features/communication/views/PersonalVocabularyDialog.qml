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

// The personal pictograms in board order, to edit, reorder or remove. A row (or its edit button)
// opens the pictogram editor; "Usar en esta frase" there closes this dialog with the card (`chosen`).
AppDialog {
    id: root

    required property CommunicationViewModel viewModel
    required property PictogramCatalogViewModel catalog

    readonly property var texts: Look.strings.vocabulary
    readonly property bool busy: root.viewModel.vocabularyBusy

    signal chosen(string symbolId, string label)

    objectName: "personal-vocabulary-dialog"
    title: root.texts.myPictograms
    preferredWidth: 640
    height: Math.min(620, (parent ? parent.height : 620) - 24)
    header: null

    onOpened: (rows.count > 0 ? rows : closeButton).forceActiveFocus()

    Connections {
        target: root.catalog
        function onSymbolChosen(symbolId: string, label: string): void {
            if (!root.visible)
                return;
            root.chosen(symbolId, label);
            root.close();
        }
    }
    Connections {
        target: root.catalog.editor
        function onFormChanged(): void {
            if (root.visible && root.catalog.editor.open && !editor.visible)
                editor.open();
        }
    }

    PictogramEditorDialog {
        id: editor
        form: root.catalog.editor
        catalog: root.catalog
        viewModel: root.viewModel
        onClosed: rows.forceActiveFocus()
    }

    contentItem: ColumnLayout {
        spacing: 8
        RowLayout {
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
                id: closeButton
                objectName: "personal-vocabulary-close"
                glyph: Icons.close
                tip: root.texts.close
                onClicked: root.close()
            }
        }
        Label {
            Layout.fillWidth: true
            text: root.texts.vocabularyIntro
            wrapMode: Text.WordWrap
            font.pixelSize: Look.font(14)
            color: Look.mutedInk
        }
        EditLockNotice {
            Layout.fillWidth: true
            lock: root.viewModel.editLock
        }
        Label {
            objectName: "personal-vocabulary-error"
            Layout.fillWidth: true
            visible: root.viewModel.vocabularyError !== ""
            text: root.viewModel.vocabularyError
            color: Look.error
            wrapMode: Text.WordWrap
            font.pixelSize: Look.font(14)
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
        Label {
            objectName: "personal-vocabulary-empty"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: rows.count === 0
            text: root.texts.noPersonalPictograms
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: Look.font(15)
            color: Look.mutedInk
        }
        ListView {
            id: rows
            objectName: "personal-vocabulary-rows"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 80
            visible: rows.count > 0
            clip: true
            spacing: 6
            activeFocusOnTab: true
            keyNavigationEnabled: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.viewModel.personalSymbols
            ScrollBar.vertical: ScrollBar {}
            Keys.onReturnPressed: root.editAt(rows.currentIndex)
            Keys.onEnterPressed: root.editAt(rows.currentIndex)
            Keys.onSpacePressed: root.editAt(rows.currentIndex)
            onActiveFocusChanged: {
                if (rows.activeFocus && rows.currentIndex < 0 && rows.count > 0)
                    rows.currentIndex = 0;
            }
            delegate: PersonalPictogramRow {
                width: rows.width - 12
                count: rows.count
                busy: root.busy
                current: rows.activeFocus && rows.currentIndex === index
                onEditRequested: root.catalog.editPictogram(symbolId)
                onMoveRequested: delta => root.viewModel.requestMovePictogram(symbolId, delta)
                onRemoveRequested: root.viewModel.requestRemovePictogram(symbolId)
            }
        }
    }

    function editAt(row: int): void {
        const entry = root.viewModel.personalSymbols.get(row);
        if (entry.symbolId && !root.busy)
            root.catalog.editPictogram(entry.symbolId);
    }
}
