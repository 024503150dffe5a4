// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/local_profiles.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <map>
#include <optional>

namespace parlima {

/** @brief Where the directory of local profiles is kept. */
class LocalProfilesRepository
{
public:
    virtual ~LocalProfilesRepository() = default;

    /** The stored directory; the initial one when nothing is stored. */
    [[nodiscard]] virtual QCoro::Task<LocalProfiles> load() = 0;
    /** Stores @p profiles; with @p removeProfile, every record of that profile goes in the same step. */
    [[nodiscard]] virtual QCoro::Task<> save(LocalProfiles profiles,
                                             std::optional<QString> removeProfile = std::nullopt) = 0;
    /**
     * Stores @p profiles, whose active profile is a restored one, together with that profile's
     * records (record name to text): all of it or nothing.
     */
    [[nodiscard]] virtual QCoro::Task<> restore(LocalProfiles profiles,
                                                std::map<QString, QString> records) = 0;
};

} // namespace parlima
