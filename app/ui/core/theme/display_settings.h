// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/accessibility_preferences.h"
#include "text_scaler.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace parlima {

/** @brief What the platform reports about its display: its accessibility flags and its text scaling. */
struct PlatformDisplay
{
    bool highContrast = false;
    bool disableAnimations = false;
    std::shared_ptr<const TextScaler> textScaler; /**< null when the platform reports none */
};

/**
 * @brief The display settings the screens see: the platform's, adjusted by the profile's accessibility
 * preferences. A flag is on when either the platform or the profile asks for it; a text size other
 * than 1.0 is applied on top of the platform's scaling.
 */
class DisplaySettings
{
    Q_GADGET
    QML_VALUE_TYPE(displaySettings)
    Q_PROPERTY(bool highContrast READ highContrast CONSTANT FINAL)
    Q_PROPERTY(bool disableAnimations READ disableAnimations CONSTANT FINAL)
    Q_PROPERTY(double textScaleFactor READ textScaleFactor CONSTANT FINAL)

public:
    /** The settings of a platform that reports nothing, with the default preferences. */
    DisplaySettings();

    [[nodiscard]] static DisplaySettings adjusted(const PlatformDisplay &platform,
                                                  const AccessibilityPreferences &preferences);

    [[nodiscard]] bool highContrast() const { return m_highContrast; }
    [[nodiscard]] bool disableAnimations() const { return m_disableAnimations; }
    /** Never null. */
    [[nodiscard]] const std::shared_ptr<const TextScaler> &textScaler() const { return m_textScaler; }
    [[nodiscard]] double textScaleFactor() const { return m_textScaler->textScaleFactor(); }

    /** The size at which a font of @p fontSize is drawn. */
    Q_INVOKABLE [[nodiscard]] double scaledFontSize(double fontSize) const
    {
        return m_textScaler->scale(fontSize);
    }

private:
    DisplaySettings(bool highContrast, bool disableAnimations, std::shared_ptr<const TextScaler> textScaler);

    bool m_highContrast = false;
    bool m_disableAnimations = false;
    std::shared_ptr<const TextScaler> m_textScaler;
};

} // namespace parlima
