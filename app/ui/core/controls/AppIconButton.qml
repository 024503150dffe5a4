// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Parlima

// An icon button announced by its tooltip text; assistive technology, Enter and Space press it.
AbstractButton {
    id: root

    required property string glyph
    property string tip
    property color iconColor: Look.ink
    property color fill: "transparent"
    property real radius: 9
    property real iconSize: 24
    // Never smaller than the theme's icon button (52 × 52).
    property real minimumSize: Look.theme.iconButtonMinimumSize

    Accessible.name: root.tip
    Accessible.role: Accessible.Button
    Accessible.onPressAction: root.clicked()
    ScanTarget.kind: ScanTarget.Item
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    implicitWidth: Math.max(root.minimumSize, Look.theme.iconButtonMinimumSize)
    implicitHeight: Math.max(root.minimumSize, Look.theme.iconButtonMinimumSize)

    ToolTip.visible: root.tip !== "" && (root.hovered || root.visualFocus)
    ToolTip.text: root.tip
    ToolTip.delay: 600

    background: Rectangle {
        radius: root.radius
        color: root.down ? Qt.darker(root.fill === Qt.color("transparent") ? Look.colors.pressedFill : root.fill, 1.1)
                         : root.fill
        border.width: root.visualFocus ? 3 : (Look.highContrast && root.fill !== Qt.color("transparent") ? 1 : 0)
        border.color: Look.accent
        opacity: root.enabled ? 1 : 0.45
    }
    contentItem: MaterialIcon {
        glyph: root.glyph
        size: root.iconSize
        color: root.iconColor
        opacity: root.enabled ? 1 : 0.4
    }
}
