// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlima

// The tooling knows neither the view model's 64-bit counters nor the JavaScript methods of Qt and
// of string lists (it takes Qt.callLater for a property).
// qmllint disable property type
// Dialog contents keep ids for focus and layout.
// qmllint disable deferred-property-id

// Shows the wordings of the message (and, when it differs, the cards' own text) before it is spoken
// or saved; the person picks one, may edit it first, and confirms. It can also ask to reorder the cards.
AppDialog {
    id: root

    property var options: []
    property bool current: true
    property bool saveOnly: false
    property bool canSave: false
    // Why saving is off (the profile store cannot be opened); empty when there is nothing to say.
    property string saveOffReason: ""
    property string literal: ""
    property bool canReorder: false
    // The draft to restore: { selected: index, texts: [...] }, or null.
    property var draft: null

    // What the dialog works on: the originals, one editable text per original, the selected row.
    property var originals: []
    property var texts: []
    property int selected: 0
    property bool literalShown: false
    readonly property int literalIndex: root.literal !== "" ? root.options.length : -1

    signal draftReported(int selected, var texts)
    signal confirmed(string text, bool save)
    signal reorderRequested

    function start(): void {
        const originals = root.options.slice();
        if (root.literal !== "")
            originals.push(root.literal);
        root.originals = originals;
        const fits = root.draft && root.draft.texts && root.draft.texts.length === originals.length
            && root.draft.selected >= 0 && root.draft.selected < originals.length;
        root.texts = fits ? root.draft.texts.slice() : originals.slice();
        root.selected = fits ? root.draft.selected : 0;
        root.literalShown = root.literal !== ""
            && (root.selected === root.literalIndex || root.texts[root.literalIndex] !== root.literal);
        if (root.literalShown && root.selected === root.literalIndex)
            Qt.callLater(() => rows.positionViewAtEnd());
    }
    function report(): void {
        root.draftReported(root.selected, root.texts.slice());
    }
    function select(index: int): void {
        if (root.selected === index)
            return;
        root.selected = index;
        root.report();
    }
    function edit(index: int, text: string): void {
        if (root.texts[index] === text)
            return;
        const texts = root.texts.slice();
        texts[index] = text;
        root.texts = texts;
        root.selected = index;
        root.report();
    }
    function restore(): void {
        root.edit(root.selected, root.originals[root.selected]);
        root.report();
    }
    function useLiteral(): void {
        root.literalShown = true;
        root.selected = root.literalIndex;
        root.report();
        Qt.callLater(() => rows.positionViewAtEnd());
    }
    function confirm(save: bool): void {
        const text = (root.texts[root.selected] ?? "").trim();
        if (text === "")
            return;
        root.confirmed(text, save);
        root.close();
    }

    objectName: "sentence-review-dialog"
    title: root.saveOnly ? Look.strings.review.phraseToSave : Look.strings.generatedSentence
    preferredWidth: 620
    onAboutToShow: root.start()
    onOpened: Qt.callLater(() => {
        const first = rows.itemAtIndex(0);
        if (first)
            first.radio.forceActiveFocus(Qt.TabFocusReason);
    })

    header: RowLayout {
        spacing: 8
        Label {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.topMargin: 18
            text: root.title
            font.pixelSize: Look.font(20)
            font.weight: Look.theme.titleLargeWeight
            color: Look.ink
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
        }
        Rectangle {
            Layout.topMargin: 18
            implicitWidth: chipRow.implicitWidth + 16
            implicitHeight: 30
            radius: 15
            color: Look.highContrast ? "#FFFFFF" : "#E1F1F2"
            border.color: Look.highContrast ? "#000000" : "#75B8B7"
            Row {
                id: chipRow
                anchors.centerIn: parent
                spacing: 4
                MaterialIcon {
                    glyph: Icons.computer
                    size: 16
                    color: Look.ink
                }
                Label {
                    text: "LOCAL"
                    font.pixelSize: Look.font(12)
                    font.weight: Font.Bold
                    color: Look.ink
                }
            }
        }
        AppIconButton {
            id: reviewMenuButton
            objectName: "review-options"
            Layout.topMargin: 12
            Layout.rightMargin: 12
            visible: root.current && (root.selectedEdited || root.literal !== "" || root.canReorder)
            glyph: Icons.more
            tip: Look.strings.review.reviewOptions
            onClicked: reviewMenu.open()
            Menu {
                id: reviewMenu
                y: reviewMenuButton.height
                enter: null
                exit: null
                SavedItemMenuEntry {
                    objectName: "review-restore"
                    visible: root.selectedEdited
                    height: visible ? 48 : 0
                    text: Look.strings.review.restoreOption
                    onTriggered: root.restore()
                }
                SavedItemMenuEntry {
                    objectName: "review-literal"
                    visible: root.literal !== ""
                    height: visible ? 48 : 0
                    text: Look.strings.review.useLiteralText
                    onTriggered: root.useLiteral()
                }
                SavedItemMenuEntry {
                    objectName: "review-reorder"
                    visible: root.canReorder
                    height: visible ? 48 : 0
                    text: Look.strings.orderMessage
                    onTriggered: root.reorderRequested()
                }
            }
        }
    }
    readonly property bool selectedEdited: root.texts.length > root.selected
                                           && root.texts[root.selected] !== root.originals[root.selected]

    contentItem: ColumnLayout {
        spacing: 10
        Label {
            objectName: "review-instruction"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            font.pixelSize: Look.font(14)
            color: Look.ink
            text: !root.current ? Look.strings.review.reviewInterrupted
                : root.saveOnly ? Look.strings.review.chooseTextToSave
                : Look.strings.review.chooseSentence
        }
        ListView {
            id: rows
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(430, rows.contentHeight)
            clip: true
            spacing: 8
            boundsBehavior: Flickable.StopAtBounds
            model: root.literalShown ? root.originals.length : root.options.length
            delegate: SentenceOptionRow {
                required property int index
                width: rows.width
                rowIndex: index
                caption: index === root.literalIndex ? Look.strings.review.literalText : Look.strings.review.optionNumber(index + 1)
                text: root.texts[index] ?? ""
                selected: root.selected === index
                onChosen: root.select(index)
                onEdited: text => root.edit(index, text)
                // Enter on a wording does what the main button does, while it may.
                onConfirmRequested: {
                    if (root.current)
                        root.confirm(root.saveOnly);
                }
            }
        }
        Label {
            objectName: "review-save-off"
            Layout.fillWidth: true
            visible: !root.canSave && !root.saveOnly && root.saveOffReason !== ""
            wrapMode: Text.WordWrap
            font.pixelSize: Look.font(14)
            color: Look.ink
            text: root.saveOffReason
        }
    }

    footer: DialogButtonBox {
        AppButton {
            objectName: "cancel-review"
            text: Look.strings.cancel
            flat: true
            onClicked: root.reject()
        }
        AppButton {
            objectName: "save-reviewed-message"
            // Off, it stays in view with the reason beside it, so the person knows why it cannot save.
            visible: (root.canSave || root.saveOffReason !== "") && !root.saveOnly
            text: Look.strings.review.savePhrase
            enabled: root.current && root.canSave
            Accessible.description: root.canSave ? "" : root.saveOffReason
            onClicked: root.confirm(true)
        }
        AppButton {
            objectName: "confirm-reviewed-message"
            // Speaking the first option is what a review is most often for: scanned first.
            ScanTarget.leading: true
            text: root.saveOnly ? Look.strings.review.savePhrase : Look.strings.play
            glyph: root.saveOnly ? "" : Icons.speaker
            filled: true
            enabled: root.current
            onClicked: root.confirm(root.saveOnly)
        }
    }
}
