// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Parlima

// The tooling sees neither the text catalog's properties (a value type of another library) nor
// the view model's 64-bit counters, and takes Qt.callLater for a property.
// qmllint disable property type

// The field in which a person either searches a pictogram or types text for the message. While
// typing, matching cards are listed below it; Enter adds the highlighted card, or the typed text when
// nothing matches. Up and Down move the highlight.
FocusScope {
    id: root

    required property CommunicationViewModel viewModel
    readonly property alias text: input.text
    readonly property int optionCount: input.text.trim() === "" || root.viewModel.deletingPrivateData
                                       ? 0 : root.viewModel.searchResults.count

    function clear(): void {
        input.clear();
    }
    function addDraftAsText(): void {
        const draft = input.text.trim();
        if (draft !== "")
            root.viewModel.message.addText(draft);
        input.clear();
    }
    function choose(index: int): void {
        if (root.viewModel.deletingPrivateData || index < 0 || index >= root.optionCount)
            return;
        const erasure = root.viewModel.message.messageErasureVersion;
        root.viewModel.activity.noteSource(ActivityRecorder.Search);
        root.viewModel.message.addSymbol(root.viewModel.searchResults.get(index).symbolId);
        Qt.callLater(() => {
            if (root.viewModel.message.messageErasureVersion !== erasure)
                return;
            input.clear();
            input.forceActiveFocus();
        });
    }

    implicitHeight: input.implicitHeight
    height: input.implicitHeight

    AccessibleInputLabel {
        anchors.fill: parent
        label: Look.strings.home.searchOrTypeLabel

    TextField {
        id: input
        objectName: "phrase-text-input"
        focus: true
        property string seenText: ""
        property int highlighted: 0
        placeholderText: Look.strings.home.searchOrType
        placeholderTextColor: Look.colors.placeholderInk
        font.pixelSize: Look.font(16)
        enabled: !root.viewModel.deletingPrivateData
        background: null
        inputMethodHints: Qt.ImhNoPredictiveText
        selectByMouse: true
        ToolTip.visible: input.activeFocus && input.text === ""
        ToolTip.text: Look.strings.home.searchOrTypeTip
        ToolTip.delay: 800
        // The keyboard of buttons offers the same matches as the list below.
        FieldMatches.model: root.viewModel.searchResults
        FieldMatches.count: root.optionCount
        FieldMatches.onChosen: index => root.choose(index)
        onTextChanged: {
            if (input.text === input.seenText)
                return;
            input.seenText = input.text;
            input.highlighted = 0;
            root.viewModel.search(input.text);
            root.viewModel.playback.requestDiscardPausedSpeech();
        }
        onPressed: KeyboardInputScope.requestTouchKeyboard()
        Keys.onDownPressed: input.highlighted = Math.max(0, Math.min(root.optionCount - 1, input.highlighted + 1))
        Keys.onUpPressed: input.highlighted = Math.max(0, input.highlighted - 1)
        Keys.onEscapePressed: event => {
            if (input.text === "") {
                event.accepted = false;
                return;
            }
            input.clear();
        }
        onAccepted: {
            if (root.optionCount > 0) {
                root.choose(input.highlighted);
                return;
            }
            root.addDraftAsText();
        }
    }
    }

    Popup {
        id: results
        objectName: "phrase-search-options-popup"
        y: root.height + 8
        x: -5
        width: Math.min(400, Math.max(280, root.width))
        height: Math.min(250, list.contentHeight + 8)
        padding: 4
        visible: root.optionCount > 0 && input.activeFocus
        closePolicy: Popup.NoAutoClose
        focus: false
        enter: null
        exit: null
        background: Rectangle {
            color: Look.colors.paper
            radius: 12
            border.color: Look.colors.inputEdge
        }
        ListView {
            id: list
            objectName: "phrase-search-options"
            anchors.fill: parent
            clip: true
            model: root.viewModel.searchResults
            currentIndex: input.highlighted
            highlightFollowsCurrentItem: true
            highlightMoveDuration: Look.duration(120)
            boundsBehavior: Flickable.StopAtBounds
            Accessible.role: Accessible.List
            Accessible.name: Look.strings.home.results
            onCurrentIndexChanged: list.positionViewAtIndex(list.currentIndex, ListView.Contain)
            delegate: AbstractButton {
                id: option
                required property int index
                required property string label
                required property string category
                required property string emoji
                required property string imageSource
                objectName: "phrase-search-option-" + option.index
                width: list.width
                height: 80 * Math.max(1, Math.min(1.5, Look.textScale))
                focusPolicy: Qt.NoFocus
                Accessible.role: Accessible.Button
                Accessible.name: option.label
                Accessible.description: option.category
                Accessible.onPressAction: root.choose(option.index)
                ScanTarget.kind: ScanTarget.Item
                onClicked: root.choose(option.index)
                background: Rectangle {
                    radius: 8
                    color: option.index === input.highlighted ? Look.colors.selectedFill
                                                              : "transparent"
                    border.width: option.index === input.highlighted ? 2 : 0
                    border.color: Look.accent
                }
                contentItem: Row {
                    spacing: 10
                    leftPadding: 6
                    SymbolVisual {
                        anchors.verticalCenter: parent.verticalCenter
                        label: option.label
                        emoji: option.emoji
                        imageSource: option.imageSource
                        size: 40
                        Accessible.ignored: true
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: option.width - 40 - 60
                        Text {
                            width: parent.width
                            text: option.label
                            font.pixelSize: Look.font(15)
                            font.weight: Font.Bold
                            color: Look.ink
                            elide: Text.ElideRight
                            Accessible.ignored: true
                        }
                        Text {
                            width: parent.width
                            text: option.category
                            font.pixelSize: Look.font(12)
                            color: Look.mutedInk
                            elide: Text.ElideRight
                            Accessible.ignored: true
                        }
                    }
                    MaterialIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: Icons.add
                        size: 22
                        color: Look.ink
                    }
                }
            }
        }
    }
}
