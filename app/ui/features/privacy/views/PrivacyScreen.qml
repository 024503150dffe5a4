// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Parlima

// What the application keeps and where, and the erasure of private data with its verified result per
// group. A deletion goes on when the page is left; its result is shown when the page opens again.
Page {
    id: root

    required property var viewModel
    // The name the host gives its platform, for the texts about its voices and its user account.
    required property string platformName

    readonly property bool deleting: root.viewModel.deletingPrivateData
    readonly property var erased: root.viewModel.lastErasedAreas
    readonly property var failed: root.viewModel.lastFailedAreas
    readonly property bool successful: root.failed.length === 0 && root.viewModel.lastStopVerified

    function resultHeading(): string {
        if (root.successful)
            return root.erased.length > 0 ? qsTr("Borrado verificado de los grupos indicados")
                                          : qsTr("Detención de voz y micrófono verificada");
        return qsTr("El borrado no se completó");
    }

    Material.accent: Look.highContrast ? "#000000" : Look.accent
    objectName: "privacy-screen"
    title: Look.strings.privacyAndData
    background: Rectangle { color: Look.theme.screenBackground }

    RevealOnFocus {
        target: chooseButton
    }
    RevealOnFocus {
        target: retryButton
    }

    DeletionDialog {
        id: deletionDialog
        areas: root.viewModel.deletableAreas
        onAreasChosen: areas => root.viewModel.requestDeletePrivateData(areas)
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            Accessible.name: qsTr("Desplazar")
        }

        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: flick.width - 32
            spacing: 14

            Label {
                Layout.fillWidth: true
                text: qsTr("Tu comunicación te pertenece")
                font.pixelSize: Look.font(22)
                font.weight: Font.ExtraBold
                color: Look.ink
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("Parlima funciona sin cuenta. El tablero, las frases, las sugerencias y el catálogo se procesan en el dispositivo.")
                font.pixelSize: Look.font(15)
                color: Look.ink
                wrapMode: Text.WordWrap
            }
            PrivacyItem {
                Layout.fillWidth: true
                glyph: "\ue91f"
                title: qsTr("Voz del dispositivo")
                text: qsTr("La app lee con las voces locales en español instaladas en %1. Revisás y confirmás el mensaje antes de reproducirlo.").arg(root.platformName)
            }
            PrivacyItem {
                Layout.fillWidth: true
                glyph: "\ue2c1"
                title: qsTr("Modelos remotos pausados")
                text: qsTr("Los modelos remotos están pausados. Guardar una configuración o una clave no activa el servicio ni envía mensajes. La comunicación usa el motor local.")
            }
            PrivacyItem {
                Layout.fillWidth: true
                glyph: "\ue0da"
                title: qsTr("Claves y configuración")
                text: qsTr("La configuración se guarda en preferencias locales. Cada proveedor conserva su propia clave en el almacenamiento seguro cifrado para el usuario de %1.").arg(root.platformName)
            }
            PrivacyItem {
                Layout.fillWidth: true
                glyph: "\ue864"
                title: qsTr("Copias y transferencias")
                text: qsTr("Los perfiles se cifran con la cuenta de %1. Las copias exportadas se guardan donde elijas. El borrado local no elimina esas copias.").arg(root.platformName)
            }
            PrivacyItem {
                objectName: "privacy-history-item"
                Layout.fillWidth: true
                glyph: "\ue889"
                title: root.viewModel.hasLibraryStore ? qsTr("Historial opcional del perfil")
                                                      : qsTr("Sin historial de conversaciones")
                text: root.viewModel.hasLibraryStore
                      ? qsTr("Está apagado inicialmente. Se puede activar y borrar desde Guardados → Recientes.")
                      : qsTr("No hay historial de conversaciones. El mensaje, el borrador y el contexto transcripto permanecen en memoria mientras el proceso sigue abierto; se pierden si termina. Se guardan preferencias, tarjetas personales, contadores de sugerencias y la configuración LLM que hayas ingresado.")
            }
            PrivacyItem {
                Layout.fillWidth: true
                glyph: "\ue3f4"
                title: qsTr("Pictogramas ARASAAC")
                text: qsTr("Autor de los pictogramas: Sergio Palao. Origen: ARASAAC (https://arasaac.org). Licencia: CC BY-NC-SA. Propiedad: Gobierno de Aragón (España).")
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("Elegí qué borrar. Antes de eliminar los datos, se detiene la voz y se completan los cambios que se estaban guardando.")
                font.pixelSize: Look.font(15)
                color: Look.ink
                wrapMode: Text.WordWrap
            }
            AppButton {
                id: chooseButton
                objectName: "privacy-choose-data"
                text: qsTr("Elegir datos para borrar")
                filled: true
                enabled: !root.deleting
                onClicked: deletionDialog.open()
            }
            ColumnLayout {
                objectName: "privacy-progress"
                Layout.fillWidth: true
                visible: root.deleting
                ProgressBar {
                    Layout.fillWidth: true
                    indeterminate: true
                }
                Label {
                    Layout.fillWidth: true
                    text: qsTr("Borrando y verificando… Podés volver al tablero; la operación continúa. No cierres la app hasta conocer el resultado.")
                    font.pixelSize: Look.font(14)
                    color: Look.ink
                    wrapMode: Text.WordWrap
                    Accessible.role: Accessible.AlertMessage
                    Accessible.name: text
                }
            }
            ColumnLayout {
                objectName: "privacy-result"
                Layout.fillWidth: true
                visible: root.viewModel.hasDeletionResult && !root.deleting
                spacing: 6
                Label {
                    objectName: "privacy-result-heading"
                    Layout.fillWidth: true
                    text: root.resultHeading()
                    font.pixelSize: Look.font(17)
                    font.weight: Font.Bold
                    color: root.successful ? Look.ink : Look.error
                    wrapMode: Text.WordWrap
                    Accessible.role: Accessible.AlertMessage
                    Accessible.name: text
                }
                Repeater {
                    model: root.viewModel.deletableAreas
                    delegate: Label {
                        required property int area
                        required property string label
                        objectName: "privacy-erased-" + area
                        Layout.fillWidth: true
                        visible: root.erased.indexOf(area) >= 0
                        text: label + ": " + qsTr("Borrado y verificado")
                        font.pixelSize: Look.font(14)
                        color: Look.ink
                        wrapMode: Text.WordWrap
                    }
                }
                Repeater {
                    model: root.viewModel.deletableAreas
                    delegate: Label {
                        required property int area
                        required property string label
                        objectName: "privacy-failed-" + area
                        Layout.fillWidth: true
                        visible: root.failed.indexOf(area) >= 0
                        text: label + ": " + qsTr("No se pudo borrar y verificar. Pueden quedar datos de este grupo.")
                        font.pixelSize: Look.font(14)
                        color: Look.error
                        wrapMode: Text.WordWrap
                    }
                }
                Label {
                    objectName: "privacy-stop-unverified"
                    Layout.fillWidth: true
                    visible: !root.viewModel.lastStopVerified
                    text: qsTr("No se pudo confirmar la detención de voz o micrófono. Reintentá.")
                    font.pixelSize: Look.font(14)
                    color: Look.error
                    wrapMode: Text.WordWrap
                }
                AppButton {
                    id: retryButton
                    objectName: "privacy-retry"
                    visible: !root.successful
                    text: qsTr("Reintentar lo pendiente")
                    enabled: !root.deleting
                    onClicked: root.viewModel.requestDeletePrivateData(root.failed)
                }
            }
        }
    }
}
