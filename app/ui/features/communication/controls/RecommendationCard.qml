// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Parlima

// A suggested next card on the suggestion page; selecting it adds it to the message.
BoardTouchTarget {
    id: root

    required property string label
    property string emoji
    property string imageSource
    property bool particle: false
    // The label size of the suggestions (see LabelFit).
    property real labelPixelSize: Look.font(13)
    // The size of a particle's label alone on the card, one for the zone (see LabelFit.lineSizeFor).
    property real particlePixelSize: Look.font(28)

    holdMilliseconds: Look.holdMilliseconds
    Accessible.role: Accessible.Button
    Accessible.name: Look.strings.home.suggestion(root.label)
    Accessible.onPressAction: root.activate()
    ScanTarget.kind: ScanTarget.Item

    CardFace {
        target: root
        radius: 14
        fill: Look.colors.paper
        edge: Look.colors.suggestionEdge
        edgeWidth: 2
    }
    // Only the label that shows carries the text: a hidden text is laid out all the same.
    Text {
        visible: root.particle
        anchors.fill: parent
        anchors.margins: 4
        objectName: "particle-label"
        text: root.particle ? root.label : ""
        font.pixelSize: root.particlePixelSize
        font.weight: Font.Black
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
            size: Math.max(16, Math.min(56, root.height - recommendationLabel.height - 10))
            Accessible.ignored: true
        }
        Text {
            id: recommendationLabel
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
