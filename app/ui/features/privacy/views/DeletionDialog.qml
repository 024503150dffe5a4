// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlima

// Dialog contents keep ids for focus and layout.
// qmllint disable deferred-property-id

// Chooses the groups of private data to erase, none ticked at first. The groups are erased in the
// order they were ticked (in display order after "Seleccionar todos los grupos"); "Borrar selección"
// asks first, naming the ticked groups, and only its confirmation closes with them (areasChosen);
// "Cancelar" closes with nothing.
AppDialog {
    id: root

    // The offered groups: a list model with the roles area, label and description.
    required property var areas
    // The ticked groups' area values, in the order they were ticked.
    property var ticked: []
    readonly property bool allTicked: root.areas.count > 0 && root.ticked.length === root.areas.count

    signal areasChosen(var areas)

    function offered(): var {
        const values = [];
        for (let i = 0; i < rows.count; ++i)
            values.push(rows.itemAt(i).area);
        return values;
    }

    // The labels of the ticked groups, in the order they were ticked.
    function tickedLabels(): var {
        const labels = [];
        for (const area of root.ticked) {
            for (let i = 0; i < rows.count; ++i) {
                if (rows.itemAt(i).area === area)
                    labels.push(rows.itemAt(i).label);
            }
        }
        return labels;
    }

    objectName: "deletion-dialog"
    title: Look.strings.privacy.dialogTitle
    preferredWidth: 600
    onAboutToShow: root.ticked = []
    onOpened: selectAll.forceActiveFocus()

    ConfirmDialog {
        id: confirmation
        property var chosen: []
        keyPrefix: "deletion-confirmation"
        title: Look.strings.privacy.confirmTitle
        actionText: Look.strings.privacy.confirmErase
        onConfirmed: {
            const chosen = confirmation.chosen;
            root.close();
            root.areasChosen(chosen);
        }
    }

    contentItem: Flickable {
        implicitHeight: column.implicitHeight
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            Accessible.name: Look.strings.scroll
        }

        ColumnLayout {
            id: column
            width: parent.width
            spacing: 6
            Label {
                Layout.fillWidth: true
                text: Look.strings.privacy.dialogWarning
                wrapMode: Text.WordWrap
                font.pixelSize: Look.font(15)
                color: Look.ink
            }
            TickBox {
                id: selectAll
                objectName: "deletion-select-all"
                Layout.fillWidth: true
                text: Look.strings.privacy.selectAll
                value: root.allTicked
                onUserToggled: checked => root.ticked = checked ? root.offered() : []
            }
            Repeater {
                id: rows
                model: root.areas
                delegate: TickBox {
                    id: row
                    required property int area
                    required property string label
                    required property string description
                    objectName: "deletion-area-" + row.area
                    Layout.fillWidth: true
                    text: row.label
                    description: row.description
                    value: root.ticked.indexOf(row.area) >= 0
                    onUserToggled: checked => {
                        const rest = root.ticked.filter(area => area !== row.area);
                        root.ticked = checked ? rest.concat([row.area]) : rest;
                    }
                }
            }
        }
    }
    footer: DialogButtonBox {
        AppButton {
            objectName: "deletion-cancel"
            text: Look.strings.cancel
            flat: true
            onClicked: root.reject()
        }
        AppButton {
            objectName: "deletion-confirm"
            text: Look.strings.privacy.eraseSelection
            filled: true
            enabled: root.ticked.length > 0
            onClicked: {
                confirmation.chosen = root.ticked;
                confirmation.lines = Look.strings.privacy.erasureLines(root.tickedLabels());
                confirmation.open();
            }
        }
    }
}
