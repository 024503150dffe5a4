// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlima

// One offline voice: a radio mark (the profile's voice), "Opción n · " with what the voice is (a
// built-in voice by how it sounds and its region, a speech-service voice by its name and language), and a button
// that plays or stops its sample. Tapping the row, Space or Enter on it, or assistive technology's press
// action selects the voice.
ItemDelegate {
    id: root

    required property int number
    // The voice's language tag ("es-AR").
    required property string voiceLocale
    required property bool selected
    required property bool previewing
    // How a built-in voice sounds ("male", "female", "child"); empty when the host does not say.
    property string variant: ""
    // A voice of the desktop speech service, with its module's name for it.
    property bool service: false
    property string voiceName: ""
    property bool busy: false

    signal chosen
    signal previewRequested
    signal stopRequested

    // The language of a voice for people: the known Spanish variants by name, any other with its tag.
    // (Untyped: Qt 6.4's qmllint crashes on this typed function when a binding below calls it.)
    function localeLabel(tag) {
        const lower = tag.toLowerCase();
        if (lower.startsWith("es-ar"))
            return Look.strings.voice.spanishArgentina;
        if (lower.startsWith("es-es"))
            return Look.strings.voice.spanishSpain;
        if (lower.startsWith("es-mx"))
            return Look.strings.voice.spanishMexico;
        if (lower.startsWith("es-us"))
            return Look.strings.voice.spanishUnitedStates;
        return Look.strings.voice.spanishOther(tag);
    }

    readonly property string voiceLabel: root.service ? Look.strings.voice.serviceVoice(root.voiceName, root.voiceLocale)
                                       : root.variant !== "" ? Look.strings.voice.builtInVoice(root.variant, root.voiceLocale, root.localeLabel(root.voiceLocale))
                                       : root.localeLabel(root.voiceLocale)
    readonly property string title: Look.strings.voice.optionTitle(root.number, root.voiceLabel)

    enabled: !root.busy || root.previewing
    focusPolicy: Qt.StrongFocus
    readonly property RevealOnFocus revealer: RevealOnFocus {
        target: root
    }
    Accessible.role: Accessible.RadioButton
    Accessible.name: root.title
    Accessible.checkable: true
    Accessible.checked: root.selected
    // Qt 6.4 reports a delegate as a list item, whose checked state screen readers do not hear.
    Accessible.description: root.selected ? Look.strings.voice.chosenVoice : ""
    Accessible.onPressAction: root.choose()
    ScanTarget.kind: ScanTarget.Item
    Keys.onReturnPressed: root.choose()
    Keys.onEnterPressed: root.choose()
    onClicked: root.choose()

    function choose(): void {
        if (!root.busy)
            root.chosen();
    }

    background: Rectangle {
        radius: 14
        color: root.selected ? Look.tonal : Look.colors.paper
        border.width: root.selected ? 3 : (root.visualFocus ? 3 : 1)
        border.color: root.selected || root.visualFocus ? Look.accent : Look.line
    }
    contentItem: RowLayout {
        spacing: 10
        RadioButton {
            checked: root.selected
            enabled: !root.busy
            focusPolicy: Qt.NoFocus
            Accessible.ignored: true
            onClicked: root.choose()
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Label {
                Layout.fillWidth: true
                text: root.title
                font.pixelSize: Look.font(15)
                font.weight: Font.Bold
                color: Look.ink
                wrapMode: Text.WordWrap
                Accessible.ignored: true
            }
            Label {
                Layout.fillWidth: true
                text: Look.strings.voice.availableOffline
                font.pixelSize: Look.font(13)
                color: Look.mutedInk
                wrapMode: Text.WordWrap
                Accessible.ignored: true
            }
        }
        AppButton {
            objectName: "voice-preview-" + root.number
            text: root.previewing ? Look.strings.voice.stopPreview : Look.strings.voice.preview
            Accessible.name: root.previewing ? Look.strings.voice.stopPreviewOf(root.number)
                                             : Look.strings.voice.previewOf(root.number)
            enabled: root.previewing || !root.busy
            onClicked: root.previewing ? root.stopRequested() : root.previewRequested()
        }
    }
}
