// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "display_settings.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace parlima {

/**
 * @brief Gives QML the display settings a screen sees: the platform's display, as the host reported it
 * when the application started, adjusted by a profile's accessibility preferences.
 */
class DisplayAdjuster : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool platformHighContrast READ platformHighContrast CONSTANT FINAL)
    Q_PROPERTY(bool platformDisableAnimations READ platformDisableAnimations CONSTANT FINAL)

public:
    explicit DisplayAdjuster(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    /** The platform's display from now on, for every window. */
    static void setPlatform(PlatformDisplay platform);
    [[nodiscard]] static const PlatformDisplay &platform();

    [[nodiscard]] bool platformHighContrast() const { return platform().highContrast; }
    [[nodiscard]] bool platformDisableAnimations() const { return platform().disableAnimations; }

    /** The platform's display adjusted by the preferences' text size, contrast and motion. */
    Q_INVOKABLE [[nodiscard]] parlima::DisplaySettings adjusted(double textScale, bool highContrast,
                                                                bool reduceMotion) const;
};

} // namespace parlima
