// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/communication_sequence.h"
#include "app/domain/repositories/pictogram_catalog_repository.h"

#include <memory>

namespace parlima {

/** @brief The catalogue search that the catalogue dialog runs: one page of 24 matches. */
class SearchOfflinePictograms
{
public:
    explicit SearchOfflinePictograms(std::shared_ptr<PictogramCatalogRepository> catalog);

    /**
     * The page of @p query at @p offset, filtered by @p categoryFilter when given. The board category
     * and the message being composed do not take part in the ranking.
     */
    [[nodiscard]] QCoro::Task<PictogramSearchPage> call(QString boardCategory,
                                                        std::optional<QString> categoryFilter,
                                                        qsizetype offset, QString query,
                                                        CommunicationSequence message) const;

private:
    std::shared_ptr<PictogramCatalogRepository> m_catalog;
};

} // namespace parlima
