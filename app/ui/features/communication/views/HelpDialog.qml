// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlima

// Dialog contents keep ids for focus and layout.
// qmllint disable deferred-property-id

// How to use the main screen, in six lines, and one button that closes it.
AppDialog {
    id: root

    objectName: "help-dialog"
    title: qsTr("Cómo comunicarte")
    preferredWidth: 560

    onOpened: understood.forceActiveFocus()

    contentItem: Flickable {
        implicitHeight: helpText.implicitHeight
        contentHeight: helpText.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Label {
            id: helpText
            width: parent.width
            wrapMode: Text.WordWrap
            font.pixelSize: Look.font(15)
            lineHeight: 1.15
            text: qsTr("1. Elegí símbolos o escribí texto.") + "\n"
                  + qsTr("2. Usá Ordenar mensaje para mover o quitar elementos. También podés arrastrarlos.") + "\n"
                  + qsTr("3. Elegí la bocina para revisar el mensaje.") + "\n"
                  + qsTr("4. Revisá la oración y confirmá.") + "\n\n"
                  + qsTr("En Menú están los ajustes y la privacidad. Podés recorrer los controles con Tab y activarlos con Enter o Espacio. Las sugerencias nunca se agregan ni se reproducen solas.")
        }
    }
    footer: DialogButtonBox {
        AppButton {
            id: understood
            objectName: "help-understood"
            text: qsTr("Entendido")
            filled: true
            onClicked: root.close()
        }
    }
}
