// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls

// Says that remote models are paused, on a highlighted card.
Frame {
    id: root

    background: Rectangle {
        radius: 8
        color: root.palette.alternateBase
        border.color: root.palette.highlight
    }

    Label {
        anchors.fill: parent
        wrapMode: Text.WordWrap
        text: qsTr("Los modelos remotos están pausados. Guardar una configuración o una clave no activa el servicio ni envía mensajes. La comunicación usa el motor local.")
    }
}
