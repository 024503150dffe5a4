// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

namespace parlima::vault_files {

/** Creates @p folder (mode 0700) and any missing parents; true when it exists as a folder. */
[[nodiscard]] bool ensureFolder(const QString &folder);

/** @brief The file does not exist. */
struct Missing
{
};
/** @brief The file exists but cannot be read whole, or its size is out of range. */
struct Unreadable
{
};
using ReadOutcome = std::variant<QByteArray, Missing, Unreadable>;

/** Reads the whole of @p path when it is a regular file of 1 to @p maxBytes bytes. */
[[nodiscard]] ReadOutcome readWhole(const QString &path, qsizetype maxBytes);

/**
 * Replaces @p target with @p bytes so that a crash at any moment leaves either the old file or the
 * new one: a stale @p pending is removed, @p pending is created exclusively, written whole and
 * flushed to disk, renamed over @p target, and the folder is flushed. Both paths are in the same
 * folder. On any failure @p pending is removed and @p target is as it was.
 */
[[nodiscard]] bool replaceAtomically(const QString &target, const QString &pending, const QByteArray &bytes);

/**
 * The same, except that @p pending must not exist yet: a file already there (a stale pending file,
 * or anything else of that name) is left alone and the call fails with @p target untouched. Once
 * @p pending was created, any later failure removes it.
 */
[[nodiscard]] bool replaceThroughNewPending(const QString &target, const QString &pending,
                                            const QByteArray &bytes);

} // namespace parlima::vault_files
