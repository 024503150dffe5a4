// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Parlima

// Stands in for a dialog of the menu that this version does not have yet.
AppDialog {
    id: root

    property var viewModel: null
    property var catalog: null
    property var session: null
    property var composer: null
    property string name

    objectName: "pending-dialog"
    title: root.name
    preferredWidth: 420

    contentItem: Label {
        wrapMode: Text.WordWrap
        font.pixelSize: Look.font(15)
        text: Look.strings.home.notAvailableYet
    }
    footer: DialogButtonBox {
        AppButton {
            objectName: "pending-dialog-close"
            text: Look.strings.close
            filled: true
            onClicked: root.close()
        }
    }
    onOpened: contentItem.forceActiveFocus()
}
