// SPDX-License-Identifier: GPL-3.0-or-later
pragma Singleton
import QtQuick
import Parlima

// What every screen of the window draws with: the theme, the display settings the root adjusted from
// the platform and the profile, the text catalogue and the card hold time. The root sets them.
QtObject {
    id: look

    property appTheme theme: AppTheme.light(false, false)
    property displaySettings display
    property appStrings strings: AppStrings.of(Qt.locale("es_AR"))
    property int holdMilliseconds: 0

    readonly property bool highContrast: look.display.highContrast
    readonly property bool reduceMotion: look.display.disableAnimations
    readonly property real textScale: look.display.textScaleFactor
    // Gives the time an animation takes, or none when motion is reduced.
    function duration(milliseconds: int): int {
        return look.reduceMotion ? 0 : milliseconds;
    }
    // The drawn size of a font of the given size.
    function font(size: real): real {
        return look.display.scaledFontSize(size);
    }

    readonly property color ink: look.highContrast ? "#000000" : "#14324A"
    readonly property color mutedInk: look.highContrast ? "#000000" : "#4A5E66"
    readonly property color error: look.highContrast ? "#000000" : "#B3261E"
    readonly property color line: look.highContrast ? "#000000" : look.theme.cardBorderColor
    readonly property color tonal: look.highContrast ? "#FFFFFF" : "#D7ECEE"
    readonly property color accent: look.theme.colorScheme.secondary
    // The fill of a board card by its word class (white in high contrast and for other words).
    function cardFill(wordClass: string): color {
        if (look.highContrast) {
            return "#FFFFFF";
        }
        switch (wordClass) {
        case "people":
            return "#FFF2BE";
        case "actions":
            return "#DDF0DD";
        case "social":
            return "#FFE1DA";
        case "time":
            return "#DDEDFC";
        case "descriptions":
            return "#FFE6C7";
        case "questions":
            return "#EBDDF5";
        default:
            return "#FFFFFF";
        }
    }
    // The fill and border of a banner that warns.
    readonly property color alertFill: look.highContrast ? "#FFFFFF" : "#FDECEA"
    readonly property color alertLine: look.highContrast ? "#000000" : "#E3A59F"
}
