// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlima

// One saved item: its title and a second line, the whole row pressable (click, Enter, Space or
// assistive technology), and an optional options menu button at its end. Switch scanning reaches the
// row's text and, when there is one, the menu button, grouped by row.
ItemDelegate {
    id: root

    property string title
    property string subtitle
    property Item menu: null

    signal chosen

    focusPolicy: Qt.StrongFocus
    ScanTarget.kind: root.menu ? ScanTarget.Group : ScanTarget.None
    ScanTarget.label: root.title
    Accessible.role: Accessible.Button
    // A phrase saved from the review is labelled with its own text: it is read once, and a label that
    // already ends a sentence is not given a second full stop.
    Accessible.name: root.subtitle === "" || root.subtitle === root.title ? root.title : root.title + (/[.!?…]$/.test(root.title) ? " " : ". ") + root.subtitle
    Accessible.onPressAction: root.chosen()
    Keys.onReturnPressed: root.chosen()
    Keys.onEnterPressed: root.chosen()
    onClicked: root.chosen()
    readonly property RevealOnFocus revealer: RevealOnFocus {
        target: root
    }

    // A row that cannot be chosen (busy, or the position an item already has) is drawn faded.
    opacity: root.enabled ? 1 : 0.6

    background: Rectangle {
        radius: 12
        color: root.down ? Look.tonal : Look.colors.paper
        border.width: root.visualFocus ? 3 : 1
        border.color: root.visualFocus ? Look.accent : Look.line
    }
    contentItem: RowLayout {
        spacing: 8
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            ScanTarget.kind: ScanTarget.Item
            ScanTarget.label: root.Accessible.name
            ScanTarget.onChosen: root.chosen()
            Label {
                Layout.fillWidth: true
                text: root.title
                font.pixelSize: Look.font(15)
                font.weight: Font.Bold
                color: Look.ink
                wrapMode: Text.WordWrap
                maximumLineCount: 3
                elide: Text.ElideRight
                Accessible.ignored: true
            }
            Label {
                Layout.fillWidth: true
                visible: root.subtitle !== ""
                text: root.subtitle
                font.pixelSize: Look.font(13)
                color: Look.mutedInk
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                Accessible.ignored: true
            }
        }
        Item {
            implicitWidth: root.menu ? root.menu.implicitWidth : 0
            implicitHeight: root.menu ? root.menu.implicitHeight : 0
            children: root.menu ? [root.menu] : []
        }
    }
}
