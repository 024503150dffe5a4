// SPDX-License-Identifier: GPL-3.0-or-later
#include "preferences_access_settings_repository.h"

#include "app/core/errors/app_errors.h"
#include "app/core/localization/storage_strings.h"
#include "app/data/services/bounded_json.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <limits>
#include <utility>

using namespace Qt::Literals::StringLiterals;
using Json = nlohmann::ordered_json;

namespace parlima {

namespace {

// Turns one profile's access settings into a flat JSON object and back, and keeps the text in the
// preferences store under that profile's key. Decoding hands every field over as an optional, so
// one that cannot be read leaves its default in place. The strict reading reuses the lenient one:
// it encodes the result again and compares it with the given document, so no second list of ranges
// is needed. Failed writes and removals throw, while a missing or unreadable record loads as the
// defaults.
constexpr int version = 1;

// These names are stored text: after a rename, records saved with the old name would no longer be
// recognised.
constexpr std::array<std::pair<AccessMethod, const char *>, 3> methodNames{{
    {AccessMethod::touch, "touch"},
    {AccessMethod::switchScanning, "switchScanning"},
    {AccessMethod::dwell, "dwell"},
}};
constexpr std::array<std::pair<ScanMode, const char *>, 2> modeNames{{
    {ScanMode::automatic, "automatic"},
    {ScanMode::step, "step"},
}};

// A value without an entry is written under the first name, so the table must not be empty.
template <typename Enum, std::size_t size>
const char *nameOf(const std::array<std::pair<Enum, const char *>, size> &names, Enum value)
{
    for (const auto &[known, name] : names) {
        if (known == value) {
            return name;
        }
    }
    return names.front().second;
}

// Names match exactly, case included; anything else gives nothing, which keeps the default.
template <typename Enum, std::size_t size>
std::optional<Enum> enumOf(const std::array<std::pair<Enum, const char *>, size> &names, const Json &value)
{
    if (value.is_string()) {
        for (const auto &[known, name] : names) {
            if (value.get<std::string>() == name) {
                return known;
            }
        }
    }
    return std::nullopt;
}

// Accepts fractions and rounds them, halves away from zero: 799.5 gives 800. A value of 1e12
// becomes 2147483647 before the settings apply their own range.
std::optional<int> wholeNumber(const Json &object, const char *key)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number()) {
        return std::nullopt;
    }
    const double number = found->get<double>();
    // Clamping would let NaN through, and casting that to int is undefined.
    if (!std::isfinite(number)) {
        return std::nullopt;
    }
    // Clamped here so that the cast is defined; the value's own range is applied by AccessSettings.
    return static_cast<int>(std::clamp(std::round(number), double(std::numeric_limits<int>::min()),
                                       double(std::numeric_limits<int>::max())));
}

// Only JSON true and false count; 0, 1 or "true" give nothing.
std::optional<bool> flag(const Json &object, const char *key)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_boolean()) {
        return std::nullopt;
    }
    return found->get<bool>();
}

const Json &member(const Json &object, const char *key)
{
    static const Json missing;
    const auto found = object.find(key);
    return found == object.end() ? missing : *found;
}

} // namespace

PreferencesAccessSettingsRepository::PreferencesAccessSettingsRepository(
    std::shared_ptr<PreferencesStore> preferences, QString namespaceId)
    : m_preferences(std::move(preferences))
    , m_key(keyOf(namespaceId))
{
}

QString PreferencesAccessSettingsRepository::keyOf(const QString &namespaceId)
{
    return u"access.v1."_s + namespaceId;
}

// Every key here must be read under the same name in decode. These keys are also the ones
// decodeChecked knows, so a new field belongs in both functions.
QString PreferencesAccessSettingsRepository::encode(const AccessSettings &settings)
{
    const Json document{
        {"version", version},
        {"method", nameOf(methodNames, settings.method())},
        {"scanMode", nameOf(modeNames, settings.scanMode())},
        {"intervalMilliseconds", settings.intervalMilliseconds()},
        {"loops", settings.loops()},
        {"firstSwitchKey", settings.firstSwitchKey()},
        {"secondSwitchKey", settings.secondSwitchKey()},
        {"mouseSwitches", settings.mouseSwitches()},
        {"auditoryScanning", settings.auditoryScanning()},
        {"dwellMilliseconds", settings.dwellMilliseconds()},
        {"acceptanceMilliseconds", settings.acceptanceMilliseconds()},
    };
    return QString::fromStdString(document.dump());
}

AccessSettings PreferencesAccessSettingsRepository::decode(const QString &text)
{
    // Text that does not parse becomes null, fails the object test below and so yields the
    // defaults.
    const Json document = json::parseBoundedJson(text, json::storedRecordBounds).value_or(Json());
    if (!document.is_object() || member(document, "version") != Json(version)) {
        return {};
    }
    return AccessSettings().copyWith({
        .method = enumOf(methodNames, member(document, "method")),
        .scanMode = enumOf(modeNames, member(document, "scanMode")),
        .intervalMilliseconds = wholeNumber(document, "intervalMilliseconds"),
        .loops = wholeNumber(document, "loops"),
        .firstSwitchKey = wholeNumber(document, "firstSwitchKey"),
        .secondSwitchKey = wholeNumber(document, "secondSwitchKey"),
        .mouseSwitches = flag(document, "mouseSwitches"),
        .auditoryScanning = flag(document, "auditoryScanning"),
        .dwellMilliseconds = wholeNumber(document, "dwellMilliseconds"),
        .acceptanceMilliseconds = wholeNumber(document, "acceptanceMilliseconds"),
    });
}

AccessSettings PreferencesAccessSettingsRepository::decodeChecked(const Json &document)
{
    if (!document.is_object()) {
        throw FormatError(StorageStrings().invalidRecord());
    }
    if (member(document, "version") != Json(version)) {
        throw FormatError(StorageStrings().unknownAccessVersion());
    }
    // Goes back through text so that both readings share one decoder.
    const AccessSettings settings = decode(QString::fromStdString(document.dump()));
    // Each field given must have its type, and must be what the settings hold after reading it: a
    // value brought into range or an unknown name was not a valid one.
    const Json read = Json::parse(encode(settings).toStdString());
    // A "scanMode" of "auto" is read as the default mode, whose name differs from "auto", so it
    // ends in an ArgumentError.
    for (const auto &[key, value] : document.items()) {
        const auto known = read.find(key);
        // Keys that encode does not write are ignored, not rejected.
        if (known == read.end()) {
            continue;
        }
        // The encoded settings show which type each field needs; what is neither text nor boolean
        // there is an integer. A value of 800.0 fails here, although it would compare equal to
        // 800.
        const bool sameType = known->is_string()    ? value.is_string()
                              : known->is_boolean() ? value.is_boolean()
                                                    : value.is_number_integer();
        if (!sameType) {
            throw FormatError(StorageStrings().accessInvalidFields());
        }
        if (value != *known) {
            throw ArgumentError(StorageStrings().accessInvalidValues());
        }
    }
    return settings;
}

// Reading does not write anything back, so a damaged record stays stored until the next save.
AccessSettings PreferencesAccessSettingsRepository::load() const
{
    const std::optional<QString> text = m_preferences->string(m_key);
    return text ? decode(*text) : AccessSettings();
}

// Replaces the whole text, so keys in the old record that encode does not know are lost.
void PreferencesAccessSettingsRepository::save(const AccessSettings &settings)
{
    if (!m_preferences->setString(m_key, encode(settings))) {
        throw StateError(StorageStrings().accessSaveFailed());
    }
}

void PreferencesAccessSettingsRepository::erase()
{
    if (!m_preferences->remove(m_key)) {
        throw StateError(StorageStrings().accessEraseFailed());
    }
}

bool PreferencesAccessSettingsRepository::isErased() const
{
    // Read back from the file itself, not from the copy in memory.
    PreferencesStore stored(m_preferences->filePath());
    // A file that cannot be read again counts as not erased.
    return stored.reload() && !stored.contains(m_key);
}

} // namespace parlima
