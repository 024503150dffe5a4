// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Layouts
import Parlima

// One card of a personal board: its color, its own picture or its pictogram, its label and, when its
// pictogram is gone, "Pictograma ausente". It waits for the profile's hold time like the board's cards.
BoardTouchTarget {
    id: root

    required property string cardId
    required property string label
    required property int color
    required property string imageSource
    required property string ownImageSource
    required property bool pictogramMissing
    /** An RGB color brought from an exchange file ("#AARRGGBB"), shown instead of the palette's. */
    property string customColor: ""
    /** The name of the board this card opens; empty for a card that goes into the message. */
    property string linkName: ""


    holdMilliseconds: Look.holdMilliseconds
    Accessible.role: Accessible.Button
    Accessible.name: (root.pictogramMissing ? root.label + ", " + Look.strings.vocabulary.missingPictogram : root.label)
                     + (root.linkName !== "" ? ", " + Look.strings.boardFiles.opensBoard(root.linkName) : "")
    Accessible.onPressAction: root.activate()

    CardFace {
        target: root
        fill: root.customColor !== "" && !Look.highContrast
              ? root.customColor
              : Look.colors.boardCardFills[Math.max(0, Math.min(Look.colors.boardCardFills.length - 1, root.color))]
        edge: Look.line
    }
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 6
        spacing: 2
        // Without a picture, the text stands in the middle of the tile.
        Item {
            Layout.fillHeight: true
            visible: !own.visible && !pictogram.visible && !broken.visible
        }
        Image {
            id: own
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 80
            Layout.preferredHeight: Math.min(80, root.height - title.implicitHeight - 24)
            visible: root.ownImageSource !== "" && own.status !== Image.Error
            source: root.ownImageSource
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            Accessible.ignored: true
        }
        SymbolVisual {
            id: pictogram
            Layout.alignment: Qt.AlignHCenter
            visible: !own.visible && root.imageSource !== ""
            label: root.label
            imageSource: root.imageSource
            size: Math.max(24, Math.min(80, root.height - title.implicitHeight - 24))
            Accessible.ignored: true
        }
        MaterialIcon {
            id: broken
            Layout.alignment: Qt.AlignHCenter
            visible: root.ownImageSource !== "" && own.status === Image.Error && root.imageSource === ""
            glyph: Icons.brokenImage
            size: 40
            color: Look.mutedInk
        }
        Text {
            id: title
            Layout.fillWidth: true
            text: root.label
            font.pixelSize: Look.font(14)
            font.weight: Font.Bold
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: Look.ink
            Accessible.ignored: true
        }
        Text {
            Layout.fillWidth: true
            visible: root.linkName !== ""
            text: Look.strings.boardFiles.opensBoard(root.linkName)
            font.pixelSize: Look.font(11)
            horizontalAlignment: Text.AlignHCenter
            color: Look.mutedInk
            wrapMode: Text.WordWrap
            maximumLineCount: 1
            elide: Text.ElideRight
            Accessible.ignored: true
        }
        Text {
            Layout.fillWidth: true
            visible: root.pictogramMissing
            text: Look.strings.vocabulary.missingPictogram
            font.pixelSize: Look.font(11)
            horizontalAlignment: Text.AlignHCenter
            color: Look.error
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            Accessible.ignored: true
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
