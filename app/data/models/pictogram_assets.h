// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace parlima {

/** Asset key of the offline catalog text. */
inline QString pictogramCatalogAsset()
{
    return QStringLiteral("assets/arasaac/catalog/es.compact.tsv");
}

/** Asset key of the 300-pixel image of an ARASAAC pictogram. */
inline QString pictogramImageAsset(qint64 pictogram)
{
    return QStringLiteral("assets/arasaac/pictograms/300/") + QString::number(pictogram) +
           QStringLiteral(".webp");
}

} // namespace parlima
