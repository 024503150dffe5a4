// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile_preferences_eraser.h"

#include <exception>

namespace parlima {

ProfilePreferencesEraser::ProfilePreferencesEraser(std::shared_ptr<ProfileRepository> profiles)
    : m_profiles(std::move(profiles))
{
}

QCoro::Task<> ProfilePreferencesEraser::erasePrivateData()
{
    const std::shared_ptr<ProfileRepository> profiles = m_profiles;
    co_await profiles->clearPrivateData();
}

QCoro::Task<bool> ProfilePreferencesEraser::isPrivateDataErased()
{
    const std::shared_ptr<ProfileRepository> profiles = m_profiles;
    try {
        const UserProfile loaded = co_await profiles->load();
        co_return loaded == UserProfile();
    } catch (const std::exception &) {
        // Preferences that cannot be read back cannot be shown to be the defaults.
        co_return false;
    }
}

} // namespace parlima
