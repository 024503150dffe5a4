// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Layouts
import Parlima

// The message controls beside the composer's title: undo, redo, delete last, clear, order, pause or
// resume, the message's options (when it is spoken without review), speak or stop, and the main menu.
RowLayout {
    id: root

    required property CommunicationViewModel viewModel
    property Item menuControl
    property bool canSpeak: false

    readonly property bool voiceOn: root.viewModel.playback.playbackControlsShown
    readonly property bool paused: root.viewModel.playback.playbackStatus === MessagePlayback.Paused
    readonly property bool speaking: root.viewModel.playback.playbackStatus === MessagePlayback.Speaking
    readonly property bool notEmpty: root.viewModel.message.messageLength > 0

    readonly property alias speakButton: speakButton

    signal playRequested
    signal orderRequested
    signal optionsRequested

    spacing: 4

    AppIconButton {
        objectName: "undo-message"
        glyph: Icons.undo
        tip: Look.strings.undo
        fill: Look.tonal
        enabled: root.viewModel.message.canUndo
        onClicked: root.viewModel.message.undo()
    }
    AppIconButton {
        objectName: "redo-message"
        glyph: Icons.redo
        tip: Look.strings.redo
        fill: Look.tonal
        enabled: root.viewModel.message.canRedo
        onClicked: root.viewModel.message.redo()
    }
    AppIconButton {
        objectName: "delete-last-element"
        glyph: Icons.backspace
        tip: Look.strings.deleteLast
        fill: Look.tonal
        enabled: root.notEmpty
        onClicked: root.viewModel.message.removeLast()
    }
    AppIconButton {
        objectName: "clear-message"
        glyph: Icons.clearAll
        tip: Look.strings.clear
        fill: Look.tonal
        enabled: root.notEmpty
        onClicked: root.viewModel.message.clear()
    }
    AppIconButton {
        objectName: "order-message"
        glyph: Icons.reorder
        tip: Look.strings.orderMessage
        fill: Look.tonal
        enabled: root.notEmpty && !root.viewModel.deletingPrivateData
        onClicked: root.orderRequested()
    }
    AppIconButton {
        objectName: "pause-resume-message"
        visible: root.voiceOn
        // A voice that held its place goes on from there; any other starts the sentence again.
        glyph: root.paused ? (root.viewModel.playback.resumeContinues ? Icons.playArrow : Icons.replay) : Icons.pause
        tip: root.paused ? (root.viewModel.playback.resumeContinues ? Look.strings.continueVoice : Look.strings.resumeVoice) : Look.strings.pauseVoice
        fill: Look.tonal
        enabled: root.paused || root.speaking
        onClicked: {
            if (root.paused)
                root.viewModel.playback.requestResumeSpeaking();
            else
                root.viewModel.playback.requestPauseSpeaking();
        }
    }
    // Without review before speaking, the wordings of the message stay one press away.
    AppIconButton {
        objectName: "message-options"
        visible: !root.viewModel.preferences.reviewBeforeSpeaking
        glyph: Icons.edit
        tip: Look.strings.home.messageOptions
        fill: Look.tonal
        enabled: !root.voiceOn && !root.viewModel.deletingPrivateData && root.canSpeak
        onClicked: root.optionsRequested()
    }
    AppIconButton {
        id: speakButton
        objectName: "review-message"
        glyph: root.voiceOn ? Icons.stop : Icons.speaker
        tip: root.voiceOn ? Look.strings.stop : Look.strings.speak
        iconColor: root.voiceOn ? Look.error : Look.colors.onFilled
        fill: root.voiceOn ? Look.tonal : Look.colors.filled
        enabled: root.voiceOn || (!root.viewModel.deletingPrivateData && root.canSpeak)
        onClicked: {
            if (root.voiceOn)
                root.viewModel.playback.requestStopSpeaking();
            else
                root.playRequested();
        }
    }
    Item {
        implicitWidth: root.menuControl ? root.menuControl.implicitWidth : 0
        implicitHeight: root.menuControl ? root.menuControl.implicitHeight : 0
        children: root.menuControl ? [root.menuControl] : []
    }
}
