// SPDX-License-Identifier: GPL-3.0-or-later
#include "app_theme.h"

namespace parlima {

namespace {

// Builds the light themes from two color schemes, normal and high-contrast, generated from one
// seed color with some roles then replaced by fixed colors. The overloads of `light` and
// `forDisplay` all end in the one that takes a platform, which picks the scheme and the page
// transition. The platform is fixed at compile time, and a system not named here counts as Linux.
constexpr AppTheme::Platform buildPlatform()
{
#if defined(Q_OS_ANDROID)
    return AppTheme::Platform::Android;
#elif defined(Q_OS_IOS)
    return AppTheme::Platform::IOS;
#elif defined(Q_OS_MACOS)
    return AppTheme::Platform::MacOS;
#elif defined(Q_OS_WIN)
    return AppTheme::Platform::Windows;
#else
    return AppTheme::Platform::Linux;
#endif
}

// Only these three roles are replaced. `onPrimary` and the others keep the tones generated against
// the seed's own colors, so check their contrast when changing a value here.
ColorScheme normalScheme()
{
    ColorScheme::Roles roles = ColorScheme::fromSeed(AppTheme::seedColor, 0.0).roles();
    roles.primary = QColor::fromRgb(0xFF14324A);
    roles.secondary = QColor::fromRgb(0xFF007C83);
    roles.surface = QColor::fromRgb(0xFFF7F9FA);
    return ColorScheme(std::move(roles));
}

ColorScheme highContrastScheme()
{
    ColorScheme::Roles roles = ColorScheme::fromSeed(AppTheme::seedColor, 1.0).roles();
    roles.primary = QColor(Qt::black);
    roles.secondary = QColor(Qt::black);
    roles.surface = QColor(Qt::white);
    roles.onSurface = QColor(Qt::black);
    roles.outline = QColor(Qt::black);
    return ColorScheme(std::move(roles));
}

} // namespace

// Goes through `light`, which uses the private four-argument constructor, so this does not call
// itself.
AppTheme::AppTheme()
    : AppTheme(light(false))
{
}

AppTheme::AppTheme(ColorScheme colorScheme, bool highContrast, bool reduceMotion,
                   PageTransition pageTransition)
    : m_colorScheme(std::move(colorScheme))
    , m_highContrast(highContrast)
    , m_reduceMotion(reduceMotion)
    , m_pageTransition(pageTransition)
{
}

AppTheme AppTheme::light(bool highContrast, bool reduceMotion)
{
    return light(highContrast, reduceMotion, buildPlatform());
}

AppTheme AppTheme::light(bool highContrast, bool reduceMotion, Platform platform)
{
    // Generating a scheme takes a few hundred color conversions: each variant is built once.
    static const ColorScheme normal = normalScheme();
    // Both schemes are built on the first call, whichever is asked for; later calls copy one of
    // them.
    static const ColorScheme contrasted = highContrastScheme();
    return {highContrast ? contrasted : normal, highContrast, reduceMotion,
            pageTransitionFor(platform, reduceMotion)};
}

AppTheme AppTheme::forDisplay(const DisplaySettings &display)
{
    return light(display.highContrast(), display.disableAnimations());
}

AppTheme::PageTransition AppTheme::pageTransitionFor(Platform platform, bool reduceMotion)
{
    // Tested before the platform, so reduced motion gives `None` even on iOS.
    if (reduceMotion) {
        return PageTransition::None;
    }
    // There is no default case, so the compiler can warn when a new platform is not handled.
    switch (platform) {
    case Platform::IOS:
    case Platform::MacOS:
        return PageTransition::Slide;
    case Platform::Android:
    case Platform::Windows:
    case Platform::Linux:
        break;
    }
    return PageTransition::Zoom;
}

} // namespace parlima
