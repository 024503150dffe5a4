// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/core/theme/display_settings.h"
#include "app/ui/core/theme/text_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace parlima;

namespace {

/** A platform scaler that doubles sizes but never draws above 30, as large-text settings do. */
class CappedTextScaler final : public TextScaler
{
public:
    [[nodiscard]] double scale(double fontSize) const override { return std::min(fontSize * 2.0, 30.0); }
};

} // namespace

TEST(ProfileTextScaler, MultipliesByTheFactorBeforeThePlatformScales)
{
    const ProfileTextScaler scaler(std::make_shared<LinearTextScaler>(1.5), 1.2);
    EXPECT_DOUBLE_EQ(scaler.scale(10.0), 18.0);
    EXPECT_DOUBLE_EQ(scaler.textScaleFactor(), 1.8);

    // With a non-linear base the order shows: 14 × 1.3 = 18.2, doubled and capped at 30.
    const ProfileTextScaler capped(std::make_shared<CappedTextScaler>(), 1.3);
    EXPECT_DOUBLE_EQ(capped.scale(10.0), 26.0);
    EXPECT_DOUBLE_EQ(capped.textScaleFactor(), 30.0 / 14.0);

    const ProfileTextScaler withoutBase(nullptr, 1.1);
    EXPECT_DOUBLE_EQ(withoutBase.scale(20.0), 22.0);
}

TEST(DisplaySettings, PlatformOrProfileTurnsFlagsOnAndTextSizeScalesOnTopOfThePlatform)
{
    const auto platformScaler = std::make_shared<LinearTextScaler>(1.5);
    const auto preferences = [](double textScale, bool highContrast, bool reduceMotion) {
        return AccessibilityPreferences(textScale, highContrast, reduceMotion, 0);
    };

    // High contrast or reduced motion set in the platform applies even when the profile's is off.
    const DisplaySettings platformFlags =
        DisplaySettings::adjusted({true, true, nullptr}, preferences(1.0, false, false));
    EXPECT_TRUE(platformFlags.highContrast());
    EXPECT_TRUE(platformFlags.disableAnimations());
    const DisplaySettings profileFlags =
        DisplaySettings::adjusted({false, false, nullptr}, preferences(1.0, true, true));
    EXPECT_TRUE(profileFlags.highContrast());
    EXPECT_TRUE(profileFlags.disableAnimations());
    const DisplaySettings none = DisplaySettings::adjusted({}, preferences(1.0, false, false));
    EXPECT_FALSE(none.highContrast());
    EXPECT_FALSE(none.disableAnimations());

    // At exactly 1.0 the platform's scaler is used as it is; with none reported, a plain one.
    EXPECT_EQ(DisplaySettings::adjusted({false, false, platformScaler}, preferences(1.0, false, false))
                  .textScaler(),
              platformScaler);
    EXPECT_EQ(none.textScaler(), LinearTextScaler::noScaling());
    EXPECT_DOUBLE_EQ(none.textScaleFactor(), 1.0);

    const DisplaySettings scaled =
        DisplaySettings::adjusted({false, false, platformScaler}, preferences(1.2, false, false));
    EXPECT_DOUBLE_EQ(scaled.textScaleFactor(), 1.8);
    EXPECT_DOUBLE_EQ(scaled.scaledFontSize(20.0), 36.0);
    EXPECT_DOUBLE_EQ(DisplaySettings::adjusted({}, preferences(1.3, false, false)).textScaleFactor(), 1.3);
    EXPECT_DOUBLE_EQ(DisplaySettings().textScaleFactor(), 1.0);
}
