// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace parlima {

/**
 * @brief A hand-made correction for one ARASAAC pictogram: the board category and part of speech
 * to use, plus keywords and tags the catalog lacks.
 */
struct CuratedPictogramMetadata
{
    QString category;
    QString partOfSpeech;
    QStringList extraKeywords;
    QStringList extraTags;
};

/** The correction for @p pictogram, or nothing when it has none. */
[[nodiscard]] const CuratedPictogramMetadata *curatedPictogramMetadata(qint64 pictogram);

} // namespace parlima
