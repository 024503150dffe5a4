// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlima

// One thing the privacy page explains: an icon, a bold title and a text, read as one entry.
RowLayout {
    id: root

    property string glyph
    property string title
    property string text

    spacing: 12
    Accessible.role: Accessible.StaticText
    Accessible.name: root.title + ". " + root.text

    MaterialIcon {
        Layout.alignment: Qt.AlignTop
        glyph: root.glyph
        size: Look.font(26)
        color: Look.accent
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2
        Label {
            Layout.fillWidth: true
            text: root.title
            font.pixelSize: Look.font(16)
            font.weight: Font.Bold
            color: Look.ink
            wrapMode: Text.WordWrap
            Accessible.ignored: true
        }
        Label {
            Layout.fillWidth: true
            text: root.text
            font.pixelSize: Look.font(14)
            color: Look.mutedInk
            wrapMode: Text.WordWrap
            Accessible.ignored: true
        }
    }
}
