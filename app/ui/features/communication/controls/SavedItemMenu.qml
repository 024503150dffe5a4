// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Parlima

// The options button of one saved item in a list: edit, move up or down, the list's own extra actions
// and delete. The chosen action is handed to `chosen` by name ("edit", "up", "down", "delete", or an
// extra action's name).
AppIconButton {
    id: root

    required property string label
    required property int index
    required property int count
    property bool canMove: false
    // The extra actions, in display order: [{ action: "useAsNew", text: "Usar como nueva" }, ...]
    property var extraActions: []
    readonly property savedItemsStrings strings: Look.strings.savedItems

    signal chosen(string action)

    // The text of the widest entry, which sets the menu's width.
    function longestEntry(): string {
        let longest = root.strings.remove;
        const fixed = [root.strings.edit, root.strings.moveUp, root.strings.moveDown];
        for (let i = 0; i < fixed.length; ++i) {
            if (fixed[i].length > longest.length)
                longest = fixed[i];
        }
        for (let j = 0; j < root.extraActions.length; ++j) {
            const text = root.extraActions[j].text;
            if (text.length > longest.length)
                longest = text;
        }
        return longest;
    }

    glyph: Icons.more
    tip: root.strings.optionsOf(root.label)
    onClicked: options.open()

    Menu {
        id: options
        ScanTarget.kind: ScanTarget.Scope
        // Below the button, its right edge at the button's, and never beyond the window.
        x: root.width - options.width
        y: root.height
        margins: 8
        // As wide as its longest entry needs, at least the usual 200 pixels.
        width: Math.max(200, longest.advanceWidth + 48)

        TextMetrics {
            id: longest
            font.pixelSize: Look.font(15)
            text: root.longestEntry()
        }
        enter: null
        exit: null

        SavedItemMenuEntry {
            objectName: root.objectName !== "" ? root.objectName + "-edit" : ""
            text: root.strings.edit
            onTriggered: root.chosen("edit")
        }
        SavedItemMenuEntry {
            visible: root.canMove
            height: visible ? 48 : 0
            enabled: root.index > 0
            objectName: root.objectName !== "" ? root.objectName + "-up" : ""
            text: root.strings.moveUp
            onTriggered: root.chosen("up")
        }
        SavedItemMenuEntry {
            visible: root.canMove
            height: visible ? 48 : 0
            enabled: root.index + 1 < root.count
            objectName: root.objectName !== "" ? root.objectName + "-down" : ""
            text: root.strings.moveDown
            onTriggered: root.chosen("down")
        }
        Repeater {
            model: root.extraActions
            delegate: SavedItemMenuEntry {
                id: extra
                required property var modelData
                objectName: root.objectName !== "" ? root.objectName + "-" + extra.modelData.action : ""
                text: extra.modelData.text
                onTriggered: root.chosen(extra.modelData.action)
            }
        }
        SavedItemMenuEntry {
            objectName: root.objectName !== "" ? root.objectName + "-delete" : ""
            text: root.strings.remove
            onTriggered: root.chosen("delete")
        }
    }
}
