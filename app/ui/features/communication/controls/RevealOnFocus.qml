// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

// Scrolls the nearest flickable around `target` so that the target is in view whenever it gets the
// keyboard focus: a Tab press never moves the focus to a control the user cannot see.
QtObject {
    id: root

    required property Item target

    function reveal(): void {
        for (let view = root.target.parent; view; view = view.parent) {
            if (view.contentY === undefined || view.flick === undefined)
                continue;
            const top = root.target.mapToItem(view.contentItem, 0, 0).y;
            const bottom = top + root.target.height;
            if (top < view.contentY)
                view.contentY = top;
            else if (bottom > view.contentY + view.height)
                view.contentY = Math.min(bottom - view.height, Math.max(0, view.contentHeight - view.height));
            return;
        }
    }

    readonly property Connections focus: Connections {
        target: root.target
        function onActiveFocusChanged(): void {
            if (root.target.activeFocus)
                root.reveal();
        }
    }
}
