// SPDX-License-Identifier: GPL-3.0-or-later
#include "preferences_personal_vocabulary_store.h"

#include "app/core/errors/app_errors.h"
#include "app/core/localization/storage_strings.h"
#include "app/data/services/bounded_json.h"
#include "app/data/services/json_fields.h"

#include <nlohmann/json.hpp>

#include <QSet>

#include <algorithm>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

using Json = nlohmann::ordered_json;

bool isString(const Json &object, const char *key)
{
    return json::memberOf(object, key).is_string();
}

QString stringOf(const Json &object, const char *key)
{
    return json::textOf(json::memberOf(object, key));
}

// Expects an integer, which entryOf has checked; nlohmann throws a type error for a value that is
// not a number.
qint64 positionOf(const Json &value)
{
    // Values beyond the range are held at the largest qint64 instead of wrapping to a negative
    // position: 9223372036854775808 becomes 9223372036854775807 and sorts last, not first.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return number > std::uint64_t(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max()
                                                                          : qint64(number);
    }
    return value.get<std::int64_t>();
}

// Answers nullopt instead of throwing, so one misshapen element is skipped and the rest of the
// vocabulary still loads.
std::optional<SavedPictogram> entryOf(const Json &element)
{
    if (!element.is_object() || !isString(element, "catalogId") || !isString(element, "label") ||
        !isString(element, "category") || !isString(element, "partOfSpeech")) {
        return std::nullopt;
    }
    // The position must be a JSON integer: 2 is accepted, while 2.0 and "2" make the element
    // unusable.
    const auto position = element.find("position");
    if (position == element.end() || !position->is_number_integer()) {
        return std::nullopt;
    }
    return SavedPictogram(stringOf(element, "catalogId"), stringOf(element, "label"),
                          stringOf(element, "category"), stringOf(element, "partOfSpeech"),
                          positionOf(*position));
}

} // namespace

QList<SavedPictogram> decodePersonalVocabulary(const QString &text)
{
    // Text that does not parse becomes null, fails the object test below and is reported like an
    // unknown version.
    const Json json =
        parlima::json::parseBoundedJson(text, parlima::json::storedRecordBounds).value_or(Json());
    // The order matters: each contains call guards the lookup after it, because operator[] on a
    // const nlohmann object requires the key to exist.
    const bool known = json.is_object() && json.contains("version") && json["version"] == 1 &&
                       json.contains("pictograms") && json["pictograms"].is_array();
    if (!known) {
        throw FormatError(StorageStrings().unknownVocabularyVersion());
    }
    QList<SavedPictogram> entries;
    // Filled in the order of the text, before sorting. If one pictogram appears at position 5 and
    // later at position 2, the entry with position 5 stays.
    QSet<QString> seen;
    for (const Json &element : json["pictograms"]) {
        const std::optional<SavedPictogram> entry = entryOf(element);
        // An invalid entry is not marked as seen, so a later valid one with the same id is still
        // taken.
        if (entry && entry->isValid() && !seen.contains(entry->catalogId())) {
            seen.insert(entry->catalogId());
            entries.append(*entry);
        }
    }
    // A stable sort keeps entries with equal positions in the order of the text, so the same
    // record gives the same list each time.
    std::stable_sort(entries.begin(), entries.end(), [](const SavedPictogram &a, const SavedPictogram &b) {
        return a.position() < b.position();
    });
    return entries;
}

// Writes each entry's own position, not its place in the list, and decoding sorts by that
// position. The list order therefore survives a round trip only where it agrees with the positions
// or they are equal.
QString encodePersonalVocabulary(const QList<SavedPictogram> &entries)
{
    Json pictograms = Json::array();
    for (const SavedPictogram &entry : entries) {
        Json item = Json::object();
        item["catalogId"] = entry.catalogId().toStdString();
        item["label"] = entry.label().toStdString();
        item["category"] = entry.category().toStdString();
        item["partOfSpeech"] = entry.partOfSpeech().toStdString();
        item["position"] = entry.position();
        pictograms.push_back(std::move(item));
    }
    Json document = Json::object();
    // Must stay the number that decodePersonalVocabulary accepts, or saved records could no longer
    // be read.
    document["version"] = 1;
    document["pictograms"] = std::move(pictograms);
    return QString::fromStdString(document.dump());
}

// load and save call shared_from_this, so the store must be owned by a shared_ptr.
PreferencesPersonalVocabularyStore::PreferencesPersonalVocabularyStore(
    std::shared_ptr<EncryptedLocalSnapshots> snapshots)
    : m_snapshots(std::move(snapshots))
{
}

// Passed to the snapshots by load. The old text is returned as it was found, not encoded anew; if
// it does not decode, the exception is passed on and load reports the vocabulary as unavailable.
std::optional<QString> PreferencesPersonalVocabularyStore::readLegacy(const PreferencesStore &preferences)
{
    std::optional<QString> text = preferences.string(personalVocabularyRecordName());
    if (text) {
        (void)decodePersonalVocabulary(*text);
    }
    return text;
}

QCoro::Task<QList<SavedPictogram>> PreferencesPersonalVocabularyStore::load()
{
    auto self = shared_from_this();
    std::optional<QString> text;
    // Reading and decoding share one try block, so callers see the same error for a failed read
    // and for a damaged record, and never mistake either for an empty vocabulary.
    try {
        auto read = m_snapshots->load(personalVocabularyRecordName(), QStringList(),
                                      &PreferencesPersonalVocabularyStore::readLegacy);
        text = co_await std::move(read);
        if (text) {
            co_return decodePersonalVocabulary(*text);
        }
    } catch (const std::exception &) {
        throw LocalVocabularyUnavailable();
    }
    // No record at all is not a failure: a profile that has saved nothing has an empty vocabulary.
    co_return QList<SavedPictogram>();
}

QCoro::Task<> PreferencesPersonalVocabularyStore::save(QList<SavedPictogram> entries)
{
    auto self = shared_from_this();
    // Checked before anything is written, so a single invalid entry refuses the whole list.
    // Decoding would skip such an entry silently, and it would be lost at the next load. An empty
    // list passes.
    const bool valid = std::all_of(entries.cbegin(), entries.cend(),
                                   [](const SavedPictogram &entry) { return entry.isValid(); });
    if (!valid) {
        throw ArgumentError(StorageStrings().invalidPictogramSettings());
    }
    // An empty vocabulary may replace a stored one that cannot be read; anything else must not.
    EncryptedLocalSnapshots::Validator validate;
    if (!entries.isEmpty()) {
        // Only the throw matters here: the decoded entries are discarded, and a FormatError marks
        // the stored text as one that must not be replaced.
        validate = [](const QString &stored) { (void)decodePersonalVocabulary(stored); };
    }
    auto write = m_snapshots->save(personalVocabularyRecordName(), encodePersonalVocabulary(entries),
                                   QStringList(), std::move(validate));
    co_await std::move(write);
}

} // namespace parlima
