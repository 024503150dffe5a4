// SPDX-License-Identifier: GPL-3.0-or-later
#include "spanish_verb_lexicon.h"

#include <QStringView>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

std::optional<SpanishFiveForms> fiveForms(QStringView field)
{
    const QList<QStringView> forms = field.split(u',');
    if (forms.size() != 5) {
        return std::nullopt;
    }
    SpanishFiveForms result;
    for (std::size_t i = 0; i < 5; ++i) {
        result[i] = forms[qsizetype(i)].trimmed().toString();
        if (result[i].isEmpty()) {
            return std::nullopt;
        }
    }
    return result;
}

/** @brief One well-formed line of the asset. */
struct ShippedVerb
{
    SpanishVerbForms forms;
    std::optional<SpanishFiveForms> subjunctive;
};

/** One line of the asset as a verb, or nothing when it is not well formed. */
std::optional<ShippedVerb> parseLine(QStringView line)
{
    const QList<QStringView> fields = line.split(u'\t');
    // Older assets end with the command; newer ones add the present subjunctive.
    if ((fields.size() != 6 && fields.size() != 7) || fields[0].trimmed().isEmpty()) {
        return std::nullopt;
    }
    std::optional<SpanishFiveForms> subjunctive;
    if (fields.size() == 7) {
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
    QString stem = firstFuture.chopped(1);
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
    for (const SpanishPerson person : allSpanishPersons) {
        if (verb.conjugate(person, SpanishTense::future) != (*future)[std::size_t(person)]) {
            return std::nullopt;
        }
    }
    return ShippedVerb{std::move(verb), std::move(subjunctive)};
}

} // namespace

SpanishVerbLexicon::SpanishVerbLexicon(const QList<SpanishVerbForms> &shipped,
                                       QHash<QString, SpanishFiveForms> subjunctives)
    : m_subjunctives(std::move(subjunctives))
{
    for (const SpanishVerbForms &verb : shipped) {
        if (!findSpanishVerb(verb.infinitive())) {
            m_verbs.insert(verb.infinitive(), verb);
        }
    }
    for (const SpanishVerbForms &verb : std::as_const(m_verbs)) {
        for (const SpanishTense tense : allSpanishTenses) {
            for (const SpanishPerson person : allSpanishPersons) {
                m_readings[verb.conjugate(person, tense)].append({verb.infinitive(), person, tense});
            }
        }
    }
}

const SpanishVerbForms *SpanishVerbLexicon::find(const QString &infinitive) const
{
    if (const SpanishVerbForms *table = findSpanishVerb(infinitive)) {
        return table;
    }
    return findShipped(infinitive);
}

const SpanishVerbForms *SpanishVerbLexicon::findShipped(const QString &infinitive) const
{
    const auto found = m_verbs.constFind(infinitive);
    return found == m_verbs.constEnd() ? nullptr : &*found;
}

const QList<VerbReading> *SpanishVerbLexicon::shippedReadings(const QString &form) const
{
    const auto found = m_readings.constFind(form);
    return found == m_readings.constEnd() ? nullptr : &*found;
}

QStringList SpanishVerbLexicon::shippedInfinitives() const
{
    QStringList infinitives = m_verbs.keys();
    infinitives.sort();
    return infinitives;
}

const SpanishFiveForms *SpanishVerbLexicon::subjunctive(const QString &infinitive) const
{
    const auto found = m_subjunctives.constFind(infinitive);
    return found == m_subjunctives.constEnd() ? nullptr : &*found;
}

bool SpanishVerbLexicon::isVerbForm(const QString &word) const
{
    return find(word) || m_readings.contains(word);
}

SpanishVerbLexicon parseSpanishVerbLexicon(const QString &text)
{
    QHash<QString, qsizetype> positions;
    QList<SpanishVerbForms> verbs;
    QHash<QString, SpanishFiveForms> subjunctives;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        const QStringView trimmed = line.endsWith(u'\r') ? line.chopped(1) : line;
        if (auto verb = parseLine(trimmed)) {
            const QString infinitive = verb->forms.infinitive();
            if (verb->subjunctive) {
                subjunctives.insert(infinitive, *verb->subjunctive);
            } else {
                subjunctives.remove(infinitive);
            }
            const auto known = positions.constFind(infinitive);
            if (known != positions.constEnd()) {
                verbs[*known] = std::move(verb->forms);
            } else {
                positions.insert(infinitive, verbs.size());
                verbs.append(std::move(verb->forms));
            }
        }
    }
    return SpanishVerbLexicon(verbs, std::move(subjunctives));
}

} // namespace parlima
