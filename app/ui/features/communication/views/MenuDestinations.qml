// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Parlima

// Where the menu and the board lead: one component per dialog or page. The screen creates the dialog
// with { viewModel } (the catalogue and profile dialogs get their own view model as `catalog` or
// `session` too) and opens it; a page is pushed on the root's stack. A dialog still being built opens
// PendingDialog, which says so.
QtObject {
    property Component accessibility: Component {
        AccessibilityDialog {}
    }
    property Component voice: Component {
        VoiceSettingsDialog {
            platformName: HostPlatform.name
        }
    }
    property Component catalogue: pending
    property Component personalVocabulary: pending
    property Component personalBoards: pending
    property Component savedItems: Component {
        ProfileLibraryDialog {}
    }
    property Component profiles: Component {
        ProfilesDialog {}
    }
    property Component profilesUnavailable: Component {
        ProfilesUnavailableDialog {}
    }
    property Component privacy: Component {
        PrivacyPage {}
    }
    property Component models: Component {
        LlmSettingsPage {}
    }

    readonly property Component pending: Component {
        PendingDialog {}
    }
}
