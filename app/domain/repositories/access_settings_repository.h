// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/access_settings.h"

namespace parlima {

/** @brief Where one profile's access settings are kept. */
class AccessSettingsRepository
{
public:
    virtual ~AccessSettingsRepository() = default;

    /** The stored settings, or the defaults when none (or none readable) are stored. */
    [[nodiscard]] virtual AccessSettings load() const = 0;
    /** Stores @p settings; StateError when they could not be written. */
    virtual void save(const AccessSettings &settings) = 0;
    /** Removes the stored settings; StateError when they could not be removed. */
    virtual void erase() = 0;
    /** Whether no settings are stored any more. */
    [[nodiscard]] virtual bool isErased() const = 0;
};

} // namespace parlima
