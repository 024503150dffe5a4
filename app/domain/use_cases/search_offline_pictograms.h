// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/communication_sequence.h"
#include "app/domain/models/pictogram_search_context.h"
#include "app/domain/repositories/pictogram_catalog_repository.h"

#include <memory>

namespace parlima {

/** @brief The catalog search that the catalog dialog runs: one page of 24 matches. */
class SearchOfflinePictograms
{
public:
    explicit SearchOfflinePictograms(std::shared_ptr<PictogramCatalogRepository> catalog);

    /**
     * The page of @p query at @p offset, filtered by @p categoryFilter when given, ranked with the
     * context that @p boardCategory and @p message give (contextFor()); without @p narrowToContext
     * (every category was asked for) the context only orders the page.
     */
    [[nodiscard]] QCoro::Task<PictogramSearchPage>
    call(QString boardCategory, std::optional<QString> categoryFilter, qsizetype offset, QString query,
         CommunicationSequence message, bool narrowToContext = true) const;

    /**
     * What the board on screen and the message say about the pictogram wanted next: the board's
     * category when it is a topic of its own ("Comida", not "Inicio" or "Otros"), and what the last
     * element asks for ("ir" or "a" → a place, "comer" → food, "con" → a person and what goes with the
     * verb before it, …).
     */
    [[nodiscard]] static PictogramSearchContext contextFor(const QString &boardCategory,
                                                           const CommunicationSequence &message);

private:
    std::shared_ptr<PictogramCatalogRepository> m_catalog;
};

} // namespace parlima
