// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace parlima::catalog {

/** @brief One Spanish keyword of an exported pictogram, with its dictionary definition. */
struct ExportKeyword
{
    QString keyword;
    QString meaning;
    /** ARASAAC's word type of the keyword (3 is a verb); 0 when the export gives none. */
    int type = 0;
};

/** @brief One pictogram of an ARASAAC export ("pictograms/all/es" shape). */
struct ExportPictogram
{
    qint64 number = 0;
    QList<ExportKeyword> keywords{};
    QStringList tags{};
    QStringList categories{};
    qint64 downloads = 0;
    bool aac = false;
};

/**
 * The pictograms of an export, in its order. Entries without a numeric `_id` are left out; missing
 * or mistyped optional fields read as empty. Throws std::runtime_error when the text is not a JSON
 * array.
 */
[[nodiscard]] QList<ExportPictogram> parseArasaacExport(const QByteArray &json);

} // namespace parlima::catalog
