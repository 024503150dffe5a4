// SPDX-License-Identifier: GPL-3.0-or-later
#include "local_sentence_realizer.h"

#include "app/domain/grammar/spanish_copular_clause.h"
#include "app/domain/grammar/spanish_predicate.h"
#include "app/domain/grammar/spanish_sentence_text.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace sw = spanish_words;

namespace {

using Tokens = QList<GrammarToken>;

// Matches by lemma alone, whatever the token kind. «pero», «porque» and the other conjunctions are
// left out, so the orphan clean-up does not strip them from the front of a clause.
bool isLeadingConnective(const QString &lemma)
{
    return lemma == u"y" || lemma == u"e" || lemma == u"o" || lemma == u"u" || lemma == u"ni";
}

bool isTemporal(const GrammarToken &token)
{
    return sw::temporalExpressions().contains(token.lemma());
}

bool isSubjectPronoun(const GrammarToken &token)
{
    return sw::subjectPronouns().contains(token.lemma());
}

// False at index 0. Callers use it to pass over governed words: in «agua para comer» the «comer»
// hangs on «para» and cannot be the main verb.
bool afterPrepositionLike(const Tokens &tokens, qsizetype index)
{
    return index > 0 && tokens[index - 1].isPrepositionLike();
}

// Gives tokens.size() when there is no conjunction, so the result works directly as an exclusive
// loop bound. An empty list gives 0.
qsizetype firstConjunction(const Tokens &tokens)
{
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens[i].isKind(TokenKind::conjunction)) {
            return i;
        }
    }
    return tokens.size();
}

// Only «y» and «e» add one subject to another; «o» and «ni» do not count here even though they are
// conjunctions too.
bool isJoiningWord(const GrammarToken &token)
{
    return token.isKind(TokenKind::conjunction) && (token.lemma() == u"y" || token.lemma() == u"e");
}

bool isPredicateWord(const GrammarToken &token)
{
    return token.isVerb() || token.isAdjective() || token.isSensationNoun();
}

/** The position of the infinitive of the "ir a" construction of the "ir" at @p irIndex, or -1. */
qsizetype irAInfinitive(const Tokens &tokens, qsizetype irIndex)
{
    if (tokens[irIndex].lemma() != u"ir") {
        return -1;
    }
    // Accepts, in order, any run of time words, the preposition «a», an optional «no» and an
    // infinitive. For «ir a no comer» with irIndex 0 it passes index 1 («a») and 2 («no») and
    // returns 3.
    qsizetype i = irIndex + 1;
    while (i < tokens.size() && isTemporal(tokens[i])) {
        ++i;
    }
    if (i >= tokens.size() || !tokens[i].isKind(TokenKind::preposition) || tokens[i].lemma() != u"a") {
        return -1;
    }
    ++i;
    if (i < tokens.size() && tokens[i].lemma() == u"no") {
        ++i;
    }
    if (i < tokens.size() && tokens[i].isVerb() && !tokens[i].isFinite()) {
        return i;
    }
    return -1;
}

// The reverse question of irAInfinitive(): given the infinitive, is there an «ir» before it that
// governs it? promotePredicate() relies on this so as not to take that infinitive for the main
// verb.
bool isIrAInfinitive(const Tokens &tokens, qsizetype index)
{
    if (!tokens[index].isVerb() || tokens[index].isFinite()) {
        return false;
    }
    // Steps back over «a», and over «no» if it is there, to where «ir» or a time word should
    // stand. Near the start of the list this gives a negative index, which the loop and the return
    // both test before reading.
    qsizetype i = index - (index > 0 && tokens[index - 1].lemma() == u"no" ? 3 : 2);
    while (i >= 0 && isTemporal(tokens[i])) {
        --i;
    }
    // Stepping back does not check which words were jumped over, so the forward match has to
    // confirm that it lands on this same index.
    return i >= 0 && irAInfinitive(tokens, i) == index;
}

/** Whether a new independent clause starts at the conjunction at @p p of the clause starting at @p from. */
/** A word that can stand in a subject made of nouns: a determiner, a noun, a name or a pronoun. */
bool isSubjectWord(const GrammarToken &token)
{
    return isDeterminer(token) || token.isKind(TokenKind::noun) || token.isKind(TokenKind::text) ||
           isName(token) || isSubjectPronoun(token);
}

/**
 * «mamá y papá ir»: the «y» joins two subjects of one verb, so no clause starts there. It does when
 * the words before it are nouns and the words after it are nouns followed by a verb.
 */
bool joinsSubjects(const Tokens &tokens, qsizetype from, qsizetype p)
{
    const QString &lemma = tokens[p].lemma();
    if (lemma != u"y" && lemma != u"e") {
        return false;
    }
    // Everything since the clause began has to be nominal. One verb there means the first subject
    // already has its predicate, and the «y» may then open a clause.
    for (qsizetype i = from; i < p; ++i) {
        if (!isSubjectWord(tokens[i]) && !isJoiningWord(tokens[i])) {
            return false;
        }
    }
    qsizetype i = p + 1;
    while (i < tokens.size() && (isSubjectWord(tokens[i]) || isJoiningWord(tokens[i]))) {
        ++i;
    }
    const qsizetype nounsEnd = i;
    // «mamá y papá no venir»: polarity and time words may stand between the subject and its verb.
    while (i < tokens.size() && (tokens[i].lemma() == u"no" || isTemporal(tokens[i]))) {
        ++i;
    }
    // At least one nominal word must follow the «y», and a verb must come after it. In «mamá y
    // papá no venir» p is 1, nounsEnd is 3, «no» moves i to 4 and «venir» makes it true. In «mamá
    // y venir» nounsEnd stays at 2, so it is false.
    return nounsEnd > p + 1 && i < tokens.size() && tokens[i].isVerb();
}

// Looks at the segment from the conjunction to the next one and at what came before it since @p
// from. The tests run from the strongest sign of a new clause to the weakest, so their order
// decides the mixed cases.
bool startsNewClause(const Tokens &tokens, qsizetype from, qsizetype p)
{
    if (!tokens[p].isKind(TokenKind::conjunction) || joinsSubjects(tokens, from, p)) {
        return false;
    }
    qsizetype end = p + 1;
    while (end < tokens.size() && !tokens[end].isKind(TokenKind::conjunction)) {
        ++end;
    }
    bool verb = false;
    bool pronoun = false;
    bool finite = false;
    bool state = false;
    bool markerBeforePredicate = false;
    bool markerInSegment = false;
    bool predicateSeen = false;
    for (qsizetype i = p + 1; i < end; ++i) {
        const GrammarToken &token = tokens[i];
        // A word after a preposition is a complement, so «para comer» or «con vos» gives the
        // segment neither a verb nor a subject pronoun of its own. Finite forms are counted
        // regardless.
        const bool governed = tokens[i - 1].isPrepositionLike();
        verb = verb || (token.isVerb() && !governed);
        pronoun = pronoun || (isSubjectPronoun(token) && !governed);
        finite = finite || token.isFinite();
        state = state || token.isAdjective() || token.isSensationNoun();
        if (sw::tenseMarkers().contains(token.lemma())) {
            markerInSegment = true;
            // Tested before predicateSeen takes in the current word, so a marker counts as leading
            // only when no predicate word stands earlier in the segment.
            markerBeforePredicate = markerBeforePredicate || !predicateSeen;
        }
        predicateSeen = predicateSeen || isPredicateWord(token);
    }
    // Nothing but nouns and function words after the conjunction is a continued list: the «y pan»
    // of «querer agua y pan» stays in the clause.
    if (!verb && !state && !pronoun) {
        return false;
    }
    bool markerBefore = false;
    bool modalBefore = false;
    for (qsizetype i = from; i < p; ++i) {
        markerBefore = markerBefore || sw::tenseMarkers().contains(tokens[i].lemma());
        modalBefore = modalBefore || sw::modalVerbs().contains(tokens[i].lemma());
    }
    // A time of its own is enough for a clause: either the marker stands ahead of the predicate,
    // or both sides carry one. This comes before the modal test, so a marked second part splits
    // off even after a modal.
    if (markerBeforePredicate || (markerBefore && markerInSegment)) {
        return true;
    }
    // Without a verb, a pronoun and a state are needed together, as in «yo contento y vos triste».
    // A lone adjective or pronoun still belongs to the words before it.
    if (!verb && !(pronoun && state)) {
        return false;
    }
    static const QSet<QString> subordinating{u"pero"_s, u"porque"_s, u"aunque"_s, u"si"_s, u"que"_s};
    // These words bring in a clause whatever precedes them, so they are tested before the modal
    // can hold the infinitive back.
    if (subordinating.contains(tokens[p].lemma())) {
        return true;
    }
    if (pronoun || finite) {
        return true;
    }
    // A bare infinitive after the conjunction shares the earlier modal: «querer comer y dormir» is
    // one clause, while «comer y dormir» without a modal splits in two.
    if (modalBefore) {
        return false;
    }
    return verb;
}

/** The first position after @p from where a new independent clause starts, or -1. */
qsizetype newClausePosition(const Tokens &tokens, qsizetype from = 0)
{
    // The bounds leave at least one word on each side of the conjunction. connected() depends on
    // this when it reads the word at p + 1.
    for (qsizetype p = from + 1; p <= tokens.size() - 2; ++p) {
        if (startsNewClause(tokens, from, p)) {
            return p;
        }
    }
    return -1;
}

/** Removes the polarity word @p word from the clause; returns whether it was there. */
bool takePolarity(Tokens &tokens, QStringView word)
{
    // Only the first match is removed, and the search ends at the first conjunction, because a
    // polarity word beyond it belongs to what follows.
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens[i].isKind(TokenKind::conjunction)) {
            return false;
        }
        if (tokens[i].lemma() != word) {
            continue;
        }
        if (word == u"no") {
            const bool betweenVerbs =
                i > 0 && i + 1 < tokens.size() && tokens[i - 1].isVerb() && tokens[i + 1].isVerb();
            // Here the «no» denies only the second verb: «querer no comer» or «ir a no comer». It
            // stays in place and the clause as a whole does not count as negative.
            if (betweenVerbs || (i + 1 < tokens.size() && isIrAInfinitive(tokens, i + 1))) {
                return false;
            }
        }
        tokens.removeAt(i);
        return true;
    }
    return false;
}

// A null pointer means the clause ends there. A determiner before any of these has lost its noun.
bool isOrphanBefore(const GrammarToken *next)
{
    return !next || next->isKind(TokenKind::conjunction) || isTemporal(*next) ||
           next->lemma() == u"por favor" || next->lemma() == u"gracias";
}

void removeOrphanFunctionWords(Tokens &tokens)
{
    // A single word is the whole message, so it is kept even when it is only «y» or «la».
    if (tokens.size() < 2) {
        return;
    }
    while (tokens.size() >= 2 && isLeadingConnective(tokens.first().lemma())) {
        tokens.removeFirst();
    }
    // The index does not move on after a removal: the next word slides into the same place and
    // must be judged against its new neighbours.
    for (qsizetype i = 0; i < tokens.size();) {
        const GrammarToken &token = tokens[i];
        const GrammarToken *next = i + 1 < tokens.size() ? &tokens[i + 1] : nullptr;
        const bool determiner = isDeterminer(token) || token.isKind(TokenKind::contraction);
        // A connective after a verb needs another verb to join: «comer y dormir» keeps its «y»,
        // while «querer y agua» becomes «querer agua».
        const bool danglingConnective = isLeadingConnective(token.lemma()) && i > 0 &&
                                        tokens[i - 1].isVerb() && !(next && next->isVerb());
        const bool prepositionBeforeConjunction =
            token.isPrepositionLike() && next && next->isKind(TokenKind::conjunction);
        if ((determiner && isOrphanBefore(next)) || danglingConnective || prepositionBeforeConjunction) {
            tokens.removeAt(i);
            continue;
        }
        ++i;
    }
    bool hasPredicate = false;
    for (const GrammarToken &token : std::as_const(tokens)) {
        hasPredicate = hasPredicate || isPredicateWord(token);
    }
    // Trailing function words are dropped only when a predicate remains to carry the sentence.
    // Without one they may be most of what was said, so they stay.
    if (hasPredicate) {
        while (tokens.size() >= 2 && tokens.last().isFunctionWord()) {
            tokens.removeLast();
        }
    }
}

/** The first noun that stands for a request ("ayuda", "médico") and is not governed by a function word. */
qsizetype requestNoun(const Tokens &tokens, qsizetype end)
{
    for (qsizetype i = 0; i < end; ++i) {
        const SpanishNounGrammar *noun = spanishNounTable().find(tokens[i].lemma());
        if (!noun || !noun->requestVerb) {
            continue;
        }
        // A noun governed by a function word is a complement, not what is asked for: in «para
        // médico» nobody is requesting the doctor.
        if (i == 0 || !tokens[i - 1].isFunctionWord()) {
            return i;
        }
        // An article alone does not govern the noun, so «un médico» counts, but «para un médico»
        // does not. The test for i == 1 comes first so that the word before the article is read
        // only if there is one.
        if (tokens[i - 1].isKind(TokenKind::article) && (i == 1 || !tokens[i - 2].isFunctionWord())) {
            return i;
        }
    }
    return -1;
}

// A noun in the table has to be countable or a mass noun, and must have no request verb, since
// those nouns bring their own. A mass noun outside the table is accepted only when the token is
// tagged as a noun.
bool isWantedFood(const GrammarToken &token)
{
    if (sw::massNouns().contains(token.lemma()) && !spanishNounTable().find(token.lemma())) {
        return token.isKind(TokenKind::noun);
    }
    const SpanishNounGrammar *noun = spanishNounTable().find(token.lemma());
    return noun && (noun->countable || sw::massNouns().contains(token.lemma())) && !noun->requestVerb;
}

// Puts a verb in front of a clause that names only what is wanted. It has to run before
// promotePredicate() and placeUrgent(), which work with a verb that is already in the list.
void completeImplicitRequest(Tokens &tokens, const Subject &subject)
{
    const qsizetype end = firstConjunction(tokens);
    bool urgent = false;
    for (qsizetype i = 0; i < end; ++i) {
        const GrammarToken &token = tokens[i];
        if (token.isVerb()) {
            return;
        }
        // «urgente» says how pressing the request is, so unlike other adjectives it does not count
        // as a predicate that makes an added verb unnecessary.
        if (token.lemma() == u"urgente") {
            urgent = true;
        } else if (token.isAdjective()) {
            return;
        }
    }
    // A noun alone, with neither a subject nor urgency, may just be naming something, so no verb
    // is supplied.
    if (subject.implicit && !urgent) {
        return;
    }
    const qsizetype noun = requestNoun(tokens, end);
    if (noun < 0) {
        // «yo agua», «mamá pizza»: someone and a food or drink alone is what that one wants.
        const bool food = end >= 1 && end <= 2 && (end == 1 || tokens[0].isKind(TokenKind::article)) &&
                          isWantedFood(tokens[end - 1]);
        if (!subject.implicit && !urgent && food) {
            tokens.prepend(
                GrammarToken({.lemma = u"querer"_s, .surface = u"querer"_s, .kind = TokenKind::verb}));
        }
        return;
    }
    // Both lookups succeed here because requestNoun() returns only positions whose noun has a
    // request verb. The verb goes in as an infinitive and is conjugated when the clause is worded.
    const QString verb = *spanishNounTable().find(tokens[noun].lemma())->requestVerb;
    tokens.prepend(GrammarToken({.lemma = verb, .surface = verb, .kind = TokenKind::verb}));
}

// Brings the main predicate to index 0, where clause() looks to choose how to word the sentence.
// Only words before the first conjunction are candidates, and the others keep their order.
void promotePredicate(Tokens &tokens)
{
    if (tokens.size() < 2) {
        return;
    }
    const qsizetype end = firstConjunction(tokens);
    qsizetype modal = -1;
    qsizetype pain = -1;
    qsizetype verb = -1;
    qsizetype state = -1;
    for (qsizetype i = 0; i < end; ++i) {
        // Verbs that depend on a preposition or on «ir a» are skipped; moving one of them to the
        // front would tear it from the word that governs it.
        if (afterPrepositionLike(tokens, i) || isIrAInfinitive(tokens, i)) {
            continue;
        }
        const GrammarToken &token = tokens[i];
        if (token.isVerb()) {
            if (modal < 0 && sw::modalVerbs().contains(token.lemma())) {
                modal = i;
            }
            if (pain < 0 && token.lemma() == u"doler") {
                pain = i;
            }
            if (verb < 0) {
                verb = i;
            }
        }
        if (state < 0 && (token.isAdjective() || token.isSensationNoun())) {
            state = i;
        }
    }
    // A modal wins over «doler», and «doler» over the first verb, wherever they stand: in «comer
    // querer» it is «querer» that leads. A state is considered only when there is no verb at all.
    qsizetype chosen = modal >= 0 ? modal : pain >= 0 ? pain : verb;
    if (chosen < 0 && state >= 0) {
        // An adjective from the modifier list right after a noun describes that noun, so the two
        // stay together as a noun phrase instead of becoming a statement about the subject.
        const bool modifiesNoun =
            sw::nounModifiers().contains(tokens[state].lemma()) && state > 0 &&
            (tokens[state - 1].isKind(TokenKind::noun) || tokens[state - 1].isKind(TokenKind::text));
        if (!modifiesNoun) {
            chosen = state;
        }
    }
    if (chosen < 0) {
        return;
    }
    tokens.move(chosen, 0);
    if (chosen != modal) {
        return;
    }
    // Verbs that depend on the modal come right after it: «querer agua comer» → «querer comer agua».
    Tokens dependents;
    const qsizetype modalEnd = firstConjunction(tokens);
    QList<qsizetype> positions;
    for (qsizetype i = 1; i < modalEnd; ++i) {
        if (!tokens[i].isVerb()) {
            continue;
        }
        const GrammarToken &previous = tokens[i - 1];
        // A verb after a preposition or «no» stays where it is, as in «querer agua para comer»;
        // moved, it would leave that word behind without its verb.
        if (previous.isPrepositionLike() || previous.lemma() == u"no") {
            continue;
        }
        positions.append(i);
        dependents.append(tokens[i]);
    }
    // The positions refer to the list before any insertion, so the removals come first. Inserting
    // at 1 + i then keeps several dependent verbs in the order they were given.
    removePositions(tokens, positions);
    for (qsizetype i = 0; i < dependents.size(); ++i) {
        tokens.insert(1 + i, dependents[i]);
    }
}

// Works on a copy, with the subject taken off and the predicate promoted, so that the first verb
// found is the main one. Both the raw clause from connected() and the already prepared one from
// clause() can be passed in.
SpanishTense clauseTense(const Tokens &clause, std::optional<SpanishTense> inheritedTense)
{
    Tokens tokens = clause;
    (void)takeClauseSubject(tokens);
    promotePredicate(tokens);
    std::optional<SpanishTense> marker;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const auto found = sw::tenseMarkers().constFind(tokens[i].lemma());
        // A marker governed by a preposition does not date the action: «para mañana» says what
        // something is for. There is no break, so the last marker wins.
        if (found != sw::tenseMarkers().constEnd() && !afterPrepositionLike(tokens, i)) {
            marker = *found;
        }
    }
    qsizetype verb = -1;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens[i].isVerb()) {
            verb = i;
            break;
        }
    }
    if (verb >= 0 && tokens[verb].isFinite()) {
        const SpanishTenseSet tenses = tokens[verb].tenses();
        // A verb typed in a finite form keeps its own tense. The marker only chooses among the
        // tenses that form can stand for, and the first of them is used when it settles nothing.
        return marker && tenses.contains(*marker) ? *marker : tenses.first();
    }
    // An infinitive takes the clause's own marker, then the tense handed on by the clause before,
    // then the present.
    SpanishTense tense = marker.value_or(inheritedTense.value_or(SpanishTense::present));
    if (tense == SpanishTense::future && verb >= 0 && irAInfinitive(tokens, verb) >= 0) {
        // "ir a" already speaks of the future: «voy a comer mañana».
        tense = SpanishTense::present;
    }
    return tense;
}

void placeUrgent(Tokens &tokens)
{
    const qsizetype end = firstConjunction(tokens);
    // With the request verb in front, «urgente» can follow its noun. If something else leads, the
    // order is left alone.
    if (end == 0 || !tokens.first().isVerb()) {
        return;
    }
    const qsizetype noun = requestNoun(tokens, end);
    if (noun < 0) {
        return;
    }
    for (qsizetype i = 0; i < end; ++i) {
        if (tokens[i].lemma() != u"urgente" || i == noun + 1) {
            continue;
        }
        // A move takes the word out before putting it back, hence the two targets. In «necesitar
        // urgente médico» i is 1 and noun is 2: removing «urgente» shifts the noun to 1, so index
        // 2 is right after it. From behind the noun nothing shifts, and the target is noun + 1.
        tokens.move(i, i < noun ? noun : noun + 1);
        return;
    }
}

// A time word is bound when the words after it complete it, as in «hoy a las 8». Moving it alone
// would separate it from the hour, so it stays; before a plain destination, as in «mañana a casa»,
// it is free to move.
bool isBoundTemporal(const Tokens &tokens, qsizetype index)
{
    if (index + 1 >= tokens.size()) {
        return false;
    }
    const GrammarToken &next = tokens[index + 1];
    if (next.isKind(TokenKind::preposition) && next.lemma() != u"a") {
        return true;
    }
    if (next.lemma() == u"a" && index + 2 < tokens.size()) {
        const QString &after = tokens[index + 2].lemma();
        return after == u"la" || after == u"las" || (!after.isEmpty() && after.front().isDigit());
    }
    return false;
}

void moveTemporalComplements(Tokens &tokens)
{
    if (tokens.size() < 3) {
        return;
    }
    // The limit is the next clause, not the next conjunction, so a time word can travel past a
    // joined object.
    const qsizetype clauseStart = newClausePosition(tokens);
    const qsizetype end = clauseStart < 0 ? tokens.size() : clauseStart;
    QList<qsizetype> positions;
    Tokens moved;
    // Starts at 1, so a time word that opens the clause stays in front.
    for (qsizetype i = 1; i < end; ++i) {
        if (isTemporal(tokens[i]) && !afterPrepositionLike(tokens, i) && !isBoundTemporal(tokens, i)) {
            positions.append(i);
            moved.append(tokens[i]);
        }
    }
    if (moved.isEmpty()) {
        return;
    }
    removePositions(tokens, positions);
    // After the removals the clause is shorter by as many words as were taken out. In «querer hoy
    // agua y pan» end is 5 and one word leaves, so «hoy» goes in at 4, after «pan».
    const qsizetype insertAt = end - positions.size();
    for (qsizetype i = 0; i < moved.size(); ++i) {
        tokens.insert(insertAt + i, moved[i]);
    }
}

// Needs no «por favor», unlike isPoliteRequest(), but takes only listed verbs in the infinitive
// with no sign of a subject. clause() adds the condition that the tense is present.
bool isCommand(const Tokens &tokens, const Subject &subject)
{
    if (tokens.isEmpty()) {
        return false;
    }
    const GrammarToken &first = tokens.first();
    if (!sw::commandVerbs().contains(first.lemma()) || first.isFinite() || !subject.implicit ||
        subject.personFromVerb) {
        return false;
    }
    for (const GrammarToken &token : tokens) {
        // «querer» or «necesitar» anywhere shows that the speaker is stating a wish, not giving an
        // order.
        if (token.lemma() == u"querer" || token.lemma() == u"necesitar") {
            return false;
        }
    }
    return true;
}

/**
 * A verb in the infinitive with «por favor» and no subject asks the listener to do it: «abrir puerta
 * por favor» is «Abrí la puerta, por favor.». Not with a modal («querer agua por favor» is the
 * speaker's wish) nor with a pain or «gustar»-type verb.
 */
/**
 * A typed «tú» command is the third person of the present («abre la puerta por favor»): said with
 * «por favor» and nothing else to tell who, it is asked of the listener.
 */
bool isTypedTuCommand(const GrammarToken &verb, const Subject &subject)
{
    // Copulas are excluded because a form such as «está» describes something even when «por favor»
    // is added.
    return subject.personFromVerb && subject.person == SpanishPerson::thirdSingular && verb.isFinite() &&
           verb.tenses().contains(SpanishTense::present) &&
           verb.persons().contains(SpanishPerson::thirdSingular) && !isCopula(verb.lemma());
}

bool isPoliteRequest(const Tokens &tokens, const Subject &subject)
{
    if (tokens.isEmpty() || !subject.implicit) {
        return false;
    }
    const GrammarToken &first = tokens.first();
    // A person read from the verb normally settles who acts and rules out a request; the third
    // person singular is let through because it looks the same as the «tú» command.
    if (subject.personFromVerb && !isTypedTuCommand(first, subject)) {
        return false;
    }
    if (!first.isVerb() || (first.isFinite() && !isTypedTuCommand(first, subject)) ||
        sw::modalVerbs().contains(first.lemma()) || first.lemma() == u"doler" ||
        sw::experiencerVerbs().contains(first.lemma())) {
        return false;
    }
    bool please = false;
    for (const GrammarToken &token : tokens) {
        // Any conjunction rules the request out, even after «por favor» has been seen, because the
        // words are then no longer a single plea.
        if (token.isKind(TokenKind::conjunction)) {
            return false;
        }
        please = please || token.lemma() == u"por favor";
    }
    return please;
}

QString joinSurfaces(const Tokens &tokens)
{
    QStringList surfaces;
    surfaces.reserve(tokens.size());
    for (const GrammarToken &token : tokens) {
        surfaces.append(token.surface());
    }
    return surfaces.join(u' ');
}

// Text that is empty because «sí» was the only word gives a bare «Sí.».
QString affirm(const QString &text, const SpanishVerbLexicon *verbs)
{
    if (text.isEmpty()) {
        return u"Sí."_s;
    }
    qsizetype wordEnd = 0;
    while (wordEnd < text.size() && text[wordEnd].isLetter()) {
        ++wordEnd;
    }
    const QString firstWord = text.left(wordEnd).toLower();
    static const QSet<QString> lowered{u"no"_s,  u"me"_s, u"te"_s, u"le"_s, u"nos"_s,
                                       u"les"_s, u"a"_s,  u"la"_s, u"el"_s};
    // The first letter is lowered only for words known to be verbs, subject pronouns or the listed
    // function words. Anything else keeps its capital, since it might be a name.
    const bool lower = verbReadings().contains(firstWord) || findSpanishVerb(firstWord) ||
                       (verbs && verbs->isVerbForm(firstWord)) || sw::subjectPronouns().contains(firstWord) ||
                       lowered.contains(firstWord);
    return u"Sí, "_s + (lower ? withLowerFirst(text) : text);
}

/**
 * In a question the one asked about may follow its verb: «dónde estar baño» asks where the bath is,
 * «cuándo venir abuela» when grandma comes. When the words after a first «estar», «ser» or motion
 * verb are all a noun phrase (not a place the motion goes to), they go before the verb, where the
 * subject rules find them; the question still writes the subject after the verb.
 */
Tokens askedSubjectFirst(Tokens tokens)
{
    if (tokens.size() < 2 || !tokens.first().isVerb()) {
        return tokens;
    }
    const QString &verb = tokens.first().lemma();
    const bool motion = sw::motionVerbs().contains(verb);
    if (!isCopula(verb) && !motion) {
        return tokens;
    }
    bool nominal = false;
    for (qsizetype i = 1; i < tokens.size(); ++i) {
        const GrammarToken &token = tokens[i];
        // One word that cannot be part of a noun phrase, or a subject pronoun, leaves the whole
        // order as it was.
        if (isSubjectPronoun(token) || (!isSubjectWord(token) && !isJoiningWord(token))) {
            return tokens;
        }
        const SpanishNounGrammar *noun = spanishNounTable().find(token.lemma());
        // With a motion verb a place is where one goes, not who goes, so it must stay after the
        // verb.
        if (motion && ((noun && noun->destination) || (token.morphology() && token.morphology()->place))) {
            return tokens;
        }
        // «cuándo ir playa» asks when one goes there; only a person goes along with «ir».
        const bool person = isName(token) || sw::nounsWithoutArticle().contains(token.lemma());
        if (verb == u"ir" && (token.isKind(TokenKind::noun) || token.isKind(TokenKind::text)) && !person) {
            return tokens;
        }
        nominal = nominal || token.isKind(TokenKind::noun) || token.isKind(TokenKind::text);
    }
    if (nominal) {
        // Moving the verb to the end puts the noun phrase first: «estar el baño» becomes «el baño
        // estar».
        tokens.move(0, tokens.size() - 1);
    }
    return tokens;
}

/**
 * «mamá yo querer agua», «papá quiero agua»: a name or kinship word first, followed by a subject
 * pronoun or by a verb conjugated for someone else, is who the message is said to. It is taken off
 * and written first with a comma: «Mamá, yo quiero agua.».
 */
std::optional<QString> takeVocative(Tokens &tokens)
{
    // Two words are the minimum, because what marks the first as someone addressed is the word
    // that follows it.
    if (tokens.size() < 2) {
        return std::nullopt;
    }
    const GrammarToken &first = tokens[0];
    const GrammarToken &second = tokens[1];
    const bool addressee = isName(first) || sw::nounsWithoutArticle().contains(first.lemma());
    // A form that also fits the third person leaves the first word as the subject: in «mamá quiere
    // agua» it is mamá who wants it.
    const bool otherPerson = second.isVerb() && second.isFinite() &&
                             !second.persons().contains(SpanishPerson::thirdSingular) &&
                             !second.persons().contains(SpanishPerson::thirdPlural);
    const bool question = second.isKind(TokenKind::adverb) && sw::interrogatives().contains(second.lemma());
    if (!addressee || !(isSubjectPronoun(second) || otherPerson || question)) {
        return std::nullopt;
    }
    // The word leaves the list, so the subject rules that run afterwards cannot take it for the
    // subject.
    QString word = tokens.takeFirst().surface();
    word[0] = word[0].toUpper();
    return word;
}

/** Whether the words after a vocative start with a name, which keeps its capital. */
bool vocativeBeforeName(const Tokens &tokens)
{
    return !tokens.isEmpty() && isName(tokens.first());
}

bool isQuestionWord(const GrammarToken &token)
{
    return token.isKind(TokenKind::adverb) && sw::interrogatives().contains(token.lemma());
}

/**
 * A question word placed after its verb still asks, and goes first: «vos querer qué» is «¿Qué querés
 * vos?». Only within one clause: a conjunction before it leaves the words as they are.
 */
void moveQuestionWordFirst(Tokens &tokens)
{
    bool verbBefore = false;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const GrammarToken &token = tokens[i];
        if (token.isKind(TokenKind::conjunction) || (i == 0 && isQuestionWord(token))) {
            return;
        }
        if (isQuestionWord(token)) {
            // Only a question word that comes after a verb is moved. One that precedes its verb
            // stays where it is, and the search ends with the first one found.
            if (verbBefore) {
                tokens.move(i, 0);
            }
            return;
        }
        verbBefore = verbBefore || token.isVerb();
    }
}

/** @brief Words the sentences, clauses and predicates of one message. */
class SentenceComposer
{
public:
    SentenceComposer(bool keepExplicitPronoun, const SpanishVerbLexicon *verbs)
        : m_keepExplicitPronoun(keepExplicitPronoun)
        , m_verbs(verbs)
    {
    }

    // Cuts the message at each «.», «?» or «!»; words left after the last mark are closed with a
    // full stop. A mark with no words before it adds nothing.
    QString sentences(const Tokens &tokens) const
    {
        QStringList sentences;
        Tokens pending;
        for (const GrammarToken &token : tokens) {
            const QString &lemma = token.lemma();
            if (lemma == u"." || lemma == u"?" || lemma == u"!") {
                close(pending, lemma, sentences);
                pending.clear();
            } else {
                pending.append(token);
            }
        }
        close(pending, u"."_s, sentences);
        return sentences.join(u' ');
    }

private:
    void close(Tokens tokens, const QString &mark, QStringList &sentences) const
    {
        if (tokens.isEmpty()) {
            return;
        }
        // A typed opening mark is taken off and then rebuilt from the closing one, so the pair
        // always matches. A typed «¡» is remembered in exclamation, which decides the marks when a
        // question word is found below.
        QString opener;
        if (tokens.first().lemma() == u"¿" || tokens.first().lemma() == u"¡") {
            opener = tokens.takeFirst().lemma();
        }
        const bool exclamation = opener == u"¡" || mark == u"!";
        if (mark == u"?") {
            opener = u"¿"_s;
        } else if (mark == u"!") {
            opener = u"¡"_s;
        } else {
            opener.clear();
        }
        // The vocative goes first: in «mamá dónde estar baño» the question word leads only once
        // «mamá» has been taken off.
        const std::optional<QString> vocative = takeVocative(tokens);
        moveQuestionWordFirst(tokens);
        std::optional<QString> questionWord;
        std::optional<GrammarToken> askedNoun;
        if (!tokens.isEmpty() && tokens.first().isKind(TokenKind::adverb) &&
            sw::interrogatives().contains(tokens.first().lemma())) {
            bool laterVerb = false;
            for (qsizetype i = 1; i < tokens.size(); ++i) {
                laterVerb = laterVerb || tokens[i].isVerb();
            }
            // Without a verb after it, the question word remains an ordinary word of the sentence
            // and no question is built around it.
            if (laterVerb) {
                questionWord = tokens.takeFirst().surface();
            }
            // «qué hora», «qué día»: the noun asked about goes with the question word.
            if (laterVerb && questionWord->toLower() == u"qué" && tokens.size() >= 2 &&
                (tokens.first().isKind(TokenKind::noun) || tokens.first().isKind(TokenKind::text)) &&
                !isName(tokens.first())) {
                const GrammarToken noun = tokens.takeFirst();
                *questionWord += u' ' + noun.lemma();
                askedNoun = noun;
            }
        }
        // Runs once the question word and its noun are gone, because askedSubjectFirst() expects
        // the verb at index 0.
        if (questionWord) {
            tokens = askedSubjectFirst(std::move(tokens));
        }
        QString body;
        if (questionWord && tokens.size() >= 2 && tokens[0].isKind(TokenKind::clitic) &&
            tokens[1].isFinite()) {
            // A clitic followed by a conjugated verb, as in «te llamás», is already worded, so the
            // surfaces are joined as they stand instead of going through the clause rules.
            body = finishSentenceText(joinSurfaces(tokens));
        } else {
            // «quién» stands for the subject itself: the verb is in the third person.
            std::optional<Subject> asked;
            if (questionWord && questionWord->toLower() == u"quién") {
                // It is handed over as an inherited subject, so a clause with a subject of its
                // own, or one given by its verb, is not affected.
                asked = Subject{.person = SpanishPerson::thirdSingular};
            }
            // «¿Qué hora es?»: what «ser» is asked of is the noun asked about.
            if (askedNoun && !tokens.isEmpty() && tokens.first().lemma() == u"ser") {
                asked = Subject{.person = nounPlural(*askedNoun) ? SpanishPerson::thirdPlural
                                                                 : SpanishPerson::thirdSingular};
            }
            body = connected(tokens, asked, std::nullopt, questionWord.has_value());
        }
        // The wording comes back with a final mark, which is taken off so that the one chosen here
        // is not doubled.
        body = withoutFinalMark(body);
        QString finalMark = mark;
        if (questionWord && !body.isEmpty()) {
            // Question word and body are finished together as one sentence. Its marks are then set
            // even when the message had none: a question by default, an exclamation if one was
            // typed.
            body = withoutFinalMark(finishSentenceText(*questionWord + u' ' + withLowerFirst(body)));
            opener = exclamation ? u"¡"_s : u"¿"_s;
            finalMark = exclamation ? u"!"_s : u"?"_s;
        }
        if (vocative && !body.isEmpty()) {
            body = *vocative + u", "_s + (vocativeBeforeName(tokens) ? body : withLowerFirst(body));
        }
        if (!body.isEmpty()) {
            // The opener precedes the vocative as well, so the whole reads as one question:
            // «¿Mamá, dónde…».
            sentences.append(opener + body + finalMark);
        }
    }

    // Splits the words into independent clauses, words each through clause() and joins the
    // results. With a single clause its text is returned as it is.
    QString connected(const Tokens &tokens, std::optional<Subject> inherited,
                      std::optional<SpanishTense> inheritedTense, bool postposeSubject) const
    {
        // Each independent clause hands its subject and tense on to the clauses after it; long
        // chains are walked in a loop.
        struct Link
        {
            QString head;
            QString conjunction;
            bool tailStartsWithName = false;
        };
        QList<Link> links;
        qsizetype from = 0;
        while (true) {
            const qsizetype p = newClausePosition(tokens, from);
            if (p < 0) {
                break;
            }
            const Tokens head = tokens.mid(from, p - from);
            // Taking the subject changes the list, so it is done on a copy; clause() needs the
            // head with its subject still in it.
            Tokens headCopy = head;
            Subject headSubject = takeClauseSubject(headCopy);
            // A head that says nothing about who acts passes on the subject it received, so a
            // subject named once reaches every later clause until another replaces it.
            if (headSubject.implicit && !headSubject.personFromVerb && !headSubject.literal && inherited) {
                headSubject = *inherited;
            }
            // A capital on a word that is neither a pronoun nor a verb is read as a name, which
            // must keep it after the conjunction.
            const GrammarToken &tailFirst = tokens[p + 1];
            const bool name = !tailFirst.surface().isEmpty() && tailFirst.surface().front().isUpper() &&
                              !isSubjectPronoun(tailFirst) && !tailFirst.isVerb();
            // The head is worded with the values it inherited, so this has to come before the two
            // assignments that replace them for the next clause.
            links.append({.head = withoutFinalMark(clause(head, inherited, inheritedTense, postposeSubject)),
                          .conjunction = tokens[p].surface(),
                          .tailStartsWithName = name});
            inheritedTense = clauseTense(head, inheritedTense);
            // A literal subject gives nothing to conjugate by, so it ends the inheritance instead
            // of passing on.
            inherited = headSubject.literal ? std::nullopt : std::optional<Subject>(headSubject);
            from = p + 1;
        }
        QString text =
            clause(from == 0 ? tokens : tokens.mid(from), inherited, inheritedTense, postposeSubject);
        if (links.isEmpty()) {
            return text;
        }
        // Finishing is idempotent, so the whole chain is finished once instead of at every link.
        QStringList pieces;
        // With two links the pieces are head, conjunction, head, conjunction, and the last clause
        // is added after the loop. Each capital depends on the link before it, which knows how its
        // tail starts.
        for (qsizetype i = 0; i < links.size(); ++i) {
            const bool keepCapital = i == 0 || links[i - 1].tailStartsWithName;
            pieces.append(keepCapital ? links[i].head : withLowerFirst(links[i].head));
            pieces.append(links[i].conjunction);
        }
        const QString last = withoutFinalMark(text);
        pieces.append(links.last().tailStartsWithName ? last : withLowerFirst(last));
        text = finishSentenceText(pieces.join(u' '));
        return text;
    }

    // Words one clause. The steps depend on their order: the subject is taken, then polarity, then
    // a missing verb is supplied, the predicate brought to the front and the complements placed
    // around it.
    QString clause(const Tokens &clauseTokens, const std::optional<Subject> &inherited,
                   std::optional<SpanishTense> inheritedTense, bool postposeSubject) const
    {
        Tokens tokens = clauseTokens;
        Subject subject = takeClauseSubject(tokens);
        if (subject.literal) {
            // Uses the words as received, not the list that has already lost its subject, so
            // nothing said is dropped.
            return finishSentenceText(joinSurfaces(clauseTokens));
        }
        if (subject.implicit && !subject.personFromVerb && inherited) {
            subject = inherited->asImplicit();
        }
        // Polarity is read before any reordering, because takePolarity() decides from the
        // neighbours of the «no» whether it belongs to the whole clause.
        const bool affirmative = takePolarity(tokens, u"sí");
        const bool negative = takePolarity(tokens, u"no");
        removeOrphanFunctionWords(tokens);
        completeImplicitRequest(tokens, subject);
        promotePredicate(tokens);
        const SpanishTense tense = clauseTense(tokens, inheritedTense);
        placeUrgent(tokens);
        moveTemporalComplements(tokens);
        // A second pass, because the moves above give words new neighbours and can leave a
        // function word at the end.
        removeOrphanFunctionWords(tokens);

        const ClauseFrame frame{.subject = subject,
                                .negative = negative,
                                .keepExplicitPronoun = m_keepExplicitPronoun,
                                .tense = tense,
                                .postposeSubject = postposeSubject,
                                .verbs = m_verbs};
        QString text;
        // Only a subject or a polarity word was given: «yo no» becomes «Yo no.».
        if (tokens.isEmpty()) {
            QStringList words;
            if (!subject.implicit) {
                words.append(subject.word());
            }
            if (negative) {
                words.append(u"no"_s);
            }
            text = finishSentenceText(words.join(u' '));
        } else {
            const GrammarToken &first = tokens.first();
            if (first.isSensationNoun()) {
                text = realizeSensationClause(tokens, frame);
            } else if (first.lemma() == u"urgente") {
                // A subject of its own stays in front of what is urgent: «Nosotras, es urgente.».
                QString said;
                if (!subject.implicit && subject.word() != u"yo") {
                    said = subject.word() + u", "_s;
                }
                // «urgente» is said of the situation, hence «ser» in the third person whoever the
                // subject is. This branch precedes the one for adjectives, which would attribute
                // it to the subject. «ser» has to be in the built-in verb table, since the result
                // is used without a test.
                text = finishSentenceText(
                    said + (negative ? u"no "_s : QString()) +
                    findSpanishVerb(u"ser"_s)->conjugate(SpanishPerson::thirdSingular, tense) + u' ' +
                    joinSurfaces(tokens));
            } else if (isCommand(tokens, subject) && tense == SpanishTense::present) {
                text = realizeCommand(tokens, frame);
            } else if (const auto impersonal = realizeImpersonalClause(tokens, frame)) {
                text = *impersonal;
            } else if (first.isAdjective()) {
                text = realizeStateClause(tokens, frame);
            } else if (first.isVerb()) {
                ClauseFrame verbFrame = frame;
                // The imperative has no past or future, so a polite request with a time marker is
                // worded as an ordinary statement.
                verbFrame.imperative = tense == SpanishTense::present && isPoliteRequest(tokens, subject);
                text = realizeVerbPhrase(tokens, verbFrame);
            } else {
                QStringList words;
                if (!subject.implicit) {
                    // «yo» is written when the profile keeps it, so that no card is left out.
                    const QString word = subject.word();
                    if (word != u"yo" || m_keepExplicitPronoun) {
                        words.append(word);
                    }
                }
                if (negative) {
                    words.append(u"no"_s);
                }
                // With no predicate to conjugate, the words are written as they are, after any
                // subject and «no».
                words.append(joinSurfaces(tokens));
                text = finishSentenceText(words.join(u' '));
            }
        }
        return affirmative ? affirm(text, m_verbs) : text;
    }

    bool m_keepExplicitPronoun;
    // Not owned and possibly null; it has to outlive the composer.
    const SpanishVerbLexicon *m_verbs;
};

} // namespace

// The verb loader may be empty and realize() then goes without it; the other one is called without
// a test whenever needsLexicon() asks for it.
LocalSentenceRealizer::LocalSentenceRealizer(LexiconLoader loadLexicon, VerbLexiconLoader loadVerbs)
    : m_loadLexicon(std::move(loadLexicon))
    , m_loadVerbs(std::move(loadVerbs))
{
}

// Flattens the elements in order, as one element may give several tokens. Those with an empty
// lemma are dropped, since the rules work by lemma.
QList<GrammarToken> LocalSentenceRealizer::messageTokens(const CommunicationSequence &sequence)
{
    Tokens tokens;
    for (const ElementPtr &element : sequence.elements()) {
        for (GrammarToken &token : GrammarToken::fromElement(*element)) {
            if (!token.lemma().isEmpty()) {
                tokens.append(std::move(token));
            }
        }
    }
    return tokens;
}

// Lets realize() skip loading the morphology unless there is a copula or a free-text word to look
// up.
bool LocalSentenceRealizer::needsLexicon(const QList<GrammarToken> &tokens)
{
    for (const GrammarToken &token : tokens) {
        if ((token.isVerb() && isCopula(token.lemma())) || token.isKind(TokenKind::text)) {
            return true;
        }
    }
    return false;
}

// The built-in table comes first; the larger lexicon is wanted only for free text or for a verb
// that table does not know.
bool LocalSentenceRealizer::needsVerbLexicon(const QList<GrammarToken> &tokens)
{
    for (const GrammarToken &token : tokens) {
        if (token.isKind(TokenKind::text) || (token.isVerb() && !findSpanishVerb(token.lemma()))) {
            return true;
        }
    }
    return false;
}

QString LocalSentenceRealizer::realizeText(const QList<GrammarToken> &tokens, bool keepExplicitPronoun,
                                           const SpanishVerbLexicon *verbs)
{
    if (tokens.isEmpty()) {
        return {};
    }
    return SentenceComposer(keepExplicitPronoun, verbs).sentences(tokens);
}

// Offers at most one other wording, which differs in whether the subject pronoun is written. An
// empty list means there is nothing useful to offer.
QStringList LocalSentenceRealizer::alternatives(const QList<GrammarToken> &tokens, const QString &text,
                                                bool keepExplicitPronoun, const SpanishVerbLexicon *verbs)
{
    qsizetype start = 0;
    while (start < tokens.size() && tokens[start].lemma() == u"¿") {
        ++start;
    }
    if (start < tokens.size() && sw::interrogatives().contains(tokens[start].lemma())) {
        return {};
    }
    Tokens subjectless = tokens;
    const Subject subject = takeClauseSubject(subjectless);
    if (subject.literal) {
        return {};
    }
    // The same preparation as in clause(), so that the command and impersonal tests find the
    // predicate in front. It is done on a copy because the pronoun is later added to the words
    // without these changes.
    Tokens predicate = subjectless;
    (void)takePolarity(predicate, u"sí");
    (void)takePolarity(predicate, u"no");
    completeImplicitRequest(predicate, subject);
    promotePredicate(predicate);
    bool hasPredicate = false;
    for (const GrammarToken &token : std::as_const(predicate)) {
        hasPredicate = hasPredicate || isPredicateWord(token);
    }
    const bool presentCommand = (isCommand(predicate, subject) || isPoliteRequest(predicate, subject)) &&
                                clauseTense(predicate, std::nullopt) == SpanishTense::present;
    // «me gusta»: who feels it is already said by the pronoun; a «yo» would only be doubled.
    const bool experiencer =
        !predicate.isEmpty() && sw::experiencerVerbs().contains(predicate.first().lemma());
    const bool impersonal = subject.implicit && isImpersonalClause(predicate);
    const bool firstSingular = subject.person == SpanishPerson::firstSingular && !experiencer && !impersonal;

    QString alternative;
    // Three cases: a «yo» that was said and kept is left out, a «yo» missing from the text is
    // added, and a leading «vos» is removed. Commands in the present get neither of the first two.
    if (hasPredicate && !presentCommand && firstSingular && !subject.implicit && keepExplicitPronoun) {
        alternative = realizeText(tokens, false, verbs);
    } else if (hasPredicate && !presentCommand && firstSingular &&
               !text.startsWith(u"yo ", Qt::CaseInsensitive)) {
        Tokens withPronoun = subjectless;
        qsizetype at = !withPronoun.isEmpty() &&
                               (withPronoun.first().lemma() == u"¿" || withPronoun.first().lemma() == u"¡")
                           ? 1
                           : 0;
        // The vocative is taken from a copy just to learn whether there is one; the real list
        // keeps it and realizeText() takes it off again.
        if (Tokens rest = withPronoun.mid(at); takeVocative(rest)) {
            ++at; // «papá, yo quiero agua»: the pronoun comes after whom the message is said to
        }
        withPronoun.insert(at, GrammarToken::fromWord(u"yo"_s));
        // The pronoun must be kept here whatever the profile says, or the result would equal the
        // text already given.
        alternative = realizeText(withPronoun, true, verbs);
    } else if (subject.person == SpanishPerson::secondSingular &&
               text.startsWith(u"vos ", Qt::CaseInsensitive)) {
        // The first four characters are «vos» and its space; the rest is finished again as a
        // sentence of its own.
        alternative = finishSentenceText(withoutFinalMark(text.mid(4)));
    }
    if (alternative.isEmpty() || alternative == text) {
        return {};
    }
    return {alternative};
}

// Sequence and profile are taken by value, so they live in the coroutine and stay valid after each
// co_await.
QCoro::Task<RealizedSentence> LocalSentenceRealizer::realize(CommunicationSequence sequence,
                                                             UserProfile profile)
{
    Tokens tokens = messageTokens(sequence);
    std::shared_ptr<const SpanishVerbLexicon> verbs;
    if (m_loadVerbs && needsVerbLexicon(tokens)) {
        auto loadingVerbs = m_loadVerbs();
        verbs = co_await std::move(loadingVerbs);
        // A loader that yields null is tolerated: the tokens stay as they are and null is passed
        // on to the wording. The shared pointer is held until the end because realizeText()
        // receives only a raw pointer.
        if (verbs) {
            tokens = GrammarToken::withVerbLexicon(tokens, *verbs);
        }
    }
    SpanishMorphologyLexicon lexicon;
    // Asked after the verb lexicon has been applied, since that can change the tokens. When it is
    // not needed, the default-constructed lexicon goes to combinePhrases().
    if (needsLexicon(tokens)) {
        auto loading = m_loadLexicon();
        lexicon = co_await std::move(loading);
    }
    const Tokens combined = GrammarToken::combinePhrases(tokens, lexicon);
    const bool keep = profile.keepExplicitPronoun();
    QString text = realizeText(combined, keep, verbs.get());
    QStringList alternatives;
    if (!tokens.isEmpty()) {
        // Compares against the finished text, so it has to run before that text is moved into the
        // result.
        alternatives = LocalSentenceRealizer::alternatives(combined, text, keep, verbs.get());
    }
    co_return RealizedSentence(std::move(text), sequence.fingerprint(), std::move(alternatives));
}

} // namespace parlima
