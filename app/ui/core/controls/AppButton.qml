// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Parlima

// A text button that assistive technology, Enter and Space can press, with an optional icon.
Button {
    id: root

    property string glyph
    property bool filled: false
    property bool showText: true

    Accessible.name: root.text
    Accessible.role: Accessible.Button
    Accessible.onPressAction: root.clicked()
    ScanTarget.kind: ScanTarget.Item
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    focusPolicy: Qt.StrongFocus
    implicitHeight: Math.max(48, implicitContentHeight + topPadding + bottomPadding)
    font.pixelSize: Look.font(15)
    font.weight: Font.Bold
    font.capitalization: Font.MixedCase
    highlighted: root.filled
    Material.background: root.filled ? (Look.highContrast ? "#000000" : Look.theme.colorScheme.primary)
                                     : undefined

    contentItem: Row {
        spacing: 6
        MaterialIcon {
            visible: root.glyph !== ""
            glyph: root.glyph
            size: Look.font(19)
            color: root.enabled ? (root.filled ? "#FFFFFF" : Look.ink) : "#7A8A90"
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            visible: root.showText
            text: root.text
            font: root.font
            color: root.enabled ? (root.filled ? "#FFFFFF" : Look.ink) : "#7A8A90"
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            Accessible.ignored: true
        }
    }
}
