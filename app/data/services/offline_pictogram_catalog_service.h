// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/core/async/shared_load.h"
#include "app/data/models/offline_pictogram_record.h"
#include "app/data/services/asset_bundle.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace parlima {

/**
 * @brief Reads the offline catalog once per run: the text is read without caching, parsed on a
 * worker thread, and the records are kept. Callers that arrive while the load runs share it; a failed
 * load is forgotten so that the next call tries again.
 */
class OfflinePictogramCatalogService : public std::enable_shared_from_this<OfflinePictogramCatalogService>
{
public:
    OfflinePictogramCatalogService(std::shared_ptr<AssetBundle> assets, QString catalogAsset);

    /** Every record, in file order. Throws AssetNotFound when the catalog cannot be read. */
    [[nodiscard]] QCoro::Task<QList<OfflinePictogramRecord>> loadAll();

private:
    [[nodiscard]] QCoro::Task<QList<OfflinePictogramRecord>> loadAndParse();

    std::shared_ptr<AssetBundle> m_assets;
    QString m_catalogAsset;
    SharedLoad<QList<OfflinePictogramRecord>> m_load;
};

} // namespace parlima
