// SPDX-License-Identifier: GPL-3.0-or-later
#include "spanish_verb_lexicon.h"

#include "app/core/text/table_rows.h"

#include <QStringView>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Builds the lookup tables for the shipped verbs and answers queries against them, letting the
// built-in table take precedence. The parser gathers rows and subjunctives and passes both to the
// constructor, which drops each row whose infinitive the built-in table has and indexes the
// conjugated forms of the rest. Subjunctives bypass that filter. Pointers returned from the hashes
// point into this object, so they must not outlive it.
SpanishVerbLexicon::SpanishVerbLexicon(const QList<SpanishVerbForms> &shipped,
                                       QHash<QString, SpanishFiveForms> subjunctives)
    : m_subjunctives(std::move(subjunctives))
{
    for (const SpanishVerbForms &verb : shipped) {
        if (!findSpanishVerb(verb.infinitive())) {
            m_verbs.insert(verb.infinitive(), verb);
        }
    }
    // Runs over the filtered map, not the input, so a dropped verb leaves no readings behind. A
    // form shared by several persons or tenses collects one entry for each: «cantaba» would be
    // listed for both the first and the third person singular of the imperfect.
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
    // Hash keys come in no defined order; sorting makes the result repeatable.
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
    for (const QStringView line : tableRows(text)) {
        if (auto verb = parseSpanishVerbRow(line)) {
            // Copied out because the forms are moved from below while the key is still needed.
            const QString infinitive = verb->forms.infinitive();
            if (verb->subjunctive) {
                subjunctives.insert(infinitive, *verb->subjunctive);
            } else {
                // A later row replaces the earlier one entirely, so its missing subjunctive must
                // also clear the one stored before; otherwise new forms would be paired with an
                // old subjunctive.
                subjunctives.remove(infinitive);
            }
            const auto known = positions.constFind(infinitive);
            if (known != positions.constEnd()) {
                // Overwrites in place, so the recorded index stays right and the list holds each
                // infinitive once.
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
