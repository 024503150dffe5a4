// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/repositories/personal_vocabulary_repository.h"
#include "app/domain/repositories/personal_vocabulary_store.h"
#include "app/domain/repositories/private_data_eraser.h"

#include <memory>

namespace parlima {

/**
 * @brief Removes every personal pictogram through the vocabulary repository. It counts as erased only
 * when the repository holds none and the stored record reads back empty: the repository shows an
 * unreadable vocabulary as an empty one, so its list alone proves nothing.
 */
class PersonalVocabularyEraser : public PrivateDataEraser
{
public:
    PersonalVocabularyEraser(std::shared_ptr<PersonalVocabularyRepository> vocabulary,
                             std::shared_ptr<PersonalVocabularyStore> store);

    [[nodiscard]] QCoro::Task<> erasePrivateData() override;
    [[nodiscard]] QCoro::Task<bool> isPrivateDataErased() override;

private:
    std::shared_ptr<PersonalVocabularyRepository> m_vocabulary;
    std::shared_ptr<PersonalVocabularyStore> m_store;
};

} // namespace parlima
