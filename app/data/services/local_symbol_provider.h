// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/data/models/symbol_record.h"

#include <QCoro/QCoroTask>
#include <QList>

namespace parlima {

/**
 * The built-in records, in board order: the 184 of the first board, then the core words, as written
 * in `built_in_symbols.tsv`. Read once, never changed.
 */
[[nodiscard]] const QList<SymbolRecord> &builtInSymbolRecords();

/** @brief Hands out the built-in records; it holds no state and never fails. */
class LocalSymbolProvider
{
public:
    [[nodiscard]] QCoro::Task<QList<SymbolRecord>> loadAll() const;
};

} // namespace parlima
