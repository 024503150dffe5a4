// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "local_profile.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace parlima {

/**
 * @brief The directory of local profiles and the id of the active one.
 *
 * 1 to 20 entries with unique valid ids, the active id among them, and names that do not clash under
 * their name key. Every directory is built distinguished: a later entry whose name clashes with an
 * earlier one gets a numbered suffix. Every operation returns a new directory or throws.
 */
class LocalProfiles
{
public:
    static constexpr qsizetype maxProfiles = 20;

    /**
     * Distinguishes the names (ArgumentError for an invalid name), then FormatError "Lista de perfiles
     * inválida." for more than 20 entries, a repeated or invalid id, or an active id not among them.
     */
    LocalProfiles(QString activeId, QList<LocalProfile> profiles);

    /** The directory of a new installation: one entry "primary" named "Perfil principal". */
    [[nodiscard]] static LocalProfiles initial();

    [[nodiscard]] const QString &activeId() const { return m_activeId; }
    [[nodiscard]] const QList<LocalProfile> &profiles() const { return m_profiles; }
    [[nodiscard]] const LocalProfile &active() const;

    /**
     * Appends a new active profile; StateError "Se alcanzó el máximo de perfiles." at 20. `restoredId`
     * is kept when it is a valid unused id other than "primary"; otherwise the id is fresh.
     */
    [[nodiscard]] LocalProfiles create(const QString &name,
                                       const std::optional<QString> &restoredId = std::nullopt) const;

    /** Renames the entry with that id (its name made available against the others); unknown: unchanged. */
    [[nodiscard]] LocalProfiles rename(const QString &id, const QString &name) const;

    /**
     * Drops the entry with that id. An emptied directory gets a fresh "Perfil principal"; when the active
     * entry went, the first entry becomes active.
     */
    [[nodiscard]] LocalProfiles remove(const QString &id) const;

    /** The same entries with that id active; FormatError when no entry has it. */
    [[nodiscard]] LocalProfiles select(const QString &id) const;

    /** Lower case, every run of white space one space: names with equal keys clash. */
    [[nodiscard]] static QString nameKey(const QString &name);

    /**
     * The checked name when its key is free among `others`; otherwise the first free "<prefix> (n)",
     * n = 2, 3, …, whose prefix is cut at a whole character to stay within 40 code units.
     */
    [[nodiscard]] static QString availableName(const QString &name, const QStringList &others);

    /** Each entry's name made available against the entries before it, in list order. */
    [[nodiscard]] static QList<LocalProfile> distinguished(const QList<LocalProfile> &profiles);

    bool operator==(const LocalProfiles &other) const = default;

private:
    QString m_activeId;
    QList<LocalProfile> m_profiles;
};

} // namespace parlima
