// SPDX-License-Identifier: GPL-3.0-or-later
#include "built_in_symbol_table.h"

#include "app/core/text/table_rows.h"

namespace parlima {

namespace {

// Turns tab-separated card text into symbol records. Rows are checked one by one and a row that
// fails is dropped, so a malformed line does not cost the cards around it.
QStringList commaList(QStringView field)
{
    QStringList words;
    if (field.isEmpty()) {
        return words;
    }
    for (const QStringView word : field.split(u',')) {
        words.append(word.toString());
    }
    return words;
}

std::optional<SymbolRecord> parseLine(QStringView line)
{
    const QList<QStringView> fields = line.split(u'\t');
    // Exactly eight fields are required, so a row with no tags must still end in a tab.
    if (fields.size() != 8 || fields[0].isEmpty() || fields[1].isEmpty()) {
        return std::nullopt;
    }
    bool isNumber = false;
    const int pictogram = fields[3].toInt(&isNumber);
    // toInt gives 0 on failure, and 0 is also a valid number here, so the flag decides: "0" is
    // kept, "12a" drops the row.
    if (!isNumber || pictogram < 0) {
        return std::nullopt;
    }
    const QString lemma = fields[1].toString();
    return SymbolRecord{
        .identifier = fields[0].toString(),
        .lemma = lemma,
        .label = lemma.toUpper(),
        .emoji = fields[2].toString(),
        .pictogram = pictogram,
        .partOfSpeech = fields[4].toString(),
        .category = fields[5].toString(),
        .alternativeWords = commaList(fields[6]),
        .tags = commaList(fields[7]),
    };
}

} // namespace

QList<SymbolRecord> parseSymbolRecordTable(QStringView text)
{
    QList<SymbolRecord> records;
    for (const QStringView line : tableRows(text)) {
        if (auto record = parseLine(line)) {
            records.append(std::move(*record));
        }
    }
    return records;
}

} // namespace parlima
