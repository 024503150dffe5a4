// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Parlima

// The left zone of the board: "Acceso rápido", the cards a person uses most, six to a row.
ColumnLayout {
    id: root
    ScanTarget.kind: ScanTarget.Rows
    ScanTarget.label: Look.strings.home.quickAccess

    required property CommunicationViewModel viewModel

    signal symbolChosen(string symbolId)

    spacing: 4

    ZoneTitle {
        Layout.fillWidth: true
        title: Look.strings.home.quickAccess
        glyph: Icons.bolt
    }
    GridView {
        id: grid
        objectName: "board-quick-access-grid"
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        cellWidth: Math.floor(width / 6)
        cellHeight: Math.max(64, Math.min(112, (grid.height - 30) / 6)) + 6
        model: root.viewModel.quickAccess
        keyNavigationEnabled: false
        activeFocusOnTab: false
        delegate: Item {
            id: slot
            required property string symbolId
            required property string label
            required property string emoji
            required property string imageSource
            required property string wordClass
            required property bool particle
            width: grid.cellWidth
            height: grid.cellHeight
            SymbolCell {
                objectName: "quick-" + slot.symbolId
                anchors.fill: parent
                anchors.rightMargin: 6
                anchors.bottomMargin: 6
                label: slot.label
                emoji: slot.emoji
                imageSource: slot.imageSource
                wordClass: slot.wordClass
                particle: slot.particle
                onActivated: root.symbolChosen(slot.symbolId)
            }
        }
    }
}
