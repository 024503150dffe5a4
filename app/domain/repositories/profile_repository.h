// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/user_profile.h"

#include <QCoro/QCoroTask>

#include <exception>

namespace parlima {

/** @brief The stored preferences of the profile cannot be read; they are never silently replaced. */
class ProfileDataUnavailable : public std::exception
{
public:
    [[nodiscard]] const char *what() const noexcept override { return "profile data unavailable"; }
};

/** @brief Where the active profile's preferences are kept. */
class ProfileRepository
{
public:
    virtual ~ProfileRepository() = default;

    /** The stored preferences, the defaults when none are stored; ProfileDataUnavailable otherwise. */
    [[nodiscard]] virtual QCoro::Task<UserProfile> load() = 0;
    /** Stores @p profile; refused while the stored preferences cannot be read. */
    [[nodiscard]] virtual QCoro::Task<> save(UserProfile profile) = 0;
    /** Replaces the stored preferences with the defaults, whatever is stored now. */
    [[nodiscard]] virtual QCoro::Task<> clearPrivateData() = 0;
};

} // namespace parlima
