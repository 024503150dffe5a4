// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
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

    // The theme's shape: a filled button is rounded by the theme's radius, a text button shows the same
    // shape only while pressed, hovered or focused.
    background: Rectangle {
        implicitWidth: 64
        implicitHeight: 48
        radius: Look.theme.filledButtonRadius
        color: root.filled ? (root.down ? Qt.darker(Look.colors.filled, 1.3) : Look.colors.filled)
                           : root.down || root.hovered ? Look.colors.pressedFill : "transparent"
        opacity: root.enabled || !root.filled ? 1 : 0.45
        border.width: root.visualFocus ? 3 : 0
        border.color: root.filled ? Look.colors.onFilled : Look.accent
    }

    contentItem: Row {
        spacing: 6
        MaterialIcon {
            visible: root.glyph !== ""
            glyph: root.glyph
            size: Look.font(19)
            color: root.enabled ? (root.filled ? Look.colors.onFilled : Look.ink) : Look.colors.disabledInk
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            visible: root.showText
            text: root.text
            font: root.font
            color: root.enabled ? (root.filled ? Look.colors.onFilled : Look.ink) : Look.colors.disabledInk
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            Accessible.ignored: true
        }
    }
}
