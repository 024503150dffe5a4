// SPDX-License-Identifier: GPL-3.0-or-later
#include "espeak_speech_settings.h"

#include <algorithm>
#include <cmath>

namespace parlima {

namespace {

// Infinities count as missing too: they give the fallback rather than being clamped to the nearer
// limit.
double normalised(std::optional<double> value, double fallback)
{
    if (!value || !std::isfinite(*value)) {
        return fallback;
    }
    return std::clamp(*value, EspeakProsody::minimumSetting, EspeakProsody::maximumSetting);
}

/** Nearest integer, halves away from zero (std::round's rule). */
int nearest(double value)
{
    return int(std::round(value));
}

} // namespace

int EspeakProsody::rateSteps(std::optional<double> rate)
{
    // A rate of 1.0 gives 0.54 × 14 = 7.56, so 8 steps; 1.5 gives 14.56, so 15, cut to 10. The
    // lowest setting, 0.1, gives −5, so only the upper bound takes effect.
    return std::clamp(nearest((normalised(rate, defaultRate) - defaultRate) * 14.0), -10, 10);
}

int EspeakProsody::pitchSteps(std::optional<double> pitch)
{
    // The clamp of the setting already keeps the steps within [−8, 9].
    return nearest((normalised(pitch, defaultPitch) - defaultPitch) * 12.0);
}

EspeakProsody EspeakProsody::fromSettings(std::optional<double> rate, std::optional<double> pitch)
{
    // 8 steps give 175 × 3^0.8 = 421; 10 steps give 525, which the clamp below lowers to 450.
    const int speed = nearest(175.0 * std::pow(3.0, rateSteps(rate) / 10.0));
    return EspeakProsody{std::clamp(speed, 80, 450), std::clamp(50 + 5 * pitchSteps(pitch), 0, 100)};
}

QString spokenText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        // Surrogates are above 32, so characters made of two units pass through whole.
        if (unit >= 32 || unit == u'\t' || unit == u'\n') {
            out.append(c);
        }
    }
    return out;
}

} // namespace parlima
