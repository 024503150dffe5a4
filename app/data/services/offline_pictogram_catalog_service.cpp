// SPDX-License-Identifier: GPL-3.0-or-later
#include "offline_pictogram_catalog_service.h"

#include "app/core/async/background.h"

namespace parlima {

OfflinePictogramCatalogService::OfflinePictogramCatalogService(std::shared_ptr<AssetBundle> assets,
                                                               QString catalogAsset)
    : m_assets(std::move(assets))
    , m_catalogAsset(std::move(catalogAsset))
{
}

QCoro::Task<QList<OfflinePictogramRecord>> OfflinePictogramCatalogService::loadAll()
{
    auto self = shared_from_this();
    // Started in its own statement: GCC 12 destroys a capturing lambda inside a co_await twice.
    auto loading = m_load.get([self]() { return self->loadAndParse(); });
    co_return co_await std::move(loading);
}

QCoro::Task<QList<OfflinePictogramRecord>> OfflinePictogramCatalogService::loadAndParse()
{
    auto self = shared_from_this();
    // The text is large and needed once: it does not stay in the asset cache.
    QString text = co_await m_assets->loadString(m_catalogAsset, false);
    auto parsing = runInBackground([text = std::move(text)]() { return parseOfflinePictogramCatalog(text); });
    co_return co_await std::move(parsing);
}

} // namespace parlima
