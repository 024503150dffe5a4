// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace parlima {

/** @brief A remote language-model provider; the stored value is the member's name. */
enum class LlmProviderType {
    gemini,           /**< Google Gemini's generative-language API. */
    openAi,           /**< OpenAI's chat-completions API. */
    groq,             /**< Groq's OpenAI-compatible chat-completions API. */
    openAiCompatible, /**< Any endpoint that speaks OpenAI's chat-completions protocol. */
};

/** Every provider, in the order they are listed. */
[[nodiscard]] const QList<LlmProviderType> &allLlmProviders();

/** The member name ("gemini", "openAi", "groq", "openAiCompatible"), as stored. */
[[nodiscard]] QString llmProviderName(LlmProviderType provider);
/** The provider whose member name is exactly @p name. */
[[nodiscard]] std::optional<LlmProviderType> llmProviderFromName(const QString &name);

/** The name shown to the user, such as "Google Gemini". */
[[nodiscard]] QString llmProviderDisplayName(LlmProviderType provider);
/** The model a new configuration of @p provider starts with; empty for a compatible endpoint. */
[[nodiscard]] QString llmProviderDefaultModel(LlmProviderType provider);
/** The full https address of the provider's public API; empty for a compatible endpoint. */
[[nodiscard]] QString llmProviderDefaultEndpoint(LlmProviderType provider);
/** The label of the API key field, such as "Clave de Groq". */
[[nodiscard]] QString llmProviderApiKeyLabel(LlmProviderType provider);
/** What the user should know about the provider's keys or endpoints. */
[[nodiscard]] QString llmProviderNotice(LlmProviderType provider);

} // namespace parlima
