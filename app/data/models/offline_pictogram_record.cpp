// SPDX-License-Identifier: GPL-3.0-or-later
#include "offline_pictogram_record.h"

#include <array>
#include <limits>
#include <optional>

namespace parlima {

namespace {

// Turns the catalogue text into records, one line at a time. Each line is cut into six views on
// the text, the number and keywords are checked, and only then are the strings copied into a
// record, so the result does not depend on the text staying alive. A line that fails a check is
// dropped and reading goes on with the next.
constexpr QChar unitSeparator(0x1F);

/** A decimal integer with an optional sign and nothing else; nothing when it does not fit 64 bits. */
std::optional<qint64> parseDecimal(QStringView text)
{
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.sliced(1);
    }
    // Tested after the sign is removed, so a lone "-" is refused as well as an empty text.
    if (text.isEmpty()) {
        return std::nullopt;
    }
    // Accumulated as a negative number so that the smallest 64-bit value fits too.
    qint64 value = 0;
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        const int digit = c.unicode() - u'0';
        // Checks before multiplying, since signed overflow is undefined. With value
        // -922337203685477580, digit 8 passes and gives exactly the lowest value, while digit 9 is
        // refused.
        if (value < (lowest + digit) / 10) {
            return std::nullopt;
        }
        value = value * 10 - digit;
    }
    if (!negative) {
        // The lowest value has no positive counterpart in 64 bits: "-9223372036854775808" is
        // accepted, the same digits without the minus are not.
        if (value == lowest) {
            return std::nullopt;
        }
        return -value;
    }
    return value;
}

QStringList splitKeepingEmpty(QStringView field)
{
    QStringList pieces;
    // Without this check an empty field would give a list holding one empty string. Empty pieces
    // between separators are kept.
    if (field.isEmpty()) {
        return pieces;
    }
    for (const QStringView piece : field.tokenize(unitSeparator)) {
        pieces.append(piece.toString());
    }
    return pieces;
}

} // namespace

QList<OfflinePictogramRecord> parseOfflinePictogramCatalog(QStringView text)
{
    QList<OfflinePictogramRecord> records;
    for (const QStringView line : text.tokenize(u'\n', Qt::SkipEmptyParts)) {
        std::array<QStringView, 6> fields;
        qsizetype count = 0;
        for (const QStringView field : line.tokenize(u'\t')) {
            if (count == qsizetype(fields.size())) {
                // A seventh field sets a count that can never equal six, so the check below drops
                // lines that are too long as well as too short.
                count = -1;
                break;
            }
            fields[size_t(count++)] = field;
        }
        if (count != qsizetype(fields.size())) {
            continue;
        }
        const std::optional<qint64> pictogram = parseDecimal(fields[0]);
        if (!pictogram) {
            continue;
        }
        QStringList keywords;
        for (const QStringView keyword : fields[3].tokenize(unitSeparator, Qt::SkipEmptyParts)) {
            keywords.append(keyword.toString());
        }
        if (keywords.isEmpty()) {
            continue;
        }
        // Only the exact text "1" counts as boosted. An unreadable popularity becomes 0 and does
        // not cost the line its record.
        records.append(OfflinePictogramRecord({
            .pictogram = *pictogram,
            .keywords = std::move(keywords),
            .tags = splitKeepingEmpty(fields[4]),
            .categories = splitKeepingEmpty(fields[5]),
            .boosted = fields[1] == u"1",
            .popularity = parseDecimal(fields[2]).value_or(0),
        }));
    }
    return records;
}

} // namespace parlima
