// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile_preferences_eraser.h"

#include "app/core/errors/app_errors.h"
#include "app/core/localization/storage_strings.h"

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Resets a profile's private data and can check afterwards that this worked. Erasing handles the
// access settings, the set-aside copies and then the profile, and a failure in the first two is
// held until the profile has been cleared. The check visits the same three places in that order.
// The access settings and the preferences store may be null and are then skipped, but the profile
// repository is used unchecked and must be given.
ProfilePreferencesEraser::ProfilePreferencesEraser(std::shared_ptr<ProfileRepository> profiles,
                                                   std::shared_ptr<AccessSettingsRepository> access,
                                                   std::shared_ptr<PreferencesStore> setAsideBeside)
    : m_profiles(std::move(profiles))
    , m_access(std::move(access))
    , m_setAsideBeside(std::move(setAsideBeside))
{
}

QCoro::Task<> ProfilePreferencesEraser::erasePrivateData()
{
    const std::shared_ptr<ProfileRepository> profiles = m_profiles;
    const std::shared_ptr<AccessSettingsRepository> access = m_access;
    // Both parts are tried whatever happens to the other; the first failure is passed on.
    std::exception_ptr failure;
    if (access) {
        try {
            access->erase();
        } catch (const std::exception &) {
            failure = std::current_exception();
        }
    }
    // The test of failure stands last so that the copies are removed even after an earlier error,
    // which is then kept.
    if (m_setAsideBeside && !m_setAsideBeside->removeSetAsideCopies() && !failure) {
        failure = std::make_exception_ptr(StateError(StorageStrings().damagedPreferencesEraseFailed()));
    }
    co_await profiles->clearPrivateData();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

QCoro::Task<bool> ProfilePreferencesEraser::isPrivateDataErased()
{
    const std::shared_ptr<ProfileRepository> profiles = m_profiles;
    const std::shared_ptr<AccessSettingsRepository> access = m_access;
    if (access && !access->isErased()) {
        co_return false;
    }
    if (m_setAsideBeside && !m_setAsideBeside->setAsideCopies().isEmpty()) {
        co_return false;
    }
    try {
        // The comparison is by value, because PreferencesProfileRepository clears by storing a
        // default profile and not by removing the record.
        const UserProfile loaded = co_await profiles->load();
        co_return loaded == UserProfile();
    } catch (const std::exception &) {
        // Preferences that cannot be read back cannot be shown to be the defaults.
        co_return false;
    }
}

} // namespace parlima
