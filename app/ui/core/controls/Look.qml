// SPDX-License-Identifier: GPL-3.0-or-later
pragma Singleton
import QtQuick
import Parlima

// What every screen of the window draws with: the theme, the display settings the root adjusted from
// the platform and the profile, the text catalog and the card hold time. The root sets them.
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

    // Every color comes from the theme, in its normal or high-contrast variant.
    readonly property themeColors colors: look.theme.colors
    readonly property color ink: look.colors.ink
    readonly property color mutedInk: look.colors.mutedInk
    readonly property color error: look.colors.error
    readonly property color line: look.colors.line
    readonly property color tonal: look.colors.tonal
    readonly property color accent: look.colors.accent
    // The fill of a board card by its word class (white in high contrast and for other words).
    function cardFill(wordClass: string): color {
        return look.colors.wordClassFill(wordClass);
    }
    // The fill and border of a banner that warns.
    readonly property color alertFill: look.colors.alertFill
    readonly property color alertLine: look.colors.alertLine
}
