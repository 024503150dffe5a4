// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Parlima

// Tells a screen reader the message as it now reads whenever a card is added or removed: a live alert
// whose name is the message, changed with it. It draws nothing and takes no focus.
Item {
    id: root

    required property CommunicationViewModel viewModel

    objectName: "message-announcer"
    width: 1
    height: 1
    Accessible.role: Accessible.AlertMessage
    Accessible.name: Look.strings.home.messageNow(root.viewModel.message.literalText)
}
