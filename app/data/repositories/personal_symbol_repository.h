// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/core/async/serial_queue.h"
#include "app/domain/repositories/personal_vocabulary_repository.h"
#include "app/domain/repositories/personal_vocabulary_store.h"
#include "app/domain/repositories/pictogram_catalog_repository.h"

#include <memory>
#include <optional>

namespace parlima {

/**
 * @brief A profile's cards: the built-in ones followed by its personal pictograms, and the personal
 * vocabulary's writes. The list is read once and replaced by every successful write; writes run one
 * at a time in call order, and a failed one does not stop those queued after it.
 */
class PersonalSymbolRepository : public PersonalVocabularyRepository,
                                 public std::enable_shared_from_this<PersonalSymbolRepository>
{
public:
    PersonalSymbolRepository(std::shared_ptr<SymbolRepository> builtIn,
                             std::shared_ptr<PictogramCatalogRepository> catalog,
                             std::shared_ptr<PersonalVocabularyStore> store);

    /**
     * The built-in cards, then each personal pictogram as the catalog's symbol with the entry's
     * label, category and part of speech. An unreadable vocabulary leaves only the built-in cards.
     */
    [[nodiscard]] QCoro::Task<QList<AacSymbol>> all() override;
    [[nodiscard]] QCoro::Task<QList<SavedPictogram>> savedPictograms() override;
    /** Fails with "El pictograma no pertenece al catálogo local." for an invalid or unknown entry. */
    [[nodiscard]] QCoro::Task<> savePictogram(SavedPictogram entry) override;
    [[nodiscard]] QCoro::Task<> removePictogram(QString catalogId) override;
    [[nodiscard]] QCoro::Task<> clearPictograms() override;

private:
    [[nodiscard]] QCoro::Task<QList<SavedPictogram>> loadSaved();
    [[nodiscard]] QCoro::Task<> enqueue(std::function<QCoro::Task<>()> write);
    [[nodiscard]] QCoro::Task<> saveNow(SavedPictogram entry);
    [[nodiscard]] QCoro::Task<> removeNow(QString catalogId);
    [[nodiscard]] QCoro::Task<> commit(QList<SavedPictogram> entries);

    std::shared_ptr<SymbolRepository> m_builtIn;
    std::shared_ptr<PictogramCatalogRepository> m_catalog;
    std::shared_ptr<PersonalVocabularyStore> m_store;
    SerialQueue m_writes;
    std::optional<QList<SavedPictogram>> m_saved;
    quint64 m_commits = 0;                     /**< successful commits so far */
    std::optional<QList<AacSymbol>> m_symbols; /**< all(), built from the current list */
};

} // namespace parlima
