// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace parlima {

/**
 * @brief One entry of the profile directory: an id ("primary" or 32 lowercase hexadecimal digits) and a
 * name (trimmed, 1 to 40 UTF-16 code units, no line breaks).
 *
 * The value itself does not check its fields; the directory does.
 */
class LocalProfile
{
public:
    static constexpr qsizetype maxNameLength = 40;

    LocalProfile(QString id, QString name)
        : m_id(std::move(id))
        , m_name(std::move(name))
    {
    }

    [[nodiscard]] const QString &id() const { return m_id; }
    [[nodiscard]] const QString &name() const { return m_name; }

    /** The id of the profile that existed before there were several. */
    [[nodiscard]] static QString primaryId();

    /** 16 bytes from the system's secure random source as 32 lowercase hexadecimal digits. */
    [[nodiscard]] static QString newId();

    /** True for "primary" and for exactly 32 lowercase hexadecimal digits. */
    [[nodiscard]] static bool isValidId(const QString &id);

    /** True for exactly 32 lowercase hexadecimal digits (random ids only). */
    [[nodiscard]] static bool isRandomId(const QString &id);

    /**
     * The trimmed name without control, format (but the joiners) and non-characters;
     * ArgumentError "Usá un nombre de 1 a 40 caracteres." when it is empty, longer than 40 code units
     * or holds a carriage return or line feed.
     */
    [[nodiscard]] static QString checkedName(const QString &name);

    bool operator==(const LocalProfile &other) const = default;

private:
    QString m_id;
    QString m_name;
};

} // namespace parlima
