// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Parlima

// The privacy screen as a page of the root's stack, with the way back.
PageFrame {
    id: root

    objectName: "privacy-page"
    title: Look.strings.privacyAndData

    PrivacyScreen {
        anchors.fill: parent
        viewModel: root.viewModel
        platformName: HostPlatform.name
    }
}
