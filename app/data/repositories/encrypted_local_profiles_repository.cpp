// SPDX-License-Identifier: GPL-3.0-or-later
#include "encrypted_local_profiles_repository.h"

#include "app/core/errors/app_errors.h"
#include "app/core/localization/storage_strings.h"
#include "app/data/services/bounded_json.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using Json = nlohmann::ordered_json;

namespace parlima {

// Keeps the profile list as one JSON text in the vault's directory record. Loading reads that text
// and passes it through decode, and both writing paths pass the list through encode, so these two
// static functions must agree on the format. Every coroutine copies the shared pointer to the
// vault into its own frame before it suspends, so the vault stays alive even if this repository is
// destroyed while the call waits.
EncryptedLocalProfilesRepository::EncryptedLocalProfilesRepository(
    std::shared_ptr<EncryptedLocalSnapshots> snapshots)
    : m_snapshots(std::move(snapshots))
{
}

QString EncryptedLocalProfilesRepository::encode(const LocalProfiles &profiles)
{
    Json entries = Json::array();
    for (const LocalProfile &profile : profiles.profiles()) {
        entries.push_back(Json{{"id", profile.id().toStdString()}, {"name", profile.name().toStdString()}});
    }
    const Json document{
        {"version", 1}, {"active", profiles.activeId().toStdString()}, {"profiles", std::move(entries)}};
    return QString::fromStdString(document.dump());
}

LocalProfiles EncryptedLocalProfilesRepository::decode(const QString &text)
{
    // When the parser yields no value, the document becomes JSON null, which is not an object, so
    // unreadable text ends in the same FormatError as an unknown version.
    const Json document = json::parseBoundedJson(text, json::storedRecordBounds).value_or(Json());
    if (!document.is_object() || !document.contains("version") || document["version"] != Json(1)) {
        throw FormatError(StorageStrings().unknownProfilesVersion());
    }
    const auto invalid = []() { return FormatError(StorageStrings().invalidProfileList()); };
    const auto profiles = document.find("profiles");
    const auto active = document.find("active");
    // Each iterator is compared with end() before it is dereferenced, so a missing key raises
    // FormatError.
    if (profiles == document.end() || !profiles->is_array() || active == document.end() ||
        !active->is_string()) {
        throw invalid();
    }
    QList<LocalProfile> entries;
    for (const Json &entry : *profiles) {
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string() ||
            !entry.contains("name") || !entry["name"].is_string()) {
            throw invalid();
        }
        entries.append(LocalProfile(QString::fromStdString(entry["id"].get<std::string>()),
                                    QString::fromStdString(entry["name"].get<std::string>())));
    }
    // Passes the active id on without looking for it among the entries here.
    return LocalProfiles(QString::fromStdString(active->get<std::string>()), std::move(entries));
}

QCoro::Task<LocalProfiles> EncryptedLocalProfilesRepository::load()
{
    auto snapshots = m_snapshots;
    auto read = snapshots->readDirectory();
    const std::optional<QString> text = co_await std::move(read);
    // No directory record means nothing has been saved yet, which is different from a damaged
    // record: that one throws in decode and is not replaced by the initial list.
    if (!text) {
        co_return LocalProfiles::initial();
    }
    co_return decode(*text);
}

QCoro::Task<> EncryptedLocalProfilesRepository::save(LocalProfiles profiles,
                                                     std::optional<QString> removeProfile)
{
    auto snapshots = m_snapshots;
    auto commit = snapshots->commitDirectory(encode(profiles), std::move(removeProfile));
    co_await std::move(commit);
}

QCoro::Task<> EncryptedLocalProfilesRepository::restore(LocalProfiles profiles,
                                                        std::map<QString, QString> records)
{
    auto snapshots = m_snapshots;
    std::map<QString, QString> byId;
    for (const auto &[name, text] : records) {
        // The incoming names carry no profile, so each is turned into a record id under the active
        // profile of the list being restored.
        byId.emplace(EncryptedLocalSnapshots::recordId(profiles.activeId(), name), text);
    }
    // The vault stores the records and the new directory in one write: all of it or nothing.
    auto commit = snapshots->commitDirectory(encode(profiles), std::nullopt, std::move(byId));
    co_await std::move(commit);
}

} // namespace parlima
