// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Parlima

// One 48-pixel entry of a pop-up menu that assistive technology, Enter and Space can press, with an
// optional icon.
MenuItem {
    id: root

    property string glyph

    height: 48
    font.pixelSize: Look.font(15)
    Accessible.name: root.text
    Accessible.role: Accessible.MenuItem
    Accessible.onPressAction: root.triggered()
    Keys.onReturnPressed: root.triggered()
    Keys.onEnterPressed: root.triggered()
    ScanTarget.kind: ScanTarget.Item

    contentItem: Row {
        leftPadding: 4
        spacing: 10
        MaterialIcon {
            visible: root.glyph !== ""
            anchors.verticalCenter: parent.verticalCenter
            glyph: root.glyph
            size: 20
            color: Look.ink
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            font: root.font
            color: root.enabled ? Look.ink : Look.colors.disabledInk
            Accessible.ignored: true
        }
    }
}
