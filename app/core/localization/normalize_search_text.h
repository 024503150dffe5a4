// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace parlima {

/**
 * The text as searches compare it: surrounding white space removed, lower-cased, and the accented
 * vowels (acute, grave, diaeresis, circumflex) folded to their plain letter. "ñ" and punctuation stay.
 */
[[nodiscard]] QString normalizeSearchText(const QString &text);

} // namespace parlima
