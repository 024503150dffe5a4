// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace parlima {

/**
 * @brief The files of an .obz package (a zip), read through libzip within fixed bounds before any byte
 * is unpacked: at most 4,096 entries, no entry whose path leaves the package (absolute, "..", a
 * backslash or a drive) or that is a link, no entry that claims more than 8 MiB unpacked or more than
 * 100 times its packed size, at most 64 MiB unpacked in all; an entry that unpacks to more than it
 * claims is refused too. Throws FormatError naming the file.
 */
class BoardPackage
{
public:
    static constexpr qsizetype maxEntries = 4096;
    static constexpr qint64 maxEntryBytes = 8 * 1024 * 1024;
    static constexpr qint64 maxTotalBytes = 64 * 1024 * 1024;
    static constexpr qint64 maxRatio = 100;

    BoardPackage(QString fileName, const QByteArray &bytes);
    ~BoardPackage();
    BoardPackage(const BoardPackage &) = delete;
    BoardPackage &operator=(const BoardPackage &) = delete;

    /** Whether the package holds a file at @p path (a leading "./" is dropped). */
    [[nodiscard]] bool contains(const QString &path) const;
    /**
     * The unpacked bytes of the file at @p path; FormatError when the path leaves the package, the file
     * is missing or it breaks a bound.
     */
    [[nodiscard]] QByteArray read(const QString &path);

    /** A zip of @p files (path, bytes) in that order. */
    [[nodiscard]] static QByteArray write(const QList<std::pair<QString, QByteArray>> &files);

private:
    struct Entry
    {
        QString name;
        qint64 index;
        qint64 size;
    };
    [[nodiscard]] const Entry *find(const QString &path) const;
    void readEntries();

    QString m_fileName;
    QByteArray m_bytes;
    void *m_archive = nullptr;
    QList<Entry> m_entries;
    qint64 m_unpacked = 0;
};

} // namespace parlima
