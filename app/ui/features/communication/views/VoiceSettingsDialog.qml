// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlima

// Dialog contents keep ids for focus and layout.
// qmllint disable deferred-property-id

// Hears and chooses one of the installed offline Spanish voices and sets the pitch and speed of every
// utterance. The state lives in the view model; the dialog only keeps the slider while it is dragged.
AppDialog {
    id: root

    required property var viewModel
    // The voices, the sample and the saves of the voice; the pitch and speed come from the profile.
    readonly property VoiceSettings voices: root.viewModel.voices
    // The name the host gives its platform, for the button that opens its speech settings.
    required property string platformName

    readonly property bool busy: root.voices.pendingVoiceSaves > 0
    // The voice is the caregiver's to change.
    readonly property bool locked: root.viewModel.editingLocked
    // Why nothing chosen here could be kept (the profile store cannot be used); empty while it can.
    property string saveOffReason: ""
    readonly property bool savesOff: root.locked || root.saveOffReason !== ""
    readonly property real storedRate: Math.min(1.0, Math.max(0.1, root.viewModel.preferences.voiceRate))
    // The slider's position while it is being dragged; NaN otherwise.
    property real dragRate: NaN
    readonly property int percentage: Math.round((isNaN(root.dragRate) ? root.storedRate : root.dragRate) * 100)

    function commitRate(): void {
        if (isNaN(root.dragRate))
            return;
        root.voices.requestVoiceRate(Math.round(root.dragRate * 100) / 100);
        root.dragRate = NaN;
    }

    objectName: "voice-settings-dialog"
    title: Look.strings.chooseVoice
    preferredWidth: 650
    // The screen has asked for the voice list just before opening the dialog.
    onAboutToShow: root.dragRate = NaN
    onOpened: lowerPitch.forceActiveFocus()
    onClosed: root.voices.closeVoiceSettings()

    // Back from the desktop (where a voice may have been installed): the list is read again.
    Connections {
        target: Qt.application
        enabled: root.opened
        function onStateChanged(state: int): void {
            if (state === Qt.ApplicationActive) {
                root.dragRate = NaN;
                root.voices.requestLoadAvailableVoices();
            }
        }
    }

    contentItem: Flickable {
        implicitHeight: column.implicitHeight
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            Accessible.name: Look.strings.scroll
        }

        ColumnLayout {
            id: column
            width: parent.width
            spacing: 8

            EditLockNotice {
                Layout.fillWidth: true
                lock: root.viewModel.editLock ?? null
            }
            Label {
                objectName: "voice-save-off"
                Layout.fillWidth: true
                visible: root.saveOffReason !== ""
                text: root.saveOffReason
                wrapMode: Text.WordWrap
                font.pixelSize: Look.font(14)
                color: Look.ink
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }
            Label {
                Layout.fillWidth: true
                text: Look.strings.voice.introduction
                wrapMode: Text.WordWrap
                font.pixelSize: Look.font(15)
                color: Look.ink
            }
            Label {
                text: Look.strings.voice.pitch
                font.pixelSize: Look.font(16)
                font.weight: Font.Bold
                color: Look.ink
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            RowLayout {
                spacing: 12
                ButtonGroup { id: pitchGroup }
                RadioButton {
                    id: lowerPitch
                    objectName: "voice-pitch-lower"
                    text: Look.strings.voice.lower
                    ButtonGroup.group: pitchGroup
                    checked: root.viewModel.preferences.voicePitch < 0.9
                    enabled: !root.busy && !root.savesOff
                    font.pixelSize: Look.font(15)
                    Accessible.name: text
                    Accessible.onPressAction: lowerPitch.clicked()
                    ScanTarget.kind: ScanTarget.Item
                    // The list below may have scrolled the top out of view.
                    readonly property RevealOnFocus revealer: RevealOnFocus {
                        target: lowerPitch
                    }
                    Keys.onReturnPressed: lowerPitch.clicked()
                    onClicked: root.voices.requestMasculineVoiceTone(true)
                }
                RadioButton {
                    id: naturalPitch
                    objectName: "voice-pitch-natural"
                    text: Look.strings.voice.natural
                    ButtonGroup.group: pitchGroup
                    checked: root.viewModel.preferences.voicePitch >= 0.9
                    enabled: !root.busy && !root.savesOff
                    font.pixelSize: Look.font(15)
                    Accessible.name: text
                    Accessible.onPressAction: naturalPitch.clicked()
                    ScanTarget.kind: ScanTarget.Item
                    readonly property RevealOnFocus revealer: RevealOnFocus {
                        target: naturalPitch
                    }
                    Keys.onReturnPressed: naturalPitch.clicked()
                    onClicked: root.voices.requestMasculineVoiceTone(false)
                }
            }
            Label {
                Layout.fillWidth: true
                text: Look.strings.voice.pitchNote
                wrapMode: Text.WordWrap
                font.pixelSize: Look.font(13)
                color: Look.mutedInk
            }
            Label {
                objectName: "voice-rate-heading"
                text: Look.strings.voice.rateHeading(root.percentage)
                font.pixelSize: Look.font(16)
                font.weight: Font.Bold
                color: Look.ink
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            RowLayout {
                Layout.fillWidth: true
                Label {
                    text: Look.strings.voice.slower
                    font.pixelSize: Look.font(13)
                    color: Look.mutedInk
                }
                Slider {
                    id: rateSlider
                    objectName: "voice-rate"
                    Layout.fillWidth: true
                    from: 0.1
                    to: 1.0
                    stepSize: 0.01
                    snapMode: Slider.SnapAlways
                    value: isNaN(root.dragRate) ? root.storedRate : root.dragRate
                    enabled: !root.busy && !root.savesOff
                    focusPolicy: Qt.StrongFocus
                    readonly property RevealOnFocus revealer: RevealOnFocus {
                        target: rateSlider
                    }
                    Accessible.name: Look.strings.voice.rateName
                    Accessible.description: Look.strings.voice.percent(root.percentage)
                    Accessible.onIncreaseAction: {
                        rateSlider.increase();
                        rateSlider.moved();
                    }
                    Accessible.onDecreaseAction: {
                        rateSlider.decrease();
                        rateSlider.moved();
                    }
                    ToolTip.visible: rateSlider.pressed
                    ToolTip.text: root.percentage + " %"
                    onMoved: {
                        root.dragRate = rateSlider.value;
                        if (!rateSlider.pressed)
                            root.commitRate();
                    }
                    onPressedChanged: {
                        if (!rateSlider.pressed)
                            root.commitRate();
                    }
                }
                Label {
                    text: Look.strings.voice.faster
                    font.pixelSize: Look.font(13)
                    color: Look.mutedInk
                }
            }
            Label {
                objectName: "voice-saving"
                visible: root.busy
                text: Look.strings.voice.savingSettings
                font.pixelSize: Look.font(14)
                color: Look.ink
            }
            Label {
                objectName: "voice-unavailable"
                Layout.fillWidth: true
                visible: root.voices.voiceAvailabilityMessage !== ""
                text: root.voices.voiceAvailabilityMessage
                wrapMode: Text.WordWrap
                font.pixelSize: Look.font(14)
                color: Look.error
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }
            Label {
                text: Look.strings.voice.installedVoices
                font.pixelSize: Look.font(16)
                font.weight: Font.Bold
                color: Look.ink
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            BusyIndicator {
                objectName: "voice-loading"
                visible: root.voices.loadingVoices
                running: visible
            }
            Repeater {
                model: root.voices.loadingVoices ? null : root.voices.availableVoices
                // The built-in voices, then each module of the desktop speech service, under its heading.
                delegate: ColumnLayout {
                    id: row
                    required property int index
                    required property string voiceId
                    required property string groupHeading
                    required property var model
                    Layout.fillWidth: true
                    spacing: 4
                    Label {
                        objectName: "voice-group-" + (row.index + 1)
                        Layout.fillWidth: true
                        Layout.topMargin: row.index > 0 ? 8 : 0
                        visible: row.groupHeading !== ""
                        text: row.groupHeading
                        wrapMode: Text.WordWrap
                        font.pixelSize: Look.font(15)
                        font.weight: Font.DemiBold
                        color: Look.ink
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    VoiceOption {
                        objectName: "voice-option-" + (row.index + 1)
                        Layout.fillWidth: true
                        number: row.index + 1
                        voiceLocale: row.model.locale
                        variant: row.model.variant
                        service: row.model.service
                        voiceName: row.model.name
                        selected: row.model.selected
                        previewing: row.model.previewing
                        busy: root.busy || root.savesOff
                        onChosen: root.voices.requestSelectVoice(row.voiceId)
                        onPreviewRequested: root.voices.requestPreviewVoice(row.voiceId)
                        onStopRequested: root.voices.requestStopVoicePreview()
                    }
                }
            }
            Label {
                objectName: "voice-more-hint"
                Layout.fillWidth: true
                visible: root.voices.voicesLoaded && !root.voices.loadingVoices
                         && root.voices.availableVoices.serviceVoiceCount === 0
                text: Look.strings.voice.moreVoicesHint
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
                font.pixelSize: Look.font(13)
                color: Look.mutedInk
            }
            Label {
                objectName: "voice-error"
                Layout.fillWidth: true
                visible: root.voices.voiceError !== ""
                text: root.voices.voiceError
                wrapMode: Text.WordWrap
                font.pixelSize: Look.font(14)
                color: Look.error
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }
            Flow {
                Layout.fillWidth: true
                spacing: 8
                AppButton {
                    id: refresh
                    objectName: "voice-refresh"
                    readonly property RevealOnFocus revealer: RevealOnFocus {
                        target: refresh
                    }
                    text: root.voices.voiceError !== "" ? Look.strings.tryAgain : Look.strings.voice.refreshVoices
                    enabled: !root.voices.loadingVoices && !root.busy
                    onClicked: root.voices.requestLoadAvailableVoices()
                }
                AppButton {
                    objectName: "voice-system-settings"
                    // Offered only where the platform has a settings page that helps with voices.
                    visible: HostPlatform.speechSettings
                    text: Look.strings.voice.platformSettings(root.platformName)
                    enabled: !root.busy && !root.locked
                    onClicked: root.voices.requestOpenVoiceSettings()
                }
            }
        }
    }
    footer: DialogButtonBox {
        AppButton {
            objectName: "voice-close"
            text: Look.strings.close
            onClicked: root.close()
        }
    }
}
