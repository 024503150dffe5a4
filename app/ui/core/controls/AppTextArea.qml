// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Parlima

// A text area in the theme's shape: filled, rounded, with no border line; a ring in the
// accent shows where the keyboard is. Its placeholder is readable (4.5:1).
TextArea {
    id: root

    color: Look.ink
    placeholderTextColor: Look.colors.placeholderInk
    leftPadding: 14
    rightPadding: 14
    topPadding: 10
    bottomPadding: 10
    background: Rectangle {
        implicitWidth: 120
        implicitHeight: 48
        color: Look.theme.inputFillColor
        radius: Look.theme.inputRadius
        border.width: root.activeFocus ? 2 : Look.theme.inputBorderWidth
        border.color: Look.accent
    }
}
