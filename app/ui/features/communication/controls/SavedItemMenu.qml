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

    signal chosen(string action)

    glyph: Icons.more
    tip: qsTr("Opciones de ") + root.label
    onClicked: options.open()

    Menu {
        id: options
        ScanTarget.kind: ScanTarget.Scope
        y: root.height
        enter: null
        exit: null

        SavedItemMenuEntry {
            text: qsTr("Editar")
            onTriggered: root.chosen("edit")
        }
        SavedItemMenuEntry {
            visible: root.canMove
            height: visible ? 48 : 0
            enabled: root.index > 0
            text: qsTr("Subir")
            onTriggered: root.chosen("up")
        }
        SavedItemMenuEntry {
            visible: root.canMove
            height: visible ? 48 : 0
            enabled: root.index + 1 < root.count
            text: qsTr("Bajar")
            onTriggered: root.chosen("down")
        }
        Repeater {
            model: root.extraActions
            delegate: SavedItemMenuEntry {
                id: extra
                required property var modelData
                text: extra.modelData.text
                onTriggered: root.chosen(extra.modelData.action)
            }
        }
        SavedItemMenuEntry {
            text: qsTr("Eliminar")
            onTriggered: root.chosen("delete")
        }
    }
}
