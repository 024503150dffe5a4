// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/aac_symbol.h"
#include "app/domain/models/pictogram_search_context.h"
#include "app/domain/models/pictogram_search_page.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace parlima {

/** @brief The offline pictogram catalog: ranked, paged search and lookup by symbol id. */
class PictogramCatalogRepository
{
public:
    /** Symbols in one page of results. */
    static constexpr qsizetype pageSize = 24;

    virtual ~PictogramCatalogRepository() = default;

    /**
     * The page of matches for @p query that starts at @p offset (negative counts as 0), limited to
     * pictograms of @p category when one is given, ranked with @p context (none by default). Fails
     * when the catalog cannot be loaded.
     */
    [[nodiscard]] virtual QCoro::Task<PictogramSearchPage> search(QString query,
                                                                  std::optional<QString> category,
                                                                  qsizetype offset,
                                                                  PictogramSearchContext context = {}) = 0;

    /** The pictogram whose id is exactly "arasaac:" and its number, or nothing. */
    [[nodiscard]] virtual QCoro::Task<std::optional<AacSymbol>> findById(QString symbolId) = 0;
};

} // namespace parlima
