// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlima

// The lower half of the form: the provider's notice, the terms, the switch that stays off while
// remote models are paused, the message, and the save and key buttons.
ColumnLayout {
    id: root

    required property LlmSettingsViewModel viewModel

    signal saveRequested

    spacing: 12

    Frame {
        Layout.fillWidth: true
        Label {
            anchors.fill: parent
            wrapMode: Text.WordWrap
            text: root.viewModel.providerNotice
        }
    }
    CheckBox {
        objectName: "llm-terms"
        text: Look.strings.models.acceptTerms
        checked: root.viewModel.termsAccepted
        onToggled: root.viewModel.setTermsAccepted(checked)
    }
    Label {
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        text: Look.strings.models.acceptanceNote
    }
    Switch {
        objectName: "llm-enabled"
        text: Look.strings.models.useModel
        checked: false
        enabled: false
    }
    Label {
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        text: Look.strings.models.cannotActivate
    }
    Frame {
        objectName: "llm-message"
        Layout.fillWidth: true
        visible: root.viewModel.message !== ""
        RowLayout {
            anchors.fill: parent
            Label {
                text: "ⓘ"
                font.pixelSize: 20
                Accessible.ignored: true
            }
            Label {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                text: root.viewModel.message
            }
        }
    }
    EditLockNotice {
        Layout.fillWidth: true
        locked: root.viewModel.editingLocked
    }
    RowLayout {
        AppButton {
            objectName: "llm-save"
            text: Look.strings.models.saveForLater
            enabled: !root.viewModel.saving && !root.viewModel.editingLocked
            onClicked: root.saveRequested()
        }
        BusyIndicator {
            running: root.viewModel.saving
            visible: root.viewModel.saving
            implicitWidth: 32
            implicitHeight: 32
        }
    }
    AppButton {
        objectName: "llm-test-connection"
        text: Look.strings.models.testConnection
        visible: root.viewModel.hasApiKey
        enabled: false
    }
    AppButton {
        objectName: "llm-remove-key"
        text: Look.strings.models.deleteKey
        visible: root.viewModel.hasApiKey
        enabled: !root.viewModel.editingLocked
        onClicked: root.viewModel.requestRemoveApiKey()
    }
}
