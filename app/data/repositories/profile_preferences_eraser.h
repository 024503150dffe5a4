// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/data/services/preferences_store.h"
#include "app/domain/repositories/access_settings_repository.h"
#include "app/domain/repositories/private_data_eraser.h"
#include "app/domain/repositories/profile_repository.h"

#include <memory>

namespace parlima {

/**
 * @brief Puts the profile's preferences back to their defaults, whatever is stored now (a damaged
 * record does not block it), and counts them erased only when they load back as the defaults. The
 * profile's access settings, when given, are removed with them, and so are the damaged preferences
 * files set aside beside the store (they may still hold old preferences).
 */
class ProfilePreferencesEraser : public PrivateDataEraser
{
public:
    explicit ProfilePreferencesEraser(std::shared_ptr<ProfileRepository> profiles,
                                      std::shared_ptr<AccessSettingsRepository> access = nullptr,
                                      std::shared_ptr<PreferencesStore> setAsideBeside = nullptr);

    [[nodiscard]] QCoro::Task<> erasePrivateData() override;
    [[nodiscard]] QCoro::Task<bool> isPrivateDataErased() override;

private:
    std::shared_ptr<ProfileRepository> m_profiles;
    std::shared_ptr<AccessSettingsRepository> m_access;
    std::shared_ptr<PreferencesStore> m_setAsideBeside;
};

} // namespace parlima
