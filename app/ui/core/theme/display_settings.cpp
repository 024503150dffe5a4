// SPDX-License-Identifier: GPL-3.0-or-later
#include "display_settings.h"

namespace parlima {

// Merges the platform's display and a profile's preferences into a value that has no setters. The
// default constructor goes through adjusted as well, so the rule that the scaler is never null is
// kept in one place.
DisplaySettings::DisplaySettings()
    : DisplaySettings(adjusted(PlatformDisplay{}, AccessibilityPreferences{}))
{
}

DisplaySettings::DisplaySettings(bool highContrast, bool disableAnimations,
                                 std::shared_ptr<const TextScaler> textScaler)
    : m_highContrast(highContrast)
    , m_disableAnimations(disableAnimations)
    , m_textScaler(std::move(textScaler))
{
}

DisplaySettings DisplaySettings::adjusted(const PlatformDisplay &platform,
                                          const AccessibilityPreferences &preferences)
{
    // textScaleFactor and scaledFontSize dereference the scaler unchecked, so a null one is
    // replaced here.
    const std::shared_ptr<const TextScaler> platformScaler =
        platform.textScaler ? platform.textScaler : LinearTextScaler::noScaling();
    // At exactly 1.0 the platform's scaling is used unchanged.
    std::shared_ptr<const TextScaler> scaler =
        preferences.textScale() == 1.0
            ? platformScaler
            : std::make_shared<const ProfileTextScaler>(platformScaler, preferences.textScale());
    // With a platform factor of 1.2 and a profile size of 1.5, a font of 10 becomes 15, then 18.
    return {platform.highContrast || preferences.highContrast(),
            platform.disableAnimations || preferences.reduceMotion(), std::move(scaler)};
}

} // namespace parlima
