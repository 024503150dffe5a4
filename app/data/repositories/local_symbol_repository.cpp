// SPDX-License-Identifier: GPL-3.0-or-later
#include "local_symbol_repository.h"

#include "app/data/models/pictogram_assets.h"

using namespace Qt::Literals::StringLiterals;

namespace parlima {

AacSymbol toSymbol(const SymbolRecord &record)
{
    return AacSymbol({
        .symbolId = record.identifier,
        .source = u"arasaac-offline"_s,
        .lemma = record.lemma,
        .label = record.label,
        .emoji = record.emoji,
        .imageAsset = pictogramImageAsset(record.pictogram),
        .partOfSpeech = record.partOfSpeech,
        .category = record.category,
        .aliases = record.alternativeWords,
        .tags = record.tags,
    });
}

LocalSymbolRepository::LocalSymbolRepository(std::shared_ptr<const LocalSymbolProvider> provider)
    : m_provider(std::move(provider))
{
}

QCoro::Task<QList<AacSymbol>> LocalSymbolRepository::all()
{
    auto self = shared_from_this();
    if (!m_symbols) {
        const QList<SymbolRecord> records = co_await m_provider->loadAll();
        // A second caller may have finished while this one waited; keep the first list.
        if (!m_symbols) {
            QList<AacSymbol> symbols;
            symbols.reserve(records.size());
            for (const SymbolRecord &record : records) {
                symbols.append(toSymbol(record));
            }
            m_symbols = std::move(symbols);
        }
    }
    // QCoro moves from a non-const lvalue given to co_return: hand out an explicit copy.
    co_return QList<AacSymbol>(*m_symbols);
}

} // namespace parlima
