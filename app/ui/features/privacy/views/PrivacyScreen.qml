// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Parlima

// What the application keeps and where, and the erasure of private data with its verified result per
// group. A deletion goes on when the page is left; its result is shown when the page opens again.
Page {
    id: root

    required property var viewModel
    // The name the host gives its platform, for the texts about its voices and its user account.
    required property string platformName
    // What this session can erase, whether an erasure runs and the result of the last one.
    readonly property PrivateDataErasure erasure: root.viewModel.erasure

    readonly property bool deleting: root.erasure.deletingPrivateData
    readonly property var erased: root.erasure.lastErasedAreas
    readonly property var failed: root.erasure.lastFailedAreas
    readonly property bool successful: root.failed.length === 0 && root.erasure.lastStopVerified

    function resultHeading(): string {
        if (root.successful)
            return root.erased.length > 0 ? Look.strings.privacy.erasedVerified
                                          : Look.strings.privacy.stopVerified;
        return Look.strings.privacy.erasureIncomplete;
    }

    Material.accent: Look.accent
    objectName: "privacy-screen"
    title: Look.strings.privacyAndData
    background: Rectangle { color: Look.theme.screenBackground }

    RevealOnFocus {
        target: chooseButton
    }
    RevealOnFocus {
        target: retryButton
    }

    DeletionDialog {
        id: deletionDialog
        areas: root.erasure.deletableAreas
        onAreasChosen: areas => root.erasure.requestDeletePrivateData(areas)
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        // In sight while the page is taller than the window: the choice of data to erase lies below.
        ScrollBar.vertical: OverflowScrollBar {}

        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: flick.width - 32
            spacing: 14

            Label {
                Layout.fillWidth: true
                text: Look.strings.privacy.heading
                font.pixelSize: Look.font(22)
                font.weight: Font.ExtraBold
                color: Look.ink
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Label {
                Layout.fillWidth: true
                text: Look.strings.privacy.introduction
                font.pixelSize: Look.font(15)
                color: Look.ink
                wrapMode: Text.WordWrap
            }
            PrivacyItem {
                Layout.fillWidth: true
                glyph: "\ue91f"
                title: Look.strings.privacy.deviceVoice
                text: Look.strings.privacy.deviceVoiceText(root.platformName)
            }
            PrivacyItem {
                Layout.fillWidth: true
                glyph: "\ue2c1"
                title: Look.strings.privacy.remotePausedTitle
                text: Look.strings.models.remotePaused
            }
            PrivacyItem {
                Layout.fillWidth: true
                glyph: "\ue0da"
                title: Look.strings.privacy.keysTitle
                text: Look.strings.models.settingsStorage(root.platformName)
            }
            PrivacyItem {
                Layout.fillWidth: true
                glyph: "\ue864"
                title: Look.strings.privacy.copiesTitle
                text: Look.strings.privacy.copiesText(root.platformName)
            }
            PrivacyItem {
                objectName: "privacy-history-item"
                Layout.fillWidth: true
                glyph: "\ue889"
                title: root.viewModel.hasLibraryStore ? Look.strings.privacy.optionalHistory
                                                      : Look.strings.privacy.noHistoryTitle
                text: root.viewModel.hasLibraryStore
                      ? Look.strings.privacy.historyOff
                      : Look.strings.privacy.noHistory
            }
            ToggleSwitch {
                objectName: "privacy-activity-switch"
                Layout.fillWidth: true
                text: Look.strings.privacy.activitySwitch
                enabled: root.viewModel.activity.available && !root.viewModel.activity.saving && !root.deleting
                value: root.viewModel.activity.enabled
                onUserToggled: checked => root.viewModel.activity.requestSetEnabled(checked)
            }
            Label {
                objectName: "privacy-activity-kept"
                Layout.fillWidth: true
                text: root.viewModel.activity.available ? Look.strings.privacy.activityKept
                                                        : Look.strings.privacy.activityUnavailable
                font.pixelSize: Look.font(14)
                color: Look.ink
                wrapMode: Text.WordWrap
            }
            CheckBox {
                id: anonymised
                objectName: "privacy-activity-anonymised"
                Layout.fillWidth: true
                visible: root.viewModel.activity.available
                text: Look.strings.privacy.exportAnonymised
                font.pixelSize: Look.font(14)
                Accessible.role: Accessible.CheckBox
                Accessible.name: text
                Accessible.onPressAction: anonymised.toggle()
                Accessible.onToggleAction: anonymised.toggle()
            }
            Flow {
                Layout.fillWidth: true
                visible: root.viewModel.activity.available
                spacing: 8
                AppButton {
                    objectName: "privacy-export-lam"
                    text: Look.strings.privacy.exportLam
                    enabled: !root.viewModel.activity.exporting && !root.deleting
                    onClicked: root.viewModel.activity.requestExport(ActivityRecorder.Lam, anonymised.checked)
                }
                AppButton {
                    objectName: "privacy-export-obl"
                    text: Look.strings.privacy.exportObl
                    enabled: !root.viewModel.activity.exporting && !root.deleting
                    onClicked: root.viewModel.activity.requestExport(ActivityRecorder.OpenBoardLog,
                                                                     anonymised.checked)
                }
            }
            Label {
                objectName: "privacy-export-result"
                Layout.fillWidth: true
                visible: root.viewModel.activity.exported || root.viewModel.activity.exportFailed
                text: root.viewModel.activity.exportFailed ? Look.strings.privacy.activityNotExported
                                                           : Look.strings.privacy.activityExported
                font.pixelSize: Look.font(14)
                color: root.viewModel.activity.exportFailed ? Look.error : Look.ink
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }
            Label {
                objectName: "privacy-activity-error"
                Layout.fillWidth: true
                visible: root.viewModel.activity.error !== ""
                text: root.viewModel.activity.error
                font.pixelSize: Look.font(14)
                color: Look.error
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }
            PrivacyItem {
                Layout.fillWidth: true
                glyph: "\ue3f4"
                title: Look.strings.privacy.arasaacTitle
                text: Look.strings.privacy.arasaacCredit
            }
            Label {
                Layout.fillWidth: true
                text: Look.strings.privacy.deletionIntro
                font.pixelSize: Look.font(15)
                color: Look.ink
                wrapMode: Text.WordWrap
            }
            EditLockNotice {
                Layout.fillWidth: true
                lock: root.viewModel.editLock ?? null
            }
            AppButton {
                id: chooseButton
                objectName: "privacy-choose-data"
                text: Look.strings.privacy.chooseData
                filled: true
                enabled: !root.deleting && !root.viewModel.editingLocked
                onClicked: deletionDialog.open()
            }
            ColumnLayout {
                objectName: "privacy-progress"
                Layout.fillWidth: true
                visible: root.deleting
                ProgressBar {
                    Layout.fillWidth: true
                    indeterminate: true
                }
                Label {
                    Layout.fillWidth: true
                    text: Look.strings.privacy.erasing
                    font.pixelSize: Look.font(14)
                    color: Look.ink
                    wrapMode: Text.WordWrap
                    Accessible.role: Accessible.AlertMessage
                    Accessible.name: text
                }
            }
            ColumnLayout {
                objectName: "privacy-result"
                Layout.fillWidth: true
                visible: root.erasure.hasDeletionResult && !root.deleting
                spacing: 6
                Label {
                    objectName: "privacy-result-heading"
                    Layout.fillWidth: true
                    text: root.resultHeading()
                    font.pixelSize: Look.font(17)
                    font.weight: Font.Bold
                    color: root.successful ? Look.ink : Look.error
                    wrapMode: Text.WordWrap
                    Accessible.role: Accessible.AlertMessage
                    Accessible.name: text
                }
                Repeater {
                    model: root.erasure.deletableAreas
                    delegate: Label {
                        required property int area
                        required property string label
                        objectName: "privacy-erased-" + area
                        Layout.fillWidth: true
                        visible: root.erased.indexOf(area) >= 0
                        text: Look.strings.privacy.areaErased(label)
                        font.pixelSize: Look.font(14)
                        color: Look.ink
                        wrapMode: Text.WordWrap
                    }
                }
                Repeater {
                    model: root.erasure.deletableAreas
                    delegate: Label {
                        required property int area
                        required property string label
                        objectName: "privacy-failed-" + area
                        Layout.fillWidth: true
                        visible: root.failed.indexOf(area) >= 0
                        text: Look.strings.privacy.areaFailed(label)
                        font.pixelSize: Look.font(14)
                        color: Look.error
                        wrapMode: Text.WordWrap
                    }
                }
                Label {
                    objectName: "privacy-stop-unverified"
                    Layout.fillWidth: true
                    visible: !root.erasure.lastStopVerified
                    text: Look.strings.privacy.stopUnconfirmed
                    font.pixelSize: Look.font(14)
                    color: Look.error
                    wrapMode: Text.WordWrap
                }
                AppButton {
                    id: retryButton
                    objectName: "privacy-retry"
                    visible: !root.successful
                    text: Look.strings.privacy.retryPending
                    enabled: !root.deleting && !root.viewModel.editingLocked
                    onClicked: root.erasure.requestDeletePrivateData(root.failed)
                }
            }
        }
    }
}
