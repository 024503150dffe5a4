// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/data/services/encrypted_local_snapshots.h"
#include "app/domain/repositories/profile_repository.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace parlima {

/**
 * @brief The active profile's preferences as its "profile.snapshot.v2" record: a JSON object with
 * "schemaVersion" 2, the voice, the consents, the recommendation mode and the accessibility settings.
 *
 * Reading is lenient about missing values and strict about wrong types. For the profile "primary" the
 * values that the preferences store held before the vault are read there once and moved over.
 */
class PreferencesProfileRepository : public ProfileRepository
{
public:
    explicit PreferencesProfileRepository(std::shared_ptr<EncryptedLocalSnapshots> snapshots);

    [[nodiscard]] static QString recordName();

    [[nodiscard]] QCoro::Task<UserProfile> load() override;
    [[nodiscard]] QCoro::Task<> save(UserProfile profile) override;
    [[nodiscard]] QCoro::Task<> clearPrivateData() override;

    /** The stored text of @p profile, keys in their fixed order. */
    [[nodiscard]] static QString encodeSnapshot(const UserProfile &profile);
    /** The profile held by a snapshot's values; FormatError for a value of the wrong type. */
    [[nodiscard]] static UserProfile decodeValues(const nlohmann::ordered_json &values);
    /** A stored text: FormatError "Versión de perfil desconocida." unless an object of schema 2. */
    [[nodiscard]] static UserProfile decodeSnapshot(const QString &text);
    /** The old value of "primary" in the preferences store: its snapshot, or one made of its single values.
     */
    [[nodiscard]] static std::optional<QString> readLegacy(const PreferencesStore &preferences);

private:
    std::shared_ptr<EncryptedLocalSnapshots> m_snapshots;
};

} // namespace parlima
