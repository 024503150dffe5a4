// SPDX-License-Identifier: GPL-3.0-or-later
#include "table_rows.h"

namespace parlima {

// Splits at line feeds and cuts one trailing carriage return before the blank test, so a lone
// "\r\n" yields no row.
QList<QStringView> tableRows(QStringView text)
{
    QList<QStringView> rows;
    for (QStringView line : text.split(u'\n')) {
        if (line.endsWith(u'\r')) {
            line.chop(1);
        }
        if (!line.isEmpty() && !line.startsWith(u'#')) {
            rows.append(line);
        }
    }
    return rows;
}

} // namespace parlima
