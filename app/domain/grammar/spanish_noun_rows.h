// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/grammar/spanish_grammar.h"

#include <QStringView>

namespace parlima {

/** The built-in nouns as written in `built_in_nouns.tsv`, compiled into the library. */
[[nodiscard]] QStringView builtInSpanishNounsText();

/**
 * Reads a noun table: one noun per line, tab-separated: the noun in lower case, its gender ("m" or
 * "f"), its traits (comma-separated among "countable", "plural" and "body"), the phrase of motion
 * towards it, the phrase of being there, the verb asked for with it alone, then the verbs after which
 * it takes the indefinite article, those after which it takes the definite one and the nouns that can
 * fill it (each comma-separated). Any field after the gender may be empty. Blank lines and lines that
 * begin with "#" are notes; a line of another shape is skipped; the order of the lines is kept.
 */
[[nodiscard]] QList<std::pair<QString, SpanishNounGrammar>> parseSpanishNounRows(QStringView text);

} // namespace parlima
