// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Header-only, so that the catalog builder (which links no application library) writes its verb
// forms by the same rule the realiser speaks them.

#include <QString>
#include <QStringView>

namespace parlima {

/**
 * @p word with the written accent of its last accented vowel taken off: «ayudá» before «me» gives
 * «ayudame», and a form of one syllable is written without one («dás» is «das»). Other marks (ü, ñ)
 * stay: this is spelling, not the folding of ids or searches.
 */
[[nodiscard]] inline QString withoutFinalAccent(QString word)
{
    constexpr QStringView accented = u"áéíóú";
    constexpr QStringView plain = u"aeiou";
    for (qsizetype i = word.size() - 1; i >= 0; --i) {
        if (const qsizetype at = accented.indexOf(word[i]); at >= 0) {
            word[i] = plain[at];
            break;
        }
    }
    return word;
}

} // namespace parlima
