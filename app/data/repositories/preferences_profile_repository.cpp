// SPDX-License-Identifier: GPL-3.0-or-later
#include "preferences_profile_repository.h"

#include "app/core/errors/app_errors.h"
#include "app/core/localization/storage_strings.h"
#include "app/data/services/bounded_json.h"
#include "app/data/services/json_fields.h"
#include "channels/snapshot_vault_channel.h"

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;
using Json = nlohmann::ordered_json;

namespace parlima {

namespace {

// Turns a UserProfile into JSON text and back, and passes that text through the snapshot store in
// m_snapshots. Saving encodes the profile and hands over the text; loading gets text back and runs
// it through parsedSnapshot and decodeValues. Old preferences join the same path: readLegacy
// collects the single values into a JSON object, decodes it and encodes it again, so both layouts
// meet in decodeValues. The small readers before the class methods decide, field by field, whether
// a bad value throws or falls back to a default.
constexpr int schemaVersion = 2;

[[noreturn]] void wrongType()
{
    throw FormatError(StorageStrings().invalidRecord());
}

std::optional<QString> optionalText(const Json &values, const char *key)
{
    const Json &value = json::memberOf(values, key);
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_string()) {
        wrongType();
    }
    return QString::fromStdString(value.get<std::string>());
}

// A consent that was not recorded counts as not given. Nothing is converted: the number 1 or the
// text "true" throws instead of reading as true.
bool optionalSwitch(const Json &values, const char *key)
{
    const Json &value = json::memberOf(values, key);
    if (value.is_null()) {
        return false;
    }
    if (!value.is_boolean()) {
        wrongType();
    }
    return value.get<bool>();
}

RecommendationMode recommendationMode(const Json &values)
{
    const Json &value = json::memberOf(values, "recommendationMode");
    if (value.is_null()) {
        return RecommendationMode::localOnly;
    }
    // Signed and unsigned integers both pass, but a floating-point value such as 2.0 is refused.
    if (!value.is_number_integer()) {
        wrongType();
    }
    // Beyond the int64 range only the sign matters for the clamp.
    const std::int64_t index =
        value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(INT64_MAX)
            ? INT64_MAX
            : value.get<std::int64_t>();
    // Out-of-range numbers are pulled to the nearest end, so -3 becomes 0 and 9 becomes 4. A mode
    // numbered above 4 would need a wider range here, or it would read back as 4.
    return static_cast<RecommendationMode>(std::clamp<std::int64_t>(index, 0, 4));
}

// Unlike the other readers this one does not reject a wrong type: a value that is no object gives
// the default settings, and a bad field inside it falls back alone while its neighbours are kept.
AccessibilityPreferences accessibility(const Json &values)
{
    const Json &value = json::memberOf(values, "accessibility");
    if (!value.is_object()) {
        return {};
    }
    const Json &scale = json::memberOf(value, "textScale");
    // A finite scale is limited to 1.0 to 1.3, so 0.8 becomes 1.0 and 2.5 becomes 1.3. The finite
    // check comes first because clamping cannot turn a NaN into a usable number.
    const double textScale = scale.is_number() && std::isfinite(scale.get<double>())
                                 ? std::clamp(scale.get<double>(), 1.0, 1.3)
                                 : 1.0;
    const Json &hold = json::memberOf(value, "holdMilliseconds");
    int holdMilliseconds = 0;
    // Only an exact match is taken: 500 and 500.0 both give 500, while 400 matches nothing and
    // leaves 0.
    for (const int allowed : {300, 500, 700}) {
        if (hold.is_number() && hold.get<double>() == allowed) {
            holdMilliseconds = allowed;
        }
    }
    // Comparing with a JSON true makes a missing, null or non-boolean value count as false without
    // throwing.
    return AccessibilityPreferences(textScale, json::memberOf(value, "highContrast") == Json(true),
                                    json::memberOf(value, "reduceMotion") == Json(true), holdMilliseconds);
}

/** A switch of the "speaking" object: its default when absent or null. */
bool speakingSwitch(const Json &values, const char *key, bool fallback)
{
    const Json &value = json::memberOf(values, key);
    if (value.is_null()) {
        return fallback;
    }
    if (!value.is_boolean()) {
        wrongType();
    }
    return value.get<bool>();
}

/** Records written before the speaking preferences existed have none: they read as the defaults. */
SpeakingPreferences speaking(const Json &values)
{
    const Json &value = json::memberOf(values, "speaking");
    if (value.is_null()) {
        return {};
    }
    if (!value.is_object()) {
        wrongType();
    }
    // The fallbacks come from a default-constructed object, so an object with only one of the two
    // switches gets the class's own default for the other.
    const SpeakingPreferences defaults;
    return SpeakingPreferences(speakingSwitch(value, "reviewBeforeSpeaking", defaults.reviewBeforeSpeaking()),
                               speakingSwitch(value, "speakEachCard", defaults.speakEachCard()));
}

Json preferenceJson(const std::optional<PreferenceValue> &value)
{
    // An absent preference becomes JSON null, which the field readers treat like a missing key.
    if (!value) {
        return nullptr;
    }
    return std::visit(
        [](const auto &held) -> Json {
            // A QString has to be converted to a std::string for the JSON library; the other
            // alternatives go to the Json constructor as they are.
            if constexpr (std::is_same_v<std::decay_t<decltype(held)>, QString>) {
                return held.toStdString();
            } else {
                return held;
            }
        },
        *value);
}

Json parsedSnapshot(const QString &text)
{
    // Text that does not parse becomes a null document, so it fails the object check below and
    // gives the same error as a wrong version. Another version, such as 1 or 3, is refused and not
    // converted.
    const Json document = json::parseBoundedJson(text, json::storedRecordBounds).value_or(Json());
    if (!document.is_object() || json::memberOf(document, "schemaVersion") != Json(schemaVersion)) {
        throw FormatError(StorageStrings().unknownProfileVersion());
    }
    return document;
}

} // namespace

PreferencesProfileRepository::PreferencesProfileRepository(std::shared_ptr<EncryptedLocalSnapshots> snapshots)
    : m_snapshots(std::move(snapshots))
{
}

// The same name is also the key under which readLegacy looks for a snapshot in the preferences, so
// changing it affects both places.
QString PreferencesProfileRepository::recordName()
{
    return channels::vault::record::profileSnapshot.toString();
}

QString PreferencesProfileRepository::encodeSnapshot(const UserProfile &profile)
{
    // An unset text is written as an explicit null, which optionalText turns back into an unset
    // value.
    const auto text = [](const std::optional<QString> &value) -> Json {
        return value ? Json(value->toStdString()) : Json(nullptr);
    };
    const AccessibilityPreferences &settings = profile.accessibility();
    // The library builds an object from this list only because each entry is a pair that starts
    // with a string; one entry of another shape would make the whole document an array.
    const Json document{
        {"schemaVersion", schemaVersion},
        {"voiceName", text(profile.voiceName())},
        {"voiceEngine", text(profile.voiceEngine())},
        {"voiceRate", UserProfile::normalizeVoiceRate(profile.voiceRate())},
        {"voicePitch", profile.voicePitch()},
        {"microphoneConsent", profile.microphoneConsent()},
        {"externalServicesEnabled", profile.externalServicesEnabled()},
        {"recommendationMode", static_cast<int>(profile.recommendationMode())},
        {"accessibility", Json{{"textScale", settings.textScale()},
                               {"highContrast", settings.highContrast()},
                               {"reduceMotion", settings.reduceMotion()},
                               {"holdMilliseconds", settings.holdMilliseconds()}}},
        {"speaking", Json{{"reviewBeforeSpeaking", profile.speaking().reviewBeforeSpeaking()},
                          {"speakEachCard", profile.speaking().speakEachCard()}}},
    };
    return QString::fromStdString(document.dump());
}

// The schema version is checked in parsedSnapshot and not here, so that readLegacy can pass in an
// object built from single preferences.
UserProfile PreferencesProfileRepository::decodeValues(const Json &values)
{
    if (!values.is_object()) {
        wrongType();
    }
    const Json &rate = json::memberOf(values, "voiceRate");
    const Json &pitch = json::memberOf(values, "voicePitch");
    // The pitch is strict where the rate is lenient: a rate that is no number goes to
    // normalizeVoiceRate as an unset value, but a pitch of the wrong type throws.
    if (!pitch.is_null() && !pitch.is_number()) {
        wrongType();
    }
    // The record has no key for keepExplicitPronoun, so it is set to true for each decoded
    // profile.
    return UserProfile(UserProfile::Fields{
        .accessibility = accessibility(values),
        .voiceRate = UserProfile::normalizeVoiceRate(rate.is_number() ? std::optional(rate.get<double>())
                                                                      : std::nullopt),
        .voicePitch = pitch.is_null() ? UserProfile::defaultVoicePitch : pitch.get<double>(),
        .voiceName = optionalText(values, "voiceName"),
        .voiceEngine = optionalText(values, "voiceEngine"),
        .keepExplicitPronoun = true,
        .externalServicesEnabled = optionalSwitch(values, "externalServicesEnabled"),
        .microphoneConsent = optionalSwitch(values, "microphoneConsent"),
        .recommendationMode = recommendationMode(values),
        .speaking = speaking(values),
    });
}

UserProfile PreferencesProfileRepository::decodeSnapshot(const QString &text)
{
    return decodeValues(parsedSnapshot(text));
}

std::optional<QString> PreferencesProfileRepository::readLegacy(const PreferencesStore &preferences)
{
    // The decoded profile is thrown away; decoding only makes a damaged snapshot throw before it
    // is handed on. The text itself is returned unchanged.
    if (const std::optional<QString> snapshot = preferences.string(recordName())) {
        (void)decodeSnapshot(*snapshot);
        return snapshot;
    }
    // With none of the old keys present the answer is "nothing stored", which differs from a
    // snapshot full of defaults.
    const QStringList aliases = EncryptedLocalSnapshots::preferencesSnapshotAliases();
    if (std::none_of(aliases.begin(), aliases.end(),
                     [&](const QString &key) { return preferences.contains(key); })) {
        return std::nullopt;
    }
    Json values = Json::object();
    // Each alias is used unchanged as the JSON key, so decodeValues only sees those that match the
    // names it reads.
    for (const QString &key : aliases) {
        values[key.toStdString()] = preferenceJson(preferences.value(key));
    }
    // The round trip checks the types and brings values into range, so an old recommendationMode
    // of 9 is stored as 4, and it adds the schema version.
    return encodeSnapshot(decodeValues(values));
}

QCoro::Task<UserProfile> PreferencesProfileRepository::load()
{
    // The local copy keeps the store alive while the coroutine is suspended, even if this
    // repository is destroyed meanwhile.
    auto snapshots = m_snapshots;
    try {
        auto read = snapshots->load(recordName(), EncryptedLocalSnapshots::preferencesSnapshotAliases(),
                                    &PreferencesProfileRepository::readLegacy);
        const std::optional<QString> text = co_await std::move(read);
        // No text means that nothing was stored yet, which gives a default profile. Text that
        // fails to decode must not end up here as defaults, so it leaves through the catch below.
        co_return text ? decodeSnapshot(*text) : UserProfile();
    } catch (const std::exception &) {
        throw ProfileDataUnavailable();
    }
}

QCoro::Task<> PreferencesProfileRepository::save(UserProfile profile)
{
    auto snapshots = m_snapshots;
    // A snapshot that cannot be read blocks the save, so damaged data is never silently replaced.
    EncryptedLocalSnapshots::Validator validate = [](const QString &stored) { (void)decodeSnapshot(stored); };
    auto write = snapshots->save(recordName(), encodeSnapshot(profile),
                                 EncryptedLocalSnapshots::preferencesSnapshotAliases(), std::move(validate));
    co_await std::move(write);
}

// Writes a default profile over the record instead of deleting it. No validator is passed, unlike
// in save, so this class does not ask for the old record to be readable first.
QCoro::Task<> PreferencesProfileRepository::clearPrivateData()
{
    auto snapshots = m_snapshots;
    auto write = snapshots->save(recordName(), encodeSnapshot(UserProfile()),
                                 EncryptedLocalSnapshots::preferencesSnapshotAliases());
    co_await std::move(write);
}

} // namespace parlima
