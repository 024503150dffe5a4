// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Parlima

// A text button with an icon in a zone's header. When the header is too narrow for its text it shows
// the icon alone; its name and tooltip stay the text.
AppButton {
    id: root

    // The header has no room for the text.
    property bool compact: false
    // The width the button takes with its text.
    readonly property real fullWidth: metrics.advanceWidth + Look.font(19) + 6 + root.leftPadding + root.rightPadding

    flat: true
    font.pixelSize: Look.font(14)
    leftPadding: 8
    rightPadding: 8
    showText: !root.compact
    implicitWidth: Math.max(48, root.compact ? Look.font(19) + root.leftPadding + root.rightPadding : root.fullWidth)
    ToolTip.visible: root.compact && (root.hovered || root.visualFocus)
    ToolTip.text: root.text

    TextMetrics {
        id: metrics
        font: root.font
        text: root.text
    }
}
