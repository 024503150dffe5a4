// SPDX-License-Identifier: GPL-3.0-or-later
#include "spanish_verb_rows.h"

namespace parlima {

namespace {

// Turns one tab-separated line into a verb's forms and an optional subjunctive, or into nothing
// when a check fails, so callers never get a partly read verb. Each list of forms is split and
// checked first, then the future is reduced to a stem, and the finished verb is conjugated again
// to confirm that it reproduces the row.
std::optional<SpanishFiveForms> fiveForms(QStringView field)
{
    const QList<QStringView> forms = field.split(u',');
    if (forms.size() != 5) {
        return std::nullopt;
    }
    SpanishFiveForms result;
    for (std::size_t i = 0; i < 5; ++i) {
        result[i] = forms[qsizetype(i)].trimmed().toString();
        // One blank entry rejects the whole list, since a gap would leave a person without a form.
        if (result[i].isEmpty()) {
            return std::nullopt;
        }
    }
    return result;
}

} // namespace

std::optional<SpanishVerbRow> parseSpanishVerbRow(QStringView line)
{
    const QList<QStringView> fields = line.split(u'\t');
    // Older assets end with the command; newer ones add the present subjunctive.
    if ((fields.size() != 6 && fields.size() != 7) || fields[0].trimmed().isEmpty()) {
        return std::nullopt;
    }
    std::optional<SpanishFiveForms> subjunctive;
    if (fields.size() == 7) {
        // A seventh field that is present but malformed, even just empty after a trailing tab,
        // rejects the row instead of being ignored.
        subjunctive = fiveForms(fields[6]);
        if (!subjunctive) {
            return std::nullopt;
        }
    }
    const auto present = fiveForms(fields[1]);
    const auto past = fiveForms(fields[2]);
    const auto imperfect = fiveForms(fields[3]);
    const auto future = fiveForms(fields[4]);
    if (!present || !past || !imperfect || !future) {
        return std::nullopt;
    }
    // Every Spanish future is a stem and the endings é, ás, á, emos, án.
    const QString &firstFuture = (*future)[0];
    if (!firstFuture.endsWith(u'é')) {
        return std::nullopt;
    }
    // Dropping the final é gives the stem: «comeré» yields «comer», which equals the infinitive
    // and is stored as no stem, while «tendré» yields «tendr», which is kept.
    QString stem = firstFuture.chopped(1);
    // Unlike the other forms, the command may be blank; it is then stored as absent.
    SpanishVerbForms verb({.infinitive = fields[0].trimmed().toString(),
                           .firstSingular = (*present)[0],
                           .secondSingular = (*present)[1],
                           .thirdSingular = (*present)[2],
                           .firstPlural = (*present)[3],
                           .thirdPlural = (*present)[4],
                           .past = *past,
                           .imperfect = *imperfect,
                           .futureStem = stem == fields[0].trimmed() ? std::nullopt : std::optional(stem),
                           .imperative = fields[5].trimmed().isEmpty()
                                             ? std::nullopt
                                             : std::optional(fields[5].trimmed().toString())});
    // Only the stem of the future is kept, so a row whose other future forms differ from the
    // generated ones would lose them silently; it is refused instead. The cast relies on the
    // person values running from 0 to 4 in the order of the row.
    for (const SpanishPerson person : allSpanishPersons) {
        if (verb.conjugate(person, SpanishTense::future) != (*future)[std::size_t(person)]) {
            return std::nullopt;
        }
    }
    return SpanishVerbRow{std::move(verb), std::move(subjunctive)};
}

} // namespace parlima
