// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/data/services/encrypted_local_snapshots.h"
#include "app/domain/repositories/local_profiles_repository.h"

#include <memory>

namespace parlima {

/**
 * @brief The profile directory in the vault's directory record: {"version": 1, "active", "profiles":
 * [{"id", "name"}, …]}.
 */
class EncryptedLocalProfilesRepository : public LocalProfilesRepository
{
public:
    explicit EncryptedLocalProfilesRepository(std::shared_ptr<EncryptedLocalSnapshots> snapshots);

    [[nodiscard]] QCoro::Task<LocalProfiles> load() override;
    [[nodiscard]] QCoro::Task<> save(LocalProfiles profiles,
                                     std::optional<QString> removeProfile = std::nullopt) override;
    [[nodiscard]] QCoro::Task<> restore(LocalProfiles profiles, std::map<QString, QString> records) override;

    /** The directory record's text. */
    [[nodiscard]] static QString encode(const LocalProfiles &profiles);
    /** Reads a directory record; FormatError for another version or wrong types. */
    [[nodiscard]] static LocalProfiles decode(const QString &text);

private:
    std::shared_ptr<EncryptedLocalSnapshots> m_snapshots;
};

} // namespace parlima
