// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Parlima

// One icon of the Material Icons font, by code point; icons are decoration and hidden from assistive
// technology (the control around them carries the name).
Text {
    id: root

    property string glyph
    property real size: 24

    text: root.glyph
    font.family: Icons.family
    font.pixelSize: root.size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}
