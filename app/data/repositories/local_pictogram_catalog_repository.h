// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/core/async/shared_load.h"
#include "app/data/repositories/pictogram_catalog_index.h"
#include "app/data/services/offline_pictogram_catalog_service.h"
#include "app/domain/repositories/pictogram_catalog_repository.h"

#include <QHash>

#include <memory>
#include <optional>

namespace parlima {

/**
 * @brief The catalog over the offline records: the index is built on the first search or lookup
 * and shared by every later one; when the catalog cannot be loaded the failure is passed on and the
 * next call tries again.
 */
class LocalPictogramCatalogRepository : public PictogramCatalogRepository,
                                        public std::enable_shared_from_this<LocalPictogramCatalogRepository>
{
public:
    explicit LocalPictogramCatalogRepository(std::shared_ptr<OfflinePictogramCatalogService> catalog);

    [[nodiscard]] QCoro::Task<PictogramSearchPage> search(QString query, std::optional<QString> category,
                                                          qsizetype offset,
                                                          PictogramSearchContext context = {}) override;
    [[nodiscard]] QCoro::Task<std::optional<AacSymbol>> findById(QString symbolId) override;

    /** The index, built from the catalog on the first call. */
    [[nodiscard]] QCoro::Task<std::shared_ptr<const PictogramCatalogIndex>> index();

private:
    [[nodiscard]] QCoro::Task<std::shared_ptr<const PictogramCatalogIndex>> buildIndex();

    std::shared_ptr<OfflinePictogramCatalogService> m_catalog;
    SharedLoad<std::shared_ptr<const PictogramCatalogIndex>> m_index;
    std::optional<QHash<QString, qsizetype>> m_byId;
};

} // namespace parlima
