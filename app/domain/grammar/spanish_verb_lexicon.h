// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/grammar/spanish_grammar.h"
#include "app/domain/grammar/spanish_verb_rows.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace parlima {

/** @brief One possible reading of a finite verb form. */
struct VerbReading
{
    QString lemma{};
    SpanishPerson person;
    SpanishTense tense;
};

/**
 * @brief Every verb the realiser can conjugate: the built-in table, extended by the conjugations that
 * ship as an asset for the verbs of the pictogram catalog. Read-only once built.
 *
 * The built-in table always wins: a shipped verb with the infinitive of a table verb is ignored, so
 * the table's forms are the ones written. An empty lexicon holds the table alone. The present
 * subjunctive is kept for every verb of the asset that has one, table verbs included.
 */
class SpanishVerbLexicon
{
public:
    SpanishVerbLexicon() = default;
    explicit SpanishVerbLexicon(const QList<SpanishVerbForms> &shipped,
                                QHash<QString, SpanishFiveForms> subjunctives = {});

    /** The verb whose infinitive is @p infinitive: the table's, else the shipped one, else null. */
    [[nodiscard]] const SpanishVerbForms *find(const QString &infinitive) const;
    /** The shipped verb (not a table verb) whose infinitive is @p infinitive, or null. */
    [[nodiscard]] const SpanishVerbForms *findShipped(const QString &infinitive) const;
    /** The readings of a finite form of a shipped verb, in person and tense order; null when none. */
    [[nodiscard]] const QList<VerbReading> *shippedReadings(const QString &form) const;
    /**
     * The present subjunctive of @p infinitive as shipped, in person order; its "vos" form is the one
     * of a refused request («no corras»). Null when the asset has none for it.
     */
    [[nodiscard]] const SpanishFiveForms *subjunctive(const QString &infinitive) const;
    /** Whether @p word is a finite form or the infinitive of any verb of the lexicon. */
    [[nodiscard]] bool isVerbForm(const QString &word) const;
    /** The infinitives of the shipped verbs, sorted. */
    [[nodiscard]] QStringList shippedInfinitives() const;
    /** How many shipped verbs it holds. */
    [[nodiscard]] qsizetype shippedCount() const { return m_verbs.size(); }

private:
    QHash<QString, SpanishVerbForms> m_verbs;
    QHash<QString, QList<VerbReading>> m_readings;
    QHash<QString, SpanishFiveForms> m_subjunctives;
};

/**
 * Reads the shipped conjugations: one verb per line, tab-separated: the infinitive, then the present,
 * the preterite, the imperfect and the future, each as five comma-separated forms in person order,
 * then the "vos" command, and (in newer assets) the present subjunctive as five forms. A line with
 * another shape is skipped, as are blank lines and notes (lines that begin with "#"); a later line
 * replaces an earlier one.
 */
[[nodiscard]] SpanishVerbLexicon parseSpanishVerbLexicon(const QString &text);

} // namespace parlima
