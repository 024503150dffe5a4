// SPDX-License-Identifier: GPL-3.0-or-later
#include "display_adjuster.h"

namespace parlima {

namespace {

// Keeps one process-wide platform display in a function-local static, which setPlatform replaces
// and adjusted combines with a profile's preferences. The QML properties are CONSTANT, so
// setPlatform has to run before bindings read them.
PlatformDisplay &current()
{
    static PlatformDisplay display;
    return display;
}

} // namespace

void DisplayAdjuster::setPlatform(PlatformDisplay platform)
{
    current() = std::move(platform);
}

const PlatformDisplay &DisplayAdjuster::platform()
{
    return current();
}

DisplaySettings DisplayAdjuster::adjusted(double textScale, bool highContrast, bool reduceMotion) const
{
    return DisplaySettings::adjusted(platform(),
                                     AccessibilityPreferences(textScale, highContrast, reduceMotion, 0));
}

} // namespace parlima
