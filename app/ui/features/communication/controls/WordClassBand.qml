// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Parlima

// The strong band along the top of a card that keeps its word class visible in high contrast, where
// every card is white; nothing in the normal look, where the card's fill carries the class. It sits
// inside the card's border and follows its rounded corners.
Item {
    id: root

    required property string wordClass
    // The corner radius and border width of the card it marks.
    property real radius: 10
    property real inset: 1

    readonly property color color: Look.colors.wordClassBand(root.wordClass)

    visible: root.color.a > 0
    x: root.inset
    y: root.inset
    width: parent ? parent.width - 2 * root.inset : 0
    height: parent ? Math.max(6, Math.min(12, Math.round(parent.height * 0.1))) : 0
    clip: true
    Accessible.ignored: true

    Rectangle {
        width: parent.width
        height: parent.height + 2 * root.radius
        radius: Math.max(0, root.radius - root.inset)
        color: root.color
    }
}
