// SPDX-License-Identifier: GPL-3.0-or-later
#include "local_symbol_provider.h"

#include "app/data/services/built_in_symbol_table.h"

namespace parlima {

QCoro::Task<QList<SymbolRecord>> LocalSymbolProvider::loadAll() const
{
    co_return builtInSymbolRecords();
}

const QList<SymbolRecord> &builtInSymbolRecords()
{
    static const QList<SymbolRecord> records = parseSymbolRecordTable(builtInSymbolTableText());
    return records;
}

} // namespace parlima
