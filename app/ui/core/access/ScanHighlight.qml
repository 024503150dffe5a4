// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Parlima

// The scanning highlight: a thick ring around what the controller highlights, with a light gap
// between it and the card, and a light wash over a zone, a group or a line. It is drawn in the
// window's content item above the overlay of the dialogs, so it shows over them too, and it moves no
// layout: it is nobody's child in the screen.
Item {
    id: highlight

    required property AccessController controller
    property appTheme theme: AppTheme.light(false, false)
    readonly property scanHighlightStyle look: ScanHighlightStyles.of(highlight.theme)
    readonly property rect area: highlight.controller.highlightRect
    readonly property real reach: highlight.look.ringWidth + highlight.look.gapWidth

    objectName: "scanHighlight"
    parent: highlight.controller.layer
    // Above the overlay that holds the dialogs (Qt Quick Controls stacks it at 1000001).
    z: 2000000
    visible: highlight.area.width > 0 && highlight.area.height > 0
    x: highlight.area.x - highlight.reach
    y: highlight.area.y - highlight.reach
    width: highlight.area.width + 2 * highlight.reach
    height: highlight.area.height + 2 * highlight.reach

    Rectangle {
        objectName: "scanBand"
        visible: highlight.controller.highlightIsGroup
        anchors.fill: parent
        anchors.margins: highlight.reach
        radius: 12
        color: highlight.look.band
    }
    Rectangle {
        objectName: "scanRing"
        anchors.fill: parent
        color: "transparent"
        radius: 22
        border.color: highlight.look.ring
        border.width: highlight.look.ringWidth
        // The gap is dashed on "back up one level", so the two read differently without color.
        Rectangle {
            anchors.fill: parent
            anchors.margins: highlight.look.ringWidth
            color: "transparent"
            radius: 16
            border.color: highlight.look.gap
            border.width: highlight.look.gapWidth
        }
    }
    Rectangle {
        objectName: "scanBackBadge"
        visible: highlight.controller.highlightIsBack
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        width: backText.implicitWidth + 24
        height: backText.implicitHeight + 12
        radius: height / 2
        color: highlight.look.ring
        Text {
            id: backText
            anchors.centerIn: parent
            text: "\u2191 " + highlight.controller.backLabel
            color: highlight.look.gap
            font.pixelSize: 18
            font.weight: Font.Bold
        }
    }
}
