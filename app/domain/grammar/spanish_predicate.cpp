// SPDX-License-Identifier: GPL-3.0-or-later
#include "spanish_predicate.h"

#include "app/domain/grammar/spanish_accent.h"
#include "app/domain/grammar/spanish_sentence_text.h"

#include <QSet>
#include <QStringList>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace sw = spanish_words;

namespace {

// Turns the tokens of one clause into sentence text. realizeVerbPhrase() is the general path: it
// hands «doler» and the experiencer verbs to clauses of their own, otherwise writes subject,
// negation, clitics and verb, then walks the remaining tokens while the governing verb and the
// last noun decide articles, prepositions and agreement. State, impersonal, sensation and
// fixed-command clauses are separate entry points built from the same helpers. The builders
// collect fragments in a list and end in joined(), which drops empty ones, so a helper returns an
// empty string to write nothing.
QString reflexivePronoun(SpanishPerson person)
{
    switch (person) {
    case SpanishPerson::firstSingular:
        return u"me"_s;
    case SpanishPerson::secondSingular:
        return u"te"_s;
    case SpanishPerson::firstPlural:
        return u"nos"_s;
    case SpanishPerson::thirdSingular:
    case SpanishPerson::thirdPlural:
        break;
    }
    return u"se"_s;
}

/** The person of «yo», «vos» or «nosotros» as the object of a verb; others have none here. */
std::optional<SpanishPerson> objectPersonOf(const QString &pronoun)
{
    if (pronoun == u"yo") {
        return SpanishPerson::firstSingular;
    }
    if (pronoun == u"vos") {
        return SpanishPerson::secondSingular;
    }
    if (pronoun == u"nosotros" || pronoun == u"nosotras") {
        return SpanishPerson::firstPlural;
    }
    return std::nullopt;
}

// Differs from reflexivePronoun() only in the third person, where number shows: «le» and «les»
// against the single «se». The experiencer and pain clauses use it for the person who feels.
QString indirectObjectPronoun(SpanishPerson person)
{
    switch (person) {
    case SpanishPerson::firstSingular:
        return u"me"_s;
    case SpanishPerson::secondSingular:
        return u"te"_s;
    case SpanishPerson::thirdSingular:
        return u"le"_s;
    case SpanishPerson::firstPlural:
        return u"nos"_s;
    case SpanishPerson::thirdPlural:
        break;
    }
    return u"les"_s;
}

// Works from the gender and number of a table entry. definiteArticleOf() starts from a token
// instead, so it also serves nouns the table lacks.
QString definiteArticle(const SpanishNounGrammar &noun)
{
    if (noun.gender == SpanishGender::masculine) {
        return noun.plural ? u"los"_s : u"el"_s;
    }
    return noun.plural ? u"las"_s : u"la"_s;
}

QString indefiniteArticle(const SpanishNounGrammar &noun)
{
    if (noun.gender == SpanishGender::masculine) {
        return noun.plural ? u"unos"_s : u"un"_s;
    }
    return noun.plural ? u"unas"_s : u"una"_s;
}

// Asks the built-in table only, unlike verbForms(), so the verbs in the frame have no effect here.
// A verb the table lacks comes back as it was passed, unconjugated.
QString conjugated(const QString &verb, SpanishPerson person, SpanishTense tense)
{
    const SpanishVerbForms *forms = findSpanishVerb(verb);
    return forms ? forms->conjugate(person, tense) : verb;
}

/** The forms of @p verb: the table's, else the shipped conjugations', else null. */
const SpanishVerbForms *verbForms(const ClauseFrame &frame, const QString &verb)
{
    // When the frame brings its own verbs they alone are asked: a null from them is not tried
    // again in the built-in table.
    return frame.verbs ? frame.verbs->find(verb) : findSpanishVerb(verb);
}

/** The infinitive of a verb token: its lemma when the verb is known, or the word as typed. */
QString infinitiveOf(const GrammarToken &verb, const ClauseFrame &frame)
{
    return verbForms(frame, verb.lemma()) ? verb.lemma() : verb.surface();
}

/** The subject words a clause writes: nothing for an unstated subject, "yo" only when kept. */
QString writtenSubject(const ClauseFrame &frame)
{
    if (frame.subject.implicit) {
        return {};
    }
    QString word = frame.subject.word();
    // Of the stated subjects only «yo» is dropped, and only when the frame does not ask to keep
    // it; «vos» or a name stays. The empty result disappears in joined().
    if (word == u"yo" && !frame.keepExplicitPronoun) {
        return {};
    }
    return word;
}

bool isModal(const QString &lemma)
{
    return sw::modalVerbs().contains(lemma);
}

// Null means that no token stands before, so the previous pointer can be passed unchecked at the
// start of a list; isPrepositionLike() accepts it in the same way.
bool isArticleOrPossessive(const GrammarToken *token)
{
    return token && isDeterminer(*token);
}

bool isPrepositionLike(const GrammarToken *token)
{
    return token && token->isPrepositionLike();
}

bool isFirstSingular(const Subject &subject)
{
    return subject.person == SpanishPerson::firstSingular;
}

struct ComplementContext
{
    bool afterDeterminer = false;
    bool afterFunctional = false;
    bool afterVerb = false;
    /** The verb already has its object as a clitic («te quiero»). */
    bool objectWritten = false;
    /** The preposition right before, if any. */
    QString preposition{};
    /** A person who owns the noun comes next («casa abuela»). */
    bool possessorFollows = false;
    /** The preposition right before follows a verb («bajo de auto»). */
    bool prepositionAfterVerb = false;
};

ComplementContext contextAfter(const GrammarToken *previous)
{
    // The token list starts after the main verb, so having no previous token counts as standing
    // right after a verb. Without that the first object («comer manzana») would get no article.
    return {.afterDeterminer = isArticleOrPossessive(previous),
            .afterFunctional = isPrepositionLike(previous) || isArticleOrPossessive(previous),
            .afterVerb = !previous || previous->isVerb(),
            .preposition =
                previous && previous->isKind(TokenKind::preposition) ? previous->lemma() : QString()};
}

/** The person of a pronoun after a preposition: «a mí», «para vos», «con ellos». */
std::optional<SpanishPerson> prepositionalPronounPerson(const QString &pronoun)
{
    static const QHash<QString, SpanishPerson> persons{
        {u"mí"_s, SpanishPerson::firstSingular},     {u"vos"_s, SpanishPerson::secondSingular},
        {u"ti"_s, SpanishPerson::secondSingular},    {u"él"_s, SpanishPerson::thirdSingular},
        {u"ella"_s, SpanishPerson::thirdSingular},   {u"usted"_s, SpanishPerson::thirdSingular},
        {u"nosotros"_s, SpanishPerson::firstPlural}, {u"nosotras"_s, SpanishPerson::firstPlural},
        {u"ellos"_s, SpanishPerson::thirdPlural},    {u"ellas"_s, SpanishPerson::thirdPlural},
        {u"ustedes"_s, SpanishPerson::thirdPlural}};
    const auto found = persons.constFind(pronoun);
    return found == persons.constEnd() ? std::nullopt : std::optional(*found);
}

/** «a casa» before its owner is «a la casa» («a la casa de la abuela»). */
QString withArticle(const QString &phrase, const GrammarToken &noun)
{
    // Only a phrase of exactly two words, preposition and noun, has room for an article. «en el
    // baño» has three words and is returned unchanged, so an article is not doubled.
    const QStringList words = phrase.split(u' ');
    if (words.size() != 2) {
        return phrase;
    }
    return words[0] + u' ' + definiteArticleOf(noun) + u' ' + words[1];
}

/** Whose a thing is: a person right after a noun owns it («la casa de la abuela»). */
bool isPossessor(const GrammarToken &token)
{
    // Callers also use the negated test on the noun before, so that two people in a row, as in
    // «mamá papá», are not read as owner and owned.
    return isName(token) || sw::nounsWithoutArticle().contains(token.lemma()) ||
           sw::personNouns().contains(token.lemma());
}

/** A person or name written after «de»: «de mamá», «de María», «de la abuela». */
QString possessorPhrase(const GrammarToken &token)
{
    // Names and kinship words keep the typed form and take no article; other person nouns are
    // written from the lemma with one.
    if (isName(token) || sw::nounsWithoutArticle().contains(token.lemma())) {
        return u"de "_s + token.surface();
    }
    return u"de "_s + definiteArticleOf(token) + u' ' + token.lemma();
}

/** A person or an animal one keeps: the one a verb is done to takes «a». */
bool isPersonOrPet(const GrammarToken &token)
{
    return isName(token) || sw::nounsWithoutArticle().contains(token.lemma()) ||
           sw::personNouns().contains(token.lemma()) || sw::petNouns().contains(token.lemma());
}

/**
 * A common noun that may take an article: one of the table, a noun card, or a typed word whose ending
 * only a noun has («canción», «ciudad»). Other typed words may be anything and stay as typed.
 */
bool takesArticle(const GrammarToken &token)
{
    const QString &lemma = token.lemma();
    // These exclusions come before the table lookup on purpose: a mass noun such as «agua» stays
    // bare even when the table has an entry for it.
    if (isName(token) || sw::nounsWithoutArticle().contains(lemma) || sw::massNouns().contains(lemma) ||
        token.isSensationNoun() || lemma == sw::familyNoun()) {
        return false;
    }
    // A table entry or a noun card is proof enough. A typed word needs more: a noun entry in the
    // lexicon, or failing that one of the endings below.
    if (spanishNounTable().find(lemma) || token.isKind(TokenKind::noun)) {
        return true;
    }
    if (!token.isKind(TokenKind::text)) {
        return false;
    }
    if (token.morphology() && token.morphology()->noun) {
        return true;
    }
    // Singular and plural endings are listed separately because endsWith() compares exactly:
    // «canciones» matches "ciones" but not "ción". The accent matters too, so «cancion» matches
    // neither.
    static const std::array<QStringView, 16> nounEndings{
        u"ción", u"ciones", u"sión", u"siones", u"dad",   u"dades",  u"tad",    u"tades",
        u"tud",  u"tudes",  u"aje",  u"ajes",   u"umbre", u"umbres", u"miento", u"mientos"};
    for (const QStringView ending : nounEndings) {
        if (lemma.endsWith(ending)) {
            return true;
        }
    }
    return false;
}

// Gives singular articles only; its caller returns before reaching it when the noun is plural.
// Feminine nouns that take «el» take «un» here as well: «un águila».
QString indefiniteArticleOf(const GrammarToken &token)
{
    return nounGender(token) == SpanishGender::masculine || sw::feminineNounsWithEl().contains(token.lemma())
               ? u"un"_s
               : u"una"_s;
}

/**
 * The object of a verb with the article a speaker gives it. Things one makes, gets or eats are one of
 * many («dibujo una casa», «canto una canción», «como una manzana»), and some of them when plural
 * («compro flores»); after «querer» a food is one of many («quiero una manzana») and any other thing
 * the one at hand («quiero la pelota»); every other verb acts on the known one («abro la ventana», «veo
 * el perro»). A game is played «a» («juego a la pelota»). Mass nouns stay bare («quiero agua»).
 */
std::optional<QString> objectWithArticle(const GrammarToken &token, const QString &governing,
                                         const ComplementContext &context)
{
    // An absent result means "no article from this rule", not a failure: the caller then writes
    // the noun bare. The noun must directly follow the verb, and a clitic that already is the
    // object rules out a second one.
    if (!context.afterVerb || context.objectWritten || isCopula(governing) ||
        sw::bareObjectVerbs().contains(governing) || sw::motionVerbs().contains(governing) ||
        !takesArticle(token)) {
        return std::nullopt;
    }
    const QString &lemma = token.lemma();
    const QString definite = definiteArticleOf(token) + u' ' + lemma;
    // Returns before the choice between definite and indefinite, so «jugar» with «pelota» gives «a
    // la pelota» whatever the verb sets below contain.
    if (governing == u"jugar") {
        return u"a "_s + definite;
    }
    const SpanishNounGrammar *noun = spanishNounTable().find(lemma);
    // Food is recognised by the table's `countable` flag, so a noun missing from the table is
    // never food here and gets the definite article after «querer», unless «querer» itself is
    // among the indefinite-object verbs.
    const bool food = noun && noun->countable;
    if (sw::indefiniteObjectVerbs().contains(governing) || (governing == u"querer" && food)) {
        // A plural falls back to the bare noun: with «comprar» as an indefinite-object verb,
        // «flores» yields no value here and is written as «compro flores».
        if (nounPlural(token)) {
            return std::nullopt;
        }
        return indefiniteArticleOf(token) + u' ' + lemma;
    }
    return definite;
}

/** A companion or receiver after «con» or «para» is a known one: «hablo con el médico». */
std::optional<QString> companionWithArticle(const GrammarToken &token, const ComplementContext &context)
{
    // A place or a thing after a preposition the person chose is a known one: «en la cocina», «bajo
    // del auto»; after «en» a means of transport is not («voy en auto»).
    static const QSet<QString> prepositions{u"con"_s,   u"para"_s,  u"en"_s,    u"desde"_s,
                                            u"hasta"_s, u"sobre"_s, u"hacia"_s, u"debajo"_s};
    const bool afterVerbPreposition =
        context.prepositionAfterVerb && (context.preposition == u"de" || context.preposition == u"a");
    if ((!prepositions.contains(context.preposition) && !afterVerbPreposition) || !takesArticle(token) ||
        (context.preposition == u"en" && sw::transportNouns().contains(token.lemma()))) {
        return std::nullopt;
    }
    return definiteArticleOf(token) + u' ' + token.lemma();
}

/**
 * A noun the table does not know, after the verb: a place the catalog knows is where one goes or
 * where something happens («voy a la playa», «juego en la plaza»); any common noun after a motion verb
 * is where one goes («voy al cine»). Otherwise it is written as typed.
 */
QString catalogNounComplement(const GrammarToken &token, const QString &governing,
                              const ComplementContext &context)
{
    if (const auto companion = companionWithArticle(token, context)) {
        return *companion;
    }
    if (context.afterFunctional) {
        return token.surface();
    }
    if (isName(token) && sw::motionVerbs().contains(governing)) {
        return u"a "_s + token.surface(); // «voy a Madrid»
    }
    // A person the verb is done to takes «a»: «veo a la abuela», «quiero a mamá».
    const bool person = isPersonOrPet(token);
    if (person && context.afterVerb && !context.objectWritten && !sw::motionVerbs().contains(governing) &&
        !isCopula(governing)) {
        const bool bare = isName(token) || sw::nounsWithoutArticle().contains(token.lemma());
        return u"a "_s + (bare ? token.surface() : definiteArticleOf(token) + u' ' + token.lemma());
    }
    const bool common = (token.isKind(TokenKind::noun) || token.isKind(TokenKind::text)) && !isName(token) &&
                        !sw::nounsWithoutArticle().contains(token.lemma());
    if (!common) {
        return token.surface();
    }
    const bool place = token.morphology() && token.morphology()->place;
    const QString named = definiteArticleOf(token) + u' ' + token.lemma();
    if (sw::motionVerbs().contains(governing) ||
        (place && (governing == u"querer" || governing == u"necesitar"))) {
        return (sw::motionVerbs().contains(governing) ? u"a "_s : u"ir a "_s) + named;
    }
    if (place && sw::placeOfBeingVerbs().contains(governing)) {
        return u"en "_s + named;
    }
    // «el perro está jardín»: a noun of the lexicon after «estar» is where one is.
    if (governing == u"estar" && token.morphology() && token.morphology()->noun) {
        return u"en "_s + named;
    }
    if (const auto object = objectWithArticle(token, governing, context)) {
        return *object;
    }
    return token.surface();
}

/** Whether the words after a verb name what it is done to (not only where, how or when). */
bool namesAnObject(const QList<GrammarToken> &rest)
{
    for (const GrammarToken &token : rest) {
        if (token.isKind(TokenKind::conjunction) || token.isPrepositionLike() || token.isVerb()) {
            return false;
        }
        if (token.isKind(TokenKind::adverb) || token.isKind(TokenKind::phrase) ||
            token.isKind(TokenKind::social) || token.isAdjective() || token.isKind(TokenKind::punctuation)) {
            continue;
        }
        return true;
    }
    return false;
}

/** A noun with the article a preposition before it asks for: «en la cocina», «con el perro», «a mamá». */
QString nounAfterPreposition(const GrammarToken &token)
{
    if (isName(token) || sw::nounsWithoutArticle().contains(token.lemma()) || !takesArticle(token)) {
        return token.surface();
    }
    return definiteArticleOf(token) + u' ' + token.lemma();
}

/**
 * The preposition a verb governs before a noun right after it: «llegar escuela» is «llego a la
 * escuela», «pensar mamá» «pienso en mamá», «bajar auto» «bajo del auto». «con» only before a person or
 * a pet («juego con el perro», «hablo inglés»).
 */
std::optional<QString> governedComplement(const GrammarToken &token, const QString &governing,
                                          const ComplementContext &context)
{
    const auto found = sw::governedPrepositions().constFind(governing);
    if (found == sw::governedPrepositions().constEnd() || !context.afterVerb || context.objectWritten ||
        !(token.isKind(TokenKind::noun) || token.isKind(TokenKind::text) || isName(token))) {
        return std::nullopt;
    }
    const QString &preposition = *found;
    if (sw::companionVerbs().contains(governing) && !isPersonOrPet(token)) {
        return std::nullopt;
    }
    if (const SpanishNounGrammar *noun = spanishNounTable().find(token.lemma());
        noun && noun->destination && noun->location) {
        if (preposition == u"a") {
            return *noun->destination;
        }
        if (preposition == u"en") {
            return *noun->location;
        }
        if (preposition == u"de") {
            return u"de "_s + noun->location->mid(3);
        }
    }
    return preposition + u' ' + nounAfterPreposition(token);
}

QString verbComplement(const GrammarToken &token, const QString &governing, const ComplementContext &context,
                       const Subject &subject, bool reflexiveVerb)
{
    const QString &lemma = token.lemma();
    if (lemma == u"por favor") {
        return u", por favor"_s;
    }
    if (lemma == u"gracias") {
        return u", gracias"_s;
    }
    if (sw::temporalExpressions().contains(lemma)) {
        return lemma;
    }
    if (lemma == u"vos") {
        return context.afterFunctional ? u"vos"_s : u"con vos"_s;
    }
    if (lemma == u"yo") {
        return context.afterFunctional ? u"mí"_s : u"conmigo"_s;
    }
    if (context.afterDeterminer) {
        return token.surface();
    }
    if (const auto governed = governedComplement(token, governing, context)) {
        return *governed;
    }
    if (lemma == sw::familyNoun()) {
        if (context.afterFunctional) {
            return u"la familia"_s;
        }
        return isFirstSingular(subject) ? u"con mi familia"_s : u"con la familia"_s;
    }
    const SpanishNounGrammar *noun = spanishNounTable().find(lemma);
    if (!noun) {
        return catalogNounComplement(token, governing, context);
    }
    if (const auto companion = companionWithArticle(token, context)) {
        return *companion;
    }
    if (context.afterFunctional) {
        return lemma;
    }
    if (const auto wanted = sw::indefiniteWhenWanted().constFind(lemma);
        wanted != sw::indefiniteWhenWanted().constEnd() && wanted->contains(governing)) {
        return indefiniteArticle(*noun) + u' ' + lemma;
    }
    // A person the verb is done to takes «a»: «llamo al médico».
    if (isPersonOrPet(token) && context.afterVerb && !context.objectWritten &&
        !sw::motionVerbs().contains(governing) && !isCopula(governing)) {
        return u"a "_s + definiteArticle(*noun) + u' ' + lemma;
    }
    const auto owned = [&](const QString &phrase) {
        return context.possessorFollows ? withArticle(phrase, token) : phrase;
    };
    if (governing == u"estar" && noun->location) {
        return owned(*noun->location);
    }
    if (sw::motionVerbs().contains(governing) && noun->destination) {
        return owned(*noun->destination);
    }
    if ((governing == u"querer" || governing == u"necesitar") && noun->destination) {
        return u"ir "_s + owned(*noun->destination);
    }
    // One's own body part after a reflexive verb takes the definite article: «me lavo los dientes».
    if (noun->definiteArticleVerbs.contains(governing) || (reflexiveVerb && noun->bodyPart)) {
        return definiteArticle(*noun) + u' ' + lemma;
    }
    if ((noun->indefiniteArticleVerbs.contains(governing) &&
         (noun->contents.isEmpty() || context.afterVerb)) ||
        (governing == u"comer" && noun->countable)) {
        return indefiniteArticle(*noun) + u' ' + lemma;
    }
    // Where something happens: «trabaja en el hospital».
    if (sw::placeOfBeingVerbs().contains(governing) && noun->location) {
        return owned(*noun->location);
    }
    // Going to a noun that is not a place of the table: «voy al médico».
    if (sw::motionVerbs().contains(governing) && !noun->destination) {
        return u"a "_s + definiteArticleOf(token) + u' ' + lemma;
    }
    if (const auto object = objectWithArticle(token, governing, context)) {
        return *object;
    }
    return lemma;
}

// Counterpart of verbComplement() for a clause with «estar», where a table noun is a location and
// never an object. It needs no governing verb, only the previous token and the subject.
QString stateComplement(const GrammarToken &token, const GrammarToken *previous, const Subject &subject)
{
    const bool afterDeterminer = isArticleOrPossessive(previous);
    const bool afterFunctional = isPrepositionLike(previous) || afterDeterminer;
    const QString &lemma = token.lemma();
    if (lemma == u"vos") {
        if (afterFunctional) {
            return u"vos"_s;
        }
        // When the subject is the same person as the pronoun, the company is oneself, hence «estás
        // con vos mismo»; «yo» is treated alike below.
        return subject.person == SpanishPerson::secondSingular ? u"con vos mismo"_s : u"con vos"_s;
    }
    if (lemma == u"yo") {
        if (afterFunctional) {
            return u"mí"_s;
        }
        return isFirstSingular(subject) ? u"conmigo mismo"_s : u"conmigo"_s;
    }
    if (lemma == sw::familyNoun()) {
        // Tested before the wider function-word check: after «mi» only «familia» is missing, while
        // after a bare preposition such as «con» the article is missing as well.
        if (afterDeterminer) {
            return lemma;
        }
        if (afterFunctional) {
            return u"la familia"_s;
        }
        return isFirstSingular(subject) ? u"con mi familia"_s : u"con la familia"_s;
    }
    if (lemma == u"ahora" || lemma == u"después") {
        return lemma;
    }
    if (afterFunctional) {
        return token.surface();
    }
    if (const SpanishNounGrammar *noun = spanishNounTable().find(lemma); noun && noun->location) {
        return *noun->location;
    }
    return token.surface();
}

// Drops empty fragments before joining, which lets the clause builders append a subject, clitic or
// experiencer without checking it. Kept in the list, each empty one would leave a doubled space.
QString joined(const QStringList &words)
{
    QStringList kept;
    kept.reserve(words.size());
    for (const QString &word : words) {
        if (!word.isEmpty()) {
            kept.append(word);
        }
    }
    return finishSentenceText(kept.join(u' '));
}

// Used for verb agreement: a plural determiner is enough to make the verb plural, whatever the
// noun after it is.
bool isPluralDeterminer(const QString &word)
{
    static const QSet<QString> plural{u"los"_s, u"las"_s, u"unos"_s,     u"unas"_s,    u"mis"_s,
                                      u"tus"_s, u"sus"_s, u"nuestros"_s, u"nuestras"_s};
    return plural.contains(word);
}

} // namespace

// Works in two steps. With a known gender and a variable word the ending is replaced, which
// settles gender and number together; in the other cases only a plural ending is added. Without a
// gender the word keeps the one it was typed with.
QString agreeAdjective(const QString &word, std::optional<SpanishGender> gender, bool plural,
                       bool variableGender)
{
    if (gender && variableGender) {
        qsizetype ending = 0;
        // The two-letter endings are cut whole so that a typed plural is not kept by accident:
        // «cansados» for one woman is cut to «cansad» and becomes «cansada»; for several it
        // becomes «cansadas».
        if (word.endsWith(u"os") || word.endsWith(u"as")) {
            ending = 2;
        } else if (word.endsWith(u'o') || word.endsWith(u'a')) {
            ending = 1;
        }
        if (ending > 0) {
            const QString vowel = *gender == SpanishGender::masculine ? u"o"_s : u"a"_s;
            return word.chopped(ending) + vowel + (plural ? u"s"_s : QString());
        }
    }
    // A word ending in «s» counts as plural already. The test for an empty word also protects the
    // call to back() below.
    if (!plural || word.isEmpty() || word.endsWith(u's')) {
        return word;
    }
    // From here the plural follows the last letter: «feliz» gives «felices», «triste» gives
    // «tristes» and «azul» gives «azules».
    if (word.endsWith(u'z')) {
        return word.chopped(1) + u"ces"_s;
    }
    static const QString vowels = u"aeiouáéíóú"_s;
    if (vowels.contains(word.back())) {
        return word + u's';
    }
    return word + u"es"_s;
}

// Recognises a place that starts at @p index, either preposition, optional determiner and noun, or
// determiner and noun. The result carries the finished text and, in `end`, the index of the last
// token used; the caller must continue after it or the noun is written twice. No value means the
// token has to be handled by other rules.
std::optional<PlaceComplement> placeComplement(const QList<GrammarToken> &tokens, qsizetype index,
                                               const QString &governing, bool completeCatalogPlace)
{
    const GrammarToken &token = tokens[index];
    const bool determinerFirst = isDeterminer(token);
    // The preposition was offered to this function one step earlier and turned down. Reading its
    // determiner as a new place would add a second preposition: «voy con la…» would turn into «voy
    // con a la…».
    if (determinerFirst && index > 0 && tokens[index - 1].isPrepositionLike()) {
        return std::nullopt;
    }
    const bool motion = sw::motionVerbs().contains(governing);
    QString preposition;
    // Without a typed preposition the verb supplies it: «estar» gives «en», a motion verb gives
    // «a». Other verbs may have a plain object here, so nothing is assumed.
    if (determinerFirst) {
        if (governing == u"estar") {
            preposition = u"en"_s;
        } else if (motion) {
            preposition = u"a"_s;
        } else {
            return std::nullopt;
        }
    } else if ((token.lemma() == u"a" || token.lemma() == u"al") && (motion || isModal(governing))) {
        preposition = u"a"_s;
    } else if (token.lemma() == u"en" && governing == u"estar") {
        preposition = u"en"_s;
    } else if (token.lemma() == u"de" &&
               (governing == u"volver" || governing == u"venir" || governing == u"salir")) {
        preposition = u"de"_s;
    } else {
        return std::nullopt;
    }

    std::optional<QString> determiner;
    qsizetype nounIndex = index + 1;
    if (determinerFirst) {
        determiner = token.surface();
    } else if (nounIndex < tokens.size() && isDeterminer(tokens[nounIndex])) {
        determiner = tokens[nounIndex].surface();
        ++nounIndex;
    }
    // The clause can end after the preposition or determiner («voy a»); then nothing is consumed
    // and the caller writes what was typed.
    if (nounIndex >= tokens.size()) {
        return std::nullopt;
    }
    const GrammarToken &noun = tokens[nounIndex];
    const SpanishNounGrammar *place = spanishNounTable().find(noun.lemma());
    // Only a table noun with both phrases counts as a place, so either one can be read below
    // without a further check.
    if (place && place->destination && place->location) {
        QString text;
        // A typed determiner wins over the ready-made phrase, so «a mi casa» keeps its «mi».
        if (determiner) {
            text = preposition + u' ' + *determiner + u' ' + noun.surface();
        } else if (preposition == u"a") {
            text = *place->destination;
        } else if (preposition == u"en") {
            text = *place->location;
        } else {
            // Derives the origin from the location by cutting its first three characters, so the
            // location has to start with "en ": «en casa» gives «de casa».
            text = u"de "_s + place->location->mid(3);
        }
        // After a modal verb «a» needs a verb of motion: «quiero» with «a», «baño» returns «al
        // baño» and asks the caller to write «ir» before it.
        return PlaceComplement{
            .end = nounIndex, .needsIr = preposition == u"a" && isModal(governing), .text = std::move(text)};
    }
    // Nouns outside those table places are completed only after a typed «en», which was accepted
    // above for «estar» alone. A determiner typed by the user is kept; an automatic one is added
    // only if the caller allows it and the lexicon marks the noun as a place.
    if (token.lemma() == u"en" && isNominalHead(noun)) {
        std::optional<QString> article = determiner;
        if (!article && completeCatalogPlace && noun.morphology() && noun.morphology()->place) {
            article = automaticArticle(noun);
        }
        if (article) {
            return PlaceComplement{.end = nounIndex,
                                   .needsIr = false,
                                   .text = u"en "_s + *article + u' ' +
                                           (determiner ? noun.surface() : noun.lemma())};
        }
    }
    return std::nullopt;
}

QString gerundOf(const SpanishVerbForms &verb)
{
    const QString &infinitive = verb.infinitive();
    if (infinitive == u"ir") {
        return u"yendo"_s;
    }
    if (infinitive.endsWith(u"ar")) {
        return infinitive.chopped(2) + u"ando"_s;
    }
    // The preterite shows the stem the gerund takes: «leyó» «leyendo», «durmió» «durmiendo».
    const QString third = verb.conjugate(SpanishPerson::thirdSingular, SpanishTense::past);
    if (third.endsWith(u"yó")) {
        return third.chopped(2) + u"yendo"_s;
    }
    if (infinitive.endsWith(u"ir") && third.endsWith(u"ió")) {
        return third.chopped(2) + u"iendo"_s;
    }
    return infinitive.chopped(2) + u"iendo"_s;
}

QString pluralNoun(const QString &word)
{
    if (word.isEmpty() || word.endsWith(u's') || word.endsWith(u'x')) {
        return word;
    }
    if (word.endsWith(u'z')) {
        return word.chopped(1) + u"ces"_s;
    }
    static const QString vowels = u"aeiouáéó"_s;
    if (vowels.contains(word.back())) {
        return word + u's';
    }
    // «canción» «canciones»: the stress moves, so the accent goes.
    static const QHash<QChar, QChar> plain{
        {u'á', u'a'}, {u'é', u'e'}, {u'í', u'i'}, {u'ó', u'o'}, {u'ú', u'u'}};
    QString stem = word;
    if (stem.size() >= 2 && plain.contains(stem[stem.size() - 2]) &&
        (stem.back() == u'n' || stem.back() == u's')) {
        stem[stem.size() - 2] = plain.value(stem[stem.size() - 2]);
    }
    return stem + u"es"_s;
}

// A command stored with the verb has priority over both the irregular list and the rule. The rule
// reads the second letter from the end, so the infinitive must have at least two letters; «ir» and
// «ser» never reach it.
QString voseoCommand(const SpanishVerbForms &verb)
{
    if (verb.fields().imperative) {
        return *verb.fields().imperative;
    }
    // The irregular ones among the built-in verbs; the rest drop the «r» and stress the vowel.
    static const QHash<QString, QString> irregular{{u"ir"_s, u"andá"_s}, {u"ser"_s, u"sé"_s}};
    const QString &infinitive = verb.infinitive();
    if (const auto found = irregular.constFind(infinitive); found != irregular.constEnd()) {
        return *found;
    }
    const QChar vowel = infinitive.at(infinitive.size() - 2);
    // A one-syllable command has no accent: «da», «ve».
    if (infinitive.size() == 3 && vowel != u'í') {
        return infinitive.chopped(1);
    }
    // The last case covers both «i» and «í»: «vivir» gives «viví». The other two give «ayudá» from
    // «ayudar» and «comé» from «comer».
    const QString stressed = vowel == u'a' ? u"á"_s : vowel == u'e' ? u"é"_s : u"í"_s;
    return infinitive.chopped(2) + stressed;
}

// Returns the verb form alone; realizeVerbPhrase() writes «no» and any clitic before it.
QString refusedCommand(const SpanishVerbForms &verb)
{
    // A command not to do it is the subjunctive, for «vos» as for «tú»: «no toques», «no corras».
    static const QHash<QString, QString> irregular{{u"ir"_s, u"vayas"_s},    {u"ser"_s, u"seas"_s},
                                                   {u"estar"_s, u"estés"_s}, {u"dar"_s, u"des"_s},
                                                   {u"saber"_s, u"sepas"_s}, {u"haber"_s, u"hayas"_s}};
    const QString &infinitive = verb.infinitive();
    if (const auto found = irregular.constFind(infinitive); found != irregular.constEnd()) {
        return *found;
    }
    // From the first person: «tengo» gives «tengas», «duermo» «duermas», «toco» «toques».
    const QString first = verb.conjugate(SpanishPerson::firstSingular, SpanishTense::present);
    // The derivation needs a first person in «-o». When there is none the infinitive is returned,
    // so the clause still reads as a prohibition, «no» plus infinitive.
    if (!first.endsWith(u'o') || infinitive.size() < 3) {
        return infinitive;
    }
    QString stem = first.chopped(1);
    // Verbs in «-er» and «-ir» take «-as», and before «a» the spelling of the stem can stay:
    // «tengo», «teng», «tengas».
    if (!infinitive.endsWith(u"ar")) {
        return stem + u"as"_s;
    }
    // Before the «e» of «-es» the spelling changes to keep the sound: «toco» gives «toques»,
    // «pago» gives «pagues» and «cruzo» gives «cruces».
    if (stem.endsWith(u'c')) {
        stem = stem.chopped(1) + u"qu"_s;
    } else if (stem.endsWith(u'g')) {
        stem += u'u';
    } else if (stem.endsWith(u'z')) {
        stem = stem.chopped(1) + u'c';
    }
    return stem + u"es"_s;
}

QString realizeVerbPhrase(const QList<GrammarToken> &tokens, const ClauseFrame &frame)
{
    const GrammarToken &verb = tokens.first();
    QList<GrammarToken> rest = tokens.mid(1);
    if (verb.lemma() == u"doler") {
        return realizePainClause(rest, frame);
    }
    QString governing = verb.lemma();
    QStringList words;
    const SpanishVerbForms *forms = verbForms(frame, governing);
    if (forms && sw::experiencerVerbs().contains(governing)) {
        return realizeExperiencerClause(*forms, rest, frame);
    }
    if (!forms) {
        // A verb the tables do not know is written as typed, with its subject ("yo" included).
        if (!frame.subject.implicit) {
            words.append(frame.subject.word());
        }
        words.append(frame.preverbal);
        if (frame.negative) {
            words.append(u"no"_s);
        }
        words.append(verb.surface());
        for (const GrammarToken &token : std::as_const(rest)) {
            words.append(token.surface());
        }
        return joined(words);
    }

    const QString reflexive = reflexivePronoun(frame.subject.person);
    // «yo peinar» is «me peino»: a verb done to oneself when nothing else is named.
    const bool reflexiveVerb =
        verb.reflexive() || (sw::selfDirectedVerbs().contains(governing) && !namesAnObject(rest));
    if (reflexiveVerb && !rest.isEmpty() && rest.first().lemma() == reflexive) {
        rest.removeFirst();
    }
    // «vos ayudar yo»: a speaker or listener pronoun right after the verb is its object, written as
    // the clitic before it («vos me ayudás»); so is a clitic that does not lead to another verb («te
    // quiero»).
    QString objectClitic;
    bool objectWritten = false;
    if (!rest.isEmpty() && !reflexiveVerb) {
        const auto person = objectPersonOf(rest.first().lemma());
        const bool looseClitic =
            rest.first().isKind(TokenKind::clitic) && !(rest.size() > 1 && rest[1].isVerb());
        if ((person && (frame.imperative || *person != frame.subject.person)) || looseClitic) {
            objectClitic = person ? reflexivePronoun(*person) : rest.first().surface();
            // To whom one gives is not what one gives: «traeme el libro».
            objectWritten = !sw::givingVerbs().contains(governing);
            rest.removeFirst();
        }
    }
    // Asked to give or show something, the speaker receives it: «dame agua», «traeme el libro».
    if (frame.imperative && objectClitic.isEmpty() && !reflexiveVerb &&
        sw::givingVerbs().contains(governing) && !frame.negative) {
        objectClitic = u"me"_s;
    }
    QString trailingSubject;
    if (frame.imperative && frame.negative) {
        // Not to do it: «no», the clitic, then the subjunctive: «no me ayudes», «no te laves».
        words.append(writtenSubject(frame)); // «vos no toques»
        words.append(frame.preverbal);
        words.append(u"no"_s);
        words.append(!objectClitic.isEmpty() ? objectClitic : reflexiveVerb ? u"te"_s : QString());
        words.append(refusedCommand(*forms));
        objectClitic.clear();
    } else if (frame.imperative) {
        // The command is said to the listener; its clitic goes after it: «ayudame».
        words.append(writtenSubject(frame)); // «vos cerrá la puerta»
        words.append(frame.preverbal);
        QString command = voseoCommand(*forms);
        if (!objectClitic.isEmpty()) {
            command = withoutFinalAccent(command) + objectClitic;
        } else if (reflexiveVerb) {
            command = withoutFinalAccent(command) + u"te"_s;
        }
        words.append(command);
        objectClitic.clear();
    } else {
        const QString subjectWord = writtenSubject(frame);
        if (!frame.postposeSubject) {
            words.append(subjectWord);
        } else {
            trailingSubject = subjectWord; // «¿Dónde querés jugar vos?»
        }
        words.append(frame.preverbal);
        if (frame.negative) {
            words.append(u"no"_s);
        }
        bool stateFollows = false;
        for (const GrammarToken &token : std::as_const(rest)) {
            // «me siento triste», «me siento mal»
            stateFollows = stateFollows || (token.isAdjective() && !token.isSensationNoun()) ||
                           token.lemma() == u"bien" || token.lemma() == u"mal";
        }
        if (reflexiveVerb || (sw::reflexiveBeforeState().contains(governing) && stateFollows)) {
            words.append(reflexive);
        }
        words.append(objectClitic);
        // «haber» of what there is: «hay leche».
        words.append(governing == u"haber" && frame.tense == SpanishTense::present
                         ? u"hay"_s
                         : forms->conjugate(frame.subject.person, frame.tense));
    }

    const bool completeCatalogPlace = !verb.isFinite();
    bool governingReflexive = reflexiveVerb;
    const GrammarToken *lastNoun = nullptr;
    bool statePossible = true;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const GrammarToken &token = rest[i];
        const GrammarToken *previous = i > 0 ? &rest[i - 1] : nullptr;
        const GrammarToken *next = i + 1 < rest.size() ? &rest[i + 1] : nullptr;
        if (token.isVerb() && governing == u"estar" && (!previous || previous->isKind(TokenKind::adverb)) &&
            verbForms(frame, token.lemma())) {
            // «estar comer» is what one is doing now: «estoy comiendo», «está lloviendo».
            words.append(gerundOf(*verbForms(frame, token.lemma())));
            governing = token.lemma();
            lastNoun = nullptr;
            continue;
        }
        if (token.isVerb()) {
            QString infinitive = infinitiveOf(token, frame);
            governingReflexive = token.reflexive();
            if (next && next->isKind(TokenKind::clitic)) {
                infinitive += next->surface();
                governingReflexive = true;
                ++i;
            } else if (token.reflexive()) {
                infinitive += reflexive;
            }
            words.append(infinitive);
            governing = token.lemma();
            lastNoun = nullptr;
            statePossible = true;
            continue;
        }
        if (token.isKind(TokenKind::clitic) && next && next->isVerb()) {
            words.append(infinitiveOf(*next, frame) + token.surface());
            governing = next->lemma();
            governingReflexive = true;
            ++i;
            lastNoun = nullptr;
            statePossible = true;
            continue;
        }
        if (const auto place = placeComplement(rest, i, governing, completeCatalogPlace)) {
            if (place->needsIr) {
                words.append(u"ir"_s);
                governing = u"ir"_s;
            }
            const bool possessed = place->end + 1 < rest.size() && isPossessor(rest[place->end + 1]) &&
                                   !isPossessor(rest[place->end]);
            words.append(possessed ? withArticle(place->text, rest[place->end]) : place->text);
            i = place->end;
            lastNoun = &rest[place->end];
            statePossible = false;
            continue;
        }
        if (token.isFunctionWord()) {
            words.append(token.surface());
            if (token.isPrepositionLike()) {
                statePossible = false;
            }
            lastNoun = nullptr;
            continue;
        }

        const QString &lemma = token.lemma();
        const bool modal = isModal(governing);
        const bool copula = isCopula(governing);
        if (sw::intensifiers().contains(lemma) && modal && next && next->isAdjective()) {
            words.append(u"estar"_s);
            words.append(token.surface());
            governing = u"estar"_s;
            continue;
        }
        if (lemma == u"solo" && next &&
            (next->isKind(TokenKind::noun) || next->isKind(TokenKind::text) ||
             next->isKind(TokenKind::article)) &&
            modal) {
            words.append(token.surface());
            continue;
        }
        if (token.isSensationNoun() && !lastNoun && modal) {
            words.append(u"tener"_s);
            words.append(token.surface());
            lastNoun = &token;
            governing = u"tener"_s;
            continue;
        }
        if (token.isSensationNoun() && governing == u"tener") {
            words.append(token.surface());
            lastNoun = &token;
            continue;
        }
        const bool copularState = copula && statePossible && isCopularState(token);
        if ((token.isAdjective() || copularState) && lemma != u"urgente") {
            if (!lastNoun || copula) {
                if (modal) {
                    words.append(u"estar"_s);
                    governing = u"estar"_s;
                }
                bool variableGender = true;
                if (copularState && token.morphology() && token.morphology()->adjective) {
                    variableGender = token.morphology()->variableGender;
                }
                words.append(agreeAdjective(token.surface(), frame.subject.gender, frame.subject.isPlural(),
                                            variableGender));
            } else {
                const SpanishNounGrammar *noun = spanishNounTable().find(lastNoun->lemma());
                words.append(agreeAdjective(token.surface(),
                                            noun ? std::optional(noun->gender) : std::nullopt,
                                            noun && noun->plural));
            }
            continue;
        }
        if (lastNoun && lastNoun == previous && isPossessor(token) && !isPossessor(*lastNoun)) {
            words.append(possessorPhrase(token));
            lastNoun = &token;
            continue;
        }
        if (lastNoun && lastNoun == previous) {
            const SpanishNounGrammar *container = spanishNounTable().find(lastNoun->lemma());
            const SpanishNounGrammar *part = spanishNounTable().find(lemma);
            if ((container && container->contents.contains(lemma)) ||
                (lastNoun->lemma() == u"dolor" && part && part->bodyPart)) {
                words.append(u"de"_s); // «un vaso de agua», «dolor de cabeza»
            }
        }
        ComplementContext context = contextAfter(previous);
        context.objectWritten = objectWritten;
        context.prepositionAfterVerb =
            previous && previous->isPrepositionLike() && (i < 2 || rest[i - 2].isVerb());
        context.possessorFollows = next && isPossessor(*next) && !isPossessor(token);
        words.append(verbComplement(token, governing, context, frame.subject, governingReflexive));
        if (token.isKind(TokenKind::noun) || token.isKind(TokenKind::text)) {
            lastNoun = &token;
        }
    }
    if (!trailingSubject.isEmpty()) {
        // After the whole verb phrase, before what is said to be polite: «¿Qué querés comer vos?».
        qsizetype at = words.size();
        while (at > 0 && (words[at - 1].isEmpty() || words[at - 1].startsWith(u','))) {
            --at;
        }
        words.insert(at, trailingSubject);
    }
    return joined(words);
}

QString realizeExperiencerClause(const SpanishVerbForms &verb, const QList<GrammarToken> &tokens,
                                 const ClauseFrame &frame)
{
    const Subject &subject = frame.subject;
    QList<GrammarToken> rest;
    for (const GrammarToken &token : tokens) {
        if (!token.isKind(TokenKind::clitic)) {
            rest.append(token);
        }
    }
    // «a mí», «a vos», «a mamá» name who feels it; without a subject of its own they stand first and
    // give the pronoun its person: «a mí gustar helado» is «A mí me gusta el helado.».
    SpanishPerson person = subject.person;
    QString experiencer;
    const bool ownSubject = !subject.implicit || subject.personFromVerb;
    if (!ownSubject || subject.person == SpanishPerson::firstSingular) {
        for (qsizetype i = 0; i + 1 < rest.size(); ++i) {
            if (rest[i].lemma() != u"a" || (i > 0 && rest[i - 1].isVerb())) {
                continue;
            }
            const GrammarToken &who = rest[i + 1];
            std::optional<SpanishPerson> found = prepositionalPronounPerson(who.lemma());
            QString named = who.surface();
            if (!found && isPossessor(who)) {
                found = nounPlural(who) ? SpanishPerson::thirdPlural : SpanishPerson::thirdSingular;
                if (!isName(who) && !sw::nounsWithoutArticle().contains(who.lemma())) {
                    named = definiteArticleOf(who) + u' ' + who.lemma();
                }
            }
            // «yo a mí gustar»: the same person said twice; a subject of its own is not replaced.
            if (found && (!ownSubject || *found == subject.person)) {
                person = *found;
                experiencer = u"a "_s + named;
                rest.remove(i, 2);
            }
            break;
        }
    }

    // The verb agrees with what is felt: «me gusta el perro», «me gustan los perros», «me gusta
    // jugar».
    bool plural = false;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const GrammarToken &token = rest[i];
        if (token.isVerb() || token.isPrepositionLike()) {
            break;
        }
        if (isDeterminer(token)) {
            plural = isPluralDeterminer(token.lemma());
            break;
        }
        if (token.isKind(TokenKind::noun) || token.isKind(TokenKind::text)) {
            const bool joinedNext =
                i + 2 < rest.size() && (rest[i + 1].lemma() == u"y" || rest[i + 1].lemma() == u"e");
            plural = joinedNext || (!isName(token) && nounPlural(token));
            break;
        }
    }

    QStringList words;
    if (!subject.implicit && subject.person != SpanishPerson::firstSingular && !frame.postposeSubject) {
        words.append(u"a "_s + subject.word());
    }
    if (!frame.postposeSubject) {
        words.append(experiencer);
    }
    words.append(frame.preverbal);
    if (frame.negative) {
        words.append(u"no"_s);
    }
    words.append(indirectObjectPronoun(person));
    words.append(
        verb.conjugate(plural ? SpanishPerson::thirdPlural : SpanishPerson::thirdSingular, frame.tense));
    if (!subject.implicit && subject.person != SpanishPerson::firstSingular && frame.postposeSubject) {
        words.append(u"a "_s + subject.word());
    }
    if (frame.postposeSubject) {
        words.append(experiencer);
    }
    const QString reflexive = reflexivePronoun(person);
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const GrammarToken &token = rest[i];
        const GrammarToken *previous = i > 0 ? &rest[i - 1] : nullptr;
        if (token.isVerb()) {
            words.append(infinitiveOf(token, frame) + (token.reflexive() ? reflexive : QString()));
        } else if (token.lemma() == u"por favor" || token.lemma() == u"gracias") {
            words.append(u", "_s + token.lemma());
        } else if ((token.isKind(TokenKind::noun) || token.isKind(TokenKind::text)) && !isName(token) &&
                   !(previous && (previous->isFunctionWord() || previous->isVerb()))) {
            // What is felt is named with its definite article: «me gusta el helado».
            words.append(definiteArticleOf(token) + u' ' + token.lemma());
        } else if (sw::temporalExpressions().contains(token.lemma())) {
            words.append(token.lemma());
        } else {
            words.append(token.surface());
        }
    }
    return joined(words);
}

QString realizePainClause(const QList<GrammarToken> &tokens, const ClauseFrame &frame)
{
    QList<GrammarToken> rest;
    for (const GrammarToken &token : tokens) {
        if (!token.isKind(TokenKind::clitic)) {
            rest.append(token);
        }
    }
    // «a mamá doler pie»: who it hurts, named with «a», is the one the pronoun stands for.
    ClauseFrame named = frame;
    if (frame.subject.implicit && !frame.subject.personFromVerb) {
        for (qsizetype i = 0; i + 1 < rest.size(); ++i) {
            if (rest[i].lemma() != u"a") {
                continue;
            }
            const GrammarToken &who = rest[i + 1];
            std::optional<SpanishPerson> person = prepositionalPronounPerson(who.lemma());
            QString word = who.lemma() == u"mí" ? u"yo"_s : who.surface();
            if (!person && isPossessor(who)) {
                person = nounPlural(who) ? SpanishPerson::thirdPlural : SpanishPerson::thirdSingular;
                if (!isName(who) && !sw::nounsWithoutArticle().contains(who.lemma())) {
                    word = definiteArticleOf(who) + u' ' + who.lemma();
                }
            }
            if (person) {
                named.subject = Subject{
                    .person = *person,
                    .implicit = false,
                    .text = *person == SpanishPerson::firstSingular ? std::nullopt : std::optional(word)};
                rest.remove(i, 2);
            }
            break;
        }
    }
    const ClauseFrame &frameUsed = named;
    qsizetype bodyEnd = 0;
    while (bodyEnd < rest.size() && !rest[bodyEnd].isPrepositionLike()) {
        ++bodyEnd;
    }
    bool plural = false;
    for (qsizetype i = 0; i < bodyEnd && !plural; ++i) {
        const GrammarToken &token = rest[i];
        if (isDeterminer(token) && isPluralDeterminer(token.lemma())) {
            plural = true;
        } else if ((token.lemma() == u"y" || token.lemma() == u"e") && i > 0 && i + 1 < bodyEnd &&
                   (rest[i - 1].isKind(TokenKind::noun) || rest[i - 1].isKind(TokenKind::text)) &&
                   (rest[i + 1].isKind(TokenKind::noun) || rest[i + 1].isKind(TokenKind::text))) {
            plural = true;
        } else if (const SpanishNounGrammar *noun = spanishNounTable().find(token.lemma());
                   noun && noun->bodyPart && noun->plural) {
            plural = true;
        } else if (!noun && (token.isKind(TokenKind::noun) || token.isKind(TokenKind::text)) &&
                   !isName(token) && nounPlural(token) && (i == 0 || !isDeterminer(rest[i - 1]))) {
            plural = true; // «me duelen las rodillas»
        }
    }

    QStringList words;
    if (!frameUsed.subject.implicit) {
        if (frameUsed.subject.person != SpanishPerson::firstSingular) {
            words.append(u"a "_s + frameUsed.subject.word());
        } else if (frameUsed.keepExplicitPronoun) {
            words.append(u"a mí"_s);
        }
    }
    words.append(frameUsed.preverbal);
    if (frameUsed.negative) {
        words.append(u"no"_s);
    }
    words.append(indirectObjectPronoun(frameUsed.subject.person));
    words.append(conjugated(u"doler"_s, plural ? SpanishPerson::thirdPlural : SpanishPerson::thirdSingular,
                            frameUsed.tense));
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const GrammarToken &token = rest[i];
        const SpanishNounGrammar *noun = spanishNounTable().find(token.lemma());
        const bool governed = i > 0 && (rest[i - 1].isPrepositionLike() || isDeterminer(rest[i - 1]));
        if (noun && !governed) {
            words.append(definiteArticle(*noun) + u' ' + token.surface());
        } else if (!governed && (token.isKind(TokenKind::noun) || token.isKind(TokenKind::text)) &&
                   !isName(token)) {
            words.append(definiteArticleOf(token) + u' ' + token.lemma()); // «me duele el pie»
        } else {
            words.append(token.surface());
        }
    }
    return joined(words);
}

QString realizeStateClause(const QList<GrammarToken> &tokens, const ClauseFrame &frame)
{
    const Subject &subject = frame.subject;
    QList<GrammarToken> rest = tokens.mid(1);
    const QString adjective = agreeAdjective(tokens.first().surface(), subject.gender, subject.isPlural());
    QStringList intensifiers;
    while (!rest.isEmpty() && sw::intensifiers().contains(rest.first().lemma())) {
        intensifiers.append(rest.takeFirst().surface());
    }
    QStringList words{writtenSubject(frame)};
    words.append(frame.preverbal);
    if (frame.negative) {
        words.append(u"no"_s);
    }
    words.append(conjugated(u"estar"_s, subject.person, frame.tense));
    words.append(intensifiers);
    words.append(adjective);
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const GrammarToken &token = rest[i];
        if (const auto place = placeComplement(rest, i, u"estar"_s)) {
            const bool possessed = place->end + 1 < rest.size() && isPossessor(rest[place->end + 1]) &&
                                   !isPossessor(rest[place->end]);
            words.append(possessed ? withArticle(place->text, rest[place->end]) : place->text);
            i = place->end;
            continue;
        }
        if (token.isAdjective() && token.lemma() != u"urgente") {
            words.append(agreeAdjective(token.surface(), subject.gender, subject.isPlural()));
            continue;
        }
        words.append(stateComplement(token, i > 0 ? &rest[i - 1] : nullptr, subject));
    }
    return joined(words);
}

// Accepts «ser» with a time noun or «hacer» with a weather noun, provided that the other words
// only tell when or, for «hacer», how much. One word outside those sets rejects the clause, so
// «hacer torta» remains an ordinary action.
bool isImpersonalClause(const QList<GrammarToken> &tokens)
{
    if (tokens.size() < 2 || !tokens.first().isVerb()) {
        return false;
    }
    const QString &verb = tokens.first().lemma();
    const QSet<QString> *nouns = verb == u"ser"     ? &sw::timeNouns()
                                 : verb == u"hacer" ? &sw::weatherNouns()
                                                    : nullptr;
    if (!nouns) {
        return false;
    }
    bool named = false;
    for (qsizetype i = 1; i < tokens.size(); ++i) {
        const QString &lemma = tokens[i].lemma();
        // At least one such noun is required: «hacer mucho» passes the word check but names no
        // weather and gives false.
        if (nouns->contains(lemma)) {
            named = true;
        } else if (!sw::temporalExpressions().contains(lemma) &&
                   !(sw::intensifiers().contains(lemma) && verb == u"hacer")) {
            return false;
        }
    }
    return named;
}

std::optional<QString> realizeImpersonalClause(const QList<GrammarToken> &tokens, const ClauseFrame &frame)
{
    const Subject &subject = frame.subject;
    if (!subject.implicit || (subject.personFromVerb && subject.person != SpanishPerson::thirdSingular) ||
        !isImpersonalClause(tokens)) {
        return std::nullopt;
    }
    // When first, then the verb and what it says: «hoy es lunes», «mañana hace mucho frío».
    QStringList when;
    QStringList what;
    for (qsizetype i = 1; i < tokens.size(); ++i) {
        const QString &lemma = tokens[i].lemma();
        (sw::temporalExpressions().contains(lemma) ? when : what).append(lemma);
    }
    QStringList words = when;
    words.append(frame.preverbal);
    if (frame.negative) {
        words.append(u"no"_s);
    }
    words.append(conjugated(tokens.first().lemma(), SpanishPerson::thirdSingular, frame.tense));
    words.append(what);
    return joined(words);
}

QString realizeSensationClause(const QList<GrammarToken> &tokens, const ClauseFrame &frame)
{
    QStringList words{writtenSubject(frame)};
    words.append(frame.preverbal);
    if (frame.negative) {
        words.append(u"no"_s);
    }
    words.append(conjugated(u"tener"_s, frame.subject.person, frame.tense));
    // «mucho frío», «mucha hambre»: how much goes before the sensation and agrees with it.
    qsizetype i = 1;
    static const QSet<QString> amounts{u"mucho"_s, u"mucha"_s, u"poco"_s, u"poca"_s};
    while (i < tokens.size() && amounts.contains(tokens[i].lemma())) {
        const bool feminine = nounGender(tokens.first()) == SpanishGender::feminine;
        words.append(tokens[i].lemma().chopped(1) + (feminine ? u'a' : u'o'));
        ++i;
    }
    words.append(tokens.first().lemma());
    for (; i < tokens.size(); ++i) {
        words.append(tokens[i].surface());
    }
    return joined(words);
}

QString realizeCommand(const QList<GrammarToken> &tokens, const ClauseFrame &frame)
{
    const sw::SpanishCommand command = sw::commandVerbs().value(tokens.first().lemma());
    QStringList words = frame.preverbal;
    words.append(frame.negative ? command.refused : command.said);
    for (qsizetype i = 1; i < tokens.size(); ++i) {
        const QString &lemma = tokens[i].lemma();
        words.append(lemma == u"por favor" || lemma == u"gracias" ? u", "_s + lemma : tokens[i].surface());
    }
    return joined(words);
}

} // namespace parlima
