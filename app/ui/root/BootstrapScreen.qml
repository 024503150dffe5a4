// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls

// What the application shows while the profile directory loads: an indeterminate indicator, no text.
Item {
    id: root

    BusyIndicator {
        objectName: "bootstrap-progress"
        anchors.centerIn: parent
        running: true
    }
}
