// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlima

// Dialog contents keep ids for focus and layout.
// qmllint disable deferred-property-id

// Sets, changes or removes the edit PIN (offered only while editing is unlocked): the PIN typed twice,
// "Guardar PIN"; "Quitar PIN" when one is set. What was done is said in the dialog.
AppDialog {
    id: root

    required property EditLock lock
    property string notice

    objectName: "edit-pin-dialog"
    title: Look.strings.editLock.pinSetupTitle
    preferredWidth: 460
    onAboutToShow: {
        pinField.text = "";
        repeatField.text = "";
        root.notice = "";
        root.lock.clearMessage();
    }
    onOpened: pinField.forceActiveFocus()
    onClosed: {
        pinField.text = "";
        repeatField.text = "";
    }

    Connections {
        target: root.lock
        function onPinChangeFinished(stored: bool): void {
            pinField.text = "";
            repeatField.text = "";
            root.notice = stored ? (root.lock.hasPin ? Look.strings.editLock.pinSaved : Look.strings.editLock.pinRemoved) : "";
        }
    }

    contentItem: ColumnLayout {
        spacing: 6
        Label {
            Layout.fillWidth: true
            text: Look.strings.editLock.pinSetupText
            wrapMode: Text.WordWrap
            font.pixelSize: Look.font(15)
            color: Look.ink
        }
        Label {
            objectName: "edit-pin-state"
            Layout.fillWidth: true
            text: root.lock.hasPin ? Look.strings.editLock.pinSetupActive : Look.strings.editLock.pinSetupNone
            wrapMode: Text.WordWrap
            font.pixelSize: Look.font(15)
            color: Look.ink
        }
        AccessibleInputLabel {
            label: Look.strings.editLock.newPin
            Layout.fillWidth: true
            implicitHeight: pinField.implicitHeight
            TextField {
                id: pinField
                objectName: "edit-pin-field"
                placeholderText: Look.strings.editLock.newPin
                echoMode: TextInput.Password
                inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                maximumLength: 8
                validator: RegularExpressionValidator {
                    regularExpression: /[0-9]{0,8}/
                }
                enabled: !root.lock.busy
                font.pixelSize: Look.font(15)
                onTextEdited: root.notice = ""
            }
        }
        AccessibleInputLabel {
            label: Look.strings.editLock.repeatPin
            Layout.fillWidth: true
            implicitHeight: repeatField.implicitHeight
            TextField {
                id: repeatField
                objectName: "edit-pin-repeat"
                placeholderText: Look.strings.editLock.repeatPin
                echoMode: TextInput.Password
                inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                maximumLength: 8
                validator: RegularExpressionValidator {
                    regularExpression: /[0-9]{0,8}/
                }
                enabled: !root.lock.busy
                font.pixelSize: Look.font(15)
                onTextEdited: root.notice = ""
                onAccepted: root.lock.requestSetPin(pinField.text, repeatField.text)
            }
        }
        Label {
            objectName: "edit-pin-message"
            Layout.fillWidth: true
            visible: text !== ""
            text: root.lock.message !== "" ? root.lock.message : root.notice
            wrapMode: Text.WordWrap
            color: root.lock.message !== "" ? Look.error : Look.ink
            font.pixelSize: Look.font(14)
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
    }
    footer: DialogButtonBox {
        AppButton {
            objectName: "edit-pin-close"
            text: Look.strings.editLock.close
            flat: true
            onClicked: root.close()
        }
        AppButton {
            objectName: "edit-pin-remove"
            visible: root.lock.hasPin
            enabled: !root.lock.busy
            text: Look.strings.editLock.removePin
            flat: true
            onClicked: root.lock.requestRemovePin()
        }
        AppButton {
            objectName: "edit-pin-save"
            enabled: !root.lock.busy
            text: Look.strings.editLock.savePin
            filled: true
            onClicked: root.lock.requestSetPin(pinField.text, repeatField.text)
        }
    }
}
