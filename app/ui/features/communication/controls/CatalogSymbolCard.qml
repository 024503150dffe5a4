// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Parlima

// The content keeps ids for its layout.
// qmllint disable deferred-property-id

// One pictogram of the catalog: its picture, "En tu tablero" when it is already in the personal
// vocabulary, and its label. Pressing it links it (choosing only) or opens the editor for it.
AbstractButton {
    id: root

    required property string symbolId
    required property string label
    required property string imageSource
    required property string emoji
    required property bool personal
    required property string wordClass
    property bool selectionOnly: false
    property bool current: false

    readonly property var texts: Look.strings.vocabulary

    Accessible.role: Accessible.Button
    Accessible.name: root.selectionOnly ? root.texts.linkLabel(root.label)
                   : root.personal ? root.texts.inBoardLabel(root.label) : root.texts.addLabel(root.label)
    Accessible.onPressAction: root.clicked()
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true

    background: Rectangle {
        radius: 12
        color: root.down ? Look.colors.pressedFill : Look.cardFill(root.wordClass)
        border.color: root.visualFocus || root.current ? Look.accent : Look.line
        border.width: root.visualFocus || root.current ? 3 : 1
        WordClassBand {
            wordClass: root.wordClass
            radius: parent.radius
            inset: parent.border.width
        }
    }
    contentItem: Column {
        spacing: 2
        SymbolVisual {
            anchors.horizontalCenter: parent.horizontalCenter
            label: root.label
            emoji: root.emoji
            imageSource: root.imageSource
            size: Math.max(24, root.availableHeight - (root.personal ? caption.implicitHeight + 2 : 0)
                                  - cardLabel.implicitHeight - 4)
            Accessible.ignored: true
        }
        Text {
            id: caption
            width: parent.width
            visible: root.personal
            text: root.texts.inYourBoard
            font.pixelSize: Look.font(11)
            font.weight: Font.DemiBold
            color: Look.colors.badgeInk
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            Accessible.ignored: true
        }
        Text {
            id: cardLabel
            width: parent.width
            text: root.label
            font.pixelSize: Look.font(13)
            font.weight: Font.Bold
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: Look.ink
            Accessible.ignored: true
        }
    }
    padding: 6
}
