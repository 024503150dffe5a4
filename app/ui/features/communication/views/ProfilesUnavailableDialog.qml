// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Parlima

// Shown instead of the profiles when they could not be read: the board stays usable, and the
// directory can be read again.
AppDialog {
    id: root

    property var viewModel: null
    required property ProfileSessionViewModel session

    objectName: "profiles-unavailable-dialog"
    title: Look.strings.profiles.unavailableTitle
    preferredWidth: 440
    onOpened: retryButton.forceActiveFocus()

    contentItem: Label {
        wrapMode: Text.WordWrap
        font.pixelSize: Look.font(15)
        color: Look.ink
        text: Look.strings.profiles.unavailableText
    }
    footer: DialogButtonBox {
        AppButton {
            objectName: "profiles-unavailable-close"
            text: Look.strings.close
            flat: true
            onClicked: root.close()
        }
        AppButton {
            id: retryButton
            objectName: "profiles-unavailable-retry"
            text: Look.strings.profiles.retryProfiles
            filled: true
            onClicked: {
                root.close();
                root.session.reloadProfiles();
            }
        }
    }
}
