// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/core/theme/scan_highlight_style.h"

#include <gtest/gtest.h>

using namespace parlima;

TEST(ScanHighlightStyle, TheRingStandsOutAgainstTheScreenAndItsGapInEveryTheme)
{
    for (const bool highContrast : {false, true}) {
        SCOPED_TRACE(highContrast ? "high contrast" : "normal");
        const AppTheme theme = AppTheme::light(highContrast);
        const ScanHighlightStyle style = ScanHighlightStyle::of(theme);
        const double needed = highContrast ? 7.0 : 3.0;
        EXPECT_GE(ScanHighlightStyle::contrast(style.ring(), theme.screenBackground()), needed);
        EXPECT_GE(ScanHighlightStyle::contrast(style.ring(), theme.colorScheme().surface()), needed);
        EXPECT_GE(ScanHighlightStyle::contrast(style.ring(), style.gap()), needed);
        // The theme's accent wherever it stands out enough; the wash over a zone lets its cards show.
        if (!highContrast) {
            EXPECT_EQ(style.ring(), theme.colorScheme().secondary());
        }
        EXPECT_EQ(style.band().rgb(), style.ring().rgb());
        EXPECT_LT(style.band().alphaF(), 0.25);
        // Thick enough to see at a glance, thicker in high contrast.
        EXPECT_GE(style.ringWidth(), highContrast ? 8.0 : 6.0);
    }
}
