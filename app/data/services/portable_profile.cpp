// SPDX-License-Identifier: GPL-3.0-or-later
#include "portable_profile.h"

#include "app/core/errors/app_errors.h"
#include "app/core/localization/profile_copy_strings.h"
#include "app/core/localization/storage_strings.h"
#include "app/data/repositories/preferences_access_settings_repository.h"
#include "app/data/repositories/preferences_profile_repository.h"
#include "app/data/services/activity_record_codec.h"
#include "app/data/services/bounded_json.h"
#include "app/data/services/json_fields.h"
#include "app/data/services/local_content_codec.h"
#include "app/data/services/preferences_personal_vocabulary_store.h"

#include <QSet>

#include <nlohmann/json.hpp>

#include <limits>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char *formatName = "parlima.profile";
constexpr int formatVersion = 1;
// decodeDocument() accepts this preferences schema alone. It has to equal the version in the
// snapshot that records() takes from the preferences repository, or encode() would refuse its own
// output in its closing decode.
constexpr int preferencesSchemaVersion = 2;

// Throws FormatError, which decode() passes on unchanged, so the sentence given here is the one
// its caller sees.
[[noreturn]] void fail(const QString &message)
{
    throw FormatError(message);
}

[[noreturn]] void failOversized()
{
    fail(ProfileCopyStrings().tooLarge());
}

/** Raised for a value of the wrong JSON type; reported as the copy's field error. */
struct WrongType
{
};

// The library compares integers and floating-point numbers by value, so 1.0 counts as version 1,
// while the string "1" or a null does not.
bool isNumber(const Json &value, int number)
{
    return value.is_number() && value == number;
}

// Turns the stored text of one record back into JSON so that encode() can nest it in the copy.
// Size is tested apart from parsing, so that an oversized record is reported as too large and not
// as invalid; a record of exactly maxBytes passes.
Json parsedRecord(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    if (std::size_t(bytes.size()) > json::storedRecordBounds.maxBytes) {
        // Larger than a copy may be on its own.
        failOversized();
    }
    std::optional<Json> record = json::parseBoundedJson(bytes, json::storedRecordBounds);
    if (!record) {
        fail(StorageStrings().invalidRecord());
    }
    return std::move(*record);
}

// Reads which groups the copy claims to hold. A copy with no "sections" key gets the fixed set for
// unlisted copies, whereas a list that is present but empty, or that names a group twice, is
// refused.
ProfileCopySections decodeSections(const Json &document)
{
    const auto found = document.find("sections");
    if (found == document.end()) {
        return unlistedProfileCopySections();
    }
    ProfileCopySections sections;
    // The usual groups and the activity record.
    for (const Json &element : checkedList(*found, qsizetype(allProfileCopySections().size()) + 1)) {
        if (!element.is_string()) {
            throw WrongType();
        }
        const std::optional<ProfileCopySection> section = profileCopySectionNamed(json::textOf(element));
        if (!section) {
            throw ArgumentError(ProfileCopyStrings().unknownSection());
        }
        // The set's insert gives false in second when the section is already there, which is how a
        // repeated name is caught.
        if (!sections.insert(*section).second) {
            fail(ProfileCopyStrings().invalidSectionList());
        }
    }
    if (sections.empty()) {
        fail(ProfileCopyStrings().invalidSectionList());
    }
    return sections;
}

// Gives nothing for an element with a missing or mistyped field or with values SavedPictogram
// finds invalid; decodeVocabulary() then refuses the whole copy instead of skipping the card.
std::optional<SavedPictogram> vocabularyEntry(const Json &element)
{
    if (!element.is_object()) {
        return std::nullopt;
    }
    const Json &catalogId = json::memberOf(element, "catalogId");
    const Json &label = json::memberOf(element, "label");
    const Json &category = json::memberOf(element, "category");
    const Json &partOfSpeech = json::memberOf(element, "partOfSpeech");
    const Json &position = json::memberOf(element, "position");
    if (!catalogId.is_string() || !label.is_string() || !category.is_string() || !partOfSpeech.is_string() ||
        !position.is_number_integer()) {
        return std::nullopt;
    }
    // Non-negative integers are parsed as unsigned 64-bit, and the conversion to a signed position
    // below would wrap. 9223372036854775808, one above the largest qint64, would become a negative
    // position, so it is refused first.
    if (position.is_number_unsigned() &&
        position.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<qint64>::max())) {
        return std::nullopt;
    }
    SavedPictogram entry(json::textOf(catalogId), json::textOf(label), json::textOf(category),
                         json::textOf(partOfSpeech), position.get<std::int64_t>());
    if (!entry.isValid()) {
        return std::nullopt;
    }
    return entry;
}

// Checks the shape and version before any card. Cards keep the order of the list, and two with the
// same catalog id make the copy fail, since neither could be preferred without losing data.
QList<SavedPictogram> decodeVocabulary(const Json &value)
{
    if (!value.is_object()) {
        fail(StorageStrings().invalidRecord());
    }
    if (!isNumber(json::memberOf(value, "version"), 1)) {
        fail(StorageStrings().unknownVocabularyVersion());
    }
    QList<SavedPictogram> entries;
    QSet<QString> seen;
    for (const Json &element :
         checkedList(json::memberOf(value, "pictograms"), PortableProfile::maxVocabularyEntries)) {
        std::optional<SavedPictogram> entry = vocabularyEntry(element);
        if (!entry) {
            fail(ProfileCopyStrings().invalidVocabularyCard());
        }
        if (seen.contains(entry->catalogId())) {
            fail(ProfileCopyStrings().duplicateVocabularyPictograms());
        }
        seen.insert(entry->catalogId());
        entries.append(std::move(*entry));
    }
    return entries;
}

// Refuses a library that has history switched on or any recent entries, instead of dropping them
// quietly. Values of other shapes go on to decodeLibrary(), which judges them.
ProfileLibrary decodeHistoryFreeLibrary(const Json &value)
{
    if (value.is_object()) {
        const Json &recent = json::memberOf(value, "recent");
        if (json::memberOf(value, "historyEnabled") == Json(true) || (recent.is_array() && !recent.empty())) {
            fail(ProfileCopyStrings().historyNotInCopy());
        }
    }
    return decodeLibrary(value);
}

// Goes from the outside in: JSON, format and version, section list, then the records. Vocabulary,
// library and boards are decoded even when their section is not listed, so a damaged one still
// fails the copy; the constructor then discards what was not listed. Access settings, activity and
// the preference values are decoded only when listed.
PortableProfile decodeDocument(const QByteArray &bytes)
{
    // The copy holds the records one level down.
    const std::optional<Json> parsed =
        json::parseBoundedJson(bytes, {.maxBytes = std::size_t(PortableProfile::maxBytes),
                                       .maxDepth = json::storedRecordBounds.maxDepth + 1});
    if (!parsed) {
        fail(ProfileCopyStrings().notJson());
    }
    const Json &document = *parsed;
    if (!document.is_object()) {
        fail(StorageStrings().invalidRecord());
    }
    const Json &version = json::memberOf(document, "version");
    // Has to come before the general check, which would also match a later version. With
    // formatVersion 1, version 2 gets the newer-version sentence, while version 0, the string "1"
    // or another format name gets the unknown one.
    if (json::memberOf(document, "format") == Json(formatName) && version.is_number() &&
        version > Json(formatVersion)) {
        fail(ProfileCopyStrings().newerVersion());
    }
    if (json::memberOf(document, "format") != Json(formatName) || !isNumber(version, formatVersion)) {
        fail(ProfileCopyStrings().unknownVersionOrFormat());
    }
    ProfileCopySections sections = decodeSections(document);

    const Json &id = json::memberOf(document, "id");
    if (!id.is_string() || !LocalProfile::isValidId(json::textOf(id))) {
        fail(ProfileCopyStrings().invalidProfileId());
    }

    const Json &preferences = json::memberOf(document, "preferences");
    if (!preferences.is_object()) {
        fail(StorageStrings().invalidRecord());
    }
    if (!isNumber(json::memberOf(preferences, "schemaVersion"), preferencesSchemaVersion)) {
        fail(ProfileCopyStrings().unknownPreferencesVersion());
    }
    QList<SavedPictogram> vocabulary = decodeVocabulary(json::memberOf(document, "vocabulary"));
    const ProfileLibrary library = decodeHistoryFreeLibrary(json::memberOf(document, "library"));
    PersonalBoards boards = decodeBoards(json::memberOf(document, "boards"));

    const Json &name = json::memberOf(document, "name");
    if (!name.is_string()) {
        // Caught in decode() and reported as an invalid field.
        throw WrongType();
    }
    LocalProfile profile(json::textOf(id), LocalProfile::checkedName(json::textOf(name)));

    // Stays a default record when the section is not listed, or is listed without a stored
    // activity.
    ActivityRecord activity;
    if (sections.contains(ProfileCopySection::activity)) {
        // A copy written before the activity could travel lists it only with its record.
        if (const Json &stored = json::memberOf(document, "activity"); !stored.is_null()) {
            activity = decodeActivityRecord(stored);
        }
    }
    const UserProfile chosenPreferences = sections.contains(ProfileCopySection::preferences)
                                              ? PreferencesProfileRepository::decodeValues(preferences)
                                              : UserProfile();
    // Only a copy that lists the access settings carries them; older copies have no such key.
    const AccessSettings access =
        sections.contains(ProfileCopySection::access)
            ? PreferencesAccessSettingsRepository::decodeChecked(json::memberOf(document, "access"))
            : AccessSettings();
    return PortableProfile(std::move(sections), std::move(profile), chosenPreferences, std::move(vocabulary),
                           std::move(boards), library, access, activity);
}

} // namespace

// The one place where the choice of sections takes effect: whatever is not listed becomes its
// default value, both for a copy being made and for one being read. The initialisers ask
// m_sections, not the parameter, which has been moved from by then; m_sections must therefore be
// declared before the other members. Recent entries are dropped and history and activity recording
// are off even when their sections are listed.
PortableProfile::PortableProfile(ProfileCopySections sections, LocalProfile profile,
                                 const UserProfile &preferences, QList<SavedPictogram> vocabulary,
                                 PersonalBoards boards, const ProfileLibrary &library,
                                 const AccessSettings &access, const ActivityRecord &activity)
    : m_sections(std::move(sections))
    , m_profile(std::move(profile))
    , m_preferences(m_sections.contains(ProfileCopySection::preferences) ? portablePreferences(preferences)
                                                                         : UserProfile())
    , m_vocabulary(m_sections.contains(ProfileCopySection::vocabulary) ? std::move(vocabulary)
                                                                       : QList<SavedPictogram>())
    , m_boards(m_sections.contains(ProfileCopySection::boards) ? std::move(boards) : PersonalBoards())
    , m_library(m_sections.contains(ProfileCopySection::saved)
                    ? ProfileLibrary(library.favorites(), library.phrases(), {}, false)
                    : ProfileLibrary({}, {}, {}, false))
    , m_access(m_sections.contains(ProfileCopySection::access) ? access : AccessSettings())
    , m_activity(m_sections.contains(ProfileCopySection::activity) ? activity.withEnabled(false)
                                                                   : ActivityRecord())
{
}

// Clears the settings that must be agreed to anew on the receiving device: external services and
// the microphone. A disabled recommendation mode stays disabled and every other mode becomes
// localOnly. Applying it twice changes nothing more, so a copy can be decoded and encoded again.
UserProfile PortableProfile::portablePreferences(const UserProfile &preferences)
{
    const RecommendationMode mode = preferences.recommendationMode() == RecommendationMode::disabled
                                        ? RecommendationMode::disabled
                                        : RecommendationMode::localOnly;
    return preferences.copyWith(UserProfile::Changes{
        .externalServicesEnabled = false,
        .microphoneConsent = false,
        .recommendationMode = mode,
    });
}

// Texts keyed by record name. Preferences, vocabulary, boards and library are present even when
// not chosen, holding the defaults set by the constructor; activity appears only when listed.
// Access settings are not among them, so encode() writes those itself.
QMap<QString, QString> PortableProfile::records() const
{
    QMap<QString, QString> texts;
    texts.insert(PreferencesProfileRepository::recordName(),
                 PreferencesProfileRepository::encodeSnapshot(m_preferences));
    texts.insert(personalVocabularyRecordName(), encodePersonalVocabulary(m_vocabulary));
    texts.insert(boardsRecordName(), QString::fromStdString(encodeBoards(m_boards).dump()));
    texts.insert(libraryRecordName(), QString::fromStdString(encodeLibrary(m_library, false).dump()));
    if (m_sections.contains(ProfileCopySection::activity)) {
        texts.insert(activityRecordName(), QString::fromStdString(encodeActivityRecord(m_activity).dump()));
    }
    return texts;
}

// Nests the record texts from records() in one document, parsing each again so that the copy holds
// JSON objects and not quoted strings, and so that each record meets the stored-record bounds.
QByteArray PortableProfile::encode() const
{
    // decodeSections() refuses an empty list, so such a copy could not be read back.
    if (m_sections.empty()) {
        fail(ProfileCopyStrings().chooseASection());
    }
    const QMap<QString, QString> texts = records();
    Json sections = Json::array();
    for (const ProfileCopySection section : m_sections) {
        sections.push_back(profileCopySectionName(section).toStdString());
    }
    Json document = Json::object();
    // The ordered JSON type keeps keys as inserted, so the format and version stand at the top of
    // the written text.
    document["format"] = formatName;
    document["version"] = formatVersion;
    document["id"] = m_profile.id().toStdString();
    document["name"] = m_profile.name().toStdString();
    document["sections"] = std::move(sections);
    // These four keys are written whatever the sections, because decodeDocument() requires them
    // all.
    document["preferences"] = parsedRecord(texts.value(PreferencesProfileRepository::recordName()));
    document["vocabulary"] = parsedRecord(texts.value(personalVocabularyRecordName()));
    document["boards"] = parsedRecord(texts.value(boardsRecordName()));
    document["library"] = parsedRecord(texts.value(libraryRecordName()));
    if (m_sections.contains(ProfileCopySection::access)) {
        // Written only when chosen, so that a copy without them reads as before in every version.
        document["access"] = parsedRecord(PreferencesAccessSettingsRepository::encode(m_access));
    }
    if (m_sections.contains(ProfileCopySection::activity)) {
        document["activity"] = parsedRecord(texts.value(activityRecordName()));
    }
    const std::string text = document.dump(2);
    // Measured on the indented text, since the indentation counts towards the limit that decode()
    // applies to the bytes.
    if (text.size() > std::size_t(maxBytes)) {
        failOversized();
    }
    // A copy that could not be imported again is never handed out as saved.
    QByteArray bytes(text.data(), qsizetype(text.size()));
    (void)decode(bytes);
    return bytes;
}

// The entry point for untrusted bytes: decodeDocument() does the reading, and the errors listed
// here leave as FormatError with a sentence fit to show.
PortableProfile PortableProfile::decode(const QByteArray &bytes)
{
    // Tested before parsing, so that a file over the limit costs no parsing and is reported as too
    // large.
    if (bytes.size() > maxBytes) {
        failOversized();
    }
    try {
        return decodeDocument(bytes);
    } catch (const FormatError &) {
        // Already carries its precise sentence; the handlers below replace errors whose own text
        // does not speak of a profile copy.
        throw;
    } catch (const ArgumentError &) {
        fail(ProfileCopyStrings().invalidValues());
    } catch (const StateError &) {
        fail(ProfileCopyStrings().overProfileLimits());
    } catch (const WrongType &) {
        fail(ProfileCopyStrings().invalidFields());
    } catch (const nlohmann::json::parse_error &) {
        // parse_error derives from the library's general exception, so its handler must come
        // before that one to be reached.
        fail(ProfileCopyStrings().notJson());
    } catch (const nlohmann::json::exception &) {
        fail(ProfileCopyStrings().invalidFields());
    }
}

} // namespace parlima
