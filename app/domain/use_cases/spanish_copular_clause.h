// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/use_cases/spanish_sentence_tokens.h"

#include <QList>
#include <QString>

#include <optional>

namespace parlima {

/**
 * @brief Who a clause is about: the person its verb agrees with, the gender its adjectives take and
 * the words written for it. Immutable.
 */
struct Subject
{
    SpanishPerson person = SpanishPerson::firstSingular;
    /** The subject is not written. */
    bool implicit = true;
    /** The words to write; absent for "yo" and "familia", whose default words apply. */
    std::optional<QString> text{};
    std::optional<SpanishGender> gender{};
    /** The person was read from a conjugated verb or from a clitic. */
    bool personFromVerb = false;
    /** The clause cannot be analysed and is written word for word. */
    bool literal = false;

    /** The speaker, unstated. */
    [[nodiscard]] static Subject speaker();
    [[nodiscard]] static Subject literalClause();
    [[nodiscard]] static Subject fromVerb(SpanishPerson person);
    /** The subject named by a subject pronoun ("yo", "vos", "ella", ...). */
    [[nodiscard]] static Subject pronoun(const QString &word);

    /** Same person and gender, unstated. */
    [[nodiscard]] Subject asImplicit() const;
    /** The words for the subject: its text, else the default words of its person ("yo", "la familia"). */
    [[nodiscard]] QString word() const;
    [[nodiscard]] bool isPlural() const;
};

/** The default subject words of a person: "yo", "vos", "la familia", "nosotros", "ellos". */
[[nodiscard]] QString defaultSubjectWord(SpanishPerson person);

/** "ser" or "estar". */
[[nodiscard]] bool isCopula(const QString &lemma);
/** An article or a possessive. */
[[nodiscard]] bool isDeterminer(const GrammarToken &token);
/** A noun, or an unknown word that the lexicon knows as a noun. */
[[nodiscard]] bool isNominalHead(const GrammarToken &token);
/** A word that can follow "ser"/"estar" as its state ("feliz", "cerrada", a lexicon adjective). */
[[nodiscard]] bool isCopularState(const GrammarToken &token);
/** Positions of the words before the verb at @p verbIndex, leaving out polarity, openers and time words. */
[[nodiscard]] QList<qsizetype> nominalPrefix(const QList<GrammarToken> &tokens, qsizetype verbIndex);
/** The definite article a noun takes on its own, when its gender and number tell it ("agua" has none). */
[[nodiscard]] std::optional<QString> automaticArticle(const GrammarToken &token);

/** Finds the clause's subject and removes its words from @p tokens. */
[[nodiscard]] Subject takeSubject(QList<GrammarToken> &tokens);
/**
 * The subject of "ser"/"estar" at @p verbIndex made of the @p prefix words («la casa es grande»);
 * removes them when found.
 */
[[nodiscard]] std::optional<Subject> takeCopularSubject(QList<GrammarToken> &tokens, qsizetype verbIndex,
                                                        const QList<qsizetype> &prefix);

/** Removes the tokens at the given ascending positions. */
void removePositions(QList<GrammarToken> &tokens, const QList<qsizetype> &positions);

} // namespace parlima
