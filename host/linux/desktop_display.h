// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/main/parlima_application.h"

#include <QProcessEnvironment>

namespace parlima {

/**
 * @brief What the desktop says about its display: high contrast, animations and the text scaling
 * factor. On GNOME the interface settings are read with `gsettings` (fixed arguments, no shell, a short
 * time limit); elsewhere nothing is reported. The variables PARLIMA_HIGH_CONTRAST, PARLIMA_REDUCE_MOTION
 * ("1" or "0") and PARLIMA_TEXT_SCALE (a factor such as "1.5") take precedence, so a session can ask
 * for a look without changing the desktop.
 */
[[nodiscard]] DisplayReport readDesktopDisplay(const QProcessEnvironment &environment);

} // namespace parlima
