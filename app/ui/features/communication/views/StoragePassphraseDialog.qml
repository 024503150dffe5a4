// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlima

// Dialog contents keep ids for focus and layout.
// qmllint disable deferred-property-id

// The passphrase that opens the profiles where no system keyring keeps their key: asked for at
// start, or chosen (twice, with the warning that a forgotten one cannot be recovered). The fields
// are masked and emptied after every try; a wrong passphrase leaves the dialog open with why. Once the
// store opened and the dialog has closed, openedAndClosed() asks for the profiles to be loaded again.
AppDialog {
    id: root

    required property StoragePassphrase passphrase
    // Choosing a new passphrase rather than typing the one that protects the store.
    property bool protecting: false
    property bool storeOpened: false

    // The store opened and the dialog has closed: the profiles may now be loaded again.
    signal openedAndClosed

    function submit(): void {
        if (root.passphrase.busy)
            return;
        if (root.protecting)
            root.passphrase.protect(firstField.text, secondField.text);
        else
            root.passphrase.unlock(firstField.text);
    }

    function clearFields(): void {
        firstField.clear();
        secondField.clear();
    }

    objectName: "storage-passphrase-dialog"
    title: root.protecting ? Look.strings.passphrase.protectTitle : Look.strings.passphrase.unlockTitle
    preferredWidth: 480
    onAboutToShow: {
        root.storeOpened = false;
        root.clearFields();
        root.passphrase.clearMessage();
    }
    onOpened: firstField.forceActiveFocus()
    onClosed: {
        root.clearFields();
        if (root.storeOpened)
            root.openedAndClosed();
    }

    Connections {
        target: root.passphrase
        function onFinished(opened: bool): void {
            root.clearFields();
            root.storeOpened = opened;
            if (opened)
                root.close();
            else
                firstField.forceActiveFocus();
        }
    }

    contentItem: ColumnLayout {
        spacing: 6
        Label {
            Layout.fillWidth: true
            text: root.protecting ? Look.strings.passphrase.protectText : Look.strings.passphrase.unlockText
            wrapMode: Text.WordWrap
            font.pixelSize: Look.font(15)
            color: Look.ink
        }
        Label {
            objectName: "storage-passphrase-no-recovery"
            Layout.fillWidth: true
            visible: root.protecting
            text: Look.strings.passphrase.noRecovery
            wrapMode: Text.WordWrap
            font.pixelSize: Look.font(15)
            font.weight: Font.DemiBold
            color: Look.ink
        }
        AccessibleInputLabel {
            label: root.protecting ? Look.strings.passphrase.newLabel : Look.strings.passphrase.passphraseLabel
            Layout.fillWidth: true
            implicitHeight: firstField.implicitHeight
            TextField {
                id: firstField
                objectName: "storage-passphrase-field"
                placeholderText: parent.label
                echoMode: TextInput.Password
                inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                maximumLength: 1024
                enabled: !root.passphrase.busy
                font.pixelSize: Look.font(15)
                onAccepted: root.protecting ? secondField.forceActiveFocus() : root.submit()
            }
        }
        AccessibleInputLabel {
            label: Look.strings.passphrase.repeatLabel
            Layout.fillWidth: true
            visible: root.protecting
            implicitHeight: secondField.implicitHeight
            TextField {
                id: secondField
                objectName: "storage-passphrase-repeat"
                placeholderText: parent.label
                echoMode: TextInput.Password
                inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                maximumLength: 1024
                enabled: !root.passphrase.busy
                font.pixelSize: Look.font(15)
                onAccepted: root.submit()
            }
        }
        Label {
            objectName: "storage-passphrase-message"
            Layout.fillWidth: true
            visible: text !== ""
            text: root.passphrase.busy ? Look.strings.passphrase.opening : root.passphrase.message
            wrapMode: Text.WordWrap
            color: root.passphrase.busy ? Look.ink : Look.error
            font.pixelSize: Look.font(14)
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
    }
    footer: ColumnLayout {
        spacing: 12
        AppButton {
            objectName: "storage-passphrase-cancel"
            Layout.alignment: Qt.AlignRight
            Layout.topMargin: 8
            Layout.rightMargin: 24
            text: root.protecting ? Look.strings.cancel : Look.strings.passphrase.notNow
            onClicked: root.reject()
        }
        AppButton {
            objectName: "storage-passphrase-accept"
            Layout.alignment: Qt.AlignLeft
            Layout.leftMargin: 24
            Layout.bottomMargin: 16
            enabled: !root.passphrase.busy
            filled: true
            text: root.protecting ? Look.strings.passphrase.protect : Look.strings.passphrase.open
            onClicked: root.submit()
        }
    }
}
