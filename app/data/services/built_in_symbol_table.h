// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/data/models/symbol_record.h"

#include <QList>
#include <QStringView>

namespace parlima {

/** The built-in cards as written in `built_in_symbols.tsv`, compiled into the library. */
[[nodiscard]] QStringView builtInSymbolTableText();

/**
 * Reads a card table: one card per line, tab-separated: the identifier, the lemma, the emoji (may be
 * empty), the pictogram number (0 for a word ARASAAC has no pictogram for), the part of speech, the
 * category, the alternative words and the tags (each comma-separated, may be empty). The label is the
 * lemma in upper case. Blank lines and lines that begin with "#" are notes; a line of another shape
 * is skipped.
 */
[[nodiscard]] QList<SymbolRecord> parseSymbolRecordTable(QStringView text);

} // namespace parlima
