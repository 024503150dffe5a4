// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/core/errors/app_errors.h"
#include "app/domain/models/saved_pictogram.h"

#include <QCoro/QCoroTask>
#include <QList>

namespace parlima {

/** @brief The stored personal vocabulary could not be read; nothing is written over it. */
class LocalVocabularyUnavailable : public StateError
{
public:
    LocalVocabularyUnavailable()
        : StateError(QStringLiteral("No se pudo leer el vocabulario personal."))
    {
    }
};

/** @brief Where a profile's personal vocabulary is kept. */
class PersonalVocabularyStore
{
public:
    virtual ~PersonalVocabularyStore() = default;

    /** The stored entries by position; none stored gives none. Fails with LocalVocabularyUnavailable. */
    [[nodiscard]] virtual QCoro::Task<QList<SavedPictogram>> load() = 0;
    /** Stores @p entries in this order; every entry must be valid. */
    [[nodiscard]] virtual QCoro::Task<> save(QList<SavedPictogram> entries) = 0;
};

} // namespace parlima
