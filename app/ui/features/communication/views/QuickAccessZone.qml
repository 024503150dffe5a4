// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlima

// The left zone of the board: "Acceso rápido", the cards a person uses most, six to a row. The arrow
// keys, Home and End move the focus from card to card.
ColumnLayout {
    id: root
    ScanTarget.kind: ScanTarget.Rows
    ScanTarget.label: Look.strings.home.quickAccess

    required property CommunicationViewModel viewModel
    readonly property int columns: 6

    signal symbolChosen(string symbolId)

    // The slot of card @p index (with its `card`), when it is built.
    function slotAt(index: int): var {
        return grid.itemAtIndex(index);
    }
    // Puts the focus on card @p index, brought into view first; false when there is none.
    function focusCard(index: int): bool {
        if (index < 0 || index >= grid.count)
            return false;
        grid.positionViewAtIndex(index, GridView.Contain);
        const slot = root.slotAt(index);
        if (!slot)
            return false;
        slot.card.forceActiveFocus(Qt.TabFocusReason);
        return true;
    }
    function indexOf(item: Item): int {
        for (let i = 0; i < grid.count; ++i) {
            const slot = root.slotAt(i);
            if (slot && slot.card === item)
                return i;
        }
        return -1;
    }

    spacing: 4
    // The labels' font as the cards draw it, for fitting their one size.
    FontMetrics {
        id: labelFont
        font.weight: Font.ExtraBold
    }
    FontMetrics {
        id: particleFont
        font.weight: Font.ExtraBold
    }
    Keys.onPressed: event => {
        const next = KeyboardNavigation.gridStep(event.key, event.modifiers, root.indexOf(root.Window.activeFocusItem),
                                    grid.count, root.columns);
        if (next >= 0) {
            root.focusCard(next);
            event.accepted = true;
        }
    }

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
        // Rows of (height - 30) / 6 clamped to 64 … 112; when fewer than all fit, the rows grow so that
        // only whole rows show, and the scroll bar says that more lie below.
        readonly property real naturalRow: Math.max(64, Math.min(112, (grid.height - 30) / 6)) + 6
        readonly property int rowCount: Math.ceil(grid.count / root.columns)
        readonly property int wholeRows: Math.max(1, Math.floor(grid.height / grid.naturalRow))
        readonly property bool scrolls: grid.wholeRows < grid.rowCount
        readonly property real labelSize: LabelFit.pixelSizeFor(root.viewModel.quickAccess.labels, labelFont.font,
                                                                grid.cellWidth - 12, Look.font(13), 8)
        readonly property real particleSize: LabelFit.lineSizeFor(root.viewModel.quickAccess.particleLabels,
                                                                  particleFont.font, grid.cellWidth - 14,
                                                                  grid.cellHeight - 14, Look.font(24), 10)
        cellWidth: Math.floor((width - (grid.scrolls ? 12 : 0)) / root.columns)
        cellHeight: grid.scrolls ? grid.height / grid.wholeRows : grid.naturalRow
        snapMode: GridView.SnapToRow
        model: root.viewModel.quickAccess
        keyNavigationEnabled: false
        activeFocusOnTab: false
        ScrollBar.vertical: OverflowScrollBar {}
        delegate: Item {
            id: slot
            required property string symbolId
            required property string label
            required property string emoji
            required property string imageSource
            required property string wordClass
            required property bool particle
            readonly property alias card: cell
            width: grid.cellWidth
            height: grid.cellHeight
            SymbolCell {
                id: cell
                objectName: "quick-" + slot.symbolId
                anchors.fill: parent
                anchors.rightMargin: 6
                anchors.bottomMargin: 6
                label: slot.label
                emoji: slot.emoji
                imageSource: slot.imageSource
                wordClass: slot.wordClass
                particle: slot.particle
                labelPixelSize: grid.labelSize
                particlePixelSize: grid.particleSize
                onActivated: root.symbolChosen(slot.symbolId)
            }
        }
    }
}
