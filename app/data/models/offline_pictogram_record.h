// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace parlima {

/** @brief One pictogram of the offline ARASAAC catalog, as read from one line of its text. */
class OfflinePictogramRecord
{
public:
    /** @brief Every field, for designated-initialiser construction. */
    struct Fields
    {
        qint64 pictogram = 0;
        QStringList keywords; /**< non-empty; the first is the main word */
        QStringList tags;
        QStringList categories;
        bool boosted = false;
        qint64 popularity = 0;
    };

    explicit OfflinePictogramRecord(Fields fields)
        : m(std::move(fields))
    {
    }

    [[nodiscard]] qint64 pictogram() const { return m.pictogram; }
    [[nodiscard]] const QStringList &keywords() const { return m.keywords; }
    [[nodiscard]] const QStringList &tags() const { return m.tags; }
    [[nodiscard]] const QStringList &categories() const { return m.categories; }
    [[nodiscard]] bool boosted() const { return m.boosted; }
    [[nodiscard]] qint64 popularity() const { return m.popularity; }

private:
    Fields m;
};

/**
 * The records of a catalog text, in file order. Lines are split at line feeds only (a carriage
 * return stays in the last field); a line without exactly six tab-separated fields, without a
 * decimal number in its first field or without a keyword is skipped.
 */
[[nodiscard]] QList<OfflinePictogramRecord> parseOfflinePictogramCatalog(QStringView text);

} // namespace parlima
