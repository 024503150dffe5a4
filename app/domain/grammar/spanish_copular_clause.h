// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/grammar/spanish_sentence_tokens.h"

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

/**
 * The subject of a clause as the realiser takes it: a pronoun, a noun phrase or «familia» as
 * `takeSubject` finds them, else a noun phrase standing before the verb (`takeNounSubject`), else
 * what `takeSubject` found. Removes the subject's words from @p tokens.
 */
[[nodiscard]] Subject takeClauseSubject(QList<GrammarToken> &tokens);
/**
 * Nouns, names and kinship words before the verb, alone or joined by «y», are the subject: «abuelo
 * caminar» is «el abuelo camina», «mamá y papá ir» is «mamá y papá van». A bare common noun gets its
 * definite article; names, «mamá» and «papá» do not. Removes the words when it finds one.
 */
[[nodiscard]] std::optional<Subject> takeNounSubject(QList<GrammarToken> &tokens);
/** Whether a noun or unknown word is a name: it is written with a capital letter. */
[[nodiscard]] bool isName(const GrammarToken &token);
/** The gender of a noun: the table's, else the lexicon's, else the one its ending suggests. */
[[nodiscard]] SpanishGender nounGender(const GrammarToken &token);
/** Whether a noun is plural: the table's flag, else the lexicon's, else a final «-s». */
[[nodiscard]] bool nounPlural(const GrammarToken &token);
/** The definite article of a noun («el», «la», «los», «las»), with «el agua» for stressed «a». */
[[nodiscard]] QString definiteArticleOf(const GrammarToken &token);

/** Removes the tokens at the given ascending positions. */
void removePositions(QList<GrammarToken> &tokens, const QList<qsizetype> &positions);

} // namespace parlima
