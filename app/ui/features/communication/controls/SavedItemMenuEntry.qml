// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Parlima

// One 48-pixel entry of a pop-up menu that assistive technology can press.
MenuItem {
    id: root

    property string glyph

    height: 48
    font.pixelSize: Look.font(15)
    icon.source: ""
    Accessible.name: root.text
    Accessible.role: Accessible.MenuItem
    Accessible.onPressAction: root.triggered()
}
