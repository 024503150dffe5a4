// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/data/services/preferences_store.h"
#include "app/data/services/secure_key_value_store.h"
#include "app/domain/repositories/llm_configuration_repository.h"

#include <QStringList>

#include <memory>

namespace parlima {

/**
 * @brief The language-model configuration as the "llm.configuration.v1" preference (a JSON object),
 * and each provider's API key in the secure key/value store under "llm.apiKey.<provider>".
 *
 * The keys of the other providers stay when the provider changes. Before "llm.configuration.v1"
 * existed the five values were separate preferences; they are still read when it is absent.
 */
class SecureLlmConfigurationRepository : public LlmConfigurationRepository,
                                         public std::enable_shared_from_this<SecureLlmConfigurationRepository>
{
public:
    [[nodiscard]] static std::shared_ptr<SecureLlmConfigurationRepository>
    create(std::shared_ptr<PreferencesStore> preferences, SecureKeyValueStore secrets);

    [[nodiscard]] static QString configurationKey();
    /** The configuration key and the five keys of the old layout. */
    [[nodiscard]] static QStringList preferenceKeys();
    [[nodiscard]] static QString apiKeyName(LlmProviderType provider);

    /** The stored text of @p configuration: model and endpoint trimmed, keys in their fixed order. */
    [[nodiscard]] static QString encodeConfiguration(const LlmConfiguration &configuration);
    /** The configuration held by the preferences; FormatError for content of the wrong shape. */
    [[nodiscard]] static LlmConfiguration decodeConfiguration(const PreferencesStore &preferences);

    [[nodiscard]] QCoro::Task<LlmConfiguration> load() const override;
    [[nodiscard]] QCoro::Task<std::optional<QString>>
    loadApiKey(std::optional<LlmProviderType> provider) const override;
    [[nodiscard]] QCoro::Task<> save(LlmConfiguration configuration,
                                     std::optional<QString> apiKey) const override;
    [[nodiscard]] QCoro::Task<> clearApiKey(LlmProviderType provider) const override;
    [[nodiscard]] QCoro::Task<> erasePrivateData() const override;
    [[nodiscard]] QCoro::Task<bool> isPrivateDataErased() const override;

private:
    SecureLlmConfigurationRepository(std::shared_ptr<PreferencesStore> preferences,
                                     SecureKeyValueStore secrets);

    /** Reloads the preferences; FormatError when the file cannot be read. */
    void reloadPreferences() const;

    const std::shared_ptr<PreferencesStore> m_preferences;
    const SecureKeyValueStore m_secrets;
};

} // namespace parlima
