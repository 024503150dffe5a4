// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlima

// Dialog contents keep ids for focus and layout.
// qmllint disable deferred-property-id

// Selects, creates, renames, deletes, exports and imports profiles. It closes only with its buttons,
// and not while a change is being saved; a change of the active profile closes it (the session that
// opened it is being replaced).
AppDialog {
    id: root

    property var viewModel: null
    required property ProfileSessionViewModel session

    readonly property string personGlyph: "\ue7fd"
    readonly property string personOutlineGlyph: "\ue7ff"
    readonly property string editGlyph: "\ue3c9"
    readonly property string deleteGlyph: "\ue872"

    ProfilesDialogViewModel {
        id: dialogState
        session: root.session
        onCloseRequested: root.close()
    }

    objectName: "profiles-dialog"
    title: Look.strings.home.profiles
    preferredWidth: 480
    closePolicy: dialogState.busy ? Popup.NoAutoClose : Popup.CloseOnEscape
    onOpened: (dialogState.editingAllowed ? exportButton : closeButton).forceActiveFocus()

    ProfileNameDialog {
        id: nameDialog
        property string profileId
        onNameChosen: name => nameDialog.renaming ? dialogState.rename(nameDialog.profileId, name) : dialogState.create(name)
    }
    ConfirmDialog {
        id: deleteDialog
        property string profileId
        keyPrefix: "profile-delete"
        actionText: Look.strings.profiles.deleteProfile
        lines: [Look.strings.profiles.deleteProfileText]
        onConfirmed: dialogState.remove(deleteDialog.profileId)
    }
    ConfirmDialog {
        id: importDialog
        keyPrefix: "profile-import"
        title: dialogState.importTitle
        lines: dialogState.importLines
        actionText: Look.strings.profiles.importProfile
        onConfirmed: dialogState.confirmImport()
        onRejected: dialogState.cancelImport()
    }
    ExportSectionsDialog {
        id: exportDialog
        onSectionsChosen: sections => dialogState.exportCopy(sections)
    }
    Connections {
        target: dialogState
        function onStateChanged(): void {
            if (dialogState.confirmingImport && !importDialog.opened)
                importDialog.open();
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
            spacing: 6

            Label {
                objectName: "profiles-locked"
                Layout.fillWidth: true
                visible: !dialogState.editingAllowed
                text: Look.strings.profiles.editingLockedHint
                wrapMode: Text.WordWrap
                font.pixelSize: Look.font(14)
                color: Look.mutedInk
            }
            Repeater {
                model: dialogState.profiles
                delegate: ItemDelegate {
                    id: line
                    required property var modelData
                    required property int index
                    readonly property bool active: line.modelData.active
                    objectName: "profile-" + line.index
                    Layout.fillWidth: true
                    focusPolicy: Qt.StrongFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: line.modelData.name + (line.active ? ", " + Look.strings.profiles.activeProfile : "")
                    Accessible.onPressAction: line.choose()
                    Keys.onReturnPressed: line.choose()
                    Keys.onEnterPressed: line.choose()
                    onClicked: line.choose()
                    function choose(): void {
                        if (!line.active && !dialogState.busy)
                            dialogState.select(line.modelData.id);
                    }
                    background: Rectangle {
                        radius: 12
                        color: line.active ? Look.tonal : "transparent"
                        border.width: line.visualFocus ? 3 : 0
                        border.color: Look.accent
                    }
                    contentItem: RowLayout {
                        spacing: 10
                        MaterialIcon {
                            glyph: line.active ? root.personGlyph : root.personOutlineGlyph
                            size: Look.font(26)
                            color: Look.ink
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0
                            Label {
                                Layout.fillWidth: true
                                text: line.modelData.name
                                font.pixelSize: Look.font(15)
                                font.weight: Font.Bold
                                color: Look.ink
                                elide: Text.ElideRight
                                Accessible.ignored: true
                            }
                            Label {
                                visible: line.active
                                text: Look.strings.profiles.activeProfile
                                font.pixelSize: Look.font(13)
                                color: Look.mutedInk
                                Accessible.ignored: true
                            }
                        }
                        AppIconButton {
                            objectName: "profile-rename-" + line.index
                            visible: dialogState.editingAllowed
                            enabled: !dialogState.busy
                            glyph: root.editGlyph
                            tip: Look.strings.profiles.renameProfileNamed(line.modelData.name)
                            onClicked: {
                                nameDialog.renaming = true;
                                nameDialog.profileId = line.modelData.id;
                                nameDialog.initial = line.modelData.name;
                                nameDialog.open();
                            }
                        }
                        AppIconButton {
                            objectName: "profile-delete-" + line.index
                            visible: dialogState.editingAllowed
                            enabled: !dialogState.busy
                            glyph: root.deleteGlyph
                            tip: Look.strings.profiles.deleteProfileNamed(line.modelData.name)
                            onClicked: {
                                deleteDialog.profileId = line.modelData.id;
                                deleteDialog.title = Look.strings.profiles.deleteProfileTitle(line.modelData.name);
                                deleteDialog.open();
                            }
                        }
                    }
                }
            }
            ProgressBar {
                objectName: "profiles-progress"
                Layout.fillWidth: true
                visible: dialogState.busy && !dialogState.confirmingImport
                indeterminate: true
            }
            Label {
                objectName: "profiles-error"
                Layout.fillWidth: true
                visible: dialogState.errorText !== ""
                text: dialogState.errorText
                color: Look.error
                wrapMode: Text.WordWrap
                font.pixelSize: Look.font(14)
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }
            Label {
                objectName: "profiles-status"
                Layout.fillWidth: true
                visible: dialogState.statusText !== ""
                text: dialogState.statusText
                color: Look.ink
                wrapMode: Text.WordWrap
                font.pixelSize: Look.font(14)
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }
        }
    }
    footer: Flow {
        spacing: 8
        padding: 12
        leftPadding: 24
        rightPadding: 24
        AppButton {
            id: exportButton
            objectName: "profiles-export"
            // A copy holds the whole profile: only with editing unlocked.
            visible: dialogState.editingAllowed
            enabled: !dialogState.busy
            text: Look.strings.profiles.exportCopy
            onClicked: exportDialog.open()
        }
        AppButton {
            objectName: "profiles-import"
            visible: dialogState.editingAllowed
            enabled: !dialogState.busy && dialogState.canAddProfile
            text: Look.strings.profiles.importCopy
            onClicked: dialogState.chooseImport()
        }
        AppButton {
            id: closeButton
            objectName: "profiles-close"
            enabled: !dialogState.busy
            text: Look.strings.close
            onClicked: root.close()
        }
        AppButton {
            objectName: "profiles-create"
            visible: dialogState.editingAllowed
            enabled: !dialogState.busy && dialogState.canAddProfile
            text: Look.strings.profiles.createProfile
            filled: true
            onClicked: {
                nameDialog.renaming = false;
                nameDialog.initial = "";
                nameDialog.open();
            }
        }
    }
}
