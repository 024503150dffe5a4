// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/core/theme/hct_color.h"

#include <QColor>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace parlima;

// Checks the conversion between RGB and hue, chroma and tone against reference values, then in
// both directions, and finally the contrast and luminance formulas on tones alone. Colors that a
// screen can show must survive the round trip, while impossible ones must give up chroma before
// hue or tone.
TEST(HctColor, MeasuresKnownColors)
{
    struct Case
    {
        QRgb rgb;
        double hue;
        double chroma;
        double tone;
    };
    // Reference values of the CAM16 hue and chroma and the L* tone under the default viewing conditions.
    const Case cases[] = {
        {0xFFFF0000, 27.408, 113.357, 53.241},
        {0xFF00FF00, 142.139, 108.410, 87.737},
        {0xFF0000FF, 282.788, 87.230, 32.302},
        {0xFFFFFFFF, 209.492, 2.869, 100.0},
    };
    for (const Case &c : cases) {
        const HctColor color = HctColor::fromRgb(c.rgb);
        EXPECT_NEAR(color.hue(), c.hue, 0.01) << std::hex << c.rgb;
        EXPECT_NEAR(color.chroma(), c.chroma, 0.01) << std::hex << c.rgb;
        EXPECT_NEAR(color.tone(), c.tone, 0.01) << std::hex << c.rgb;
    }
    // Black is checked for tone only, since hue carries no meaning without light.
    EXPECT_NEAR(HctColor::fromRgb(0xFF000000).tone(), 0.0, 1e-9);
}

TEST(HctColor, ComesBackToTheSameColorAndKeepsHueAndToneOutsideTheGamut)
{
    for (const QRgb rgb : {0xFF007C83u, 0xFF14324Au, 0xFFD5E0E3u, 0xFFF0F4F5u, 0xFFFF0000u, 0xFF777777u,
                           0xFF000000u, 0xFFFFFFFFu}) {
        const QRgb back = HctColor::fromRgb(rgb).toRgb();
        // Each channel may drift by two steps: 0x7C may come back as anything from 0x7A to 0x7E.
        EXPECT_LE(std::abs(qRed(back) - qRed(rgb)), 2) << std::hex << rgb << " " << back;
        EXPECT_LE(std::abs(qGreen(back) - qGreen(rgb)), 2) << std::hex << rgb << " " << back;
        EXPECT_LE(std::abs(qBlue(back) - qBlue(rgb)), 2) << std::hex << rgb << " " << back;
    }
    // No sRGB color has this chroma at this hue and tone: the chroma is lowered, hue and tone kept.
    const HctColor vivid(200.0, 150.0, 40.0);
    const HctColor shown = HctColor::fromRgb(vivid.toRgb());
    EXPECT_NEAR(shown.tone(), 40.0, 0.5);
    EXPECT_NEAR(shown.hue(), 200.0, 2.0);
    EXPECT_LT(shown.chroma(), 150.0);
    // The lower bound rules out a fallback to gray, which would keep the tone but lose the color.
    EXPECT_GT(shown.chroma(), 20.0);
}

TEST(HctColor, ContrastRatioOfTones)
{
    // The extremes give (1 + 0.05) / (0 + 0.05) = 21, and the next line shows that the order of
    // the tones does not matter.
    EXPECT_NEAR(contrastRatioOfTones(0.0, 100.0), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatioOfTones(100.0, 0.0), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatioOfTones(50.0, 50.0), 1.0, 1e-9);
    // The two conversions must undo each other.
    EXPECT_NEAR(toneOfLuminance(luminanceOfTone(37.5)), 37.5, 1e-9);
}
