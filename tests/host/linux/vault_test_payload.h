// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The records the crash test's child writes: write number i stores the directory "i" together with
// two records of one profile, sized from i so that writes take different times.

#include <QByteArray>
#include <QString>

namespace parlima::testing {

inline const QString crashTestNamespace = QStringLiteral("0123456789abcdef0123456789abcdef");

inline QString crashTestLibraryId()
{
    return QStringLiteral("local.") + crashTestNamespace + QStringLiteral(".v1.library.v1");
}

inline QString crashTestBoardsId()
{
    return QStringLiteral("local.") + crashTestNamespace + QStringLiteral(".v1.boards.v1");
}

/** A text of 1 to about 300,000 bytes whose length and letter depend on @p index and @p salt. */
inline QString crashTestPayload(int index, int salt)
{
    const quint32 mixed = quint32(index) * 2654435761u + quint32(salt) * 40503u;
    const int length = 1 + int(mixed % 300'000u);
    return QString(length, QChar(u'a' + (index + salt) % 26));
}

} // namespace parlima::testing
