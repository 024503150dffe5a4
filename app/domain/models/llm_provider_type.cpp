// SPDX-License-Identifier: GPL-3.0-or-later
#include "llm_provider_type.h"

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

/** The host names of the providers' public APIs. */
constexpr auto geminiHost = u"generativelanguage.googleapis.com";
constexpr auto openAiHost = u"api.openai.com";
constexpr auto groqHost = u"api.groq.com";

} // namespace

// A provider missing from this list can't be found by llmProviderFromName, even if the switches
// below handle it, so a new enumerator has to be added here by hand.
const QList<LlmProviderType> &allLlmProviders()
{
    // Built once, on the first call, and kept until the program ends, so callers may hold on to
    // the returned reference.
    static const QList<LlmProviderType> providers{LlmProviderType::gemini, LlmProviderType::openAi,
                                                  LlmProviderType::groq, LlmProviderType::openAiCompatible};
    return providers;
}

// These strings are stored, so changing one makes values already written under the old spelling
// fail to resolve in llmProviderFromName.
QString llmProviderName(LlmProviderType provider)
{
    switch (provider) {
    case LlmProviderType::gemini:
        return u"gemini"_s;
    case LlmProviderType::openAi:
        return u"openAi"_s;
    case LlmProviderType::groq:
        return u"groq"_s;
    case LlmProviderType::openAiCompatible:
        return u"openAiCompatible"_s;
    }
    // The switch has no default so that the compiler can warn about an unhandled enumerator.
    // Reaching this point is undefined behaviour, so an integer must never be cast to the enum
    // unchecked.
    Q_UNREACHABLE();
}

// Searches by calling llmProviderName on each listed provider, so the two directions can't drift
// apart. The comparison is case-sensitive: "openAi" resolves, while "openai" gives nullopt.
std::optional<LlmProviderType> llmProviderFromName(const QString &name)
{
    for (const LlmProviderType provider : allLlmProviders()) {
        if (llmProviderName(provider) == name) {
            return provider;
        }
    }
    return std::nullopt;
}

QString llmProviderDisplayName(LlmProviderType provider)
{
    switch (provider) {
    case LlmProviderType::gemini:
        return u"Google Gemini"_s;
    case LlmProviderType::openAi:
        return u"OpenAI API"_s;
    case LlmProviderType::groq:
        return u"Groq"_s;
    case LlmProviderType::openAiCompatible:
        return u"Compatible con OpenAI"_s;
    }
    Q_UNREACHABLE();
}

QString llmProviderDefaultModel(LlmProviderType provider)
{
    switch (provider) {
    case LlmProviderType::gemini:
        return u"gemini-3.5-flash-lite"_s;
    case LlmProviderType::openAi:
        return u"gpt-5.6-luna"_s;
    case LlmProviderType::groq:
        return u"openai/gpt-oss-20b"_s;
    case LlmProviderType::openAiCompatible:
        return QString();
    }
    Q_UNREACHABLE();
}

// The results differ in shape. The Gemini address stops at the API version and names neither model
// nor operation, while those of OpenAI and Groq run to the chat completions path. Code that builds
// a request can't treat them alike.
QString llmProviderDefaultEndpoint(LlmProviderType provider)
{
    switch (provider) {
    case LlmProviderType::gemini:
        return u"https://"_s + QStringView(geminiHost) + u"/v1beta"_s;
    case LlmProviderType::openAi:
        return u"https://"_s + QStringView(openAiHost) + u"/v1/chat/completions"_s;
    case LlmProviderType::groq:
        return u"https://"_s + QStringView(groqHost) + u"/openai/v1/chat/completions"_s;
    case LlmProviderType::openAiCompatible:
        return QString();
    }
    Q_UNREACHABLE();
}

QString llmProviderApiKeyLabel(LlmProviderType provider)
{
    switch (provider) {
    case LlmProviderType::gemini:
        return u"Clave de Google AI Studio"_s;
    case LlmProviderType::openAi:
        return u"Clave de OpenAI API"_s;
    case LlmProviderType::groq:
        return u"Clave de Groq"_s;
    case LlmProviderType::openAiCompatible:
        return u"Clave de API"_s;
    }
    Q_UNREACHABLE();
}

QString llmProviderNotice(LlmProviderType provider)
{
    switch (provider) {
    case LlmProviderType::gemini:
        return u"Usá una clave de API de tu cuenta de Google para Gemini."_s;
    case LlmProviderType::openAi:
        return u"ChatGPT Plus o Pro no incluye uso de API. OpenAI factura la API por separado."_s;
    case LlmProviderType::groq:
        return u"Usá una clave de API de tu cuenta de Groq y un modelo compatible."_s;
    // This provider has no default endpoint or model, so the notice tells the user what both must
    // satisfy.
    case LlmProviderType::openAiCompatible:
        return u"Usá el endpoint completo de /chat/completions y un modelo que soporte salida JSON Schema."_s;
    }
    Q_UNREACHABLE();
}

} // namespace parlima
