// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Layouts
import Parlima

// The banner of the view model's current error, with what can be done about it.
Rectangle {
    id: root

    required property CommunicationViewModel viewModel

    signal voiceRequested

    objectName: "communication-error-banner"
    visible: root.viewModel.hasError
    implicitHeight: layout.implicitHeight + 16
    radius: 12
    color: Look.alertFill
    border.color: Look.alertLine

    RowLayout {
        id: layout
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8
        MaterialIcon {
            glyph: Icons.info
            size: 24
            color: Look.error
        }
        Text {
            objectName: "communication-error-text"
            Layout.fillWidth: true
            text: root.viewModel.errorMessage
            wrapMode: Text.WordWrap
            font.pixelSize: Look.font(14)
            color: Look.ink
            Accessible.role: Accessible.AlertMessage
            Accessible.name: root.viewModel.errorMessage
        }
        AppButton {
            objectName: "retry-preferences"
            visible: root.viewModel.preferencesUnreadable
            text: Look.strings.home.retryPreferences
            flat: true
            onClicked: root.viewModel.requestInitialize(false)
        }
        AppButton {
            objectName: "error-choose-voice"
            visible: root.viewModel.playback.playbackStatus === MessagePlayback.Error
            text: Look.strings.chooseVoice
            flat: true
            onClicked: root.voiceRequested()
        }
        AppButton {
            objectName: "close-error"
            text: Look.strings.close
            flat: true
            onClicked: root.viewModel.clearError()
        }
    }
}
