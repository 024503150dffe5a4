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

const sw::SpanishCoreWord *coreWordOf(const GrammarToken &token)
{
    return token.fixedKind() ? nullptr : sw::findCoreWord(token.lemma());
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
           isName(token) || isSubjectPronoun(token) || token.isKind(TokenKind::demonstrative);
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
    if (tokens.size() < 2) {
        return;
    }
    while (tokens.size() >= 2 && isLeadingConnective(tokens.first().lemma())) {
        tokens.removeFirst();
    }
    for (qsizetype i = 0; i < tokens.size();) {
        const GrammarToken &token = tokens[i];
        const GrammarToken *next = i + 1 < tokens.size() ? &tokens[i + 1] : nullptr;
        // «quiero ese»: a demonstrative stands for a thing by itself.
        const bool determiner = (isDeterminer(token) && !token.isKind(TokenKind::demonstrative)) ||
                                token.isKind(TokenKind::contraction);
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

/**
 * A verb asked of the listener: with «por favor»; with «vos» before or after it («vos cerrar
 * puerta»); with «no» and the speaker as its object («no tocar yo», «no me tocar»); a verb of giving with the
 * speaker as the receiver («traer yo libro»); or a verb that alone can only be said to someone («esperar»,
 * «venir acá»). Never a state or a wish («vos tener frío», «querer agua»).
 */
bool isRequest(const Tokens &tokens, const Subject &subject, bool negative)
{
    if (tokens.isEmpty() || !tokens.first().isVerb()) {
        return false;
    }
    const GrammarToken &first = tokens.first();
    const QString &lemma = first.lemma();
    if (sw::weatherVerbs().contains(lemma)) {
        return false;
    }
    if (irAInfinitive(tokens, 0) >= 0) {
        return false; // «vos ir a comer» says what the listener will do
    }
    if (isPoliteRequest(tokens, subject)) {
        return true; // «tené paciencia, por favor»
    }
    if (sw::modalVerbs().contains(lemma) || sw::unrequestableVerbs().contains(lemma) ||
        sw::experiencerVerbs().contains(lemma)) {
        return false;
    }
    for (const GrammarToken &token : tokens) {
        if (token.isKind(TokenKind::conjunction)) {
            return false;
        }
    }
    if (first.isFinite() || subject.personFromVerb) {
        return false;
    }
    if (!subject.implicit) {
        return subject.person == SpanishPerson::secondSingular && subject.text == u"vos";
    }
    const bool toMe = tokens.size() > 1 && (tokens[1].lemma() == u"yo" || tokens[1].lemma() == u"me");
    if (toMe && sw::givingVerbs().contains(lemma)) {
        return true;
    }
    bool bare = true;
    bool here = false;
    bool toSpeaker = false;
    for (qsizetype i = 1; i < tokens.size(); ++i) {
        const GrammarToken &token = tokens[i];
        const sw::SpanishCoreWord *core = coreWordOf(token);
        here = here || token.lemma() == u"acá" || token.lemma() == u"aquí";
        toSpeaker = toSpeaker || token.lemma() == u"yo" || token.lemma() == u"me";
        const bool allowed = token.isKind(TokenKind::clitic) || token.lemma() == u"yo" ||
                             token.isKind(TokenKind::phrase) ||
                             (negative && token.isKind(TokenKind::demonstrative)) ||
                             (core && (core->wordClass == sw::CoreWordClass::placeAdverb ||
                                       core->wordClass == sw::CoreWordClass::mannerAdverb));
        bare = bare && allowed;
    }
    if (!bare) {
        return false;
    }
    // «no tocar yo» can only be asked of someone else; «no comer» may be the speaker's own refusal.
    return (negative && toSpeaker) || sw::requestOnlyVerbs().contains(lemma) || (lemma == u"venir" && here);
}

/** Verbs said of no one: weather, and «haber» of what there is. */
bool saidOfNoOne(const Tokens &tokens)
{
    for (const GrammarToken &token : tokens) {
        if (token.isVerb()) {
            if (sw::weatherVerbs().contains(token.lemma()) || token.lemma() == u"haber") {
                return true;
            }
            if (token.lemma() != u"estar") {
                return false; // «está lloviendo»: only «estar» may come before it
            }
        }
    }
    return false;
}

/** «hora comer», «ser hora de dormir»: «Es hora de comer.». */
std::optional<QString> itIsTimeTo(const Tokens &tokens)
{
    const bool negative = !tokens.isEmpty() && tokens.first().lemma() == u"no";
    qsizetype at = negative ? 1 : 0;
    if (at < tokens.size() && tokens[at].lemma() == u"ser") {
        ++at;
    }
    if (at >= tokens.size() || tokens[at].lemma() != u"hora") {
        return std::nullopt;
    }
    ++at;
    if (at < tokens.size() && tokens[at].lemma() == u"de") {
        ++at;
    }
    if (at >= tokens.size() || !tokens[at].isVerb() || tokens[at].isFinite()) {
        return std::nullopt;
    }
    QStringList words{negative ? u"no es hora de"_s : u"es hora de"_s};
    for (qsizetype i = at; i < tokens.size(); ++i) {
        const QString &lemma = tokens[i].lemma();
        words.append(lemma == u"por favor" || lemma == u"gracias" ? u", "_s + lemma : tokens[i].surface());
    }
    return finishSentenceText(words.join(u' '));
}

/** «ser» and a stressed possessive, nothing else: what is owned is the subject («Es mío.»). */
bool isOwnedThing(const Tokens &tokens)
{
    return tokens.size() == 2 && tokens[0].lemma() == u"ser" && !tokens[0].isFinite() &&
           tokens[1].isKind(TokenKind::stressedPossessive);
}

/** @p text with the adverbs said before its verb in front: «Ya es hora de comer.». */
QString withPreverbal(const QString &text, const QStringList &preverbal)
{
    if (preverbal.isEmpty()) {
        return text;
    }
    return finishSentenceText(preverbal.join(u' ') + u' ' + withLowerFirst(text));
}

/** The day the person put first, in front of the sentence: «El lunes voy a la escuela.». */
QString withLeadingDay(const QString &text, const std::optional<QString> &day)
{
    if (!day || text.isEmpty()) {
        return text;
    }
    return finishSentenceText(*day + u' ' + withLowerFirst(text));
}

/**
 * «silla sucia», «perro cansado»: a noun and a state with no verb say how the thing is, with «estar»
 * between them («La silla está sucia.»). Not a noun with what describes it («agua fría»).
 */
void addCopulaBeforeState(Tokens &tokens)
{
    qsizetype i = 0;
    if (i < tokens.size() && isDeterminer(tokens[i])) {
        ++i;
    }
    if (i >= tokens.size()) {
        return;
    }
    const GrammarToken &noun = tokens[i];
    const bool nominal = isNominalHead(noun) || sw::nounsWithoutArticle().contains(noun.lemma()) ||
                         (isName(noun) && noun.isKind(TokenKind::text));
    if (!nominal) {
        return;
    }
    qsizetype state = i + 1;
    while (state < tokens.size() && sw::intensifiers().contains(tokens[state].lemma())) {
        ++state;
    }
    if (state + 1 != tokens.size()) {
        return;
    }
    const GrammarToken &word = tokens[state];
    const QString &lemma = word.lemma();
    const bool participle = lemma.endsWith(u"ado") || lemma.endsWith(u"ada") || lemma.endsWith(u"ido") ||
                            lemma.endsWith(u"ida") || lemma.endsWith(u"ados") || lemma.endsWith(u"adas") ||
                            lemma.endsWith(u"idos") || lemma.endsWith(u"idas");
    static const QSet<QString> states{
        u"sucio"_s, u"sucia"_s, u"limpio"_s,  u"limpia"_s,  u"roto"_s,   u"rota"_s,   u"lleno"_s, u"llena"_s,
        u"vacío"_s, u"vacía"_s, u"abierto"_s, u"abierta"_s, u"sucios"_s, u"sucias"_s, u"rotos"_s, u"rotas"_s};
    const bool isState =
        (word.isAdjective() && !sw::nounModifiers().contains(lemma) && lemma != u"urgente") ||
        (isCopularState(word) && (participle || states.contains(lemma)));
    if (!isState) {
        return;
    }
    tokens.insert(i + 1, GrammarToken::fromWord(u"estar"_s));
}

/**
 * The words of a clause without a verb, each with the article a preposition before it asks for: «en
 * cocina» is «En la cocina.».
 */
QString verblessWords(const Tokens &tokens)
{
    static const QSet<QString> prepositions{u"en"_s,    u"con"_s,   u"para"_s, u"desde"_s,
                                            u"hasta"_s, u"sobre"_s, u"por"_s};
    QStringList words;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const GrammarToken &token = tokens[i];
        // «gracias por la comida»: what one thanks for is the one given, even some of a mass.
        const bool thanksFor = i > 0 && tokens[i - 1].lemma() == u"por";
        const bool common = (token.isKind(TokenKind::noun) || token.isKind(TokenKind::text)) &&
                            !isName(token) && !sw::nounsWithoutArticle().contains(token.lemma()) &&
                            (thanksFor || !sw::massNouns().contains(token.lemma())) &&
                            !sw::transportNouns().contains(token.lemma()) &&
                            token.lemma() != sw::familyNoun() && !sw::timeNouns().contains(token.lemma());
        const bool known = spanishNounTable().contains(token.lemma()) || token.isKind(TokenKind::noun) ||
                           (token.morphology() && token.morphology()->noun);
        if (token.lemma() == u"por favor" && i > 0) {
            words.append(u", por favor"_s); // «Agua, por favor.»
            continue;
        }
        if (i > 0 && common && known && tokens[i - 1].isKind(TokenKind::preposition) &&
            prepositions.contains(tokens[i - 1].lemma()) && token.lemma() != u"casa") {
            words.append(definiteArticleOf(token) + u' ' + token.lemma());
        } else {
            words.append(token.surface());
        }
    }
    return words.join(u' ');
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
        if (isSubjectPronoun(token) || (!isSubjectWord(token) && !isJoiningWord(token))) {
            return tokens;
        }
        const SpanishNounGrammar *noun = spanishNounTable().find(token.lemma());
        if (motion && ((noun && noun->destination) || (token.morphology() && token.morphology()->place))) {
            return tokens;
        }
        // «cuándo ir playa» asks when one goes there; only a person goes along with «ir».
        const bool person = isName(token) || sw::nounsWithoutArticle().contains(token.lemma());
        if (verb == u"ir" && (token.isKind(TokenKind::noun) || token.isKind(TokenKind::text)) && !person) {
            return tokens;
        }
        nominal = nominal || token.isKind(TokenKind::noun) || token.isKind(TokenKind::text) ||
                  token.isKind(TokenKind::demonstrative);
    }
    if (nominal) {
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
    if (tokens.size() < 2) {
        return std::nullopt;
    }
    const GrammarToken &first = tokens[0];
    const GrammarToken &second = tokens[1];
    const bool addressee = isName(first) || sw::nounsWithoutArticle().contains(first.lemma());
    const bool otherPerson = second.isVerb() && second.isFinite() &&
                             !second.persons().contains(SpanishPerson::thirdSingular) &&
                             !second.persons().contains(SpanishPerson::thirdPlural);
    const bool question = second.isKind(TokenKind::adverb) && sw::interrogatives().contains(second.lemma());
    // «mamá dar agua por favor», «papá venir acá»: asked of the one named.
    bool please = false;
    bool here = false;
    for (const GrammarToken &token : std::as_const(tokens)) {
        please = please || token.lemma() == u"por favor";
        here = here || token.lemma() == u"acá" || token.lemma() == u"aquí";
    }
    const bool askedToDo =
        second.isVerb() && !second.isFinite() && !sw::modalVerbs().contains(second.lemma()) &&
        !sw::unrequestableVerbs().contains(second.lemma()) &&
        !sw::experiencerVerbs().contains(second.lemma()) &&
        (please || sw::requestOnlyVerbs().contains(second.lemma()) || (second.lemma() == u"venir" && here));
    if (!addressee || !(isSubjectPronoun(second) || otherPerson || question || askedToDo)) {
        return std::nullopt;
    }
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
            // «vos dónde querer jugar»: only who asks stands before it.
            bool onlySubjectBefore = true;
            for (qsizetype j = 0; j < i; ++j) {
                onlySubjectBefore = onlySubjectBefore && isSubjectPronoun(tokens[j]);
            }
            if (verbBefore || onlySubjectBefore) {
                tokens.move(i, 0);
            }
            return;
        }
        verbBefore = verbBefore || token.isVerb();
    }
}

bool isFrequencyAdverb(const GrammarToken &token)
{
    const sw::SpanishCoreWord *core = coreWordOf(token);
    return core && core->wordClass == sw::CoreWordClass::frequencyAdverb && token.isKind(TokenKind::adverb);
}

/**
 * «ya», «nunca», «también» go before the verb, after its subject: «Yo nunca como pescado.». They are
 * taken from the clause (up to its first conjunction) and written there. A negative one stays where
 * it is when the clause also says «no» («No como nunca.»).
 */
QStringList takePreverbalAdverbs(Tokens &tokens)
{
    const qsizetype end = firstConjunction(tokens);
    bool saysNo = false;
    for (qsizetype i = 0; i < end; ++i) {
        saysNo = saysNo || tokens[i].lemma() == u"no";
    }
    QStringList adverbs;
    QList<qsizetype> positions;
    for (qsizetype i = 0; i < end; ++i) {
        const GrammarToken &token = tokens[i];
        if (!isFrequencyAdverb(token) || afterPrepositionLike(tokens, i) ||
            (saysNo && coreWordOf(token)->negative)) {
            continue;
        }
        adverbs.append(token.lemma());
        positions.append(i);
    }
    removePositions(tokens, positions);
    return adverbs;
}

/** A negative word after the verb needs «no» before it: «querer nada» is «No quiero nada.». */
bool negativeWordAfterVerb(const Tokens &tokens)
{
    bool verbSeen = false;
    for (const GrammarToken &token : tokens) {
        if (token.isKind(TokenKind::conjunction)) {
            return false;
        }
        if (token.isVerb()) {
            verbSeen = true;
        } else if (const sw::SpanishCoreWord *core = coreWordOf(token); verbSeen && core && core->negative) {
            return true;
        }
    }
    return false;
}

/** «ir comer» is «voy a comer»: «a» goes between «ir» and the infinitive after it. */
void addPrepositionAfterIr(Tokens &tokens)
{
    for (qsizetype i = 0; i + 1 < tokens.size(); ++i) {
        const GrammarToken &next = tokens[i + 1];
        if (tokens[i].isVerb() && tokens[i].lemma() == u"ir" && next.isVerb() && !next.isFinite()) {
            tokens.insert(i + 1, GrammarToken::fromWord(u"a"_s));
        }
    }
}

/** A person or an animal one keeps, who may feel or have something: «mamá», «la abuela», «el perro». */
bool isSomeone(const GrammarToken &token)
{
    return isName(token) || sw::nounsWithoutArticle().contains(token.lemma()) ||
           sw::personNouns().contains(token.lemma()) || sw::petNouns().contains(token.lemma()) ||
           isSubjectPronoun(token) || token.lemma() == sw::familyNoun();
}

/**
 * «perros encantar», «pies doler»: what is felt may come before a «gustar»-type verb or «doler»; it is
 * not the one who feels it, so the verb goes first and the speaker feels it.
 */
void putFeltThingAfterVerb(Tokens &tokens)
{
    const qsizetype end = firstConjunction(tokens);
    qsizetype verb = -1;
    for (qsizetype i = 0; i < end; ++i) {
        if (tokens[i].isVerb()) {
            verb = i;
            break;
        }
    }
    if (verb <= 0 || tokens[verb].isFinite() ||
        !(sw::experiencerVerbs().contains(tokens[verb].lemma()) || tokens[verb].lemma() == u"doler")) {
        return;
    }
    // An animal with nothing felt after the verb is what is felt: «perros gustar» is «me gustan los
    // perros», «perro gustar helado» «al perro le gusta el helado».
    const bool feltAfter = verb + 1 < end;
    bool thing = false;
    for (qsizetype i = 0; i < verb; ++i) {
        const GrammarToken &token = tokens[i];
        const bool animal = sw::petNouns().contains(token.lemma()) && !feltAfter;
        if ((isSomeone(token) && !animal) || token.isKind(TokenKind::clitic) || token.isPrepositionLike()) {
            return;
        }
        thing = thing || token.isKind(TokenKind::noun) || token.isKind(TokenKind::text);
    }
    if (thing) {
        tokens.move(verb, 0);
    }
}

/** Day names: «el lunes» is one day, «los lunes» every one; a bare day is the next one. */
void readDayNames(Tokens &tokens)
{
    // «siempre» makes a bare day a habit: «Los lunes siempre voy a natación.».
    bool habit = false;
    for (const GrammarToken &token : std::as_const(tokens)) {
        habit = habit || token.lemma() == u"siempre";
    }
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (!sw::dayNames().contains(tokens[i].lemma()) || tokens[i].fixedKind()) {
            continue;
        }
        if (i > 0 && (tokens[i - 1].lemma() == u"ser" || tokens[i - 1].isPrepositionLike())) {
            continue; // «hoy es lunes», «hasta el lunes»
        }
        QString day = tokens[i].lemma();
        QString article = day.endsWith(u"os") ? u"los"_s : u"el"_s; // «los sábados»
        qsizetype start = i;
        if (i > 0 && (tokens[i - 1].lemma() == u"el" || tokens[i - 1].lemma() == u"los")) {
            article = tokens[i - 1].lemma();
            start = i - 1;
        } else if (habit) {
            article = u"los"_s;
        }
        if (article == u"los" && !day.endsWith(u's')) {
            day += u's'; // «los sábados», «los domingos»
        }
        const QString phrase = article + u' ' + day;
        tokens.remove(start, i - start + 1);
        tokens.insert(start, GrammarToken({.lemma = phrase, .surface = phrase, .kind = TokenKind::adverb}));
        i = start;
    }
}

/** The day phrase the person put first, taken off to stay first: «El lunes voy a la escuela.». */
std::optional<QString> takeLeadingDay(Tokens &tokens)
{
    if (tokens.size() < 2 || !tokens.first().isKind(TokenKind::adverb)) {
        return std::nullopt;
    }
    const QString &lemma = tokens.first().lemma();
    if (!(lemma.startsWith(u"el "_s) || lemma.startsWith(u"los "_s)) ||
        !sw::dayNames().contains(lemma.mid(lemma.indexOf(u' ') + 1))) {
        return std::nullopt;
    }
    return tokens.takeFirst().lemma();
}

/** The form of a possessive, demonstrative or quantifier for a noun of @p gender and number («nuestra»,
 * «mis», «mucha»). */
QString agreedDeterminer(const QString &word, SpanishGender gender, bool plural)
{
    // Masculine singular, feminine singular, masculine plural, feminine plural.
    static const std::array<std::array<QStringView, 4>, 11> families{{
        {u"mi", u"mi", u"mis", u"mis"},
        {u"tu", u"tu", u"tus", u"tus"},
        {u"su", u"su", u"sus", u"sus"},
        {u"nuestro", u"nuestra", u"nuestros", u"nuestras"},
        {u"este", u"esta", u"estos", u"estas"},
        {u"ese", u"esa", u"esos", u"esas"},
        {u"aquel", u"aquella", u"aquellos", u"aquellas"},
        {u"otro", u"otra", u"otros", u"otras"},
        {u"todo", u"toda", u"todos", u"todas"},
        {u"mucho", u"mucha", u"muchos", u"muchas"},
        {u"poco", u"poca", u"pocos", u"pocas"},
    }};
    for (const auto &family : families) {
        if (std::find(family.begin(), family.end(), QStringView(word)) != family.end()) {
            const std::size_t at = (plural ? 2 : 0) + (gender == SpanishGender::feminine ? 1 : 0);
            return family[at].toString();
        }
    }
    return word;
}

/**
 * The words after the message's determiners agree with them and numbers make their noun plural:
 * «nuestro escuela» is «nuestra escuela», «tres gato» «tres gatos».
 */
Tokens withAgreement(const Tokens &tokens)
{
    Tokens result = tokens;
    // «la casa es nuestra», «eso ser mi»: a possessive with no noun after it is the stressed one.
    static const QHash<QString, QString> stressed{{u"mi"_s, u"mío"_s},
                                                  {u"tu"_s, u"tuyo"_s},
                                                  {u"su"_s, u"suyo"_s},
                                                  {u"nuestro"_s, u"nuestro"_s},
                                                  {u"nuestra"_s, u"nuestra"_s},
                                                  {u"nuestros"_s, u"nuestros"_s},
                                                  {u"nuestras"_s, u"nuestras"_s},
                                                  {u"mis"_s, u"míos"_s},
                                                  {u"tus"_s, u"tuyos"_s},
                                                  {u"sus"_s, u"suyos"_s}};
    for (qsizetype i = 1; i < result.size(); ++i) {
        const GrammarToken &word = result[i];
        const auto found = stressed.constFind(word.lemma());
        const GrammarToken *next = i + 1 < result.size() ? &result[i + 1] : nullptr;
        const bool owned = next && !next->isKind(TokenKind::punctuation) &&
                           !next->isKind(TokenKind::conjunction) && !next->isKind(TokenKind::phrase);
        if (found != stressed.constEnd() && word.isKind(TokenKind::possessive) && !word.fixedKind() &&
            !owned && result[i - 1].isVerb()) {
            result[i] =
                GrammarToken({.lemma = *found, .surface = *found, .kind = TokenKind::stressedPossessive});
        }
    }
    for (qsizetype i = 0; i + 1 < result.size(); ++i) {
        const GrammarToken &word = result[i];
        const GrammarToken &noun = result[i + 1];
        const bool nominal = (noun.isKind(TokenKind::noun) || noun.isKind(TokenKind::text)) &&
                             !isName(noun) && !noun.fixedKind();
        if (!nominal || word.fixedKind()) {
            continue;
        }
        // «una hada», «la agua»: a feminine noun with a stressed «a» takes «un» and «el».
        if (word.isKind(TokenKind::article) && (word.lemma() == u"la" || word.lemma() == u"una") &&
            sw::feminineNounsWithEl().contains(noun.lemma())) {
            result[i] = GrammarToken::fromWord(word.lemma() == u"la" ? u"el"_s : u"un"_s);
            continue;
        }
        const sw::SpanishCoreWord *core = sw::findCoreWord(word.lemma());
        if (word.isKind(TokenKind::number)) {
            const int value = core ? core->value : word.lemma().toInt();
            if (value != 1 && !nounPlural(noun)) {
                // «tres trabajadores de la construcción»: the first word carries the number.
                const qsizetype space = noun.lemma().indexOf(u' ');
                const QString plural = space < 0
                                           ? pluralNoun(noun.lemma())
                                           : pluralNoun(noun.lemma().left(space)) + noun.lemma().mid(space);
                GrammarToken::Fields fields = noun.fields();
                fields.lemma = plural;
                fields.surface = plural;
                if (fields.morphology) {
                    fields.morphology->plural = true;
                }
                result[i + 1] = GrammarToken(std::move(fields));
            }
            continue;
        }
        const bool agrees = (core && (core->wordClass == sw::CoreWordClass::possessive ||
                                      core->wordClass == sw::CoreWordClass::demonstrative ||
                                      core->wordClass == sw::CoreWordClass::quantifier)) ||
                            sw::intensifiers().contains(word.lemma());
        if (!agrees) {
            continue;
        }
        const QString agreed = agreedDeterminer(word.lemma(), nounGender(noun), nounPlural(noun));
        if (!agreed.isEmpty() && agreed != word.lemma()) {
            result[i] = GrammarToken::fromWord(agreed);
        }
    }
    return result;
}

/** Puts in the words a clause leaves out and the order its verb asks for («voy a comer», «me gustan los
 * perros»). */
void prepareClause(Tokens &tokens)
{
    addPrepositionAfterIr(tokens);
    putFeltThingAfterVerb(tokens);
    addCopulaBeforeState(tokens);
}

/**
 * «dónde mamá», «cómo vos», «qué eso»: a question word and what it asks about, without a verb, ask
 * with «estar» where or how it is and with «ser» what or who it is. Returns whether a verb was put in.
 */
bool addQuestionCopula(Tokens &tokens)
{
    if (tokens.size() < 2) {
        return false;
    }
    for (qsizetype i = 1; i < tokens.size(); ++i) {
        const GrammarToken &token = tokens[i];
        const bool asked = token.isKind(TokenKind::noun) || token.isKind(TokenKind::text) ||
                           isSubjectPronoun(token) || token.isKind(TokenKind::demonstrative) ||
                           isDeterminer(token);
        if (!asked) {
            return false;
        }
    }
    const QString &word = tokens.first().lemma();
    const QString copula = word == u"dónde" || word == u"cómo"  ? u"estar"_s
                           : word == u"qué" || word == u"quién" ? u"ser"_s
                                                                : QString();
    if (copula.isEmpty()) {
        return false;
    }
    tokens.insert(1, GrammarToken::fromWord(copula));
    return true;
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
        if (closeAnswer(tokens, mark, sentences) || closeGreeting(tokens, opener, mark, sentences)) {
            return;
        }
        m_question = mark == u"?";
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
            if (!laterVerb) {
                laterVerb = addQuestionCopula(tokens);
            }
            if (!laterVerb) {
                // «por qué no», «qué»: the question as it was said.
                const QString asked =
                    u"¿"_s + withoutFinalMark(finishSentenceText(joinSurfaces(tokens))) + u"?"_s;
                sentences.append(vocative ? *vocative + u", "_s + asked : asked);
                return;
            }
            questionWord = tokens.takeFirst().surface();
            m_question = true;
            // «qué hora», «cuántos años»: the noun asked about goes with the question word.
            static const QSet<QString> askingANoun{u"qué"_s,     u"cuánto"_s, u"cuánta"_s, u"cuántos"_s,
                                                   u"cuántas"_s, u"cuál"_s,   u"cuáles"_s};
            if (askingANoun.contains(questionWord->toLower()) && tokens.size() >= 2 &&
                (tokens.first().isKind(TokenKind::noun) || tokens.first().isKind(TokenKind::text)) &&
                !isName(tokens.first())) {
                const GrammarToken noun = tokens.takeFirst();
                *questionWord += u' ' + noun.lemma();
                askedNoun = noun;
            }
        }
        if (questionWord) {
            tokens = askedSubjectFirst(std::move(tokens));
        }
        if (m_askListener && questionWord && !askedNoun) {
            // After a greeting a question is asked of the listener: «Hola, ¿cómo estás?».
            m_question = true;
        }
        QString body;
        if (questionWord && tokens.size() >= 2 && tokens[0].isKind(TokenKind::clitic) &&
            tokens[1].isFinite()) {
            body = finishSentenceText(joinSurfaces(tokens));
        } else {
            // «quién» stands for the subject itself: the verb is in the third person.
            std::optional<Subject> asked;
            // «quién venir», «qué pasar»: who comes, what happens.
            static const QSet<QString> happenings{u"pasar"_s, u"ocurrir"_s, u"suceder"_s};
            const bool happens = questionWord && questionWord->toLower() == u"qué" && !tokens.isEmpty() &&
                                 happenings.contains(tokens.first().lemma()) && tokens.size() == 1;
            if (questionWord && (questionWord->toLower() == u"quién" || happens)) {
                asked = Subject{.person = SpanishPerson::thirdSingular};
            }
            // «¿Qué hora es?»: what «ser» is asked of is the noun asked about.
            if (askedNoun && !tokens.isEmpty() && tokens.first().lemma() == u"ser") {
                asked = Subject{.person = nounPlural(*askedNoun) ? SpanishPerson::thirdPlural
                                                                 : SpanishPerson::thirdSingular};
            }
            if (!asked && m_askListener) {
                asked = Subject{.person = SpanishPerson::secondSingular};
            }
            body = connected(tokens, asked, std::nullopt, questionWord.has_value());
        }
        body = withoutFinalMark(body);
        QString finalMark = mark;
        if (questionWord && !body.isEmpty()) {
            body = withoutFinalMark(finishSentenceText(*questionWord + u' ' + withLowerFirst(body)));
            opener = exclamation ? u"¡"_s : u"¿"_s;
            finalMark = exclamation ? u"!"_s : u"?"_s;
        }
        if (vocative && !body.isEmpty()) {
            body = *vocative + u", "_s + (vocativeBeforeName(tokens) ? body : withLowerFirst(body));
        }
        if (!body.isEmpty()) {
            sentences.append(opener + body + finalMark);
        }
    }

    /** The text of @p tokens closed as a sentence of their own, with its first letter lower-cased. */
    QString afterComma(const Tokens &tokens, const QString &mark) const
    {
        QStringList inner;
        close(tokens, mark, inner);
        QString text = inner.join(u' ');
        qsizetype at = 0;
        while (at < text.size() && (text[at] == u'¿' || text[at] == u'¡')) {
            ++at;
        }
        const GrammarToken *first = nullptr;
        for (const GrammarToken &token : tokens) {
            if (!token.isKind(TokenKind::punctuation)) {
                first = &token;
                break;
            }
        }
        if (at < text.size() && !(first && isName(*first))) {
            text[at] = text[at].toLower();
        }
        return text;
    }

    /**
     * «no todavía no», «sí claro», «no gracias»: an answer word first is said, then a comma, then
     * what it answers («No, todavía no.», «Sí, claro.»).
     */
    bool closeAnswer(const Tokens &tokens, const QString &mark, QStringList &sentences) const
    {
        if (tokens.size() < 2 || (tokens[0].lemma() != u"sí" && tokens[0].lemma() != u"no")) {
            return false;
        }
        const GrammarToken &second = tokens[1];
        bool answer = second.isKind(TokenKind::social) || second.isKind(TokenKind::phrase) ||
                      second.lemma() == tokens[0].lemma();
        if (tokens[0].lemma() == u"no") {
            for (qsizetype i = 1; i < tokens.size() && !tokens[i].isKind(TokenKind::conjunction); ++i) {
                answer = answer || tokens[i].lemma() == u"no";
            }
        }
        if (!answer) {
            return false;
        }
        const QString rest = afterComma(tokens.mid(1), mark);
        if (rest.isEmpty()) {
            return false;
        }
        sentences.append((tokens[0].lemma() == u"sí" ? u"Sí, "_s : u"No, "_s) + rest);
        return true;
    }

    /**
     * «hola», «chau papá», «buen día ¿ dormir bien ?»: a greeting, and whom it is said to after a
     * comma, stand before the rest; a question after it follows a comma («Buen día, ¿dormiste
     * bien?»), anything else is a sentence of its own.
     */
    bool closeGreeting(const Tokens &tokens, const QString &opener, const QString &mark,
                       QStringList &sentences) const
    {
        QStringList said;
        qsizetype at = 0;
        while (at < tokens.size()) {
            const sw::SpanishCoreWord *core = coreWordOf(tokens[at]);
            const bool greeting = (tokens[at].isKind(TokenKind::social) && core &&
                                   core->wordClass == sw::CoreWordClass::social) ||
                                  tokens[at].lemma() == u"gracias";
            if (!greeting) {
                break;
            }
            said.append(tokens[at].surface());
            ++at;
        }
        if (said.isEmpty()) {
            return false;
        }
        std::optional<QString> addressee;
        if (at < tokens.size() &&
            (isName(tokens[at]) || sw::nounsWithoutArticle().contains(tokens[at].lemma()) ||
             sw::personNouns().contains(tokens[at].lemma()))) {
            addressee = tokens[at].surface(); // «Chau, papá.»
            ++at;
        }
        QString text = said.join(u", "_s);
        text[0] = text[0].toUpper();
        Tokens rest = tokens.mid(at);
        while (!rest.isEmpty() && (rest.first().lemma() == u"¿" || rest.first().lemma() == u"¡" ||
                                   rest.first().lemma() == u",")) {
            rest.removeFirst();
        }
        bool verbless = true;
        for (const GrammarToken &token : std::as_const(rest)) {
            verbless = verbless && !token.isVerb();
        }
        if (!rest.isEmpty() && rest.first().isKind(TokenKind::preposition) && verbless) {
            // «gracias mamá por comida»: what one thanks for goes with the thanks, whom last.
            text += u' ' + withoutFinalMark(finishSentenceText(verblessWords(rest))).toLower();
            rest.clear();
        }
        if (addressee) {
            text += u", "_s + *addressee;
        }
        if (rest.isEmpty()) {
            sentences.append(opener + text + mark);
            return true;
        }
        const bool asks = mark == u"?" || isQuestionWord(rest.first());
        if (asks) {
            m_askListener = true;
            const QString question = afterComma(rest, u"?"_s);
            m_askListener = false;
            sentences.append(text + u", "_s + question);
        } else {
            sentences.append(text + u'.');
            close(rest, mark, sentences);
        }
        return true;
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

    QString clause(const Tokens &clauseTokens, const std::optional<Subject> &inherited,
                   std::optional<SpanishTense> inheritedTense, bool postposeSubject) const
    {
        Tokens tokens = clauseTokens;
        readDayNames(tokens);
        const std::optional<QString> leadingDay = takeLeadingDay(tokens);
        const QStringList preverbal = takePreverbalAdverbs(tokens);
        prepareClause(tokens);
        if (const auto time = itIsTimeTo(tokens)) {
            return withLeadingDay(withPreverbal(*time, preverbal), leadingDay);
        }
        Subject subject = takeClauseSubject(tokens);
        if (subject.literal) {
            return finishSentenceText(joinSurfaces(clauseTokens));
        }
        if (subject.implicit && !subject.personFromVerb && inherited) {
            subject = inherited->asImplicit();
        }
        if (subject.implicit && saidOfNoOne(tokens)) {
            subject = Subject::fromVerb(SpanishPerson::thirdSingular); // «llueve», «hay leche»
        }
        const bool affirmative = takePolarity(tokens, u"sí");
        const bool negative = takePolarity(tokens, u"no") || negativeWordAfterVerb(tokens);
        removeOrphanFunctionWords(tokens);
        if (subject.implicit && !subject.personFromVerb && isOwnedThing(tokens)) {
            subject = Subject::fromVerb(SpanishPerson::thirdSingular); // «ser mío» is «es mío»
        }
        completeImplicitRequest(tokens, subject);
        promotePredicate(tokens);
        SpanishTense tense = clauseTense(tokens, inheritedTense);
        // «ya llegar» is «ya llegué», «todavía no comer» «todavía no comí»; «ya voy», «ya tengo» stay.
        if (tense == SpanishTense::present && !tokens.isEmpty() && tokens.first().isVerb() &&
            !tokens.first().isFinite() &&
            (preverbal.contains(u"ya"_s) || (preverbal.contains(u"todavía"_s) && negative)) &&
            !sw::unrequestableVerbs().contains(tokens.first().lemma()) &&
            !sw::motionVerbs().contains(tokens.first().lemma())) {
            tense = SpanishTense::past;
        }
        placeUrgent(tokens);
        moveTemporalComplements(tokens);
        removeOrphanFunctionWords(tokens);

        const ClauseFrame frame{.subject = subject,
                                .negative = negative,
                                .keepExplicitPronoun = m_keepExplicitPronoun,
                                .tense = tense,
                                .postposeSubject = postposeSubject,
                                .verbs = m_verbs,
                                .preverbal = preverbal};
        QString text;
        if (tokens.isEmpty()) {
            QStringList words;
            if (!subject.implicit) {
                words.append(subject.word());
            }
            words.append(preverbal);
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
                text = finishSentenceText(
                    said + (preverbal.isEmpty() ? QString() : preverbal.join(u' ') + u' ') +
                    (negative ? u"no "_s : QString()) +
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
                verbFrame.imperative =
                    tense == SpanishTense::present && !m_question && isRequest(tokens, subject, negative);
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
                words.append(preverbal);
                if (negative) {
                    words.append(u"no"_s);
                }
                words.append(verblessWords(tokens));
                text = finishSentenceText(words.join(u' '));
            }
        }
        text = withLeadingDay(text, leadingDay);
        return affirmative ? affirm(text, m_verbs) : text;
    }

    bool m_keepExplicitPronoun;
    const SpanishVerbLexicon *m_verbs;
    /** The sentence being closed asks something: a verb in it is not a command. */
    mutable bool m_question = false;
    /** The sentence being closed follows a greeting: what it asks is asked of the listener. */
    mutable bool m_askListener = false;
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

bool LocalSentenceRealizer::needsVerbLexicon(const QList<GrammarToken> &tokens)
{
    for (const GrammarToken &token : tokens) {
        if (token.mayBeVerbBeyondTable()) {
            return true;
        }
    }
    return false;
}

/**
 * The future people say: «mañana comer pizza» may also be «Mañana voy a comer una pizza.», with «ir
 * a» and the time word where the person put it. Empty when the message does not speak of the future
 * with a verb of its own, or already says «ir a».
 */
QString periphrasticFuture(const Tokens &tokens, bool keepExplicitPronoun, const SpanishVerbLexicon *verbs)
{
    qsizetype marker = -1;
    qsizetype verb = -1;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const GrammarToken &token = tokens[i];
        if (token.isKind(TokenKind::conjunction) || token.isKind(TokenKind::punctuation) ||
            isQuestionWord(token)) {
            return {};
        }
        const auto found = sw::tenseMarkers().constFind(token.lemma());
        if (found != sw::tenseMarkers().constEnd() && *found == SpanishTense::future &&
            !afterPrepositionLike(tokens, i)) {
            marker = i;
        }
        if (verb < 0 && token.isVerb()) {
            verb = i;
        }
    }
    if (marker < 0 || verb < 0 || isBoundTemporal(tokens, marker) || tokens[verb].isFinite() ||
        irAInfinitive(tokens, verb) >= 0 || isIrAInfinitive(tokens, verb) ||
        sw::weatherVerbs().contains(tokens[verb].lemma()) || tokens[verb].lemma() == u"haber" ||
        sw::experiencerVerbs().contains(tokens[verb].lemma()) || tokens[verb].lemma() == u"doler") {
        return {};
    }
    Tokens withIr = tokens;
    withIr.insert(verb, GrammarToken::fromWord(u"a"_s));
    withIr.insert(verb, GrammarToken::fromWord(u"ir"_s));
    QString text = withoutFinalMark(LocalSentenceRealizer::realizeText(withIr, keepExplicitPronoun, verbs));
    // The time word where the person put it: first stays first.
    const QString time = u' ' + tokens[marker].lemma();
    if (marker == 0 && text.endsWith(time)) {
        text = time.mid(1) + u' ' + withLowerFirst(text.chopped(time.size()));
    }
    return finishSentenceText(text);
}

QString LocalSentenceRealizer::realizeText(const QList<GrammarToken> &tokens, bool keepExplicitPronoun,
                                           const SpanishVerbLexicon *verbs)
{
    if (tokens.isEmpty()) {
        return {};
    }
    return SentenceComposer(keepExplicitPronoun, verbs).sentences(tokens);
}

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
    if (start < tokens.size() &&
        (tokens[start].isKind(TokenKind::social) ||
         (tokens.size() > start + 1 && tokens[start + 1].isKind(TokenKind::social)))) {
        return {}; // a greeting or an answer stands apart from the rest
    }
    // The subject as the clause is worded (time words, adverbs and words put in aside) must be the one
    // the message's own words give; the alternative is made from the message's own words.
    Tokens prepared = tokens;
    readDayNames(prepared);
    (void)takeLeadingDay(prepared);
    (void)takePreverbalAdverbs(prepared);
    prepareClause(prepared);
    if (itIsTimeTo(prepared)) {
        return {};
    }
    const Subject subject = takeClauseSubject(prepared);
    if (subject.literal) {
        return {};
    }
    Tokens subjectless = tokens;
    if (takeClauseSubject(subjectless).person != subject.person) {
        return {};
    }
    Tokens predicate = subjectless;
    (void)takePolarity(predicate, u"sí");
    const bool negative = takePolarity(predicate, u"no");
    completeImplicitRequest(predicate, subject);
    promotePredicate(predicate);
    bool hasPredicate = false;
    for (const GrammarToken &token : std::as_const(predicate)) {
        hasPredicate = hasPredicate || isPredicateWord(token);
    }
    const bool presentCommand = (isCommand(predicate, subject) || isRequest(predicate, subject, negative)) &&
                                clauseTense(predicate, std::nullopt) == SpanishTense::present;
    // «me gusta»: who feels it is already said by the pronoun; a «yo» would only be doubled.
    const bool experiencer =
        !predicate.isEmpty() && sw::experiencerVerbs().contains(predicate.first().lemma());
    const bool impersonal = subject.implicit && (isImpersonalClause(predicate) || saidOfNoOne(predicate) ||
                                                 isOwnedThing(predicate));
    // «a mamá doler pie»: who it hurts is named with «a».
    bool namedWithA = false;
    for (qsizetype i = 0; i + 1 < predicate.size(); ++i) {
        namedWithA = namedWithA || (predicate[i].lemma() == u"a" &&
                                    (isSomeone(predicate[i + 1]) || predicate[i + 1].lemma() == u"mí"));
    }
    const bool pain = !predicate.isEmpty() && predicate.first().lemma() == u"doler" && namedWithA;
    const bool firstSingular =
        subject.person == SpanishPerson::firstSingular && !experiencer && !impersonal && !pain;

    QString alternative;
    if (hasPredicate && !presentCommand && firstSingular && !subject.implicit && keepExplicitPronoun) {
        alternative = realizeText(tokens, false, verbs);
    } else if (hasPredicate && !presentCommand && firstSingular &&
               !text.startsWith(u"yo ", Qt::CaseInsensitive)) {
        Tokens withPronoun = subjectless;
        qsizetype at = !withPronoun.isEmpty() &&
                               (withPronoun.first().lemma() == u"¿" || withPronoun.first().lemma() == u"¡")
                           ? 1
                           : 0;
        if (Tokens rest = withPronoun.mid(at); takeVocative(rest)) {
            ++at; // «papá, yo quiero agua»: the pronoun comes after whom the message is said to
        }
        withPronoun.insert(at, GrammarToken::fromWord(u"yo"_s));
        alternative = realizeText(withPronoun, true, verbs);
    } else if (subject.person == SpanishPerson::secondSingular &&
               text.startsWith(u"vos ", Qt::CaseInsensitive)) {
        alternative = finishSentenceText(withoutFinalMark(text.mid(4)));
    }
    QStringList result;
    if (!alternative.isEmpty() && alternative != text) {
        result.append(alternative);
    }
    if (const QString future = periphrasticFuture(tokens, keepExplicitPronoun, verbs);
        !future.isEmpty() && future != text && !result.contains(future)) {
        result.append(future);
    }
    return result;
}

QCoro::Task<RealizedSentence> LocalSentenceRealizer::realize(CommunicationSequence sequence,
                                                             UserProfile profile)
{
    Tokens tokens = messageTokens(sequence);
    std::shared_ptr<const SpanishVerbLexicon> verbs;
    if (m_loadVerbs && needsVerbLexicon(tokens)) {
        auto loadingVerbs = m_loadVerbs();
        verbs = co_await std::move(loadingVerbs);
        if (verbs) {
            tokens = GrammarToken::withVerbLexicon(tokens, *verbs);
        }
    }
    SpanishMorphologyLexicon lexicon;
    if (needsLexicon(tokens)) {
        auto loading = m_loadLexicon();
        lexicon = co_await std::move(loading);
    }
    const Tokens combined = withAgreement(GrammarToken::combinePhrases(tokens, lexicon));
    const bool keep = profile.keepExplicitPronoun();
    QString text = realizeText(combined, keep, verbs.get());
    QStringList alternatives;
    if (!tokens.isEmpty()) {
        alternatives = LocalSentenceRealizer::alternatives(combined, text, keep, verbs.get());
    }
    co_return RealizedSentence(std::move(text), sequence.fingerprint(), std::move(alternatives));
}

} // namespace parlima
