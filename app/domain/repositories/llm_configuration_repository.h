// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/llm_configuration.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace parlima {

/**
 * @brief Where the language-model configuration of the user is kept, with one API key per provider.
 * The configuration belongs to the user, not to a profile.
 */
class LlmConfigurationRepository
{
public:
    virtual ~LlmConfigurationRepository() = default;

    /** The stored configuration, or the initial one when none is stored; FormatError when unreadable. */
    [[nodiscard]] virtual QCoro::Task<LlmConfiguration> load() const = 0;
    /** The stored key of @p provider (of the stored configuration's provider when none is given). */
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>>
    loadApiKey(std::optional<LlmProviderType> provider) const = 0;
    /**
     * Stores @p configuration and, when @p apiKey is given, its provider's key (an empty or blank key
     * deletes it). On failure both stores are left as they were.
     */
    [[nodiscard]] virtual QCoro::Task<> save(LlmConfiguration configuration,
                                             std::optional<QString> apiKey) const = 0;
    [[nodiscard]] virtual QCoro::Task<> clearApiKey(LlmProviderType provider) const = 0;
    /** Removes the configuration and the keys of every provider, trying every step. */
    [[nodiscard]] virtual QCoro::Task<> erasePrivateData() const = 0;
    /** Whether nothing of the configuration and no key is stored any more. */
    [[nodiscard]] virtual QCoro::Task<bool> isPrivateDataErased() const = 0;
};

} // namespace parlima
