// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/data/services/encrypted_local_snapshots.h"
#include "app/domain/models/saved_pictogram.h"
#include "app/domain/repositories/personal_vocabulary_store.h"
#include "channels/snapshot_vault_channel.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace parlima {

/** The record that holds a profile's personal vocabulary. */
inline QString personalVocabularyRecordName()
{
    return channels::vault::record::personalVocabulary.toString();
}

/**
 * The entries stored in @p text, sorted by position: elements of the wrong shape and invalid entries
 * are skipped, and only the first entry of each pictogram is kept. Throws FormatError when the text is
 * not a version 1 vocabulary.
 */
[[nodiscard]] QList<SavedPictogram> decodePersonalVocabulary(const QString &text);

/** The stored form of @p entries, in list order. */
[[nodiscard]] QString encodePersonalVocabulary(const QList<SavedPictogram> &entries);

/**
 * @brief A profile's personal vocabulary as one record of its encrypted snapshots. A stored record
 * that cannot be read is reported as LocalVocabularyUnavailable and is only ever replaced by an
 * empty vocabulary.
 */
class PreferencesPersonalVocabularyStore
    : public PersonalVocabularyStore,
      public std::enable_shared_from_this<PreferencesPersonalVocabularyStore>
{
public:
    explicit PreferencesPersonalVocabularyStore(std::shared_ptr<EncryptedLocalSnapshots> snapshots);

    [[nodiscard]] QCoro::Task<QList<SavedPictogram>> load() override;
    /** Fails with "Configuración de pictograma inválida." when an entry is not valid. */
    [[nodiscard]] QCoro::Task<> save(QList<SavedPictogram> entries) override;

    /** The vocabulary the preferences store held before the vault, accepted only if it decodes. */
    [[nodiscard]] static std::optional<QString> readLegacy(const PreferencesStore &preferences);

private:
    std::shared_ptr<EncryptedLocalSnapshots> m_snapshots;
};

} // namespace parlima
