// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/saved_pictogram.h"
#include "app/domain/repositories/symbol_repository.h"

namespace parlima {

/**
 * @brief A profile's cards: the built-in ones followed by its personal vocabulary, and the writes of
 * that vocabulary, one at a time in call order.
 */
class PersonalVocabularyRepository : public SymbolRepository
{
public:
    /** The personal vocabulary in list order; empty when it cannot be read. */
    [[nodiscard]] virtual QCoro::Task<QList<SavedPictogram>> savedPictograms() = 0;
    /** Adds @p entry at its position, or moves it there when its pictogram is already in the list. */
    [[nodiscard]] virtual QCoro::Task<> savePictogram(SavedPictogram entry) = 0;
    [[nodiscard]] virtual QCoro::Task<> removePictogram(QString catalogId) = 0;
    [[nodiscard]] virtual QCoro::Task<> clearPictograms() = 0;
};

} // namespace parlima
