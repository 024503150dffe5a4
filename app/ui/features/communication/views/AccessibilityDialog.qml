// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlima

// Dialog contents keep ids for focus and layout.
// qmllint disable deferred-property-id

// Adjusts the active profile's text size, contrast, motion and card hold time on a draft, with a live
// preview of the touch behaviour, and how the message is spoken; nothing reaches the application until
// "Guardar" stored it.
AppDialog {
    id: root

    required property var viewModel
    // The profile's access settings; the "Acceso" section shows only when they are given.
    property AccessSettingsViewModel access: null
    property accessSettings accessDraft: AccessSettingsValues.of({})

    property real draftScale: 1.0
    property bool draftContrast: false
    property bool draftMotion: false
    property int draftHold: 0
    property bool draftReview: true
    property bool draftEachCard: false
    property bool previewSelected: false
    property bool saving: false
    // Why the settings could not be kept (the profile store cannot be used); empty while they can.
    property string saveOffReason: ""
    property bool saveFailed: false

    readonly property var holdChoices: [0, 300, 500, 700]
    readonly property appTheme previewTheme: AppTheme.light(root.draftContrast, root.draftMotion)
    // The desktop's display with the draft applied: the preview's text is drawn at the draft's size.
    readonly property displaySettings previewDisplay: DisplayAdjuster.adjusted(root.draftScale, root.draftContrast,
                                                                              root.draftMotion)
    readonly property string percentage: Math.round(root.draftScale * 100) + " %"

    function load(scale: real, contrast: bool, motion: bool, hold: int): void {
        root.draftScale = scale;
        root.draftContrast = contrast;
        root.draftMotion = motion;
        root.draftHold = hold;
        root.previewSelected = false;
    }

    objectName: "accessibility-dialog"
    title: Look.strings.accessibility
    preferredWidth: 460 + 48
    closePolicy: root.saving ? Popup.NoAutoClose : Popup.CloseOnEscape
    onAboutToShow: {
        root.saving = false;
        root.saveFailed = false;
        root.load(root.viewModel.preferences.textScale, root.viewModel.preferences.highContrast, root.viewModel.preferences.reduceMotion,
                  root.viewModel.preferences.holdMilliseconds);
        root.draftReview = root.viewModel.preferences.reviewBeforeSpeaking;
        root.draftEachCard = root.viewModel.preferences.speakEachCard;
        root.accessDraft = root.access ? root.access.settings : AccessSettingsValues.of({});
    }
    onOpened: scaleSlider.forceActiveFocus()

    Connections {
        target: root.viewModel.preferences
        function onProfileSaved(saved: bool): void {
            if (!root.saving || !root.opened)
                return;
            root.saving = false;
            if (saved)
                root.close();
            else
                root.saveFailed = true;
        }
    }

    contentItem: Flickable {
        implicitHeight: column.implicitHeight
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            Accessible.name: Look.strings.scroll
        }

        ColumnLayout {
            id: column
            width: parent.width
            spacing: 8
            enabled: !root.saving

            EditLockNotice {
                Layout.fillWidth: true
                lock: root.viewModel.editLock ?? null
            }
            Label {
                objectName: "accessibility-save-off"
                Layout.fillWidth: true
                visible: root.saveOffReason !== ""
                text: root.saveOffReason
                wrapMode: Text.WordWrap
                font.pixelSize: Look.font(14)
                color: Look.ink
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }
            Label {
                objectName: "accessibility-text-size"
                Layout.fillWidth: true
                text: Look.strings.textSize + " " + root.percentage
                font.pixelSize: Look.font(15)
                font.weight: Font.Bold
                color: Look.ink
            }
            Slider {
                id: scaleSlider
                objectName: "accessibility-text-scale"
                Layout.fillWidth: true
                from: 1.0
                to: 1.3
                stepSize: 0.1
                snapMode: Slider.SnapAlways
                value: root.draftScale
                focusPolicy: Qt.StrongFocus
                Accessible.name: root.percentage
                // A move by assistive technology reaches the draft as a drag does.
                Accessible.onIncreaseAction: {
                    scaleSlider.increase();
                    scaleSlider.moved();
                }
                Accessible.onDecreaseAction: {
                    scaleSlider.decrease();
                    scaleSlider.moved();
                }
                ScanTarget.label: Look.strings.textSize + " " + root.percentage
                onMoved: {
                    root.draftScale = Math.round(scaleSlider.value * 10) / 10;
                    root.previewSelected = false;
                }
            }
            ToggleSwitch {
                objectName: "accessibility-high-contrast"
                Layout.fillWidth: true
                text: Look.strings.highContrast
                value: root.draftContrast
                onUserToggled: checked => {
                    root.draftContrast = checked;
                    root.previewSelected = false;
                }
            }
            ToggleSwitch {
                objectName: "accessibility-reduce-motion"
                Layout.fillWidth: true
                text: Look.strings.reduceMotion
                value: root.draftMotion
                onUserToggled: checked => {
                    root.draftMotion = checked;
                    root.previewSelected = false;
                }
            }
            Label {
                Layout.fillWidth: true
                text: Look.strings.touchHold
                font.pixelSize: Look.font(15)
                color: Look.ink
                wrapMode: Text.WordWrap
            }
            ComboBox {
                id: holdBox
                objectName: "accessibility-hold"
                Layout.fillWidth: true
                model: root.holdChoices.map(ms => ms === 0 ? Look.strings.noTouchHold : ms + " ms")
                currentIndex: Math.max(0, root.holdChoices.indexOf(root.draftHold))
                font.pixelSize: Look.font(15)
                Accessible.name: Look.strings.touchHold + ": " + holdBox.displayText
                // The shown choice is part of the box's own name, not a nameless text of its own.
                contentItem: Label {
                    leftPadding: 12
                    text: holdBox.displayText
                    font: holdBox.font
                    color: Look.ink
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    Accessible.ignored: true
                }
                onActivated: index => {
                    root.draftHold = root.holdChoices[index];
                    root.previewSelected = false;
                }
            }
            Rectangle {
                objectName: "accessibility-preview-panel"
                Layout.fillWidth: true
                implicitHeight: previewText.implicitHeight + 40
                radius: 18
                color: root.previewTheme.colorScheme.surface
                border.width: root.draftContrast ? 2 : 1
                border.color: root.previewTheme.colorScheme.outline

                BoardTouchTarget {
                    id: preview
                    objectName: "accessibility-preview"
                    anchors.fill: parent
                    anchors.margins: 8
                    holdMilliseconds: root.draftHold
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Button
                    Accessible.name: previewText.text
                    Accessible.onPressAction: preview.activate()
                    ScanTarget.kind: ScanTarget.Item
                    onActivated: root.previewSelected = true

                    Rectangle {
                        anchors.fill: parent
                        radius: 12
                        color: "transparent"
                        border.width: preview.activeFocus ? 3 : 0
                        border.color: root.previewTheme.colors.accent
                    }
                    Label {
                        id: previewText
                        objectName: "accessibility-preview-text"
                        anchors.centerIn: parent
                        width: parent.width - 16
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: root.previewSelected ? Look.strings.touchSelected : Look.strings.touchPreview
                        font.pixelSize: root.previewDisplay.scaledFontSize(16)
                        font.weight: Font.Bold
                        color: root.previewTheme.colors.filled
                        Accessible.role: Accessible.StaticText
                        Accessible.name: previewText.text
                    }
                }
            }
            ToggleSwitch {
                objectName: "accessibility-review-before-speaking"
                Layout.fillWidth: true
                text: Look.strings.reviewBeforeSpeaking
                value: root.draftReview
                onUserToggled: checked => root.draftReview = checked
            }
            ToggleSwitch {
                objectName: "accessibility-speak-each-card"
                Layout.fillWidth: true
                text: Look.strings.speakEachCard
                value: root.draftEachCard
                onUserToggled: checked => root.draftEachCard = checked
            }
            AccessSection {
                Layout.fillWidth: true
                visible: root.access !== null
                access: root.access
                draft: root.accessDraft
                onEdited: (key, value) => root.accessDraft = root.accessDraft.with(key, value)
            }
            Label {
                objectName: "accessibility-save-failed"
                Layout.fillWidth: true
                visible: root.saveFailed
                text: Look.strings.settingsSaveFailed
                color: Look.error
                wrapMode: Text.WordWrap
                font.pixelSize: Look.font(14)
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }
        }
    }
    footer: DialogButtonBox {
        enabled: !root.saving
        AppButton {
            objectName: "accessibility-restore"
            enabled: !root.viewModel.editingLocked
            text: Look.strings.restoreDefaults
            flat: true
            onClicked: {
                root.load(1.0, false, false, 0);
                root.draftReview = true;
                root.draftEachCard = false;
                root.accessDraft = AccessSettingsValues.of({});
            }
        }
        AppButton {
            objectName: "accessibility-cancel"
            text: Look.strings.cancel
            flat: true
            onClicked: root.reject()
        }
        AppButton {
            objectName: "accessibility-save"
            enabled: !root.viewModel.editingLocked && root.saveOffReason === ""
            Accessible.description: root.saveOffReason
            text: Look.strings.save
            filled: true
            onClicked: {
                // The access settings are written at once; a failure keeps the dialog open.
                if (root.access && !root.access.save(root.accessDraft)) {
                    root.saveFailed = true;
                    return;
                }
                root.saving = true;
                root.saveFailed = false;
                root.viewModel.preferences.requestSaveSettings(root.draftScale, root.draftContrast, root.draftMotion,
                                                   root.draftHold, root.draftReview, root.draftEachCard);
            }
        }
    }
}
