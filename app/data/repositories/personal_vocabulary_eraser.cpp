// SPDX-License-Identifier: GPL-3.0-or-later
#include "personal_vocabulary_eraser.h"

#include <exception>

namespace parlima {

// Clears the personal pictograms through the repository, then confirms the erasure from two
// sources in turn, the repository's list and the store's record.
PersonalVocabularyEraser::PersonalVocabularyEraser(std::shared_ptr<PersonalVocabularyRepository> vocabulary,
                                                   std::shared_ptr<PersonalVocabularyStore> store)
    : m_vocabulary(std::move(vocabulary))
    , m_store(std::move(store))
{
}

QCoro::Task<> PersonalVocabularyEraser::erasePrivateData()
{
    // The local copy lives in the coroutine frame, so the repository outlives the suspension even
    // if this object is destroyed meanwhile.
    const std::shared_ptr<PersonalVocabularyRepository> vocabulary = m_vocabulary;
    co_await vocabulary->clearPictograms();
}

QCoro::Task<bool> PersonalVocabularyEraser::isPrivateDataErased()
{
    const std::shared_ptr<PersonalVocabularyRepository> vocabulary = m_vocabulary;
    const std::shared_ptr<PersonalVocabularyStore> store = m_store;
    const QList<SavedPictogram> held = co_await vocabulary->savedPictograms();
    if (!held.isEmpty()) {
        co_return false;
    }
    try {
        const QList<SavedPictogram> stored = co_await store->load();
        co_return stored.isEmpty();
    } catch (const std::exception &) {
        // A record that cannot be read is not proof of erasure.
        co_return false;
    }
}

} // namespace parlima
