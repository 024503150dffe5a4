// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "color_scheme.h"
#include "display_settings.h"
#include "theme_colors.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace parlima {

/**
 * @brief The application's look: its color scheme and the shapes, weights and motion of its controls,
 * in a normal and a high-contrast variant, each with or without reduced motion.
 */
class AppTheme
{
    Q_GADGET
    QML_VALUE_TYPE(appTheme)
    Q_PROPERTY(parlima::ColorScheme colorScheme READ colorScheme CONSTANT FINAL)
    Q_PROPERTY(parlima::ThemeColors colors READ colors CONSTANT FINAL)
    Q_PROPERTY(bool highContrast READ highContrast CONSTANT FINAL)
    Q_PROPERTY(bool reduceMotion READ reduceMotion CONSTANT FINAL)
    Q_PROPERTY(QColor screenBackground READ screenBackground CONSTANT FINAL)
    Q_PROPERTY(int titleLargeWeight READ titleLargeWeight CONSTANT FINAL)
    Q_PROPERTY(int titleMediumWeight READ titleMediumWeight CONSTANT FINAL)
    Q_PROPERTY(double labelLargeSize READ labelLargeSize CONSTANT FINAL)
    Q_PROPERTY(int labelLargeWeight READ labelLargeWeight CONSTANT FINAL)
    Q_PROPERTY(double cardRadius READ cardRadius CONSTANT FINAL)
    Q_PROPERTY(QColor cardBorderColor READ cardBorderColor CONSTANT FINAL)
    Q_PROPERTY(double cardBorderWidth READ cardBorderWidth CONSTANT FINAL)
    Q_PROPERTY(double cardElevation READ cardElevation CONSTANT FINAL)
    Q_PROPERTY(double cardMargin READ cardMargin CONSTANT FINAL)
    Q_PROPERTY(double filledButtonRadius READ filledButtonRadius CONSTANT FINAL)
    Q_PROPERTY(double iconButtonMinimumSize READ iconButtonMinimumSize CONSTANT FINAL)
    Q_PROPERTY(QColor inputFillColor READ inputFillColor CONSTANT FINAL)
    Q_PROPERTY(double inputRadius READ inputRadius CONSTANT FINAL)
    Q_PROPERTY(double inputBorderWidth READ inputBorderWidth CONSTANT FINAL)
    Q_PROPERTY(parlima::AppTheme::PageTransition pageTransition READ pageTransition CONSTANT FINAL)
    Q_PROPERTY(int themeChangeMilliseconds READ themeChangeMilliseconds CONSTANT FINAL)

public:
    /** @brief How one page replaces another. */
    enum class PageTransition {
        Zoom,  /**< the new page grows in over the old one */
        Slide, /**< the new page slides in from the trailing edge */
        None,  /**< the new page appears at once */
    };
    Q_ENUM(PageTransition)

    /** @brief The platforms whose page transitions differ. */
    enum class Platform { Android, Windows, Linux, IOS, MacOS };

    /** The color every variant generates its scheme from. */
    static constexpr QRgb seedColor = 0xFF007C83;

    /** The normal look. */
    AppTheme();

    /** The light theme, high-contrast or not, for the platform the application was built for. */
    [[nodiscard]] static AppTheme light(bool highContrast, bool reduceMotion = false);
    /** The same, for @p platform. */
    [[nodiscard]] static AppTheme light(bool highContrast, bool reduceMotion, Platform platform);

    /** The light theme for what the screens see: high contrast and reduced motion when either the
     * platform or the profile asks for them. */
    [[nodiscard]] static AppTheme forDisplay(const DisplaySettings &display);

    /** Zoom on Android, Windows and Linux, a slide on iOS and macOS; none when motion is reduced. */
    [[nodiscard]] static PageTransition pageTransitionFor(Platform platform, bool reduceMotion);

    [[nodiscard]] const ColorScheme &colorScheme() const { return m_colorScheme; }
    /** The colors of text, lines, fills and the word-class key in this variant. */
    [[nodiscard]] ThemeColors colors() const { return ThemeColors::forContrast(m_highContrast); }
    [[nodiscard]] bool highContrast() const { return m_highContrast; }
    [[nodiscard]] bool reduceMotion() const { return m_reduceMotion; }
    [[nodiscard]] QColor screenBackground() const { return QColor::fromRgb(0xFFF0F4F5); }
    [[nodiscard]] int titleLargeWeight() const { return 800; }
    [[nodiscard]] int titleMediumWeight() const { return 700; }
    /** In the interface's logical pixels, before text scaling. */
    [[nodiscard]] double labelLargeSize() const { return 16.0; }
    [[nodiscard]] int labelLargeWeight() const { return 700; }
    /** Cards are flat and have no margin; their border is drawn inside their bounds. */
    [[nodiscard]] double cardRadius() const { return 18.0; }
    [[nodiscard]] QColor cardBorderColor() const { return QColor::fromRgb(0xFFD5E0E3); }
    [[nodiscard]] double cardBorderWidth() const { return 1.0; }
    [[nodiscard]] double cardElevation() const { return 0.0; }
    [[nodiscard]] double cardMargin() const { return 0.0; }
    [[nodiscard]] double filledButtonRadius() const { return 16.0; }
    /** Width and height below which no icon button is drawn. */
    [[nodiscard]] double iconButtonMinimumSize() const { return 52.0; }
    /** Text inputs are filled, rounded and have no visible border line. */
    [[nodiscard]] QColor inputFillColor() const { return QColor(Qt::white); }
    [[nodiscard]] double inputRadius() const { return 16.0; }
    [[nodiscard]] double inputBorderWidth() const { return 0.0; }
    [[nodiscard]] PageTransition pageTransition() const { return m_pageTransition; }
    /** How long a change of theme is animated; 0 when motion is reduced. */
    [[nodiscard]] int themeChangeMilliseconds() const { return m_reduceMotion ? 0 : 200; }

private:
    AppTheme(ColorScheme colorScheme, bool highContrast, bool reduceMotion, PageTransition pageTransition);

    ColorScheme m_colorScheme;
    bool m_highContrast = false;
    bool m_reduceMotion = false;
    PageTransition m_pageTransition = PageTransition::Zoom;
};

/** @brief Gives QML the themes as `AppTheme.light(highContrast, reduceMotion)`. */
class AppThemeFactory : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AppTheme)
    QML_SINGLETON

public:
    explicit AppThemeFactory(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    Q_INVOKABLE [[nodiscard]] parlima::AppTheme light(bool highContrast, bool reduceMotion = false) const
    {
        return AppTheme::light(highContrast, reduceMotion);
    }
};

} // namespace parlima
