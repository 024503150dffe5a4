// SPDX-License-Identifier: GPL-3.0-or-later
#include "color_scheme.h"

#include "hct_color.h"

#include <algorithm>
#include <cmath>

namespace parlima {

namespace {

/** @brief A hue and chroma; its colors differ only in tone. */
struct TonalPalette
{
    double hue;
    double chroma;

    [[nodiscard]] QColor tone(double tone) const
    {
        return QColor::fromRgb(HctColor(hue, chroma, tone).toRgb());
    }
};

/** @brief The contrast ratio a role needs at the low (-1), standard (0), medium (0.5) and high (1) levels. */
struct ContrastCurve
{
    double low;
    double standard;
    double medium;
    double high;

    [[nodiscard]] double at(double level) const
    {
        const auto mix = [](double from, double to, double amount) { return from + (to - from) * amount; };
        if (level <= -1.0) {
            return low;
        }
        if (level < 0.0) {
            return mix(low, standard, level + 1.0);
        }
        if (level < 0.5) {
            return mix(standard, medium, level / 0.5);
        }
        if (level < 1.0) {
            return mix(medium, high, (level - 0.5) / 0.5);
        }
        return high;
    }
};

constexpr ContrastCurve accentCurve{3.0, 4.5, 7.0, 7.0};
constexpr ContrastCurve containerCurve{1.0, 1.0, 3.0, 4.5};
constexpr ContrastCurve textCurve{4.5, 7.0, 11.0, 21.0};
constexpr ContrastCurve secondaryTextCurve{3.0, 4.5, 7.0, 11.0};
constexpr ContrastCurve outlineCurve{1.5, 3.0, 4.5, 7.0};

double contrastOfLuminances(double first, double second)
{
    return (std::max(first, second) + 5.0) / (std::min(first, second) + 5.0);
}

// The tone lighter than `tone` with at least `ratio` against it, or 100 when there is none.
double lighterTone(double tone, double ratio)
{
    const double darkLuminance = luminanceOfTone(tone);
    const double lightLuminance = ratio * (darkLuminance + 5.0) - 5.0;
    if (lightLuminance < 0.0 || lightLuminance > 100.0) {
        return 100.0;
    }
    const double reached = contrastOfLuminances(lightLuminance, darkLuminance);
    if (reached < ratio && ratio - reached > 0.04) {
        return 100.0;
    }
    // A little margin, so that rounding to sRGB does not fall below the ratio.
    const double lighter = toneOfLuminance(lightLuminance) + 0.4;
    return lighter > 100.0 ? 100.0 : lighter;
}

// The tone darker than `tone` with at least `ratio` against it, or 0 when there is none.
double darkerTone(double tone, double ratio)
{
    const double lightLuminance = luminanceOfTone(tone);
    const double darkLuminance = (lightLuminance + 5.0) / ratio - 5.0;
    if (darkLuminance < 0.0 || darkLuminance > 100.0) {
        return 0.0;
    }
    const double reached = contrastOfLuminances(lightLuminance, darkLuminance);
    if (reached < ratio && ratio - reached > 0.04) {
        return 0.0;
    }
    const double darker = toneOfLuminance(darkLuminance) - 0.4;
    return darker < 0.0 ? 0.0 : darker;
}

// The tone for a color drawn on `background` that reaches `ratio`: lighter on dark backgrounds, darker
// on light ones, or whichever comes closer when neither reaches it.
double foregroundTone(double background, double ratio)
{
    const double lighter = lighterTone(background, ratio);
    const double darker = darkerTone(background, ratio);
    const double lighterRatio = contrastRatioOfTones(lighter, background);
    const double darkerRatio = contrastRatioOfTones(darker, background);
    if (std::round(background) < 60.0) {
        const bool negligible =
            std::abs(lighterRatio - darkerRatio) < 0.1 && lighterRatio < ratio && darkerRatio < ratio;
        return lighterRatio >= ratio || lighterRatio >= darkerRatio || negligible ? lighter : darker;
    }
    return darkerRatio >= ratio || darkerRatio >= lighterRatio ? darker : lighter;
}

/** @brief Chooses the tones of the roles for one contrast level. */
class ToneChooser
{
public:
    explicit ToneChooser(double contrastLevel)
        : m_level(contrastLevel)
    {
    }

    /** A role drawn on @p background: its preferred tone, moved until it reaches its contrast. */
    [[nodiscard]] double foreground(double tone, double background, const ContrastCurve &curve) const
    {
        const double ratio = curve.at(m_level);
        return contrastRatioOfTones(background, tone) >= ratio ? tone : foregroundTone(background, ratio);
    }

    /**
     * A role that other roles are drawn on: it contrasts with @p background as its curve asks, avoids
     * the mid tones that suit neither light nor dark text, and is darkened further when no color drawn
     * on it could reach 4.5:1 at the standard level, rising to 7:1 at the high level.
     */
    [[nodiscard]] double fill(double tone, double background, const ContrastCurve &curve) const
    {
        double chosen = foreground(tone, background, curve);
        if (chosen >= 50.0 && chosen < 60.0) {
            chosen = contrastRatioOfTones(49.0, background) >= curve.at(m_level) ? 49.0 : 60.0;
        }
        const double needed = 4.5 + 2.5 * std::clamp(m_level, 0.0, 1.0);
        const double best = std::max(contrastRatioOfTones(chosen, 0.0), contrastRatioOfTones(chosen, 100.0));
        if (best < needed) {
            // In a light scheme a darker fill also keeps its contrast with the surface.
            chosen = std::min(chosen, darkerTone(100.0, needed));
        }
        return chosen;
    }

private:
    double m_level;
};

struct AccentColors
{
    QColor accent;
    QColor onAccent;
    QColor container;
    QColor onContainer;
};

AccentColors accentColors(const TonalPalette &palette, const ToneChooser &tones, double surfaceTone)
{
    const double accent = tones.fill(40.0, surfaceTone, accentCurve);
    const double container = tones.fill(90.0, surfaceTone, containerCurve);
    return {palette.tone(accent), palette.tone(tones.foreground(100.0, accent, textCurve)),
            palette.tone(container), palette.tone(tones.foreground(10.0, container, textCurve))};
}

} // namespace

ColorScheme ColorScheme::fromSeed(QRgb seed, double contrastLevel)
{
    const HctColor source = HctColor::fromRgb(seed);
    const double hue = source.hue();
    const TonalPalette primary{hue, 36.0};
    const TonalPalette secondary{hue, 16.0};
    const TonalPalette tertiary{hue + 60.0, 24.0};
    const TonalPalette neutral{hue, 6.0};
    const TonalPalette neutralVariant{hue, 8.0};
    const TonalPalette error{25.0, 84.0};
    const ToneChooser tones(contrastLevel);
    // Foregrounds are checked against the brightest surface they are drawn on.
    constexpr double surfaceTone = 98.0;
    constexpr double inverseSurfaceTone = 20.0;

    Roles roles;
    const AccentColors primaryColors = accentColors(primary, tones, surfaceTone);
    roles.primary = primaryColors.accent;
    roles.onPrimary = primaryColors.onAccent;
    roles.primaryContainer = primaryColors.container;
    roles.onPrimaryContainer = primaryColors.onContainer;
    const AccentColors secondaryColors = accentColors(secondary, tones, surfaceTone);
    roles.secondary = secondaryColors.accent;
    roles.onSecondary = secondaryColors.onAccent;
    roles.secondaryContainer = secondaryColors.container;
    roles.onSecondaryContainer = secondaryColors.onContainer;
    const AccentColors tertiaryColors = accentColors(tertiary, tones, surfaceTone);
    roles.tertiary = tertiaryColors.accent;
    roles.onTertiary = tertiaryColors.onAccent;
    roles.tertiaryContainer = tertiaryColors.container;
    roles.onTertiaryContainer = tertiaryColors.onContainer;
    const AccentColors errorColors = accentColors(error, tones, surfaceTone);
    roles.error = errorColors.accent;
    roles.onError = errorColors.onAccent;
    roles.errorContainer = errorColors.container;
    roles.onErrorContainer = errorColors.onContainer;

    roles.surface = neutral.tone(surfaceTone);
    roles.onSurface = neutral.tone(tones.foreground(10.0, surfaceTone, textCurve));
    roles.surfaceVariant = neutralVariant.tone(90.0);
    roles.onSurfaceVariant = neutralVariant.tone(tones.foreground(30.0, surfaceTone, secondaryTextCurve));
    roles.surfaceContainerLowest = neutral.tone(100.0);
    roles.surfaceContainerLow = neutral.tone(96.0);
    roles.surfaceContainer = neutral.tone(94.0);
    roles.surfaceContainerHigh = neutral.tone(92.0);
    roles.surfaceContainerHighest = neutral.tone(90.0);
    roles.outline = neutralVariant.tone(tones.foreground(50.0, surfaceTone, outlineCurve));
    roles.outlineVariant = neutralVariant.tone(tones.foreground(80.0, surfaceTone, containerCurve));
    roles.inverseSurface = neutral.tone(inverseSurfaceTone);
    roles.onInverseSurface = neutral.tone(tones.foreground(95.0, inverseSurfaceTone, textCurve));
    roles.inversePrimary = primary.tone(tones.foreground(80.0, inverseSurfaceTone, accentCurve));
    roles.shadow = neutral.tone(0.0);
    roles.scrim = neutral.tone(0.0);
    return ColorScheme(std::move(roles));
}

} // namespace parlima
