// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlima

// Dialog contents keep ids for focus and layout.
// qmllint disable deferred-property-id

// How to use the main screen, in six lines and the keys that move through it, and one button that
// closes it.
AppDialog {
    id: root

    objectName: "help-dialog"
    title: Look.strings.home.helpTitle
    preferredWidth: 560

    onOpened: understood.forceActiveFocus()

    contentItem: Flickable {
        implicitHeight: helpText.implicitHeight
        contentHeight: helpText.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Label {
            id: helpText
            objectName: "help-text"
            width: parent.width
            wrapMode: Text.WordWrap
            font.pixelSize: Look.font(15)
            lineHeight: 1.15
            text: Look.strings.home.helpChoose + "\n"
                  + Look.strings.home.helpOrder + "\n"
                  + Look.strings.home.helpReview + "\n"
                  + Look.strings.home.helpConfirm + "\n\n"
                  + Look.strings.home.helpMenu + "\n\n"
                  + Look.strings.home.helpKeyboard
        }
    }
    footer: DialogButtonBox {
        AppButton {
            id: understood
            objectName: "help-understood"
            text: Look.strings.home.understood
            filled: true
            onClicked: root.close()
        }
    }
}
