// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlima

// Dialog contents keep ids for focus and layout.
// qmllint disable deferred-property-id

// Asks for the edit PIN before unlocking. "Cancelar" is first and the default, like every
// confirmation; "Desbloquear" or Enter in the field tries the PIN. A wrong PIN leaves the dialog open
// with the lock's message (and, after three, the wait); the right one closes it.
AppDialog {
    id: root

    required property EditLock lock

    function submit(): void {
        if (root.lock.busy || pinField.text === "")
            return;
        root.lock.requestUnlockWithPin(pinField.text);
    }

    objectName: "unlock-pin-dialog"
    title: Look.strings.editLock.pinTitle
    preferredWidth: 440
    onAboutToShow: {
        pinField.text = "";
        root.lock.clearMessage();
    }
    onOpened: pinField.forceActiveFocus()
    onClosed: pinField.text = ""

    Connections {
        target: root.lock
        function onUnlockFinished(unlocked: bool): void {
            pinField.text = "";
            if (unlocked)
                root.close();
            else
                pinField.forceActiveFocus();
        }
    }

    contentItem: ColumnLayout {
        spacing: 6
        Label {
            Layout.fillWidth: true
            text: Look.strings.editLock.pinText
            wrapMode: Text.WordWrap
            font.pixelSize: Look.font(15)
            color: Look.ink
        }
        AccessibleInputLabel {
            label: Look.strings.editLock.pinLabel
            Layout.fillWidth: true
            implicitHeight: pinField.implicitHeight
            TextField {
                id: pinField
                objectName: "unlock-pin-field"
                placeholderText: Look.strings.editLock.pinLabel
                echoMode: TextInput.Password
                inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                maximumLength: 8
                validator: RegularExpressionValidator {
                    regularExpression: /[0-9]{0,8}/
                }
                enabled: !root.lock.busy
                font.pixelSize: Look.font(15)
                onAccepted: root.submit()
            }
        }
        Label {
            objectName: "unlock-pin-message"
            Layout.fillWidth: true
            visible: text !== ""
            text: root.lock.busy ? Look.strings.editLock.checking : root.lock.message
            wrapMode: Text.WordWrap
            color: Look.error
            font.pixelSize: Look.font(14)
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
    }
    footer: ColumnLayout {
        spacing: 12
        AppButton {
            objectName: "unlock-pin-cancel"
            Layout.alignment: Qt.AlignRight
            Layout.topMargin: 8
            Layout.rightMargin: 24
            text: Look.strings.editLock.cancel
            filled: true
            onClicked: root.reject()
        }
        AppButton {
            objectName: "unlock-pin-accept"
            Layout.alignment: Qt.AlignLeft
            Layout.leftMargin: 24
            Layout.bottomMargin: 16
            enabled: !root.lock.busy && root.lock.waitSeconds === 0
            text: Look.strings.editLock.unlock
            onClicked: root.submit()
        }
    }
}
