// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Parlima

// One element of the message in the phrase lane: its picture (for a card) and text, and a button that
// removes it. A tap on the content asks to say the message; a long press starts dragging it to another
// place in the lane.
FocusScope {
    id: root

    required property string elementId
    property string displayText
    required property string emoji
    required property string imageSource
    required property bool isSymbol
    required property int index
    required property int count
    property real cardWidth: 150
    // The text size of the whole lane (see LabelFit), so that no card's text shrinks alone.
    property real textPixelSize: Look.font(13)
    // The room the text has beside the picture (a card's) and the removal control.
    readonly property real symbolTextRoom: root.width - 5 - 6 - picture.size - 3 - root.removeSize
    readonly property real textRoom: root.isSymbol ? root.symbolTextRoom : root.symbolTextRoom + picture.size + 3
    // Set by the lane while this card is being dragged.
    property bool dragging: false
    readonly property alias dragArea: dragArea
    // The removal control takes at most a quarter of the card, so that its picture and text stay
    // readable; the whole card is still a large target for saying the message.
    readonly property real removeSize: Math.min(30, Math.floor((root.width - 5) / 4))

    signal removeRequested(string elementId)
    signal tapped
    signal dragStarted(int index)
    signal dragMoved(real laneX)
    signal dragEnded

    width: root.cardWidth
    implicitHeight: 48
    activeFocusOnTab: false
    Accessible.role: Accessible.Button
    Accessible.name: Look.strings.home.elementPosition(root.displayText, root.index + 1, root.count)
    Accessible.description: Look.strings.home.orderHint
    Accessible.onPressAction: root.tapped()

    Rectangle {
        id: face
        x: 0
        width: root.width - 5
        height: root.height
        radius: 8
        color: Look.colors.messageFill
        border.color: Look.colors.messageEdge
        border.width: root.dragging ? 2 : 1
        opacity: root.dragging ? 0.85 : 1
        Accessible.ignored: true

        MouseArea {
            id: dragArea
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.right: remove.left
            pressAndHoldInterval: 450
            preventStealing: root.dragging
            onPressAndHold: root.dragStarted(root.index)
            onClicked: {
                if (!root.dragging)
                    root.tapped();
            }
            onPositionChanged: mouse => {
                if (root.dragging)
                    root.dragMoved(mapToItem(root.parent, mouse.x, mouse.y).x);
            }
            onReleased: {
                if (root.dragging)
                    root.dragEnded();
            }
            onCanceled: {
                if (root.dragging)
                    root.dragEnded();
            }
        }
        Row {
            anchors.left: parent.left
            anchors.leftMargin: 6
            anchors.right: remove.left
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3
            SymbolVisual {
                id: picture
                visible: root.isSymbol
                anchors.verticalCenter: parent.verticalCenter
                label: root.displayText
                emoji: root.emoji
                imageSource: root.imageSource
                size: Math.max(27, Math.min(44, face.height - 12))
                Accessible.ignored: true
            }
            Text {
                width: root.textRoom
                anchors.verticalCenter: parent.verticalCenter
                text: root.displayText
                // Between words only; a long typed text ends in an ellipsis.
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: root.textPixelSize
                font.weight: Font.Bold
                color: Look.ink
                Accessible.ignored: true
            }
        }
        AppIconButton {
            id: remove
            objectName: "remove-element-" + root.elementId
            anchors.right: parent.right
            anchors.top: parent.top
            width: root.removeSize
            height: root.removeSize
            radius: root.removeSize / 2
            glyph: Icons.close
            iconSize: 16
            tip: Look.strings.home.removeElement(root.displayText)
            onClicked: root.removeRequested(root.elementId)
        }
    }
}
