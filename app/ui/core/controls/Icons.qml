// SPDX-License-Identifier: GPL-3.0-or-later
pragma Singleton
import QtQuick

// The Material Icons font and the code points of the icons the screens show.
QtObject {
    id: icons

    readonly property FontLoader loader: FontLoader {
        source: "file:///usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"
    }
    // The installed family answers too when the file cannot be read.
    readonly property string family: icons.loader.status === FontLoader.Ready ? icons.loader.font.family
                                                                             : "Material Icons"

    readonly property string add: "\ue145"
    readonly property string arrowBack: "\ue5c4"
    readonly property string arrowForward: "\ue5c8"
    readonly property string backspace: "\ue14a"
    readonly property string bolt: "\ue3e7"
    readonly property string boards: "\ue871"
    readonly property string clearAll: "\ue0b8"
    readonly property string close: "\ue5cd"
    readonly property string computer: "\ue30a"
    readonly property string folder: "\ue2c7"
    readonly property string info: "\ue88e"
    readonly property string library: "\ue02f"
    readonly property string lock: "\ue897"
    readonly property string lockOpen: "\ue898"
    readonly property string more: "\ue5d4"
    readonly property string pause: "\ue034"
    readonly property string personalCards: "\ue3b6"
    readonly property string redo: "\ue15a"
    readonly property string refresh: "\ue5d5"
    readonly property string remove: "\ue15b"
    readonly property string reorder: "\ue8fe"
    readonly property string replay: "\ue042"
    readonly property string sparkle: "\ue65f"
    readonly property string speaker: "\ue050"
    readonly property string stop: "\ue047"
    readonly property string undo: "\ue166"
    // The catalog, vocabulary and boards dialogs.
    readonly property string arrowDownward: "\ue5db"
    readonly property string arrowUpward: "\ue5d8"
    readonly property string audio: "\ue405"
    readonly property string brokenImage: "\ue3ad"
    readonly property string deleteItem: "\ue872"
    readonly property string edit: "\ue3c9"
    readonly property string filter: "\ue152"
    readonly property string image: "\ue3f4"
    readonly property string mic: "\ue029"
    readonly property string playArrow: "\ue037"
    readonly property string search: "\ue8b6"
    readonly property string star: "\ue838"
    readonly property string starOutline: "\ue83a"
}
