// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>

namespace parlima {

/**
 * Installs Qt's own translations for @p locale in the running application, once: the texts Qt
 * draws itself (its file dialog where no desktop portal answers, standard buttons) then speak the
 * application's language. Returns whether a translation is installed; without Qt's translation
 * files those texts stay in English.
 */
bool installQtTranslations(const QLocale &locale);

} // namespace parlima
