// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Parlima

// The rounded face of a card on the board, with a focus ring when the keyboard is on it. The
// corner change animates unless motion is reduced.
Rectangle {
    id: root

    required property BoardTouchTarget target
    property color fill: "#FFFFFF"
    property color edge: "#ACBEC4"
    property real edgeWidth: 1

    anchors.fill: parent
    radius: 10
    color: root.target.pressed ? Qt.darker(root.fill, 1.08) : root.fill
    border.color: root.target.activeFocus ? (Look.highContrast ? "#000000" : "#006A70") : root.edge
    border.width: root.target.activeFocus ? 3 : root.edgeWidth
    Accessible.ignored: true

    Behavior on radius {
        NumberAnimation {
            duration: Look.duration(200)
        }
    }
}
