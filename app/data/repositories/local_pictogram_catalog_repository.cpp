// SPDX-License-Identifier: GPL-3.0-or-later
#include "local_pictogram_catalog_repository.h"

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Answers searches and id lookups from one index built from the offline records. Both paths first
// await index(), which runs buildIndex() through the shared load, and then work on the immutable
// result without waiting again. Lookups add a second structure, made on first use: a map from
// symbol id to position in the index.
LocalPictogramCatalogRepository::LocalPictogramCatalogRepository(
    std::shared_ptr<OfflinePictogramCatalogService> catalog)
    : m_catalog(std::move(catalog))
{
}

QCoro::Task<std::shared_ptr<const PictogramCatalogIndex>> LocalPictogramCatalogRepository::index()
{
    // The callback holds self too, so the repository outlives a build whose result several callers
    // may be awaiting.
    auto self = shared_from_this();
    auto building = m_index.get([self]() { return self->buildIndex(); });
    co_return co_await std::move(building);
}

QCoro::Task<std::shared_ptr<const PictogramCatalogIndex>> LocalPictogramCatalogRepository::buildIndex()
{
    auto self = shared_from_this();
    const QList<OfflinePictogramRecord> records = co_await m_catalog->loadAll();
    co_return std::make_shared<const PictogramCatalogIndex>(records);
}

QCoro::Task<PictogramSearchPage> LocalPictogramCatalogRepository::search(QString query,
                                                                         std::optional<QString> category,
                                                                         qsizetype offset,
                                                                         PictogramSearchContext context)
{
    auto self = shared_from_this();
    const std::shared_ptr<const PictogramCatalogIndex> catalogIndex = co_await index();
    co_return catalogIndex->search(query, category, offset, pageSize, context);
}

QCoro::Task<std::optional<AacSymbol>> LocalPictogramCatalogRepository::findById(QString symbolId)
{
    auto self = shared_from_this();
    const std::shared_ptr<const PictogramCatalogIndex> catalogIndex = co_await index();
    // No co_await lies between this check and the assignment, so lookups on one thread cannot
    // interleave here. The map stores positions, which are only meaningful for the list of the
    // shared index.
    if (!m_byId) {
        // A later duplicate of a number replaces the earlier one.
        QHash<QString, qsizetype> byId;
        const QList<IndexedPictogram> &pictograms = catalogIndex->pictograms();
        byId.reserve(pictograms.size());
        for (qsizetype i = 0; i < pictograms.size(); ++i) {
            // Pictogram number 25 gets the key "arasaac:25"; an id without that prefix therefore
            // finds nothing.
            byId.insert(u"arasaac:"_s + QString::number(pictograms.at(i).record.pictogram()), i);
        }
        m_byId = std::move(byId);
    }
    const auto found = m_byId->constFind(symbolId);
    if (found == m_byId->constEnd()) {
        co_return std::nullopt;
    }
    co_return PictogramCatalogIndex::toSymbol(catalogIndex->pictograms().at(*found));
}

} // namespace parlima
