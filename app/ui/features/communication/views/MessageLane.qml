// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import Parlima

// The tooling knows neither the view model's 64-bit counters nor the JavaScript methods of Qt and
// of string lists (it takes Qt.callLater for a property).
// qmllint disable property type

// The message as a horizontal lane of element cards. A tap on a card asks to say the message; a long
// press lets it be dragged to another place, and the drop reorders the message.
ListView {
    id: root

    required property CommunicationViewModel viewModel
    required property real cardWidth

    signal speakRequested

    property int dragFrom: -1
    // One text size for every card of the message, fitted to the longest word of any of them; the
    // room beside a card's picture and removal control is the same on every card.
    readonly property real textSize: LabelFit.pixelSizeFor(root.viewModel.message.messageElements.texts, textFont.font,
                                                           root.itemAtIndex(0) ? root.itemAtIndex(0).symbolTextRoom
                                                                               : root.cardWidth / 2,
                                                           Look.font(13), 8)
    FontMetrics {
        id: textFont
        font.weight: Font.Bold
    }
    property int dropSlot: -1

    function scrollToEnd(): void {
        Qt.callLater(() => root.positionViewAtEnd());
    }

    orientation: ListView.Horizontal
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    interactive: root.dragFrom < 0
    activeFocusOnTab: false
    model: root.viewModel.message.messageElements
    Accessible.role: Accessible.List
    Accessible.name: Look.strings.phrase
    Accessible.description: Look.strings.home.tapToSpeak

    delegate: ElementCard {
        id: card
        required property string text
        objectName: "message-element-" + card.index
        displayText: card.text
        height: root.height
        count: root.count
        cardWidth: root.cardWidth
        textPixelSize: root.textSize
        dragging: root.dragFrom === card.index
        onRemoveRequested: id => root.viewModel.message.removeElement(id)
        onTapped: root.speakRequested()
        onDragStarted: from => {
            root.dragFrom = from;
            root.dropSlot = from;
        }
        onDragMoved: laneX => {
            root.dropSlot = Math.max(0, Math.min(root.count,
                Math.round((laneX + root.contentX) / root.cardWidth)));
        }
        onDragEnded: {
            const from = root.dragFrom;
            const to = root.dropSlot;
            root.dragFrom = -1;
            root.dropSlot = -1;
            if (from < 0 || to < 0)
                return;
            root.viewModel.message.reorder(from, from < to ? to - 1 : to);
        }
    }

    // Where the dragged card would land.
    Rectangle {
        visible: root.dragFrom >= 0
        x: root.dropSlot * root.cardWidth - root.contentX - 2
        width: 3
        height: root.height
        radius: 1
        color: Look.accent
    }
}
