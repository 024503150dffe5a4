// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Parlima

// What a caregiver's screen says while editing is locked: that it is, and how to unlock it.
Label {
    id: root

    property EditLock lock: null
    // Shown while this holds: the lock's state, or one a view model gives.
    property bool locked: root.lock !== null && root.lock.locked

    objectName: "edit-lock-notice"
    visible: root.locked
    text: Look.strings.editLock.locked
    wrapMode: Text.WordWrap
    font.pixelSize: Look.font(14)
    color: Look.ink
    Accessible.role: Accessible.StaticText
    Accessible.name: root.text
}
