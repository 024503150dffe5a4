// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Layouts
import Parlima

// The header of a board zone: an icon or a back button, the title, and the zone's actions at the end.
RowLayout {
    id: root

    required property string title
    property string glyph
    property bool showBack: false
    readonly property alias backButton: back
    default property alias actions: actionRow.data

    signal backRequested

    spacing: 6
    Layout.minimumHeight: 48

    MaterialIcon {
        visible: !root.showBack
        glyph: root.glyph
        size: 18
        color: Look.ink
        Layout.preferredWidth: 24
    }
    AppIconButton {
        id: back
        objectName: "back-to-board-groups"
        visible: root.showBack
        glyph: Icons.arrowBack
        tip: Look.strings.home.backToGroups
        onClicked: root.backRequested()
    }
    Text {
        Layout.fillWidth: true
        Layout.minimumWidth: 0
        text: root.title
        elide: Text.ElideRight
        maximumLineCount: 1
        font.pixelSize: Look.font(17)
        font.weight: Look.theme.titleMediumWeight
        color: Look.ink
        Accessible.role: Accessible.Heading
        Accessible.name: root.title
    }
    Row {
        id: actionRow
        spacing: 4
        Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
    }
}
