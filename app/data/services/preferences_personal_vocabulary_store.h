// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/saved_pictogram.h"

#include <QList>
#include <QString>

namespace parlima {

/** The record that holds a profile's personal vocabulary. */
inline QString personalVocabularyRecordName()
{
    return QStringLiteral("vocabulary.personal.v1");
}

/**
 * The entries stored in @p text, sorted by position: elements of the wrong shape and invalid entries
 * are skipped, and only the first entry of each pictogram is kept. Throws FormatError when the text is
 * not a version 1 vocabulary.
 */
[[nodiscard]] QList<SavedPictogram> decodePersonalVocabulary(const QString &text);

/** The stored form of @p entries, in list order. */
[[nodiscard]] QString encodePersonalVocabulary(const QList<SavedPictogram> &entries);

} // namespace parlima
