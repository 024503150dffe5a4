// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRgb>

namespace parlima {

/**
 * @brief A color as hue, chroma and tone: hue and chroma of the CAM16 color appearance model (default
 * viewing conditions) and tone as CIE L*. Tonal color schemes are built by keeping hue and chroma and
 * choosing the tone. Conversion to sRGB lowers the chroma, keeping hue and tone, when the requested
 * color lies outside the sRGB gamut.
 */
class HctColor
{
public:
    HctColor(double hue, double chroma, double tone);

    /** The hue, chroma and tone of an opaque sRGB color (alpha is ignored). */
    [[nodiscard]] static HctColor fromRgb(QRgb rgb);

    [[nodiscard]] double hue() const { return m_hue; }
    [[nodiscard]] double chroma() const { return m_chroma; }
    [[nodiscard]] double tone() const { return m_tone; }

    /** The opaque sRGB color closest to this one with the same hue and tone. */
    [[nodiscard]] QRgb toRgb() const;

private:
    double m_hue;
    double m_chroma;
    double m_tone;
};

/** CIE L* of an sRGB color: 0 for black, 100 for white. */
[[nodiscard]] double lstarOfRgb(QRgb rgb);

/** The relative luminance Y (0 to 100) of a tone, and back. */
[[nodiscard]] double luminanceOfTone(double tone);
[[nodiscard]] double toneOfLuminance(double luminance);

/** The contrast ratio (1 to 21) of two tones, as the web content guidelines compute it. */
[[nodiscard]] double contrastRatioOfTones(double first, double second);

} // namespace parlima
