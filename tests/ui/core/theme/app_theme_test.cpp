// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/core/theme/app_theme.h"
#include "app/ui/core/theme/hct_color.h"
#include "tests/support/qml_snippet.h"

#include <QColor>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::createQmlSnippet;

namespace {

// Checks the theme and the color scheme beneath it: which colors are fixed and which are generated
// from the seed, how platform and profile settings combine, and what QML can read. Expected colors
// are either literal values or a scheme generated in the test from the same seed, at level 0.0 for
// the normal look and 1.0 for high contrast. Readability is measured rather than listed: a color
// is reduced to its L* tone, and two tones give a contrast ratio.
double toneOf(const QColor &color)
{
    return lstarOfRgb(color.rgb());
}

// Only lightness counts here, so two different hues of equal tone give 1:1, while black against
// white gives 21:1. Swapping the arguments does not change the result.
double contrastOf(const QColor &foreground, const QColor &background)
{
    return contrastRatioOfTones(toneOf(foreground), toneOf(background));
}

} // namespace

TEST(AppTheme, NormalAndHighContrastColors)
{
    const AppTheme normal = AppTheme::light(false);
    const ColorScheme generated = ColorScheme::fromSeed(AppTheme::seedColor, 0.0);
    // Primary, secondary and surface are literal values laid over the generated scheme. The roles
    // compared with the generated scheme below must keep following the seed, so a change of seed
    // moves those and leaves these three alone.
    EXPECT_EQ(normal.colorScheme().primary(), QColor::fromRgb(0xFF14324A));
    EXPECT_EQ(normal.colorScheme().secondary(), QColor::fromRgb(0xFF007C83));
    EXPECT_EQ(normal.colorScheme().surface(), QColor::fromRgb(0xFFF7F9FA));
    EXPECT_EQ(normal.colorScheme().onSurface(), generated.onSurface());
    EXPECT_EQ(normal.colorScheme().outline(), generated.outline());
    EXPECT_EQ(normal.colorScheme().onPrimary(), generated.onPrimary());
    EXPECT_FALSE(normal.highContrast());

    const AppTheme contrasted = AppTheme::light(true);
    // High contrast replaces the main roles with pure black and white, but a role it does not
    // replace, such as onPrimaryContainer, still has to come from the scheme generated at level
    // 1.0, not from the one at 0.0.
    const ColorScheme generatedHigh = ColorScheme::fromSeed(AppTheme::seedColor, 1.0);
    EXPECT_EQ(contrasted.colorScheme().primary(), QColor(Qt::black));
    EXPECT_EQ(contrasted.colorScheme().secondary(), QColor(Qt::black));
    EXPECT_EQ(contrasted.colorScheme().surface(), QColor(Qt::white));
    EXPECT_EQ(contrasted.colorScheme().onSurface(), QColor(Qt::black));
    EXPECT_EQ(contrasted.colorScheme().outline(), QColor(Qt::black));
    EXPECT_EQ(contrasted.colorScheme().onPrimaryContainer(), generatedHigh.onPrimaryContainer());
    EXPECT_TRUE(contrasted.highContrast());
}

TEST(AppTheme, PlatformHighContrastTurnsTheHighContrastLookOnWhenTheProfileHasItOff)
{
    // Text scale 1.0 with high contrast and reduced motion both off, so whatever is on in the
    // themes below can only come from the platform's side.
    const AccessibilityPreferences profileOff(1.0, false, false, 0);
    // The platform's values are, in order, high contrast, disabled animations and text scaler.
    // Each of the first two is turned on by itself to show that one does not switch on the other.
    const AppTheme platformOn =
        AppTheme::forDisplay(DisplaySettings::adjusted({true, false, nullptr}, profileOff));
    EXPECT_TRUE(platformOn.highContrast());
    EXPECT_EQ(platformOn.colorScheme().outline(), QColor(Qt::black));
    EXPECT_FALSE(platformOn.reduceMotion());
    const AppTheme animationsOff =
        AppTheme::forDisplay(DisplaySettings::adjusted({false, true, nullptr}, profileOff));
    EXPECT_FALSE(animationsOff.highContrast());
    // The platform's disabled animations reach the theme as reduced motion, which removes the page
    // transition.
    EXPECT_EQ(animationsOff.pageTransition(), AppTheme::PageTransition::None);
    // With nothing set on either side the look stays normal, which rules out a default that turns
    // high contrast on.
    EXPECT_FALSE(AppTheme::forDisplay(DisplaySettings::adjusted({}, profileOff)).highContrast());
}

TEST(AppTheme, EveryVariantSharesShapesAndBackground)
{
    const AppTheme normal = AppTheme::light(false);
    EXPECT_EQ(normal.screenBackground(), QColor::fromRgb(0xFFF0F4F5));
    EXPECT_EQ(normal.cardBorderColor(), QColor::fromRgb(0xFFD5E0E3));
    EXPECT_EQ(normal.cardRadius(), 18.0);
    EXPECT_EQ(normal.cardBorderWidth(), 1.0);
    EXPECT_EQ(normal.titleLargeWeight(), 800);
    EXPECT_EQ(normal.labelLargeSize(), 16.0);
    // Goes through the four combinations of the two flags. Shapes, background and input fill must
    // equal the normal theme's in each one, so a value that starts to depend on a flag fails here.
    for (const bool highContrast : {false, true}) {
        for (const bool reduceMotion : {false, true}) {
            const AppTheme theme = AppTheme::light(highContrast, reduceMotion);
            EXPECT_EQ(theme.reduceMotion(), reduceMotion);
            EXPECT_EQ(theme.screenBackground(), normal.screenBackground());
            EXPECT_EQ(theme.cardBorderColor(), normal.cardBorderColor());
            EXPECT_EQ(theme.cardRadius(), normal.cardRadius());
            EXPECT_EQ(theme.filledButtonRadius(), normal.filledButtonRadius());
            EXPECT_EQ(theme.iconButtonMinimumSize(), normal.iconButtonMinimumSize());
            EXPECT_EQ(theme.inputFillColor(), normal.inputFillColor());
            // The one duration that depends on a flag: 200 ms normally and 0 with reduced motion,
            // whatever the contrast.
            EXPECT_EQ(theme.themeChangeMilliseconds(), reduceMotion ? 0 : 200);
        }
    }
    // A default-constructed theme has to be usable as the normal look, not an empty value with
    // invalid colors.
    EXPECT_EQ(AppTheme().colorScheme().primary(), normal.colorScheme().primary());
}

TEST(AppTheme, PageTransitionsByPlatformAndNoneWhenMotionIsReduced)
{
    using Platform = AppTheme::Platform;
    using Transition = AppTheme::PageTransition;
    const struct
    {
        Platform platform;
        Transition normal;
    } cases[] = {{Platform::Android, Transition::Zoom},
                 {Platform::Windows, Transition::Zoom},
                 {Platform::Linux, Transition::Zoom},
                 {Platform::IOS, Transition::Slide},
                 {Platform::MacOS, Transition::Slide}};
    for (const auto &c : cases) {
        EXPECT_EQ(AppTheme::light(false, false, c.platform).pageTransition(), c.normal);
        // Reduced motion wins over the platform's own choice: iOS gives Slide in the line above
        // and None here.
        EXPECT_EQ(AppTheme::light(true, true, c.platform).pageTransition(), Transition::None);
    }
    EXPECT_EQ(AppTheme::light(false).pageTransition(), Transition::Zoom); // built for Linux
}

TEST(ColorScheme, TonesFromTheSeedAndContrastThatGrowsWithTheLevel)
{
    const ColorScheme standard = ColorScheme::fromSeed(AppTheme::seedColor, 0.0);
    const ColorScheme high = ColorScheme::fromSeed(AppTheme::seedColor, 1.0);
    // The hue is measured from the seed instead of written as a number, so the hue checks below
    // stay valid if the seed changes.
    const double seedHue = HctColor::fromRgb(AppTheme::seedColor).hue();

    // At standard contrast each role keeps its tone, and the accents keep the seed's hue.
    const struct
    {
        const char *role;
        QColor color;
        double tone;
    } tones[] = {{"primary", standard.primary(), 40},
                 {"onPrimary", standard.onPrimary(), 100},
                 {"primaryContainer", standard.primaryContainer(), 90},
                 {"surface", standard.surface(), 98},
                 {"onSurface", standard.onSurface(), 10},
                 {"outline", standard.outline(), 50},
                 {"inverseSurface", standard.inverseSurface(), 20}};
    for (const auto &t : tones) {
        // Rounding to 8 bits per channel moves a color slightly off its exact tone, hence the
        // margin of one: a primary measured at 39.6 passes for 40.
        EXPECT_NEAR(toneOf(t.color), t.tone, 1.0) << t.role;
    }
    EXPECT_NEAR(HctColor::fromRgb(standard.primary().rgb()).hue(), seedHue, 2.0);
    EXPECT_NEAR(HctColor::fromRgb(standard.secondaryContainer().rgb()).hue(), seedHue, 5.0);

    // Every foreground reaches its ratio at the standard level and at least 7:1 at the high level.
    const struct
    {
        const char *pair;
        // Pointers to the getters, rather than colors, let one row be read from both the standard
        // and the high scheme.
        QColor (ColorScheme::*foreground)() const;
        QColor (ColorScheme::*background)() const;
        double standardRatio;
    } pairs[] = {
        {"onPrimary/primary", &ColorScheme::onPrimary, &ColorScheme::primary, 4.5},
        {"onPrimaryContainer", &ColorScheme::onPrimaryContainer, &ColorScheme::primaryContainer, 4.5},
        {"onSecondary", &ColorScheme::onSecondary, &ColorScheme::secondary, 4.5},
        {"onError", &ColorScheme::onError, &ColorScheme::error, 4.5},
        {"onSurface", &ColorScheme::onSurface, &ColorScheme::surface, 4.5},
        {"onSurfaceVariant", &ColorScheme::onSurfaceVariant, &ColorScheme::surface, 4.5},
        {"outline", &ColorScheme::outline, &ColorScheme::surface, 3.0},
        {"onInverseSurface", &ColorScheme::onInverseSurface, &ColorScheme::inverseSurface, 4.5}};
    for (const auto &p : pairs) {
        const double standardContrast = contrastOf((standard.*p.foreground)(), (standard.*p.background)());
        const double highContrast = contrastOf((high.*p.foreground)(), (high.*p.background)());
        // The 0.05 leaves room for channel rounding, so a 4.5 pair passes from 4.45 and the
        // outline, which needs 3.0, from 2.95.
        EXPECT_GE(standardContrast, p.standardRatio - 0.05) << p.pair;
        // The high level has a single threshold for every row, so the outline must rise from 3:1
        // to 7:1 as well.
        EXPECT_GE(highContrast, 7.0 - 0.05) << p.pair;
    }
    // Body text is held to far more than the 7:1 of the other pairs; the maximum possible is 21:1.
    EXPECT_GE(contrastOf(high.onSurface(), high.surface()), 15.0);
    EXPECT_GE(contrastOf(high.primary(), high.surface()), 7.0 - 0.05);
}

TEST(AppTheme, ReadableFromQml)
{
    QQmlEngine engine;
    const auto object = createQmlSnippet(engine, R"(
        import QtQuick
        import Parlima
        QtObject {
            readonly property var theme: AppTheme.light(true, true)
            readonly property color outline: theme.colorScheme.outline
            readonly property color surface: AppTheme.light(false).colorScheme.surface
            readonly property real cardRadius: theme.cardRadius
            readonly property int transition: theme.pageTransition
        })");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->property("outline").value<QColor>(), QColor(Qt::black));
    // This surface comes from a second, normal theme created in the same snippet, so it must not
    // be affected by the high contrast one held in the theme property.
    EXPECT_EQ(object->property("surface").value<QColor>(), QColor::fromRgb(0xFFF7F9FA));
    EXPECT_EQ(object->property("cardRadius").toDouble(), 18.0);
    // The snippet stores the enum in an int property, so it is compared by its numeric value.
    EXPECT_EQ(object->property("transition").toInt(), static_cast<int>(AppTheme::PageTransition::None));
}
