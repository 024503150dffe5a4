// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Parlima

// A vertical scroll bar that stays in sight while the content is taller than its view, so that what
// lies below the fold is seen to be there before anyone scrolls; it hides when everything fits. Its
// handle is drawn in the theme's muted ink, strong enough against the paper to be noticed.
ScrollBar {
    id: root

    policy: root.size < 1.0 ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
    Accessible.name: Look.strings.scroll

    contentItem: Rectangle {
        implicitWidth: root.interactive ? 10 : 6
        implicitHeight: root.interactive ? 10 : 6
        radius: width / 2
        color: root.pressed ? Look.ink : Look.mutedInk
        // Shown and hidden by the style's transitions, as the style's own handle is.
        opacity: 0.0
    }
}
