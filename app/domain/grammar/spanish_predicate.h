// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/grammar/spanish_copular_clause.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace parlima {

/** @brief What a clause's wording depends on besides its words. */
struct ClauseFrame
{
    Subject subject;
    bool negative = false;
    /** Write an explicit "yo". */
    bool keepExplicitPronoun = true;
    SpanishTense tense = SpanishTense::present;
    /** Put the subject after the verb (questions: «¿Dónde vas vos?»). */
    bool postposeSubject = false;
    /** The first verb is a command to the listener («abrí», «dame»). */
    bool imperative = false;
    /** The verbs beyond the built-in table that can be conjugated; none when null. */
    const SpanishVerbLexicon *verbs = nullptr;
    /** Adverbs said before the verb, after its subject: «ya», «nunca», «también». */
    QStringList preverbal{};
};

/** @brief A place phrase found in a clause: where it ends, whether "ir" goes before it, and its words. */
struct PlaceComplement
{
    qsizetype end = 0;
    bool needsIr = false;
    QString text;
};

/**
 * The adjective @p word agreed in gender (its -o/-a ending, when @p variableGender) and number
 * («feliz», «felices»).
 */
[[nodiscard]] QString agreeAdjective(const QString &word, std::optional<SpanishGender> gender, bool plural,
                                     bool variableGender = true);

/** A place phrase starting at @p index under the governing verb @p governing, if there is one. */
[[nodiscard]] std::optional<PlaceComplement> placeComplement(const QList<GrammarToken> &tokens,
                                                             qsizetype index, const QString &governing,
                                                             bool completeCatalogPlace = true);

/** The "vos" command of a verb: the shipped one, else by rule («abrí», «comé», «andá» for "ir"). */
[[nodiscard]] QString voseoCommand(const SpanishVerbForms &verb);
/** The command to "vos" not to do it, in the subjunctive («no toques»: this returns «toques»). */
[[nodiscard]] QString refusedCommand(const SpanishVerbForms &verb);
/** The gerund of a verb («comiendo», «durmiendo», «leyendo»), from its infinitive and preterite. */
[[nodiscard]] QString gerundOf(const SpanishVerbForms &verb);
/** The noun @p word in the plural («gato» → «gatos», «flor» → «flores», «canción» → «canciones»). */
[[nodiscard]] QString pluralNoun(const QString &word);
/** A clause whose first token is a verb («Quiero un vaso de agua.»). */
[[nodiscard]] QString realizeVerbPhrase(const QList<GrammarToken> &tokens, const ClauseFrame &frame);
/**
 * A clause of a verb such as «gustar», whose grammatical subject is what is felt and whose subject in
 * the message is who feels it («yo gustar helado» gives «Me gusta el helado.»).
 */
[[nodiscard]] QString realizeExperiencerClause(const SpanishVerbForms &verb,
                                               const QList<GrammarToken> &tokens, const ClauseFrame &frame);
/** The pain clause made of the words after "doler" («Me duelen los pies.»). */
[[nodiscard]] QString realizePainClause(const QList<GrammarToken> &tokens, const ClauseFrame &frame);
/** A clause whose first token is an adjective («Estoy cansado.»). */
[[nodiscard]] QString realizeStateClause(const QList<GrammarToken> &tokens, const ClauseFrame &frame);
/** A clause whose first token is a sensation noun («Tengo frío.»). */
[[nodiscard]] QString realizeSensationClause(const QList<GrammarToken> &tokens, const ClauseFrame &frame);
/**
 * «ser» with a day or an hour, «hacer» with the weather, said of no one: «Hoy es lunes.», «Hace frío.».
 * None when the clause is not such a one.
 */
[[nodiscard]] bool isImpersonalClause(const QList<GrammarToken> &tokens);
[[nodiscard]] std::optional<QString> realizeImpersonalClause(const QList<GrammarToken> &tokens,
                                                             const ClauseFrame &frame);
/** "parar" or "repetir" as a command to the listener («Pará.», «No repitas.»). */
[[nodiscard]] QString realizeCommand(const QList<GrammarToken> &tokens, const ClauseFrame &frame);

} // namespace parlima
