// SPDX-License-Identifier: GPL-3.0-or-later
#include "search_offline_pictograms.h"

namespace parlima {

SearchOfflinePictograms::SearchOfflinePictograms(std::shared_ptr<PictogramCatalogRepository> catalog)
    : m_catalog(std::move(catalog))
{
}

QCoro::Task<PictogramSearchPage> SearchOfflinePictograms::call(QString, std::optional<QString> categoryFilter,
                                                               qsizetype offset, QString query,
                                                               CommunicationSequence) const
{
    auto catalog = m_catalog;
    co_return co_await catalog->search(std::move(query), std::move(categoryFilter), offset);
}

} // namespace parlima
