// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The built-in cards as a profile session shows them, for tests of what is built from them.

#include "app/data/repositories/local_symbol_repository.h"
#include "app/data/services/local_symbol_provider.h"
#include "app/ui/features/communication/view_models/symbol_vocabulary.h"

#include <QList>

namespace parlima::testing {

/** Every built-in card, in board order. */
inline QList<AacSymbol> builtInSymbols()
{
    QList<AacSymbol> symbols;
    for (const SymbolRecord &record : builtInSymbolRecords()) {
        symbols << toSymbol(record);
    }
    return symbols;
}

/** The built-in cards as the board's vocabulary. */
inline SymbolVocabulary builtInVocabulary()
{
    return SymbolVocabulary(builtInSymbols());
}

} // namespace parlima::testing
