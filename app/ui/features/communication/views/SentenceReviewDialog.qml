// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlima

// The tooling knows neither the JavaScript methods of Qt nor those of string lists (it takes
// Qt.callLater for a property).
// qmllint disable property type
// Dialog contents keep ids for focus and layout.
// qmllint disable deferred-property-id

// Shows the wordings of the message (and, when it differs, the cards' own text) before it is spoken
// or saved; the person picks one, may edit it first, and confirms. It can also ask to reorder the cards.
AppDialog {
    id: root

    // The review shown: its wordings, the person's choice and whether it is still current.
    required property MessageReview review
    readonly property bool current: root.review.current
    readonly property bool saveOnly: root.review.saveOnly
    readonly property string literal: root.review.literal
    // Why saving is off (the profile store cannot be opened); empty when there is nothing to say.
    property string saveOffReason: ""

    // Tells whether the confirmation spoke the text.
    signal confirmed(bool spoke)
    signal reorderRequested

    function useLiteral(): void {
        root.review.useLiteral();
        Qt.callLater(() => rows.positionViewAtEnd());
    }
    function confirm(save: bool): void {
        if (!root.review.canConfirm)
            return;
        root.confirmed(root.review.confirm(save));
        root.close();
    }

    objectName: "sentence-review-dialog"
    title: root.saveOnly ? Look.strings.review.phraseToSave : Look.strings.generatedSentence
    preferredWidth: 620
    onAboutToShow: {
        if (root.review.literalShown && root.review.selected === root.review.literalIndex)
            Qt.callLater(() => rows.positionViewAtEnd());
    }
    Connections {
        target: root.review
        function onCloseRequested(): void {
            root.close();
        }
    }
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
            color: Look.colors.selectedFill
            border.color: Look.colors.suggestionEdge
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
            visible: root.current && (root.review.selectedEdited || root.literal !== "" || root.review.canReorder)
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
                    visible: root.review.selectedEdited
                    height: visible ? 48 : 0
                    text: Look.strings.review.restoreOption
                    onTriggered: root.review.restore()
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
                    visible: root.review.canReorder
                    height: visible ? 48 : 0
                    text: Look.strings.orderMessage
                    onTriggered: root.reorderRequested()
                }
            }
        }
    }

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
            model: root.review.literalShown ? root.review.originals.length : root.review.options.length
            delegate: SentenceOptionRow {
                required property int index
                width: rows.width
                rowIndex: index
                caption: index === root.review.literalIndex ? Look.strings.review.literalText : Look.strings.review.optionNumber(index + 1)
                text: root.review.texts[index] ?? ""
                selected: root.review.selected === index
                onChosen: root.review.select(index)
                onEdited: text => root.review.edit(index, text)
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
            visible: !root.review.canSave && !root.saveOnly && root.saveOffReason !== ""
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
            visible: (root.review.canSave || root.saveOffReason !== "") && !root.saveOnly
            text: Look.strings.review.savePhrase
            enabled: root.current && root.review.canSave
            Accessible.description: root.review.canSave ? "" : root.saveOffReason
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
