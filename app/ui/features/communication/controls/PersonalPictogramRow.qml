// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlima

// The content keeps ids for its layout.
// qmllint disable deferred-property-id

// One personal pictogram of the vocabulary dialog: its picture, label and category, and the buttons
// that move it one place, edit it and remove it. Tapping the row edits it too.
AbstractButton {
    id: root

    required property int index
    required property string symbolId
    required property string label
    required property string imageSource
    required property string emoji
    required property string category
    required property int count
    property bool busy: false
    property bool current: false

    readonly property var texts: Look.strings.vocabulary

    signal editRequested
    signal moveRequested(int delta)
    signal removeRequested

    objectName: "personal-pictogram-" + root.symbolId
    focusPolicy: Qt.NoFocus
    enabled: !root.busy
    implicitHeight: Math.max(64, line.implicitHeight + 12)
    Accessible.role: Accessible.Button
    Accessible.name: root.texts.editCard(root.label)
    Accessible.onPressAction: root.editRequested()
    onClicked: root.editRequested()

    background: Rectangle {
        radius: 10
        color: Look.colors.paper
        border.color: root.current ? Look.accent : Look.line
        border.width: root.current ? 3 : 1
    }
    contentItem: RowLayout {
        id: line
        spacing: 8
        SymbolVisual {
            Layout.leftMargin: 6
            label: root.label
            emoji: root.emoji
            imageSource: root.imageSource
            size: 48
            Accessible.ignored: true
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Text {
                Layout.fillWidth: true
                text: root.label
                font.pixelSize: Look.font(15)
                font.weight: Font.Bold
                color: Look.ink
                elide: Text.ElideRight
                Accessible.ignored: true
            }
            Text {
                Layout.fillWidth: true
                text: root.category
                font.pixelSize: Look.font(13)
                color: Look.mutedInk
                elide: Text.ElideRight
                Accessible.ignored: true
            }
        }
        AppIconButton {
            objectName: "move-before-" + root.symbolId
            glyph: Icons.arrowUpward
            tip: root.texts.moveBefore(root.label)
            enabled: !root.busy && root.index > 0
            onClicked: root.moveRequested(-1)
        }
        AppIconButton {
            objectName: "move-after-" + root.symbolId
            glyph: Icons.arrowDownward
            tip: root.texts.moveAfter(root.label)
            enabled: !root.busy && root.index + 1 < root.count
            onClicked: root.moveRequested(1)
        }
        AppIconButton {
            objectName: "edit-" + root.symbolId
            glyph: Icons.edit
            tip: root.texts.editCard(root.label)
            enabled: !root.busy
            onClicked: root.editRequested()
        }
        AppIconButton {
            objectName: "remove-" + root.symbolId
            Layout.rightMargin: 6
            glyph: Icons.deleteItem
            iconColor: Look.error
            tip: root.texts.removeFromBoard(root.label)
            enabled: !root.busy
            onClicked: root.removeRequested()
        }
    }
}
