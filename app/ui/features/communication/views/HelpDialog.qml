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

    // The text sits in a layout: the layout settles its height after the dialog's width, where a
    // wrapped text read straight from the dialog's implicit height would change it while it is read.
    contentItem: Flickable {
        implicitHeight: column.implicitHeight
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: OverflowScrollBar {}

        ColumnLayout {
            id: column
            width: parent.width
            Label {
                id: helpText
                objectName: "help-text"
                Layout.fillWidth: true
                // Room for the scroll bar where the text is longer than the window.
                rightPadding: 14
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
