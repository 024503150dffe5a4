// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Parlima

// One card of the board: its picture and label (a particle shows its label alone, large). Selecting it
// adds it to the message.
BoardTouchTarget {
    id: root

    required property string label
    property string emoji
    property string imageSource
    // "people", "actions", "descriptions", "nouns", "social", "questions", "time" or empty: the card's
    // fill, and in high contrast its band.
    property string wordClass
    property bool particle: false
    // The label size of the card's zone (see LabelFit): every card of a zone shows its label alike.
    property real labelPixelSize: Look.font(13)
    // The size of a particle's label alone on the card, one for the zone (see LabelFit.lineSizeFor).
    property real particlePixelSize: Look.font(24)

    holdMilliseconds: Look.holdMilliseconds
    Accessible.role: Accessible.Button
    Accessible.name: root.label
    Accessible.description: Look.strings.home.addToMessage
    Accessible.onPressAction: root.activate()
    ScanTarget.kind: ScanTarget.Item

    CardFace {
        target: root
        fill: Look.cardFill(root.wordClass)
        edge: Look.colors.cardEdge
        wordClass: root.wordClass
    }
    // Only the label that shows carries the text: a hidden text is laid out all the same.
    Text {
        visible: root.particle
        anchors.fill: parent
        anchors.margins: 4
        objectName: "particle-label"
        text: root.particle ? root.label : ""
        font.pixelSize: root.particlePixelSize
        font.weight: Font.ExtraBold
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: Look.ink
        Accessible.ignored: true
    }
    Column {
        visible: !root.particle
        anchors.centerIn: parent
        width: parent.width - 6
        spacing: 2
        SymbolVisual {
            anchors.horizontalCenter: parent.horizontalCenter
            label: root.label
            emoji: root.emoji
            imageSource: root.imageSource
            size: Math.max(16, Math.min(60, root.height - cellLabel.height - 10))
            Accessible.ignored: true
        }
        Text {
            id: cellLabel
            width: parent.width
            text: root.particle ? "" : root.label
            font.pixelSize: root.labelPixelSize
            font.weight: Font.ExtraBold
            horizontalAlignment: Text.AlignHCenter
            height: Math.min(root.height * 0.45, 2.6 * font.pixelSize)
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            color: Look.ink
            Accessible.ignored: true
        }
    }
}
