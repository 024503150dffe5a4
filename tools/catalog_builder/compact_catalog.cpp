// SPDX-License-Identifier: GPL-3.0-or-later
#include "compact_catalog.h"

namespace parlima::catalog {

namespace {

// Formats a pictogram as one tab-separated line, with list fields joined by this separator. Every
// text item is cleaned before joining, so no item can contain a character that would split a
// field, a list or a line.
const QChar unitSeparator(0x1F);

QString joinedField(const QStringList &items)
{
    QStringList cleaned;
    for (const QString &item : items) {
        // Items that are blank after cleaning are dropped, so the list has no empty elements: "a",
        // " ", "b" becomes two items.
        if (QString field = cleanCatalogField(item); !field.isEmpty()) {
            cleaned.append(std::move(field));
        }
    }
    return cleaned.join(unitSeparator);
}

} // namespace

QString cleanCatalogField(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        // QString::simplified() does not treat U+001F as white space, so it has to be replaced
        // explicitly.
        if (c == u'\t' || c == u'\n' || c == u'\r' || c == unitSeparator || c == QChar(0x2028) ||
            c == QChar(0x2029)) {
            c = u' ';
        }
    }
    return result.simplified();
}

std::optional<QString> compactCatalogLine(const ExportPictogram &pictogram)
{
    QStringList keywords;
    for (const ExportKeyword &keyword : pictogram.keywords) {
        keywords.append(keyword.keyword);
    }
    const QString keywordField = joinedField(keywords);
    if (keywordField.isEmpty()) {
        return std::nullopt;
    }
    // Empty tags or categories still leave their field in place, so a line has six columns. Number
    // 7 with the flag set and 12 downloads starts with 7, 1 and 12.
    return QString::number(pictogram.number) + u'\t' + (pictogram.aac ? u'1' : u'0') + u'\t' +
           QString::number(pictogram.downloads) + u'\t' + keywordField + u'\t' + joinedField(pictogram.tags) +
           u'\t' + joinedField(pictogram.categories) + u'\n';
}

} // namespace parlima::catalog
