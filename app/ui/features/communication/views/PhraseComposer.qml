// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlima

// The tooling knows neither the view model's 64-bit counters nor the JavaScript methods of Qt and
// of string lists (it takes Qt.callLater for a property).
// qmllint disable property type

// The upper part of the main screen: the message as a lane of cards, the field that searches a
// pictogram or takes typed text, and the message controls with the main menu. A tap on the lane says
// the message as "Reproducir mensaje" does.
Rectangle {
    id: root
    ScanTarget.kind: ScanTarget.Group
    ScanTarget.label: Look.strings.phrase

    required property CommunicationViewModel viewModel
    property Item menuControl

    readonly property bool hasDraft: field.text.trim() !== ""
    readonly property real textScale: Look.textScale
    readonly property real cardWidth: 150 + 60 * Math.max(0, root.textScale - 1)
    // Tall enough for a readable pictogram on each card of the message.
    readonly property real inputRowHeight: Math.max(62, 48 + 14 * root.textScale)
    readonly property alias textField: field

    signal playRequested
    signal orderRequested
    signal optionsRequested

    // "Reproducir mensaje": the typed text joins the message, which is then said; while the voice
    // speaks or is paused, it stops.
    function speakOrStop(): void {
        if (root.viewModel.playback.playbackControlsShown) {
            root.viewModel.playback.requestStopSpeaking();
            return;
        }
        if (root.viewModel.deletingPrivateData || !(root.viewModel.message.messageLength > 0 || root.hasDraft))
            return;
        root.commitDraft();
        root.playRequested();
    }
    // Puts the keyboard focus on "Reproducir mensaje", or on the field when there is nothing to say.
    function focusSpeak(): void {
        if (actions.speakButton.enabled)
            actions.speakButton.forceActiveFocus(Qt.TabFocusReason);
        else
            field.forceActiveFocus(Qt.TabFocusReason);
    }

    // Adds the typed text to the message (when there is any) and leaves the field.
    function commitDraft(): void {
        const draft = field.text.trim();
        if (draft !== "") {
            root.viewModel.message.addText(draft);
            field.clear();
        }
        field.focus = false;
    }

    property int seenLength: 0
    property int seenErasure: 0
    function keepInStep(): void {
        if (root.viewModel.message.messageLength > root.seenLength)
            lane.scrollToEnd();
        root.seenLength = root.viewModel.message.messageLength;
        if (root.viewModel.message.messageErasureVersion !== root.seenErasure) {
            root.seenErasure = root.viewModel.message.messageErasureVersion;
            field.clear();
            field.focus = false;
        }
    }
    Component.onCompleted: {
        root.seenLength = root.viewModel.message.messageLength;
        root.seenErasure = root.viewModel.message.messageErasureVersion;
    }
    Connections {
        target: root.viewModel
        function onMessageChanged(): void {
            root.keepInStep();
        }
    }

    color: Look.theme.colorScheme.surface
    radius: Look.theme.cardRadius
    border.color: Look.line
    border.width: Look.theme.cardBorderWidth
    implicitHeight: column.implicitHeight + 20

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 10
        spacing: 8

        GridLayout {
            Layout.fillWidth: true
            columns: root.width >= 510 ? 2 : 1
            rowSpacing: 4
            columnSpacing: 8

            Text {
                objectName: "phrase-title"
                Layout.fillWidth: true
                text: Look.strings.phrase
                font.pixelSize: Look.font(20)
                font.weight: Look.theme.titleLargeWeight
                color: Look.ink
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
                Accessible.name: Look.strings.phrase + " " + root.viewModel.message.messageLength
            }
            PhraseComposerActions {
                id: actions
                Layout.alignment: Qt.AlignRight
                viewModel: root.viewModel
                menuControl: root.menuControl
                canSpeak: root.viewModel.message.messageLength > 0 || root.hasDraft
                onPlayRequested: root.speakOrStop()
                onOrderRequested: root.orderRequested()
                onOptionsRequested: {
                    root.commitDraft();
                    root.optionsRequested();
                }
            }
        }

        Rectangle {
            id: inputRow
            objectName: "unified-message-input"
            Layout.fillWidth: true
            Layout.preferredHeight: root.inputRowHeight
            color: Look.theme.inputFillColor
            radius: Look.theme.inputRadius
            border.color: Look.accent
            border.width: field.activeFocus ? 2 : Look.theme.inputBorderWidth

            readonly property real available: inputRow.width
            readonly property real laneRoom: Math.max(0, inputRow.available
                - Math.max(150, 0.3 * inputRow.available) - 88)
            readonly property real laneWidth: Math.min(root.cardWidth * root.viewModel.message.messageLength,
                                                       inputRow.laneRoom)

            TapHandler {
                enabled: !root.viewModel.deletingPrivateData
                onTapped: field.forceActiveFocus()
            }
            RowLayout {
                anchors.fill: parent
                anchors.margins: 5
                spacing: 4

                MessageLane {
                    id: lane
                    Layout.preferredWidth: inputRow.laneWidth
                    Layout.fillHeight: true
                    visible: inputRow.laneWidth > 0
                    viewModel: root.viewModel
                    cardWidth: root.cardWidth
                    onSpeakRequested: root.speakOrStop()
                }
                Item {
                    objectName: "message-text-lane"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    SearchOrTypeField {
                        id: field
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        viewModel: root.viewModel
                    }
                }
                AppIconButton {
                    objectName: "add-phrase-text"
                    glyph: Icons.add
                    tip: Look.strings.home.addTextToMessage
                    enabled: !root.viewModel.deletingPrivateData
                    onClicked: field.addDraftAsText()
                }
            }
        }
    }
}
