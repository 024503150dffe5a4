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
        text: qsTr("Acepto las condiciones del proveedor")
        checked: root.viewModel.termsAccepted
        onToggled: root.viewModel.setTermsAccepted(checked)
    }
    Label {
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        text: qsTr("Esta aceptación se guarda para más adelante; no habilita envíos en esta versión.")
    }
    Switch {
        objectName: "llm-enabled"
        text: qsTr("Usar este modelo en la app")
        checked: false
        enabled: false
    }
    Label {
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        text: qsTr("No se puede activar desde esta pantalla mientras los modelos remotos estén pausados.")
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
    RowLayout {
        Button {
            objectName: "llm-save"
            text: qsTr("Guardar para más adelante")
            enabled: !root.viewModel.saving
            onClicked: root.saveRequested()
        }
        BusyIndicator {
            running: root.viewModel.saving
            visible: root.viewModel.saving
            implicitWidth: 32
            implicitHeight: 32
        }
    }
    Button {
        objectName: "llm-test-connection"
        text: qsTr("Probar conexión ahora")
        visible: root.viewModel.hasApiKey
        enabled: false
    }
    Button {
        objectName: "llm-remove-key"
        text: qsTr("Eliminar clave de este proveedor")
        visible: root.viewModel.hasApiKey
        onClicked: root.viewModel.requestRemoveApiKey()
    }
}
