// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Parlima

// A switch with its label; Space, Enter, a click and assistive technology's press or toggle action
// change it. The owner keeps the state in `value` and answers `userToggled`.
Switch {
    id: root


    Accessible.role: Accessible.CheckBox
    Accessible.name: root.text
    Accessible.onPressAction: root.userToggle()
    ScanTarget.kind: ScanTarget.Item
    Accessible.onToggleAction: root.userToggle()
    Keys.onReturnPressed: root.userToggle()
    Keys.onEnterPressed: root.userToggle()
    onToggled: root.report()

    // The state shown; the owner changes it in answer to userToggled.
    property bool value
    // The user asked for @p checked (by click, key or assistive technology).
    signal userToggled(bool checked)

    checked: root.value

    function userToggle(): void {
        if (!root.enabled)
            return;
        root.toggle();
        root.report();
    }
    function report(): void {
        const wanted = root.checked;
        root.checked = Qt.binding(() => root.value);
        root.userToggled(wanted);
    }

    focusPolicy: Qt.StrongFocus
    readonly property RevealOnFocus revealer: RevealOnFocus {
        target: root
    }
    font.pixelSize: Look.font(15)
    contentItem: Label {
        leftPadding: root.indicator.width + root.spacing
        text: root.text
        font: root.font
        color: Look.ink
        wrapMode: Text.WordWrap
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
    }
}
