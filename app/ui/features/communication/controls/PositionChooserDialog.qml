// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Parlima

// Dialog contents keep ids for focus and layout.
// qmllint disable deferred-property-id

// Asks where a saved item goes: every position of its list, numbered from 1 and named by the item now
// there; the item's own position cannot be chosen. Choosing another one closes with it (0-based).
AppDialog {
    id: root

    // The label of the item being moved, the labels of the whole list, and the item's own position.
    property string label
    property var labels: []
    property int current: -1
    readonly property savedItemsStrings strings: Look.strings.savedItems

    signal chosen(int position)

    objectName: "position-chooser"
    title: root.strings.moveToPositionTitle(root.label)
    preferredWidth: 400 + 48
    onOpened: {
        positions.positionViewAtIndex(Math.max(0, root.current), ListView.Contain);
        const first = root.current === 0 ? 1 : 0;
        const row = positions.itemAtIndex(first);
        if (row)
            row.forceActiveFocus();
    }

    contentItem: LibraryList {
        id: positions
        objectName: "position-list"
        implicitWidth: 400
        implicitHeight: 250
        model: root.labels
        delegate: LibraryRow {
            id: position
            required property string modelData
            required property int index
            objectName: "position-" + position.index
            width: ListView.view.width
            title: root.strings.positionRow(position.index + 1, position.modelData)
            subtitle: position.index === root.current ? root.strings.currentPosition : ""
            enabled: position.index !== root.current
            onChosen: {
                root.close();
                root.chosen(position.index);
            }
        }
    }
    footer: DialogButtonBox {
        AppButton {
            objectName: "position-cancel"
            text: root.strings.cancel
            flat: true
            onClicked: root.reject()
        }
    }
}
