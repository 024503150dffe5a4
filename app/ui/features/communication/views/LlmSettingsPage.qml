// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Parlima

// The language-model settings as a page of the root's stack, with the way back.
PageFrame {
    id: root

    property LlmSettingsViewModel settings: root.session ? root.session.llmSettings : null

    title: Look.strings.models.title

    LlmSettingsScreen {
        anchors.fill: parent
        viewModel: root.settings
        platformName: HostPlatform.name
    }
}
