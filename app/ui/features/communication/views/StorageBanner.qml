// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Parlima

// Says at once when the profile store cannot be used (nothing is saved until it can), with why and
// "Reintentar" (and, where no system keyring keeps the key, the passphrase that opens the profiles or
// may protect them); or, once, that a damaged preferences file was set aside.
Rectangle {
    id: root

    required property ProfileSessionViewModel session

    property bool setAsideSeen: false
    readonly property string problem: root.session ? root.session.storageProblem : ""
    readonly property string message: root.problem !== "" ? Look.strings.home.storageProblem(root.problem)
                                      : root.session && root.session.preferencesSetAside && !root.setAsideSeen
                                        ? Look.strings.home.preferencesSetAside : ""

    objectName: "storage-banner"
    visible: root.message !== ""
    implicitHeight: layout.implicitHeight + 16
    radius: 12
    color: Look.alertFill
    border.color: Look.alertLine

    // The store waits for its passphrase: it is asked for as soon as the home screen is in a window.
    readonly property bool asksAtStart: root.session !== null && root.session.passphrase.needed && root.Window.window !== null
    property StoragePassphraseDialog passphraseDialog: null

    // Made once the banner is in a window, whose overlay the dialog opens in.
    function askPassphrase(): void {
        if (!root.passphraseDialog)
            root.passphraseDialog = passphraseDialogComponent.createObject(root) as StoragePassphraseDialog;
        root.passphraseDialog.open();
    }

    onAsksAtStartChanged: {
        if (root.asksAtStart)
            root.askPassphrase();
    }
    Component.onCompleted: {
        if (root.asksAtStart)
            root.askPassphrase();
    }

    Component {
        id: passphraseDialogComponent
        StoragePassphraseDialog {
            passphrase: root.session.passphrase
            protecting: !root.session.passphrase.needed
            onOpenedAndClosed: root.session.reloadProfiles()
        }
    }

    RowLayout {
        id: layout
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8
        MaterialIcon {
            glyph: Icons.info
            size: 24
            color: Look.error
        }
        Text {
            objectName: "storage-banner-text"
            Layout.fillWidth: true
            text: root.message
            wrapMode: Text.WordWrap
            font.pixelSize: Look.font(14)
            color: Look.ink
            Accessible.role: Accessible.AlertMessage
            Accessible.name: root.message
        }
        AppButton {
            objectName: "storage-passphrase"
            visible: root.session !== null && (root.session.passphrase.needed || root.session.passphrase.offered)
            text: root.session && root.session.passphrase.needed ? Look.strings.passphrase.bannerUnlock
                                                                 : Look.strings.passphrase.bannerProtect
            flat: true
            onClicked: root.askPassphrase()
        }
        AppButton {
            objectName: "storage-retry"
            visible: root.problem !== ""
            text: Look.strings.home.retry
            flat: true
            onClicked: root.session.reloadProfiles()
        }
        AppButton {
            objectName: "storage-banner-close"
            visible: root.problem === ""
            text: Look.strings.close
            flat: true
            onClicked: root.setAsideSeen = true
        }
    }
}
