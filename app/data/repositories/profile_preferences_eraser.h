// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/repositories/private_data_eraser.h"
#include "app/domain/repositories/profile_repository.h"

#include <memory>

namespace parlima {

/**
 * @brief Puts the profile's preferences back to their defaults, whatever is stored now (a damaged
 * record does not block it), and counts them erased only when they load back as the defaults.
 */
class ProfilePreferencesEraser : public PrivateDataEraser
{
public:
    explicit ProfilePreferencesEraser(std::shared_ptr<ProfileRepository> profiles);

    [[nodiscard]] QCoro::Task<> erasePrivateData() override;
    [[nodiscard]] QCoro::Task<bool> isPrivateDataErased() override;

private:
    std::shared_ptr<ProfileRepository> m_profiles;
};

} // namespace parlima
