// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlima

// The language-model settings: a progress indicator while loading, the paused-models notice with a
// retry after a failed load, the form otherwise. Nothing here sends anything anywhere.
Page {
    id: root

    required property LlmSettingsViewModel viewModel
    // The name the host gives its platform, for the texts about where the key is kept.
    required property string platformName

    title: Look.strings.models.title

    Component.onCompleted: root.viewModel.requestInitialize()
    Component.onDestruction: root.viewModel.close()

    BusyIndicator {
        objectName: "llm-progress"
        anchors.centerIn: parent
        running: root.viewModel.loading
        visible: root.viewModel.loading
    }

    ColumnLayout {
        objectName: "llm-load-failed"
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12
        visible: !root.viewModel.loading && root.viewModel.loadFailed

        LlmPausedNotice {
            Layout.fillWidth: true
        }
        Label {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: root.viewModel.message !== "" ? root.viewModel.message
                                                : Look.strings.models.loadFailed
        }
        AppButton {
            objectName: "llm-retry"
            text: Look.strings.tryAgain
            onClicked: root.viewModel.requestInitialize()
        }
        Item {
            Layout.fillHeight: true
        }
    }

    LlmSettingsForm {
        anchors.fill: parent
        viewModel: root.viewModel
        platformName: root.platformName
        visible: !root.viewModel.loading && !root.viewModel.loadFailed
    }
}
