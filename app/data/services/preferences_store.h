// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <variant>

namespace parlima {

/** @brief One stored preference: a text, a switch, a whole number or a real number. */
using PreferenceValue = std::variant<QString, bool, qint64, double>;

/**
 * @brief The per-user preferences: string keys with text, boolean, integer and real values, kept in
 * one JSON file and held in memory.
 *
 * Reads come from the in-memory copy; reload() replaces it with what the file holds. Every change
 * updates the copy, then replaces the file atomically, and reports whether the file was written. A
 * file that cannot be read (or that a newer version wrote) is never overwritten: the store then holds
 * nothing and refuses changes until a reload finds a readable file (or none).
 */
class PreferencesStore
{
public:
    /** "preferences.json" in the user's data folder for Parlima ($XDG_DATA_HOME/Parlima). */
    [[nodiscard]] static QString defaultFilePath();

    /** Reads @p filePath at once; a missing file is an empty store. */
    explicit PreferencesStore(QString filePath = defaultFilePath());

    [[nodiscard]] const QString &filePath() const { return m_filePath; }

    /**
     * Replaces the in-memory copy with the file's content; false when the file cannot be read. A
     * damaged file (not a preferences document of this version or an older one) is renamed aside,
     * kept, and the store starts empty: setAsidePath() then names where it went.
     */
    bool reload();
    /** Where the last damaged file was moved; empty when none was. */
    [[nodiscard]] const QString &setAsidePath() const { return m_setAsidePath; }
    /** Every damaged file set aside beside this one, by this run or an earlier one. */
    [[nodiscard]] QStringList setAsideCopies() const;
    /**
     * Deletes every damaged file set aside beside this one (they may hold old preferences and
     * language-model settings); true when none is left.
     */
    bool removeSetAsideCopies();

    [[nodiscard]] bool contains(const QString &key) const { return m_values.contains(key); }
    [[nodiscard]] QStringList keys() const;
    [[nodiscard]] std::optional<PreferenceValue> value(const QString &key) const;
    /** The text under @p key; nothing when absent or of another kind. */
    [[nodiscard]] std::optional<QString> string(const QString &key) const;

    bool setString(const QString &key, const QString &value) { return set(key, PreferenceValue(value)); }
    bool setBool(const QString &key, bool value) { return set(key, PreferenceValue(value)); }
    bool setInteger(const QString &key, qint64 value) { return set(key, PreferenceValue(value)); }
    bool setReal(const QString &key, double value) { return set(key, PreferenceValue(value)); }
    bool set(const QString &key, PreferenceValue value);
    /** Drops @p key from memory and from the file; true when the file no longer holds it. */
    bool remove(const QString &key);

private:
    bool persist() const;
    bool setAside();

    QString m_filePath;
    std::map<QString, PreferenceValue> m_values;
    bool m_unreadable = false;
    QString m_setAsidePath;
};

} // namespace parlima
