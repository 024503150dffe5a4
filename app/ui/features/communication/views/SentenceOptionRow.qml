// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlima

// One wording in the review: a radio button that chooses it and its editable text. Enter on either
// chooses the wording and confirms it (Shift+Enter starts a new line in the text).
Rectangle {
    id: root

    required property int rowIndex
    required property string caption
    required property string text
    required property bool selected
    readonly property alias radio: radio

    signal chosen
    signal edited(string text)
    signal confirmRequested

    function chooseAndConfirm(): void {
        root.chosen();
        root.confirmRequested();
    }

    implicitHeight: layout.implicitHeight + 16
    radius: 12
    color: root.selected ? Look.colors.selectedFill : Look.colors.paper
    border.width: root.selected ? 3 : 1
    border.color: root.selected ? Look.accent : Look.colors.messageEdge

    TapHandler {
        onTapped: root.chosen()
    }
    RowLayout {
        id: layout
        anchors.fill: parent
        anchors.margins: 8
        spacing: 6
        RadioButton {
            id: radio
            objectName: "choose-sentence-option-" + root.rowIndex
            checked: root.selected
            Accessible.name: Look.strings.review.chooseOption(root.caption.toLowerCase())
            Accessible.onPressAction: root.chosen()
            ScanTarget.kind: ScanTarget.Item
            onClicked: root.chosen()
            Keys.onReturnPressed: root.chooseAndConfirm()
            Keys.onEnterPressed: root.chooseAndConfirm()
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                text: root.caption
                font.pixelSize: Look.font(12)
                font.weight: Font.Bold
                color: Look.mutedInk
                Accessible.ignored: true
            }
            TextArea {
                id: editor
                objectName: "sentence-option-" + root.rowIndex
                Layout.fillWidth: true
                text: root.text
                wrapMode: TextEdit.Wrap
                font.pixelSize: Look.font(17)
                color: Look.ink
                background: null
                topPadding: 2
                bottomPadding: 2
                leftPadding: 0
                Layout.maximumHeight: editor.contentHeight / Math.max(1, editor.lineCount) * 3 + 8
                Accessible.name: Look.strings.review.editOption(root.caption.toLowerCase())
                onTextChanged: {
                    if (editor.text !== root.text)
                        root.edited(editor.text);
                }
                onPressed: {
                    root.chosen();
                    KeyboardInputScope.requestTouchKeyboard();
                }
                onActiveFocusChanged: {
                    if (editor.activeFocus)
                        root.chosen();
                }
                Keys.onReturnPressed: event => {
                    if (event.modifiers & Qt.ShiftModifier)
                        event.accepted = false;
                    else
                        root.chooseAndConfirm();
                }
                Keys.onEnterPressed: event => {
                    if (event.modifiers & Qt.ShiftModifier)
                        event.accepted = false;
                    else
                        root.chooseAndConfirm();
                }
                // Tab leaves the text instead of typing a tab.
                Keys.onTabPressed: editor.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                Keys.onBacktabPressed: editor.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
            }
        }
    }
}
