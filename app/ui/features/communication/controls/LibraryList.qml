// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Parlima

// One tab of the saved items: a scrolling list with an optional header of actions.
ListView {
    id: root

    clip: true
    spacing: 4
    boundsBehavior: Flickable.StopAtBounds
    keyNavigationEnabled: false
    ScrollBar.vertical: ScrollBar {
        Accessible.name: Look.strings.scroll
    }
}
