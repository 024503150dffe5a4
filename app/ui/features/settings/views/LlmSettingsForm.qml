// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlima

// The provider, model, endpoint and key form. Its fields are filled from the configuration when the
// screen opens, again once the stored one has loaded, and whenever another provider is chosen.
ScrollView {
    id: root

    required property LlmSettingsViewModel viewModel
    required property string platformName
    property bool refilledAfterLoad: false

    contentWidth: availableWidth
    ScrollBar.vertical: ScrollBar {
        parent: root
        x: root.mirrored ? 0 : root.width - width
        y: root.topPadding
        height: root.availableHeight
        active: root.ScrollBar.horizontal.active
        Accessible.name: Look.strings.scroll
    }
    ScrollBar.horizontal: ScrollBar {
        parent: root
        x: root.leftPadding
        y: root.height - height
        width: root.availableWidth
        active: root.ScrollBar.vertical.active
        Accessible.name: Look.strings.scroll
    }

    function refill(): void {
        modelField.text = root.viewModel.model;
        endpointField.text = root.viewModel.endpoint;
    }

    Component.onCompleted: root.refill()

    Connections {
        target: root.viewModel
        function onChanged(): void {
            if (!root.refilledAfterLoad && !root.viewModel.loading && !root.viewModel.loadFailed) {
                root.refilledAfterLoad = true;
                root.refill();
            }
        }
        function onProviderSelected(): void {
            root.refill();
            keyField.text = "";
        }
    }

    ColumnLayout {
        x: 16
        width: root.availableWidth - 32
        spacing: 12
        // While saving, the whole form ignores input.
        enabled: !root.viewModel.saving

        LlmPausedNotice {
            Layout.fillWidth: true
            Layout.topMargin: 16
        }
        Label {
            text: Look.strings.models.providerAndModel
            font.bold: true
            font.pixelSize: 20
        }
        Label {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: Look.strings.models.chooseProvider
        }
        Label {
            text: Look.strings.models.provider
        }
        ComboBox {
            id: providerBox
            objectName: "llm-provider"
            Layout.fillWidth: true
            // The shown choice is part of the box's own name, not a nameless text of its own.
            contentItem: Label {
                leftPadding: 12
                text: providerBox.displayText
                font: providerBox.font
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                Accessible.ignored: true
            }
            model: root.viewModel.providerNames
            currentIndex: root.viewModel.providerIndex
            Accessible.name: Look.strings.models.providerNamed(providerBox.displayText)
            onActivated: index => root.viewModel.requestProvider(index)
        }
        Label {
            text: Look.strings.models.modelId
        }
        AppTextField {
            id: modelField
            objectName: "llm-model"
            Layout.fillWidth: true
            Accessible.name: Look.strings.models.modelId
            inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            onTextEdited: root.viewModel.setModel(text)
        }
        Label {
            text: root.viewModel.endpointLabel
        }
        AppTextField {
            id: endpointField
            objectName: "llm-endpoint"
            Layout.fillWidth: true
            Accessible.name: root.viewModel.endpointLabel
            inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            onTextEdited: root.viewModel.setEndpoint(text)
        }
        Label {
            text: root.viewModel.apiKeyLabel
        }
        RowLayout {
            Layout.fillWidth: true
            AppTextField {
                id: keyField
                objectName: "llm-api-key"
                property bool revealed: false
                Layout.fillWidth: true
                Accessible.name: root.viewModel.apiKeyLabel
                // Qt withholds the name of a hidden field; assistive technology reads this instead.
                Accessible.description: root.viewModel.apiKeyLabel
                echoMode: revealed ? TextInput.Normal : TextInput.Password
                inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase | Qt.ImhSensitiveData
                                  | Qt.ImhHiddenText
            }
            AppButton {
                objectName: "llm-reveal-key"
                text: keyField.revealed ? Look.strings.models.hideKey : Look.strings.models.showKey
                onClicked: keyField.revealed = !keyField.revealed
            }
        }
        Label {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: root.viewModel.hasApiKey
                  ? Look.strings.models.keyStored
                  : Look.strings.models.keyEncrypted(root.platformName)
        }
        Label {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: Look.strings.models.settingsStorage(root.platformName)
        }
        LlmSettingsActions {
            Layout.fillWidth: true
            Layout.bottomMargin: 16
            viewModel: root.viewModel
            onSaveRequested: root.viewModel.requestSave(keyField.text)
        }
    }
}
