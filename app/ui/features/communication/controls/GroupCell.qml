// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Parlima

// A cell of the group list: the group's first card (or an icon) with its name and a folder badge.
BoardTouchTarget {
    id: root

    required property string name
    property string symbolLabel
    property string emoji
    property string imageSource
    property string glyph: Icons.folder
    // The label size of the group list (see LabelFit).
    property real labelPixelSize: Look.font(13)

    readonly property bool hasSymbol: root.symbolLabel !== ""

    holdMilliseconds: Look.holdMilliseconds
    Accessible.role: Accessible.Button
    Accessible.name: Look.strings.home.openGroup(root.name)
    Accessible.onPressAction: root.activate()
    ScanTarget.kind: ScanTarget.Item

    CardFace {
        target: root
        fill: Look.colors.groupFill
        edge: Look.colors.groupEdge
    }
    MaterialIcon {
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 5
        glyph: Icons.folder
        size: 14
        color: Look.colors.groupBadge
    }
    Column {
        anchors.centerIn: parent
        width: parent.width - 6
        spacing: 2
        SymbolVisual {
            visible: root.hasSymbol
            anchors.horizontalCenter: parent.horizontalCenter
            label: root.symbolLabel
            emoji: root.emoji
            imageSource: root.imageSource
            size: Math.max(16, Math.min(48, root.height - groupLabel.height - 10))
            Accessible.ignored: true
        }
        MaterialIcon {
            visible: !root.hasSymbol
            anchors.horizontalCenter: parent.horizontalCenter
            glyph: root.glyph
            size: 32
            color: Look.ink
        }
        Text {
            id: groupLabel
            width: parent.width
            text: root.name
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
