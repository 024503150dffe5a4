// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Parlima

// A modal dialog centered in the window's overlay; the popup announces itself by its title. Escape
// closes it; it opens without animation when motion is reduced. Its switches, checks and fields take
// the theme's accent, black in high contrast.
Dialog {
    id: root
    ScanTarget.kind: ScanTarget.Scope
    Material.accent: Look.accent

    modal: true
    parent: Overlay.overlay
    anchors.centerIn: parent
    closePolicy: Popup.CloseOnEscape
    focus: true
    width: Math.min(root.preferredWidth, (parent ? parent.width : root.preferredWidth) - 24)
    height: Math.min(implicitHeight, (parent ? parent.height : implicitHeight) - 24)

    property real preferredWidth: 520

    // The title follows the text size like every other text of the dialog.
    header: Label {
        text: root.title
        visible: root.title !== ""
        wrapMode: Text.WordWrap
        padding: 24
        bottomPadding: 0
        font.pixelSize: Look.font(18)
        font.weight: Look.theme.titleMediumWeight
        color: Look.ink
        Accessible.ignored: true
    }

    enter: Transition {
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
            duration: Look.duration(150)
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "opacity"
            from: 1
            to: 0
            duration: Look.duration(100)
        }
    }
}
