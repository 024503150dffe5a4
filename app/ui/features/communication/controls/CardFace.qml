// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Parlima

// The rounded face of a card on the board, with a focus ring when the keyboard is on it. The
// corner change animates unless motion is reduced.
Rectangle {
    id: root

    required property BoardTouchTarget target
    property color fill: Look.colors.paper
    property color edge: Look.colors.cardEdge
    property real edgeWidth: 1
    // The word class a band shows in high contrast; none when empty.
    property string wordClass

    anchors.fill: parent
    radius: 10
    color: root.target.pressed ? Qt.darker(root.fill, 1.08) : root.fill
    border.color: root.target.activeFocus ? Look.colors.focusRing : root.edge
    border.width: root.target.activeFocus ? 3 : root.edgeWidth
    Accessible.ignored: true

    WordClassBand {
        wordClass: root.wordClass
        radius: root.radius
        inset: root.border.width
    }

    Behavior on radius {
        NumberAnimation {
            duration: Look.duration(200)
        }
    }
}
