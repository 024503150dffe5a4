// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace parlima {

/**
 * The last touch on every produced text: single spaces, no space before punctuation, "a el"/"de el"
 * contracted, "con mí" as "conmigo", a capital first letter and a final full stop when it has no
 * final mark. An empty text stays empty.
 */
[[nodiscard]] QString finishSentenceText(const QString &text);
/** @p text without one final ".", "!" or "?". */
[[nodiscard]] QString withoutFinalMark(const QString &text);
/** @p text with its first character in lower case. */
[[nodiscard]] QString withLowerFirst(const QString &text);

} // namespace parlima
