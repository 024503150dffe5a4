// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/aac_symbol.h"

#include <QList>
#include <QStringList>

namespace parlima {

/**
 * @brief One page of a catalog search: its symbols, the number of matches in all pages, and the
 * categories the search context narrowed the matches to.
 */
struct PictogramSearchPage
{
    QList<AacSymbol> symbols;
    qsizetype total = 0;
    /**
     * The context's categories when browsing without a query listed only what fits them (empty when
     * every match of the query and the filter is listed, or the filter is one of them).
     */
    QStringList narrowedTo = {};
};

} // namespace parlima
