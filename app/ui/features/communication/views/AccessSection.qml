// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlima

// The "Acceso" part of the accessibility dialog: how the person chooses (touch, switches or dwell)
// and the timing and switches of that way. It edits the dialog's draft, which keeps its values.
ColumnLayout {
    id: root

    // The settings edited, and their draft.
    required property AccessSettingsViewModel access
    required property accessSettings draft
    // The switch whose key is being chosen (1 or 2), or 0.
    property int capturing: 0

    signal edited(string key, var value)

    readonly property int method: root.draft.method
    readonly property var methods: [Look.strings.accessTouch, Look.strings.accessScanning, Look.strings.accessDwell]
    readonly property var intervals: [500, 1000, 1500, 2000, 3000, 4000, 5000]
    readonly property var loopChoices: [1, 2, 3, 4, 5, 10]
    readonly property var dwellTimes: [500, 750, 1000, 1500, 2000, 3000]
    readonly property var acceptanceTimes: [0, 100, 200, 300, 500, 1000]

    function seconds(milliseconds: int): string {
        return Number(milliseconds / 1000).toLocaleString(Qt.locale(), "f", milliseconds % 1000 === 0 ? 0 : 1) + " s";
    }
    function keyText(which: int): string {
        if (root.capturing === which)
            return Look.strings.pressNewKey;
        return !root.access ? "" : root.access.keyName(which === 1 ? root.draft.firstSwitchKey : root.draft.secondSwitchKey);
    }

    spacing: 8

    Label {
        objectName: "access-title"
        Layout.fillWidth: true
        Layout.topMargin: 8
        text: Look.strings.access
        font.pixelSize: Look.font(16)
        font.weight: Font.Bold
        color: Look.ink
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    ChoiceBox {
        objectName: "access-method"
        title: Look.strings.access
        choices: root.methods
        index: root.method
        onChosen: index => root.edited("method", index)
    }

    ColumnLayout {
        objectName: "access-scanning"
        Layout.fillWidth: true
        visible: root.method === 1
        spacing: 8
        ChoiceBox {
            objectName: "access-scan-mode"
            title: Look.strings.accessScanning
            choices: [Look.strings.scanAutomatic, Look.strings.scanStep]
            index: root.draft.stepScanning ? 1 : 0
            onChosen: index => root.edited("stepScanning", index === 1)
        }
        ChoiceBox {
            objectName: "access-interval"
            visible: !root.draft.stepScanning
            title: Look.strings.scanInterval
            choices: root.intervals.map(ms => root.seconds(ms))
            index: Math.max(0, root.intervals.indexOf(root.draft.intervalMilliseconds))
            onChosen: index => root.edited("intervalMilliseconds", root.intervals[index])
        }
        ChoiceBox {
            objectName: "access-loops"
            visible: !root.draft.stepScanning
            title: Look.strings.scanLoops
            choices: root.loopChoices.map(n => String(n))
            index: Math.max(0, root.loopChoices.indexOf(root.draft.loops))
            onChosen: index => root.edited("loops", root.loopChoices[index])
        }
        SwitchKeyButton {
            objectName: "access-switch-1"
            which: 1
        }
        SwitchKeyButton {
            objectName: "access-switch-2"
            which: 2
        }
        ToggleSwitch {
            objectName: "access-mouse-switches"
            Layout.fillWidth: true
            text: Look.strings.mouseSwitches
            value: root.draft.mouseSwitches
            onUserToggled: checked => root.edited("mouseSwitches", checked)
        }
        ToggleSwitch {
            objectName: "access-auditory"
            Layout.fillWidth: true
            text: Look.strings.auditoryScanning
            value: root.draft.auditoryScanning
            onUserToggled: checked => root.edited("auditoryScanning", checked)
        }
        ChoiceBox {
            objectName: "access-acceptance"
            title: Look.strings.acceptanceTime
            choices: root.acceptanceTimes.map(ms => ms === 0 ? Look.strings.noAcceptanceTime : root.seconds(ms))
            index: Math.max(0, root.acceptanceTimes.indexOf(root.draft.acceptanceMilliseconds))
            onChosen: index => root.edited("acceptanceMilliseconds", root.acceptanceTimes[index])
        }
    }
    ChoiceBox {
        objectName: "access-dwell"
        visible: root.method === 2
        title: Look.strings.dwellTime
        choices: root.dwellTimes.map(ms => root.seconds(ms))
        index: Math.max(0, root.dwellTimes.indexOf(root.draft.dwellMilliseconds))
        onChosen: index => root.edited("dwellMilliseconds", root.dwellTimes[index])
    }

    // Shows a switch's key; pressed, it takes the next key pressed as the switch's new key.
    component SwitchKeyButton: AppButton {
        id: keyButton
        required property int which
        Layout.fillWidth: true
        flat: true
        text: (keyButton.which === 1 ? Look.strings.firstSwitch : Look.strings.secondSwitch) + ": "
              + root.keyText(keyButton.which)
        onClicked: {
            root.capturing = keyButton.which;
            keyButton.forceActiveFocus();
        }
        onActiveFocusChanged: {
            if (!keyButton.activeFocus && root.capturing === keyButton.which)
                root.capturing = 0;
        }
        Keys.priority: Keys.BeforeItem
        Keys.onPressed: event => {
            if (root.capturing !== keyButton.which || event.key === Qt.Key_Escape || event.key === 0)
                return;
            root.edited(keyButton.which === 1 ? "firstSwitchKey" : "secondSwitchKey", event.key);
            root.capturing = 0;
            event.accepted = true;
        }
    }

    // A labelled list of choices, like the dialog's other lists.
    component ChoiceBox: ColumnLayout {
        id: choice
        required property string title
        required property var choices
        required property int index
        signal chosen(int index)
        Layout.fillWidth: true
        spacing: 4
        Label {
            Layout.fillWidth: true
            text: choice.title
            font.pixelSize: Look.font(15)
            color: Look.ink
            wrapMode: Text.WordWrap
        }
        ComboBox {
            id: box
            objectName: choice.objectName + "-box"
            Layout.fillWidth: true
            model: choice.choices
            currentIndex: choice.index
            font.pixelSize: Look.font(15)
            Accessible.name: choice.title + ": " + box.displayText
            // The shown choice is part of the box's own name, not a nameless text of its own.
            contentItem: Label {
                leftPadding: 12
                text: box.displayText
                font: box.font
                color: Look.ink
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                Accessible.ignored: true
            }
            onActivated: index => choice.chosen(index)
        }
    }
}
