// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Parlima

// A bare view of a live profile session, shown until the application's own root is part of the build.
Item {
    id: root

    required property ProfileSessionViewModel session

    Column {
        anchors.centerIn: parent
        spacing: 8

        BusyIndicator {
            objectName: "session-loading"
            anchors.horizontalCenter: parent.horizontalCenter
            running: root.session.communication.loading
            visible: running
        }
        Label {
            objectName: "session-profile-name"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.session.profileName
        }
        Label {
            objectName: "session-card-count"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.session.communication.symbolCount
        }
    }
}
