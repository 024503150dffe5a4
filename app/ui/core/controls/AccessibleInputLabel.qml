// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

// Holds one text input and gives it the accessible name `label`, so that a screen reader announces
// what the field is for even when its visible label is shorter or missing. The input fills the holder.
Item {
    id: root

    required property string label
    default property Item input

    implicitWidth: root.input ? root.input.implicitWidth : 0
    implicitHeight: root.input ? root.input.implicitHeight : 0

    onInputChanged: {
        if (!root.input)
            return;
        root.input.parent = root;
        root.input.width = Qt.binding(() => root.width);
        root.input.height = Qt.binding(() => root.height);
        root.input.Accessible.name = Qt.binding(() => root.label);
    }
}
