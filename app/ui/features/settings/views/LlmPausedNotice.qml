// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Parlima

// Says that remote models are paused, on a highlighted card.
Frame {
    id: root

    background: Rectangle {
        radius: 8
        color: root.palette.alternateBase
        border.color: root.palette.highlight
    }

    Label {
        anchors.fill: parent
        wrapMode: Text.WordWrap
        text: Look.strings.models.remotePaused
    }
}
