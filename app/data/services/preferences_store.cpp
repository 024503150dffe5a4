// SPDX-License-Identifier: GPL-3.0-or-later
#include "preferences_store.h"

#include "app/core/diagnostics/log_categories.h"
#include "app/data/services/bounded_json.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cmath>
#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;
using parlima::json::Json;

namespace parlima {

namespace {

// Written by persist and compared by reload: a higher number is left alone as newer, anything else
// that differs is treated as damage.
constexpr int fileVersion = 1;
/** A preferences file is small; anything far larger is not one. */
constexpr qint64 maxFileBytes = 16 * 1024 * 1024;

// Gives nullopt for null, arrays, objects and integers too large for qint64. reload then sets the
// whole file aside instead of dropping the one value.
std::optional<PreferenceValue> fromJson(const Json &value)
{
    if (value.is_string()) {
        return PreferenceValue(QString::fromStdString(value.get<std::string>()));
    }
    if (value.is_boolean()) {
        return PreferenceValue(value.get<bool>());
    }
    if (value.is_number_integer()) {
        // Unsigned values count as integers too, so the range is checked before the signed read:
        // 9223372036854775808 is refused, not wrapped to a negative number.
        if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(INT64_MAX)) {
            return std::nullopt;
        }
        return PreferenceValue(qint64(value.get<std::int64_t>()));
    }
    // Integers were handled above, so the type survives a round trip: a double 2.0 is written as
    // 2.0 and comes back as a double, not as a qint64.
    if (value.is_number_float()) {
        return PreferenceValue(value.get<double>());
    }
    return std::nullopt;
}

Json toJson(const PreferenceValue &value)
{
    return std::visit(
        [](const auto &held) -> Json {
            using T = std::decay_t<decltype(held)>;
            // nlohmann has no conversion of its own for QString, so text goes through UTF-8; the
            // other held types convert directly.
            if constexpr (std::is_same_v<T, QString>) {
                return held.toStdString();
            } else {
                return held;
            }
        },
        value);
}

} // namespace

// Empty when Qt knows no data location. A store made with that path holds no values and refuses to
// write.
QString PreferencesStore::defaultFilePath()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QString() : QDir(data).filePath(u"Parlima/preferences.json"_s);
}

// The result of the first load is not returned, but m_unreadable keeps it: after a failure,
// persist and so every change answer false.
PreferencesStore::PreferencesStore(QString filePath)
    : m_filePath(std::move(filePath))
{
    reload();
}

bool PreferencesStore::reload()
{
    // Starts from the worst case: empty and unreadable. Each early return of false below thus
    // leaves a store that cannot overwrite the file.
    m_values.clear();
    m_unreadable = true;
    QFile file(m_filePath);
    if (!file.exists()) {
        // A missing file is the normal first start, empty and writable. Only an empty path stays
        // unreadable, as there is nowhere to write.
        m_unreadable = m_filePath.isEmpty();
        return !m_unreadable;
    }
    // Checked before reading, so an oversized file is never loaded into memory.
    if (file.size() > maxFileBytes) {
        return setAside();
    }
    // A file that cannot be opened may still be intact, so it is neither set aside nor replaced.
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.size() != file.size()) {
        // A read that stopped early says nothing about the file.
        return false;
    }
    // Closed now because the checks below may rename the file.
    file.close();
    const std::optional<Json> document =
        json::parseBoundedJson(bytes, {.maxBytes = std::size_t(maxFileBytes)});
    if (!document || !document->is_object()) {
        return setAside();
    }
    const Json &version = json::memberOf(*document, "version");
    // The type test is needed because nlohmann orders values of different types by type, so a
    // version stored as text would compare as greater than any number and pass for a newer file.
    if (version.is_number() && version > Json(fileVersion)) {
        // Written by a newer Parlima: kept as it is, and never overwritten by this one.
        return false;
    }
    const Json &stored = json::memberOf(*document, "values");
    // With a file version of 1, a stored 2 has already returned above; 0, text or no version ends
    // here, as does a values member that is not an object.
    if (version != Json(fileVersion) || !stored.is_object()) {
        return setAside();
    }
    // Collected apart and moved in only once every value has converted, so an unusable one never
    // leaves the store half filled.
    std::map<QString, PreferenceValue> values;
    for (const auto &[key, item] : stored.items()) {
        std::optional<PreferenceValue> value = fromJson(item);
        if (!value) {
            return setAside();
        }
        values.insert_or_assign(QString::fromStdString(key), std::move(*value));
    }
    m_values = std::move(values);
    m_unreadable = false;
    return true;
}

// Returns true when the damaged file is out of the way. The store is then empty but writable, and
// the next change creates a new file at the old path.
bool PreferencesStore::setAside()
{
    // The damaged file is kept beside the new one, under a name no later set-aside reuses.
    const QString stamp = QDateTime::currentDateTimeUtc().toString(u"yyyyMMdd-HHmmss"_s);
    QString target = m_filePath + u".damaged-"_s + stamp;
    // Two files set aside within the same second share a stamp, so the second gets "-2" at its
    // end, the third "-3".
    for (int attempt = 2; QFileInfo::exists(target); ++attempt) {
        target = m_filePath + u".damaged-"_s + stamp + u'-' + QString::number(attempt);
    }
    // On failure m_unreadable is still true from reload, so the damaged file stays in place and
    // persist will not overwrite it.
    if (!QFile::rename(m_filePath, target)) {
        qCWarning(lcSettings, "The damaged preferences file could not be set aside");
        return false;
    }
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    qCWarning(lcSettings, "The damaged preferences file was set aside; the preferences start empty");
    m_setAsidePath = target;
    m_unreadable = false;
    return true;
}

// Searches the folder by name instead of using m_setAsidePath, so copies left by earlier runs are
// found too.
QStringList PreferencesStore::setAsideCopies() const
{
    const QFileInfo file(m_filePath);
    const QDir folder = file.absoluteDir();
    QStringList copies;
    const QStringList names =
        folder.entryList({file.fileName() + u".damaged-*"_s}, QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        copies.append(folder.filePath(name));
    }
    return copies;
}

bool PreferencesStore::removeSetAsideCopies()
{
    for (const QString &copy : setAsideCopies()) {
        if (!QFile::remove(copy)) {
            qCWarning(lcSettings, "A damaged preferences file set aside could not be deleted");
        }
    }
    // Looks again instead of counting failed deletions, so a copy that vanished in the meantime
    // counts as removed. The remembered path is cleared only when none is left.
    const bool removed = setAsideCopies().isEmpty();
    if (removed) {
        m_setAsidePath.clear();
    }
    return removed;
}

QStringList PreferencesStore::keys() const
{
    QStringList keys;
    for (const auto &entry : m_values) {
        keys.append(entry.first);
    }
    return keys;
}

std::optional<PreferenceValue> PreferencesStore::value(const QString &key) const
{
    const auto found = m_values.find(key);
    return found == m_values.end() ? std::nullopt : std::optional<PreferenceValue>(found->second);
}

// Does not convert: a key that holds the integer 5 gives nullopt, not "5", just like a missing
// key.
std::optional<QString> PreferencesStore::string(const QString &key) const
{
    const auto found = m_values.find(key);
    if (found == m_values.end()) {
        return std::nullopt;
    }
    const QString *text = std::get_if<QString>(&found->second);
    return text == nullptr ? std::nullopt : std::optional<QString>(*text);
}

bool PreferencesStore::set(const QString &key, PreferenceValue value)
{
    if (const double *real = std::get_if<double>(&value); real != nullptr && !std::isfinite(*real)) {
        // JSON has no infinities or NaN; such a value could not be read back.
        return false;
    }
    // Memory changes before the file does, so when persist answers false the new value is still
    // what this object returns until the next reload.
    m_values.insert_or_assign(key, std::move(value));
    return persist();
}

bool PreferencesStore::remove(const QString &key)
{
    m_values.erase(key);
    return persist();
}

bool PreferencesStore::persist() const
{
    // Refuses while the file at the path could not be understood or opened, for instance one from
    // a newer version, because the write below replaces the whole file.
    if (m_unreadable) {
        return false;
    }
    Json values = Json::object();
    for (const auto &[key, value] : m_values) {
        values[key.toStdString()] = toJson(value);
    }
    const Json document{{"version", fileVersion}, {"values", std::move(values)}};
    const std::string text = document.dump(2) + '\n';

    // The data folder is private to the user, as the vault that shares it makes it.
    const QFileInfo folder(QFileInfo(m_filePath).absolutePath());
    // Parents are made with default permissions, only the last folder with owner-only ones. The
    // final test accepts a folder that someone else created between the first test and mkdir. An
    // existing folder keeps its permissions.
    if (!folder.isDir() &&
        (!QDir().mkpath(folder.absolutePath()) ||
         !QDir().mkdir(folder.absoluteFilePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) &&
        !QFileInfo(folder.absoluteFilePath()).isDir()) {
        return false;
    }
    // QSaveFile writes to a temporary file and puts it in place on commit, so any failure before
    // that leaves the previous preferences intact.
    QSaveFile file(m_filePath);
    // Private to the user, as every file of the data folder.
    if (!file.open(QIODevice::WriteOnly) || ::fchmod(file.handle(), S_IRUSR | S_IWUSR) != 0) {
        return false;
    }
    // After a short write, for instance on a full disk, the temporary file is dropped so that
    // cut-off JSON never replaces the good file.
    if (file.write(text.data(), qint64(text.size())) != qint64(text.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace parlima
