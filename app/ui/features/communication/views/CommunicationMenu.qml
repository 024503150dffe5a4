// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Parlima

// The main menu: the profile's name, then every page and dialog beyond the board.
AppButton {
    id: root

    required property CommunicationViewModel viewModel
    property string profileName
    property bool hasBoards: root.viewModel.hasBoardsStore
    property bool hasSaved: root.viewModel.hasLibraryStore
    readonly property alias menu: entries
    // One of the menu's own dialogs (unlocking, the edit PIN) is open.
    readonly property bool dialogOpen: unlockDialog.opened || pinDialog.opened || editPinDialog.opened

    signal profilesRequested
    signal boardsRequested
    signal savedRequested
    signal voiceRequested
    signal accessibilityRequested
    signal modelsRequested
    signal privacyRequested
    signal progressRequested
    signal helpRequested

    objectName: "communication-menu"
    text: Look.strings.menu
    glyph: Icons.more
    flat: true
    onClicked: entries.open()

    ConfirmDialog {
        id: unlockDialog
        keyPrefix: "unlock-editing"
        title: Look.strings.unlockEditingTitle
        lines: [Look.strings.unlockEditingText]
        actionText: Look.strings.unlockEditingConfirm
        onConfirmed: root.viewModel.editLock.requestUnlock()
    }
    UnlockPinDialog {
        id: pinDialog
        lock: root.viewModel.editLock
    }
    EditPinDialog {
        id: editPinDialog
        lock: root.viewModel.editLock
    }

    Menu {
        id: entries
        ScanTarget.kind: ScanTarget.Scope
        objectName: "communication-menu-entries"
        // Below the button and ending where it ends, as wide as its longest entry (at any text size),
        // and never wider than the window.
        y: root.height
        x: root.width - entries.width
        width: Math.min(root.Window.width - 16, Math.max(200, entries.widestEntry() + entries.leftPadding
                                                          + entries.rightPadding))
        function widestEntry(): real {
            let widest = 0;
            for (let i = 0; i < entries.count; ++i) {
                const entry = entries.itemAt(i);
                if (entry)
                    widest = Math.max(widest, entry.implicitWidth);
            }
            return widest;
        }
        enter: Look.reduceMotion ? null : entries.defaultEnter
        exit: Look.reduceMotion ? null : entries.defaultExit
        readonly property Transition defaultEnter: Transition {
            NumberAnimation {
                property: "opacity"
                from: 0
                to: 1
                duration: 120
            }
        }
        readonly property Transition defaultExit: Transition {
            NumberAnimation {
                property: "opacity"
                from: 1
                to: 0
                duration: 80
            }
        }

        MenuItem {
            objectName: "menu-profile-header"
            enabled: false
            height: 48
            text: root.profileName + " · " + Look.strings.localMode
            font.pixelSize: Look.font(14)
            font.weight: Font.Bold
        }
        MenuSeparator {}
        SavedItemMenuEntry {
            objectName: "menu-profiles"
            text: Look.strings.home.profiles
            onTriggered: root.profilesRequested()
        }
        SavedItemMenuEntry {
            objectName: "menu-boards"
            visible: root.hasBoards
            height: visible ? 48 : 0
            text: Look.strings.home.boards
            onTriggered: root.boardsRequested()
        }
        SavedItemMenuEntry {
            objectName: "menu-saved"
            visible: root.hasSaved
            height: visible ? 48 : 0
            text: Look.strings.home.saved
            onTriggered: root.savedRequested()
        }
        SavedItemMenuEntry {
            objectName: "menu-edit-lock"
            text: root.viewModel.editingLocked ? Look.strings.unlockEditing : Look.strings.lockEditing
            glyph: root.viewModel.editingLocked ? Icons.lock : Icons.lockOpen
            // Locking is at once; unlocking asks for a second, separate action.
            onTriggered: root.viewModel.editingLocked ? (root.viewModel.editLock.pinRequired ? pinDialog.open() : unlockDialog.open()) : root.viewModel.editLock.lock()
        }
        SavedItemMenuEntry {
            objectName: "menu-edit-pin"
            visible: !root.viewModel.editingLocked
            height: visible ? 48 : 0
            text: Look.strings.editLock.pinMenu
            onTriggered: editPinDialog.open()
        }
        SavedItemMenuEntry {
            objectName: "menu-voice"
            text: Look.strings.chooseVoice
            onTriggered: root.voiceRequested()
        }
        SavedItemMenuEntry {
            objectName: "menu-accessibility"
            text: Look.strings.accessibility
            onTriggered: root.accessibilityRequested()
        }
        SavedItemMenuEntry {
            objectName: "menu-models"
            text: Look.strings.configureModels
            onTriggered: root.modelsRequested()
        }
        SavedItemMenuEntry {
            objectName: "menu-progress"
            text: Look.strings.privacy.progressTitle
            onTriggered: root.progressRequested()
        }
        SavedItemMenuEntry {
            objectName: "menu-privacy"
            text: Look.strings.privacyAndData
            onTriggered: root.privacyRequested()
        }
        SavedItemMenuEntry {
            objectName: "menu-help"
            text: Look.strings.help
            onTriggered: root.helpRequested()
        }
    }
}
