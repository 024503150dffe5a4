// SPDX-License-Identifier: GPL-3.0-or-later
#include "secure_llm_configuration_repository.h"

#include "app/core/diagnostics/log_categories.h"
#include "app/core/errors/app_errors.h"
#include "app/core/localization/storage_strings.h"
#include "app/data/services/bounded_json.h"
#include "app/data/services/json_fields.h"
#include "app/data/services/write_preferences_snapshot.h"

#include <nlohmann/json.hpp>

#include <exception>

using namespace Qt::Literals::StringLiterals;
using Json = nlohmann::ordered_json;

namespace parlima {

namespace {

// Keeps the language-model settings in the preferences as one JSON text and the API key of each
// provider in the secret store. Reading fills a StoredValues from that JSON or, when it is absent,
// from the older separate preferences, and decodeConfiguration then adds the defaults. Saving
// changes the key first and the settings second, and tries to restore the old key if either step
// fails. The coroutines that suspend hold a shared pointer to their own object, so instances have
// to come from create.
constexpr auto providerKey = "llm.provider";
constexpr auto modelKey = "llm.model";
constexpr auto endpointKey = "llm.endpoint";
constexpr auto enabledKey = "llm.enabled";
constexpr auto termsAcceptedKey = "llm.termsAccepted";

[[noreturn]] void unreadable()
{
    throw FormatError(StorageStrings().modelSettingsInvalid());
}

/** The values of one stored configuration, each absent or of its proper kind. */
struct StoredValues
{
    // Held as plain text, because an unknown provider name is settled later in decodeConfiguration
    // and is no error at this stage.
    std::optional<QString> provider;
    std::optional<QString> model;
    std::optional<QString> endpoint;
    // Absent and false stay distinct here; decodeConfiguration turns both into false.
    std::optional<bool> enabled;
    std::optional<bool> termsAccepted;
};

// A null or missing member leaves the choice of a default to decodeConfiguration, while a value of
// another kind is an error and is not replaced.
std::optional<QString> jsonText(const Json &object, const char *key)
{
    const Json &value = json::memberOf(object, key);
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_string()) {
        unreadable();
    }
    return json::textOf(value);
}

std::optional<bool> jsonSwitch(const Json &object, const char *key)
{
    const Json &value = json::memberOf(object, key);
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_boolean()) {
        unreadable();
    }
    return value.get<bool>();
}

StoredValues fromJson(const QString &text)
{
    // Text that does not parse becomes a null document and is refused like any other value that is
    // not an object.
    const Json document = json::parseBoundedJson(text, json::storedRecordBounds).value_or(Json());
    if (!document.is_object()) {
        unreadable();
    }
    // The order must follow the fields of StoredValues. The first three share one type, so
    // swapping two of them would still compile.
    return {jsonText(document, providerKey), jsonText(document, modelKey), jsonText(document, endpointKey),
            jsonSwitch(document, enabledKey), jsonSwitch(document, termsAcceptedKey)};
}

std::optional<QString> preferenceText(const PreferencesStore &preferences, const char *key)
{
    const std::optional<PreferenceValue> value = preferences.value(QString::fromLatin1(key));
    if (!value) {
        return std::nullopt;
    }
    const QString *text = std::get_if<QString>(&*value);
    if (text == nullptr) {
        unreadable();
    }
    return *text;
}

// Only a real boolean is accepted: a preference that holds the text "true" throws instead of being
// converted.
std::optional<bool> preferenceSwitch(const PreferencesStore &preferences, const char *key)
{
    const std::optional<PreferenceValue> value = preferences.value(QString::fromLatin1(key));
    if (!value) {
        return std::nullopt;
    }
    const bool *on = std::get_if<bool>(&*value);
    if (on == nullptr) {
        unreadable();
    }
    return *on;
}

// The old preferences use the same names as the JSON members, so both readers share one set of key
// constants.
StoredValues fromLegacyPreferences(const PreferencesStore &preferences)
{
    return {preferenceText(preferences, providerKey), preferenceText(preferences, modelKey),
            preferenceText(preferences, endpointKey), preferenceSwitch(preferences, enabledKey),
            preferenceSwitch(preferences, termsAcceptedKey)};
}

} // namespace

std::shared_ptr<SecureLlmConfigurationRepository>
SecureLlmConfigurationRepository::create(std::shared_ptr<PreferencesStore> preferences,
                                         SecureKeyValueStore secrets)
{
    // The constructor is private, so std::make_shared cannot reach it and the object is created
    // with new. Shared ownership from the start is what lets shared_from_this work in the
    // coroutines.
    return std::shared_ptr<SecureLlmConfigurationRepository>(
        new SecureLlmConfigurationRepository(std::move(preferences), std::move(secrets)));
}

SecureLlmConfigurationRepository::SecureLlmConfigurationRepository(
    std::shared_ptr<PreferencesStore> preferences, SecureKeyValueStore secrets)
    : m_preferences(std::move(preferences))
    , m_secrets(std::move(secrets))
{
}

QString SecureLlmConfigurationRepository::configurationKey()
{
    return u"llm.configuration.v1"_s;
}

// Both the erasure and its check go through this list. A new preference key that is missing here
// would be left behind without being noticed.
QStringList SecureLlmConfigurationRepository::preferenceKeys()
{
    return {configurationKey(),
            QString::fromLatin1(providerKey),
            QString::fromLatin1(modelKey),
            QString::fromLatin1(endpointKey),
            QString::fromLatin1(enabledKey),
            QString::fromLatin1(termsAcceptedKey)};
}

// The provider's name is part of the storage key, so a changed name in llmProviderName would leave
// a key saved earlier unfound.
QString SecureLlmConfigurationRepository::apiKeyName(LlmProviderType provider)
{
    return u"llm.apiKey."_s + llmProviderName(provider);
}

// Trimming happens only on the way to storage, so a model given as " abc " loads back as "abc".
QString SecureLlmConfigurationRepository::encodeConfiguration(const LlmConfiguration &configuration)
{
    const Json document{
        {providerKey, llmProviderName(configuration.provider()).toStdString()},
        {modelKey, configuration.model().trimmed().toStdString()},
        {endpointKey, configuration.endpoint().trimmed().toStdString()},
        {enabledKey, configuration.enabled()},
        {termsAcceptedKey, configuration.termsAccepted()},
    };
    return QString::fromStdString(document.dump());
}

LlmConfiguration SecureLlmConfigurationRepository::decodeConfiguration(const PreferencesStore &preferences)
{
    StoredValues stored;
    // Once the combined entry exists the old keys are ignored, even for values it lacks. If it
    // yields no text this throws and does not fall back to them.
    if (preferences.contains(configurationKey())) {
        const std::optional<QString> text = preferences.string(configurationKey());
        if (!text) {
            unreadable();
        }
        stored = fromJson(*text);
    } else {
        stored = fromLegacyPreferences(preferences);
    }
    // A name that llmProviderFromName does not know selects gemini instead of failing.
    const LlmProviderType provider =
        llmProviderFromName(stored.provider.value_or(QString())).value_or(LlmProviderType::gemini);
    // The provider is settled first because the default model and endpoint depend on it. Missing
    // switches read as false, so the terms do not count as accepted without a stored value.
    return {provider, stored.model.value_or(llmProviderDefaultModel(provider)),
            stored.endpoint.value_or(llmProviderDefaultEndpoint(provider)), stored.enabled.value_or(false),
            stored.termsAccepted.value_or(false)};
}

void SecureLlmConfigurationRepository::reloadPreferences() const
{
    // An unreadable file is not an empty one: showing the defaults would hide what it holds.
    if (!m_preferences->reload()) {
        unreadable();
    }
}

// Nothing in this coroutine suspends, so it needs no shared pointer to itself.
QCoro::Task<LlmConfiguration> SecureLlmConfigurationRepository::load() const
{
    reloadPreferences();
    co_return decodeConfiguration(*m_preferences);
}

QCoro::Task<std::optional<QString>>
SecureLlmConfigurationRepository::loadApiKey(std::optional<LlmProviderType> provider) const
{
    // Keeps this object and its members alive until the read has finished, even if the caller lets
    // go of the repository.
    auto self = shared_from_this();
    // The preferences are only consulted when no provider is named, so with a named one an
    // unreadable preferences file does not prevent reading the key.
    if (!provider) {
        reloadPreferences();
        provider = decodeConfiguration(*m_preferences).provider();
    }
    co_return co_await m_secrets.read(apiKeyName(*provider));
}

QCoro::Task<> SecureLlmConfigurationRepository::save(LlmConfiguration configuration,
                                                     std::optional<QString> apiKey) const
{
    auto self = shared_from_this();
    const QString keyName = apiKeyName(configuration.provider());
    std::optional<QString> previousKey;
    // An unset apiKey means that the stored key stays untouched. The old key is read outside the
    // try block: if that fails, nothing has been changed yet and there is nothing to put back.
    if (apiKey) {
        previousKey = co_await m_secrets.read(keyName);
    }

    std::exception_ptr failure;
    try {
        if (apiKey) {
            // A key of only spaces becomes empty here and removes the stored one, so an empty text
            // and an unset value have different effects.
            const QString key = apiKey->trimmed();
            if (key.isEmpty()) {
                co_await m_secrets.remove(keyName);
            } else {
                co_await m_secrets.write(keyName, key);
            }
        }
        // Comes after the key, so no settings are written when the key could not be stored.
        writePreferencesSnapshot(*m_preferences, configurationKey(), encodeConfiguration(configuration));
    } catch (...) {
        // The language does not allow co_await inside a catch handler, so the exception is kept
        // and the key is restored after the block.
        failure = std::current_exception();
    }
    if (!failure) {
        co_return;
    }
    qCDebug(lcSettings) << "saving the language-model settings failed:" << failureKind(failure);

    // Put the key back as it was, so that a failed save changes nothing.
    if (apiKey) {
        try {
            // No previous key means there was none before, so restoring that state is a removal.
            if (previousKey) {
                co_await m_secrets.write(keyName, *previousKey);
            } else {
                co_await m_secrets.remove(keyName);
            }
        } catch (...) {
            // The failure to report is the save's own.
            qCDebug(lcSettings) << "a failed save could not put the previous API key back:"
                                << failureKind(std::current_exception());
        }
    }
    std::rethrow_exception(failure);
}

// The settings are left alone, so the configuration can still be enabled when its key is gone.
QCoro::Task<> SecureLlmConfigurationRepository::clearApiKey(LlmProviderType provider) const
{
    auto self = shared_from_this();
    co_await m_secrets.remove(apiKeyName(provider));
}

QCoro::Task<> SecureLlmConfigurationRepository::erasePrivateData() const
{
    auto self = shared_from_this();
    bool complete = true;
    for (const QString &key : preferenceKeys()) {
        // A removal the store refuses ("Borrado rechazado.") leaves the erasure incomplete.
        if (!m_preferences->remove(key)) {
            complete = false;
        }
    }
    // Goes through all providers and not just the configured one, because keys of earlier choices
    // stay stored when the provider changes. A failed removal is noted and the loop goes on.
    for (const LlmProviderType provider : allLlmProviders()) {
        try {
            co_await m_secrets.remove(apiKeyName(provider));
        } catch (const std::exception &) {
            complete = false;
        }
    }
    m_preferences->reload();
    // Reported only at the end, so one refused removal does not stop the others from being tried.
    if (!complete) {
        throw StateError(StorageStrings().modelErasureIncomplete());
    }
}

QCoro::Task<bool> SecureLlmConfigurationRepository::isPrivateDataErased() const
{
    auto self = shared_from_this();
    // What cannot be read back cannot be shown to be gone.
    if (!m_preferences->reload()) {
        co_return false;
    }
    // The old separate keys count as well: one that is left over is enough to answer no.
    for (const QString &key : preferenceKeys()) {
        if (m_preferences->contains(key)) {
            co_return false;
        }
    }
    for (const LlmProviderType provider : allLlmProviders()) {
        // A key found for any provider means the data is not erased, even if that provider is not
        // the configured one.
        const std::optional<QString> key = co_await m_secrets.read(apiKeyName(provider));
        if (key) {
            co_return false;
        }
    }
    co_return true;
}

} // namespace parlima
