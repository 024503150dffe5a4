// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Parlima

// The tooling sees neither the text catalogue's properties (a value type of another library) nor the
// types of JavaScript arrays.
// qmllint disable property type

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
    readonly property var strings: Look.strings.savedItems

    signal chosen(string action)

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
            text: [root.strings.edit, root.strings.moveUp, root.strings.moveDown, root.strings.remove]
                  .concat(root.extraActions.map(extra => extra.text))
                  .reduce((widest, next) => next.length > widest.length ? next : widest, "")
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
