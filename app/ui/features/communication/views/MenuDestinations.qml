// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Parlima

// Where the menu and the board lead: one component per dialog or page. The screen creates the dialog
// with { viewModel } (the catalog and profile dialogs get their own view model as `catalog` or
// `session` too, the voice dialog the platform's name as `platformName`) and opens it; a page is
// pushed on the root's stack. A dialog still being built opens PendingDialog, which says so.
// The destinations are compiled on the QML engine's loader thread from the moment the screen exists,
// so building and showing the board never waits for them; `ready` hands one out for creating,
// finishing its compilation first when it is opened before that background work got to it.
QtObject {
    id: destinations

    property Component accessibility: destinations.compiledLater("AccessibilityDialog.qml")
    property Component voice: destinations.compiledLater("VoiceSettingsDialog.qml")
    property Component catalog: destinations.compiledLater("PictogramCatalogDialog.qml")
    property Component personalVocabulary: destinations.compiledLater("PersonalVocabularyDialog.qml")
    property Component personalBoards: destinations.compiledLater("PersonalBoardsDialog.qml")
    property Component savedItems: destinations.compiledLater("ProfileLibraryDialog.qml")
    property Component profiles: destinations.compiledLater("ProfilesDialog.qml")
    property Component profilesUnavailable: Component {
        ProfilesUnavailableDialog {}
    }
    property Component privacy: destinations.compiledLater("../../privacy/views/PrivacyPage.qml")
    property Component models: destinations.compiledLater("LlmSettingsPage.qml")
    property Component progress: destinations.compiledLater("../../activity/views/ProgressPage.qml")

    readonly property Component pending: Component {
        PendingDialog {}
    }

    function compiledLater(file: string): Component {
        return Qt.createComponent(file, Component.Asynchronous, destinations);
    }
    function ready(component: Component): Component {
        if (component.status !== Component.Loading)
            return component;
        return Qt.createComponent(component.url, Component.PreferSynchronous, destinations);
    }
}
