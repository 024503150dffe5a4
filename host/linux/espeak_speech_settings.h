// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

namespace parlima {

/**
 * @brief How fast and how high eSpeak NG speaks, from the application's normalised voice settings.
 *
 * Rate and pitch arrive as reals (0.46 and 0.78 by default, each clamped to [0.1, 1.5]; anything
 * missing or not finite takes the default). Each is first turned into whole steps around its
 * default, halves rounding away from zero: rate steps = round((rate − 0.46) × 14), within [−10, 10];
 * pitch steps = round((pitch − 0.78) × 12), within [−8, 9]. The steps then map to eSpeak:
 *
 * - speed: 175 words per minute (eSpeak's own normal speed) × 3^(steps / 10), so every step is about
 *   12 % faster or slower than the one before and ten steps triple the speed; kept within eSpeak's
 *   80 to 450 words per minute. 0.46 → 175, 0.1 → 101, 1.0 → 421, 1.25 and above → 450.
 * - pitch: eSpeak's pitch 50 (the voice's own) + 5 per step, about a semitone each. 0.78 → 50,
 *   1.0 → 65, 0.1 → 10, 1.5 → 95.
 */
struct EspeakProsody
{
    static constexpr double defaultRate = 0.46;
    static constexpr double defaultPitch = 0.78;
    static constexpr double minimumSetting = 0.1;
    static constexpr double maximumSetting = 1.5;

    int wordsPerMinute = 175;
    int pitch = 50;

    [[nodiscard]] static EspeakProsody fromSettings(std::optional<double> rate, std::optional<double> pitch);
    [[nodiscard]] static int rateSteps(std::optional<double> rate);
    [[nodiscard]] static int pitchSteps(std::optional<double> pitch);

    bool operator==(const EspeakProsody &) const = default;
};

/**
 * The text eSpeak is given: the user's text read as plain text (never markup), with the control
 * characters other than tab and line feed removed (a carriage return disappears, and so does a NUL
 * that would otherwise cut the text short).
 */
[[nodiscard]] QString spokenText(const QString &text);

} // namespace parlima
