// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlima

// The keyboard's rows keep ids for their keys.
// qmllint disable deferred-property-id

// A keyboard of buttons for people who choose by scanning or dwell, typing into one text field as if
// its keys were pressed. Each row is a scan group. Space and the letters run in the order of their
// frequency in Spanish, so the most used ones come first in the scan (ñ among the rarer letters);
// the accented vowels and ü have a row of their own, and the editing keys come last. "Listo" closes
// it, and in a one-line field also presses Enter, as typing would. When the field offers matches for
// what is typed (FieldMatches), the first of them are a row of their own above the letters, the first
// row scanned, since choosing a match saves the letters still to type; choosing one does what choosing
// it in the field's own list does, and closes the keyboard as "Listo" does.
AppDialog {
    id: root
    objectName: "on-screen-keyboard"
    // After each key the matches change: the scan starts again at their row.
    ScanTarget.startsOver: true
    title: Look.strings.keyboard
    preferredWidth: 720
    padding: 16

    // The field typed into; set by openFor().
    readonly property alias field: typer.field
    // How many of the field's matches the keyboard offers: one row of them.
    readonly property int matchesShown: 5
    readonly property list<string> fieldMatches: typer.matches ? typer.matches.labels : []
    readonly property var matchLabels: root.fieldMatches.slice(0, root.matchesShown)
    readonly property var letterRows: [
        ["e", "a", "o", "s", "r", "n", "i"],
        ["d", "l", "c", "t", "u", "m", "p"],
        ["b", "g", "v", "y", "q", "h", "f"],
        ["z", "j", "ñ", "x", "k", "w"],
        ["á", "é", "í", "ó", "ú", "ü"]
    ]

    function openFor(field: Item): void {
        typer.field = field;
        root.open();
    }
    function done(): void {
        const field = typer.field;
        if (field !== null && !typer.multiLine)
            typer.enter();
        root.close();
        if (field !== null && field.visible)
            field.forceActiveFocus();
    }

    function chooseMatch(index: int): void {
        const field = typer.field;
        const matches = typer.matches;
        if (matches !== null)
            matches.choose(index);
        root.close();
        if (field !== null && field.visible)
            field.forceActiveFocus();
    }

    onClosed: typer.field = null

    FieldTyper {
        id: typer
        // Nothing left to type into: the keyboard goes too.
        onFieldChanged: {
            if (typer.field === null && root.visible)
                root.close();
        }
    }

    contentItem: ColumnLayout {
        spacing: 8

        // What the field holds now: the field itself is behind the keyboard.
        Label {
            objectName: "on-screen-keyboard-text"
            Layout.fillWidth: true
            Layout.minimumHeight: 44
            text: typer.text
            font.pixelSize: Look.font(20)
            color: Look.ink
            elide: Text.ElideLeft
            verticalAlignment: Text.AlignVCenter
            leftPadding: 8
            background: Rectangle {
                radius: 8
                color: "transparent"
                border.width: 1
                border.color: Look.colors.inputEdge
            }
            Accessible.role: Accessible.EditableText
            Accessible.name: typer.text
            Accessible.readOnly: true
        }

        RowLayout {
            objectName: "on-screen-keyboard-matches"
            Layout.fillWidth: true
            visible: root.matchLabels.length > 0
            spacing: 6
            ScanTarget.kind: ScanTarget.Group
            ScanTarget.label: Look.strings.keyboardMatches + ": " + root.matchLabels.join(", ")
            Repeater {
                model: root.matchLabels
                delegate: KeyButton {
                    id: match
                    required property int index
                    required property string modelData
                    objectName: "key-match-" + match.index
                    Layout.preferredWidth: 100
                    text: match.modelData
                    font.capitalization: Font.MixedCase
                    onClicked: root.chooseMatch(match.index)
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 6
            ScanTarget.kind: ScanTarget.Group
            ScanTarget.label: Look.strings.keyboardSpace + ", " + root.letterRows[0].join(", ")
            KeyButton {
                objectName: "key-space"
                Layout.preferredWidth: 150
                text: Look.strings.keyboardSpace
                onClicked: typer.type(" ")
            }
            Repeater {
                model: root.letterRows[0]
                delegate: LetterKey {}
            }
        }
        Repeater {
            model: root.letterRows.slice(1)
            delegate: RowLayout {
                id: letterRow
                required property var modelData
                Layout.fillWidth: true
                spacing: 6
                ScanTarget.kind: ScanTarget.Group
                ScanTarget.label: letterRow.modelData.join(", ")
                Repeater {
                    model: letterRow.modelData
                    delegate: LetterKey {}
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 6
            ScanTarget.kind: ScanTarget.Group
            ScanTarget.label: Look.strings.keyboardDeleteLast + ", " + Look.strings.keyboardClear + ", "
                              + Look.strings.keyboardDone
            KeyButton {
                objectName: "key-delete-last"
                text: Look.strings.keyboardDeleteLast
                glyph: Icons.backspace
                onClicked: typer.eraseLast()
            }
            KeyButton {
                objectName: "key-clear"
                text: Look.strings.keyboardClear
                glyph: Icons.clearAll
                onClicked: typer.clear()
            }
            KeyButton {
                objectName: "key-done"
                text: Look.strings.keyboardDone
                filled: true
                onClicked: root.done()
            }
        }
    }

    component KeyButton: AppButton {
        Layout.fillWidth: true
        Layout.preferredHeight: 56
        font.pixelSize: Look.font(18)
    }

    component LetterKey: KeyButton {
        id: letter
        required property string modelData
        objectName: "key-" + letter.modelData
        Layout.preferredWidth: 64
        text: letter.modelData
        font.capitalization: Font.MixedCase
        onClicked: typer.type(letter.modelData)
        // A letter sits in the middle of its key.
        contentItem: Text {
            text: letter.modelData
            font: letter.font
            color: Look.ink
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            Accessible.ignored: true
        }
    }
}
