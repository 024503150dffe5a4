// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/core/async/serial_queue.h"
#include "app/data/services/encrypted_local_snapshots.h"
#include "app/domain/models/transition_counts.h"
#include "app/domain/repositories/prediction_preference_store.h"
#include "channels/snapshot_vault_channel.h"

#include <QString>

#include <memory>
#include <optional>

namespace parlima {

/** The record that holds a profile's learned transition counts. */
inline QString transitionCountsRecordName()
{
    return channels::vault::record::transitionCounts.toString();
}

/** How many transition keys are kept; the rarest go first. */
inline constexpr qsizetype maximumTransitionKeys = 400;

/**
 * The counts stored in @p text, limited to the maximum number of keys. Members with a blank key or a
 * value that is not a positive integer are dropped. Throws FormatError when the text is not a JSON object.
 */
[[nodiscard]] TransitionCounts decodeTransitionCounts(const QString &text);

/** The stored form of @p counts: one JSON object, members in insertion order. */
[[nodiscard]] QString encodeTransitionCounts(const TransitionCounts &counts);

/**
 * @brief A profile's learned transition counts, kept as one record of its encrypted snapshots and
 * cached after the first read.
 *
 * Increments and erasures run one at a time in call order. A stored record that cannot be read gives
 * no counts and blocks every increment, so it is never overwritten by accident; erasing replaces it.
 * A read that overlaps an erasure starts again, so counts from before the erasure are never cached.
 */
class PreferencesPredictionPreferenceStore
    : public PredictionPreferenceStore,
      public std::enable_shared_from_this<PreferencesPredictionPreferenceStore>
{
public:
    explicit PreferencesPredictionPreferenceStore(std::shared_ptr<EncryptedLocalSnapshots> snapshots);

    [[nodiscard]] QCoro::Task<TransitionCounts> loadTransitionCounts() override;
    [[nodiscard]] QCoro::Task<> incrementTransition(QString key) override;
    [[nodiscard]] QCoro::Task<> erasePrivateData() override;
    [[nodiscard]] QCoro::Task<bool> isPrivateDataErased() override;

    /** The counts the preferences store held before the vault, checked with the decoder. */
    [[nodiscard]] static std::optional<QString> readLegacy(const PreferencesStore &preferences);

private:
    /** The counts, cached once read; failures are passed on. */
    [[nodiscard]] QCoro::Task<TransitionCounts> loadCounts();
    [[nodiscard]] QCoro::Task<> enqueue(std::function<QCoro::Task<>()> write);
    [[nodiscard]] QCoro::Task<> incrementNow(QString key);
    [[nodiscard]] QCoro::Task<> eraseNow();

    std::shared_ptr<EncryptedLocalSnapshots> m_snapshots;
    SerialQueue m_writes;
    std::optional<TransitionCounts> m_cache;
    quint64 m_eraseGeneration = 0;
};

} // namespace parlima
