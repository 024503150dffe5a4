// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlima

// The tooling sees neither the text catalog's properties (a value type of another library) nor the
// types behind loaders, list rows and JavaScript arrays.
// qmllint disable property type
// Dialog contents keep ids for focus and layout.
// qmllint disable deferred-property-id

// Edits one card of a personal board: its text, an optional pictogram (one of the message's, one found
// in the catalog, or none), its color, and its own picture and recorded sound. "Guardar tarjeta"
// hands the card back (`saved`) when its text is not empty.
AppDialog {
    id: root

    required property CommunicationViewModel viewModel
    property PictogramCatalogViewModel catalog: null

    readonly property var texts: Look.strings.vocabulary
    property string cardId
    property string symbolId
    property string symbolLabel
    property int color: 0
    property bool catalogFailed: false
    // The entries of the pictogram selector: [{ symbolId, text }].
    property var pictogramChoices: []

    property bool voiceInstead: false

    signal saved(string cardId, string label, string symbolId, int color, var image, var audio, bool voice)

    objectName: "board-card-dialog"
    title: root.cardId === "" ? root.texts.newCard : root.texts.editCardTitle
    preferredWidth: 460
    closePolicy: media.busy || recorder.recording ? Popup.NoAutoClose : Popup.CloseOnEscape

    function openFor(cardId: string, label: string, symbolId: string, color: int, stored: var): void {
        root.cardId = cardId;
        root.symbolId = symbolId;
        root.symbolLabel = "";
        root.color = color;
        root.catalogFailed = false;
        labelField.text = label;
        media.reset(stored.image, stored.audio);
        root.voiceInstead = stored.voice === true;
        root.refreshChoices();
        root.open();
    }
    function refreshChoices(): void {
        const message = media.messagePictograms();
        const choices = [{ symbolId: "", text: root.texts.textCard, label: "" }];
        if (root.symbolId !== "" && !message.some(entry => entry.symbolId === root.symbolId))
            choices.push({ symbolId: root.symbolId, label: root.symbolLabel,
                           text: root.symbolLabel !== "" ? root.symbolLabel : root.texts.keepCurrentPictogram });
        for (const entry of message)
            choices.push({ symbolId: entry.symbolId, text: root.texts.linkLabel(entry.label), label: entry.label });
        root.pictogramChoices = choices;
    }
    function choosePictogram(symbolId: string, label: string): void {
        root.symbolId = symbolId;
        root.symbolLabel = label;
        if (symbolId !== "" && labelField.text.trim() === "")
            labelField.text = label;
        root.refreshChoices();
    }

    onOpened: labelField.forceActiveFocus()
    onClosed: {
        media.stopPreview();
        recorder.cancel();
    }

    BoardCardMedia {
        id: media
        communication: root.viewModel
    }
    CardSoundRecorder {
        id: recorder
        communication: root.viewModel
        onRecorded: sound => media.useRecording(sound)
    }

    // The catalog, to choose a pictogram, exists while it is open. It is loaded by URL: Qt 6.4's
    // Loader refuses an inline component of a file with bound components.
    Loader {
        id: pickerLoader
        active: false
        onLoaded: {
            const picker = pickerLoader.item;
            picker.chosen.connect(root.choosePictogram);
            picker.closed.connect(() => Qt.callLater(() => pickerLoader.active = false));
            picker.open();
        }
    }
    function openPicker(): void {
        pickerLoader.setSource(Qt.resolvedUrl("PictogramCatalogDialog.qml"),
                               { catalog: root.catalog, viewModel: root.viewModel, selectionOnly: true });
        pickerLoader.active = true;
    }

    contentItem: Flickable {
        id: scroller
        implicitHeight: fields.implicitHeight
        contentHeight: fields.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: OverflowScrollBar {
            objectName: "board-card-scroll"
        }

        // A Tab press never leaves the focus on a field scrolled out of sight.
        readonly property Item focusedItem: scroller.Window.activeFocusItem
        onFocusedItemChanged: {
            for (let item = scroller.focusedItem; item; item = item.parent) {
                if (item !== fields)
                    continue;
                const top = scroller.focusedItem.mapToItem(fields, 0, 0).y;
                const bottom = top + scroller.focusedItem.height;
                if (top < scroller.contentY)
                    scroller.contentY = top;
                else if (bottom > scroller.contentY + scroller.height)
                    scroller.contentY = Math.min(bottom - scroller.height,
                                                 Math.max(0, scroller.contentHeight - scroller.height));
                return;
            }
        }

        ColumnLayout {
            id: fields
            width: scroller.width - 12
            spacing: 6

            Label {
                text: root.texts.cardText
                font.pixelSize: Look.font(13)
                color: Look.mutedInk
            }
            AccessibleInputLabel {
                label: root.texts.cardText
                Layout.fillWidth: true
                implicitHeight: labelField.implicitHeight
                AppTextField {
                    id: labelField
                    objectName: "board-card-label"
                    maximumLength: 80
                    font.pixelSize: Look.font(15)
                    onPressed: KeyboardInputScope.requestTouchKeyboard()
                }
            }

            Label {
                objectName: "board-card-pictogram-caption"
                text: root.texts.cardPictogram
                font.pixelSize: Look.font(13)
                color: Look.mutedInk
                Accessible.ignored: true
            }
            ComboBox {
                id: pictogramBox
                objectName: "board-card-pictogram"
                Layout.fillWidth: true
                model: root.pictogramChoices
                textRole: "text"
                valueRole: "symbolId"
                currentIndex: Math.max(0, root.pictogramChoices.findIndex(entry => entry.symbolId === root.symbolId))
                font.pixelSize: Look.font(15)
                Accessible.name: root.texts.cardPictogram + ": " + pictogramBox.displayText
                onActivated: index => {
                    const entry = root.pictogramChoices[index];
                    root.choosePictogram(entry.symbolId, entry.label);
                }
            }
            AppButton {
                objectName: "board-card-find-pictogram"
                glyph: Icons.search
                text: root.texts.findPictogram
                enabled: !media.busy
                onClicked: {
                    media.stopPreview();
                    root.catalogFailed = root.catalog === null;
                    if (root.catalog)
                        root.openPicker();
                }
            }
            Label {
                objectName: "board-card-catalog-error"
                visible: root.catalogFailed
                text: root.texts.libraryOpenFailed
                color: Look.error
                font.pixelSize: Look.font(13)
            }

            Label {
                objectName: "board-card-color-caption"
                text: root.texts.color
                font.pixelSize: Look.font(13)
                color: Look.mutedInk
                Accessible.ignored: true
            }
            ComboBox {
                id: colorBox
                objectName: "board-card-color"
                Layout.fillWidth: true
                model: [0, 1, 2, 3, 4].map(index => root.texts.colorName(index))
                currentIndex: root.color
                font.pixelSize: Look.font(15)
                Accessible.name: root.texts.color + ": " + colorBox.displayText
                onActivated: index => root.color = index
            }

            Flow {
                Layout.fillWidth: true
                spacing: 6
                AppButton {
                    objectName: "board-card-pick-image"
                    glyph: Icons.image
                    text: media.hasImage ? root.texts.changeImage : root.texts.chooseImage
                    enabled: !media.busy
                    onClicked: media.pickImage()
                }
                AppButton {
                    objectName: "board-card-remove-image"
                    visible: media.hasImage
                    flat: true
                    text: root.texts.removeImage
                    onClicked: media.removeImage()
                }
            }
            Label {
                objectName: "board-card-image-error"
                Layout.fillWidth: true
                visible: media.imageFailed
                text: root.texts.imageProblem(media.imageProblem)
                color: Look.error
                wrapMode: Text.WordWrap
                font.pixelSize: Look.font(13)
            }
            Image {
                id: preview
                objectName: "board-card-image-preview"
                Layout.preferredHeight: 112
                Layout.fillWidth: true
                visible: media.hasImage && preview.status !== Image.Error
                source: media.imageSource
                fillMode: Image.PreserveAspectFit
                Accessible.role: Accessible.Graphic
                Accessible.name: root.texts.imagePreview
            }
            Label {
                visible: media.hasImage && preview.status === Image.Error
                text: root.texts.imageNotShown
                color: Look.error
                font.pixelSize: Look.font(13)
            }

            Flow {
                Layout.fillWidth: true
                spacing: 6
                AppButton {
                    objectName: "board-card-pick-audio"
                    glyph: Icons.audio
                    text: media.hasAudio ? root.texts.changeAudio : root.texts.chooseAudio
                    enabled: !media.busy && !recorder.recording
                    onClicked: media.pickAudio()
                }
                AppButton {
                    objectName: "board-card-record"
                    glyph: recorder.recording ? Icons.stop : Icons.mic
                    text: recorder.recording ? root.texts.stopRecording : root.texts.recordAudio
                    enabled: !media.busy
                    onClicked: {
                        if (recorder.recording) {
                            recorder.stop();
                        } else {
                            media.stopPreview();
                            recorder.start();
                        }
                    }
                }
                AppButton {
                    objectName: "board-card-preview-audio"
                    visible: media.hasAudio && !recorder.recording
                    glyph: media.previewing ? Icons.stop : Icons.playArrow
                    text: media.previewing ? root.texts.stopPreview : root.texts.listenPreview
                    onClicked: media.togglePreview()
                }
                AppButton {
                    objectName: "board-card-remove-audio"
                    visible: media.hasAudio
                    flat: true
                    text: root.texts.removeAudio
                    onClicked: media.removeAudio()
                }
            }
            // While recording: how loud the microphone is and how long the recording runs.
            RowLayout {
                Layout.fillWidth: true
                visible: recorder.recording
                spacing: 8
                Rectangle {
                    id: levelTrack
                    objectName: "board-card-record-level"
                    Layout.fillWidth: true
                    implicitHeight: 14
                    radius: 7
                    color: Look.tonal
                    border.color: Look.line
                    Accessible.role: Accessible.ProgressBar
                    Accessible.name: root.texts.recordingLevel
                    // Qt Quick gives a plain item no value for assistive technology: the level the bar
                    // shows is said as a percentage instead.
                    Accessible.description: Math.round(levelTrack.shown * 100) + " %"
                    readonly property real value: recorder.level
                    readonly property real shown: Math.min(1, Math.sqrt(recorder.level))
                    Rectangle {
                        objectName: "board-card-record-level-fill"
                        anchors.left: parent.left
                        anchors.top: parent.top
                        anchors.bottom: parent.bottom
                        width: parent.width * levelTrack.shown
                        radius: parent.radius
                        color: Look.accent
                    }
                }
                Label {
                    objectName: "board-card-record-time"
                    text: root.texts.recordingTime(recorder.seconds, recorder.limitSeconds)
                    font.pixelSize: Look.font(13)
                    color: Look.mutedInk
                }
            }
            TickBox {
                objectName: "board-card-voice-instead"
                Layout.fillWidth: true
                visible: media.hasAudio && !recorder.recording
                text: root.texts.useVoiceInstead
                value: root.voiceInstead
                onUserToggled: checked => root.voiceInstead = checked
            }
            Label {
                objectName: "board-card-record-error"
                Layout.fillWidth: true
                visible: recorder.failed
                text: root.texts.recordFailed
                color: Look.error
                wrapMode: Text.WordWrap
                font.pixelSize: Look.font(13)
            }
            Label {
                objectName: "board-card-audio-error"
                Layout.fillWidth: true
                visible: media.audioFailed || media.previewFailed
                text: media.audioFailed ? root.texts.audioPickFailed : root.texts.previewFailed
                color: Look.error
                wrapMode: Text.WordWrap
                font.pixelSize: Look.font(13)
            }
        }
    }

    footer: DialogButtonBox {
        AppButton {
            objectName: "board-card-cancel"
            text: Look.strings.cancel
            flat: true
            onClicked: root.close()
        }
        AppButton {
            objectName: "board-card-save"
            text: root.texts.saveCard
            filled: true
            enabled: !media.busy && !recorder.recording
            onClicked: {
                const label = labelField.text.trim();
                if (label === "" || label.length > 80)
                    return;
                root.saved(root.cardId, label, root.symbolId, root.color, media.image, media.audio,
                           root.voiceInstead && media.hasAudio);
                root.close();
            }
        }
    }
}
