// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Parlima

// A text button with an icon in a zone's header.
AppButton {
    id: root

    flat: true
    font.pixelSize: Look.font(14)
    implicitWidth: Math.max(48, implicitContentWidth + leftPadding + rightPadding)
    leftPadding: 8
    rightPadding: 8
}
