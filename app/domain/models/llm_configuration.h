// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/llm_provider_type.h"

#include <QString>

#include <optional>

namespace parlima {

/**
 * @brief Which remote language model the application would use: provider, model, endpoint, whether it
 * is in use and whether the provider's terms were accepted. The API key is kept apart, per provider.
 */
class LlmConfiguration
{
public:
    /** @brief Optional replacements for copyWith; an omitted field keeps its value. */
    struct Changes
    {
        std::optional<LlmProviderType> provider{};
        std::optional<QString> model{};
        std::optional<QString> endpoint{};
        std::optional<bool> enabled{};
        std::optional<bool> termsAccepted{};
    };

    /** The initial configuration: Google Gemini with its defaults, off, terms not accepted. */
    LlmConfiguration()
        : LlmConfiguration(forProvider(LlmProviderType::gemini))
    {
    }
    LlmConfiguration(LlmProviderType provider, QString model, QString endpoint, bool enabled,
                     bool termsAccepted)
        : m_provider(provider)
        , m_model(std::move(model))
        , m_endpoint(std::move(endpoint))
        , m_enabled(enabled)
        , m_termsAccepted(termsAccepted)
    {
    }

    /** A fresh configuration of @p provider: its default model and endpoint, off, terms not accepted. */
    [[nodiscard]] static LlmConfiguration forProvider(LlmProviderType provider)
    {
        return {provider, llmProviderDefaultModel(provider), llmProviderDefaultEndpoint(provider), false,
                false};
    }

    [[nodiscard]] LlmProviderType provider() const { return m_provider; }
    [[nodiscard]] const QString &model() const { return m_model; }
    [[nodiscard]] const QString &endpoint() const { return m_endpoint; }
    [[nodiscard]] bool enabled() const { return m_enabled; }
    [[nodiscard]] bool termsAccepted() const { return m_termsAccepted; }

    [[nodiscard]] LlmConfiguration copyWith(const Changes &changes) const
    {
        return {changes.provider.value_or(m_provider), changes.model.value_or(m_model),
                changes.endpoint.value_or(m_endpoint), changes.enabled.value_or(m_enabled),
                changes.termsAccepted.value_or(m_termsAccepted)};
    }

    bool operator==(const LlmConfiguration &other) const = default;

private:
    LlmProviderType m_provider;
    QString m_model;
    QString m_endpoint;
    bool m_enabled;
    bool m_termsAccepted;
};

} // namespace parlima
