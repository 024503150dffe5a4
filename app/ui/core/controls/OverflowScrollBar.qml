// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Parlima

// A vertical scroll bar that stays in sight while the content is taller than its view, so that what
// lies below the fold is seen to be there before anyone scrolls; it hides when everything fits.
ScrollBar {
    id: root

    policy: root.size < 1.0 ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
    Accessible.name: Look.strings.scroll
}
