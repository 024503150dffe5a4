// SPDX-License-Identifier: GPL-3.0-or-later
#include "spanish_noun_rows.h"

#include "app/core/text/table_rows.h"

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

// Splits on commas without trimming, so "a, b" gives "a" and " b", and a trailing comma adds an
// empty word. Repeated words collapse into one.
QSet<QString> wordSet(QStringView field)
{
    QSet<QString> words;
    // Splitting an empty view yields one empty piece. Without this test, a row with no traits
    // would carry the trait "" and be rejected by parseLine.
    if (!field.isEmpty()) {
        for (const QStringView word : field.split(u',')) {
            words.insert(word.toString());
        }
    }
    return words;
}

// An empty field becomes nullopt, so callers can test whether the noun has that phrase at all.
std::optional<QString> phrase(QStringView field)
{
    return field.isEmpty() ? std::nullopt : std::optional(field.toString());
}

std::optional<std::pair<QString, SpanishNounGrammar>> parseLine(QStringView line)
{
    const QList<QStringView> fields = line.split(u'\t');
    // A row needs all eight tabs, even when its last fields are empty. The count is tested first
    // because the later tests index into the list.
    if (fields.size() != 9 || fields[0].isEmpty() || (fields[1] != u"m"_s && fields[1] != u"f"_s)) {
        return std::nullopt;
    }
    const QSet<QString> traits = wordSet(fields[2]);
    for (const QString &trait : traits) {
        // One unknown trait, even " plural" with a leading space, drops the whole row.
        if (trait != u"countable"_s && trait != u"plural"_s && trait != u"body"_s) {
            return std::nullopt;
        }
    }
    return std::pair(fields[0].toString(),
                     SpanishNounGrammar{
                         .gender = fields[1] == u"f"_s ? SpanishGender::feminine : SpanishGender::masculine,
                         .countable = traits.contains(u"countable"_s),
                         .destination = phrase(fields[3]),
                         .location = phrase(fields[4]),
                         .requestVerb = phrase(fields[5]),
                         .plural = traits.contains(u"plural"_s),
                         .bodyPart = traits.contains(u"body"_s),
                         .indefiniteArticleVerbs = wordSet(fields[6]),
                         .definiteArticleVerbs = wordSet(fields[7]),
                         .contents = wordSet(fields[8]),
                     });
}

} // namespace

QList<std::pair<QString, SpanishNounGrammar>> parseSpanishNounRows(QStringView text)
{
    QList<std::pair<QString, SpanishNounGrammar>> nouns;
    for (const QStringView line : tableRows(text)) {
        // Rejected rows are dropped without a report, while a noun listed twice is appended twice.
        if (auto noun = parseLine(line)) {
            nouns.append(std::move(*noun));
        }
    }
    return nouns;
}

} // namespace parlima
