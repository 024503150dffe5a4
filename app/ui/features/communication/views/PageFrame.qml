// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlima

// A page pushed over the main screen: a header with the way back and the title, and the content.
Page {
    id: root

    property var viewModel: null
    property var session: null
    default property alias content: body.data

    signal backRequested

    background: Rectangle {
        color: Look.theme.screenBackground
    }
    header: ToolBar {
        background: Rectangle {
            color: Look.theme.colorScheme.surface
            border.color: Look.line
        }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 8
            spacing: 8
            AppIconButton {
                objectName: "page-back"
                glyph: Icons.arrowBack
                tip: Look.strings.back
                onClicked: root.backRequested()
            }
            Label {
                Layout.fillWidth: true
                text: root.title
                font.pixelSize: Look.font(20)
                font.weight: Look.theme.titleLargeWeight
                color: Look.ink
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
            }
        }
    }
    Item {
        id: body
        anchors.fill: parent
        anchors.margins: 12
    }
    Keys.onEscapePressed: root.backRequested()
}
