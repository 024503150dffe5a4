// SPDX-License-Identifier: GPL-3.0-or-later
#include "spanish_copular_clause.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace sw = spanish_words;

namespace {

// «usted» and «ustedes» belong here because they take third-person verb forms although they
// address the listener.
bool isThirdPersonPronoun(const QString &lemma)
{
    static const QSet<QString> pronouns{u"él"_s, u"ella"_s, u"ellos"_s, u"ellas"_s, u"usted"_s, u"ustedes"_s};
    return pronouns.contains(lemma);
}

bool isNounOrText(const GrammarToken &token)
{
    return token.isKind(TokenKind::noun) || token.isKind(TokenKind::text);
}

// The first token has nothing before it, so index 0 gives false without reading the list.
bool afterPrepositionLike(const QList<GrammarToken> &tokens, qsizetype index)
{
    return index > 0 && tokens[index - 1].isPrepositionLike();
}

// Gives the gender a determiner shows. «mi», «tu» and «su» are in neither set, having one form for
// both genders. They go on to the core words, and a word without a gender there gives nothing.
std::optional<SpanishGender> genderOfDeterminer(const QString &word)
{
    static const QSet<QString> masculine{u"el"_s, u"los"_s, u"un"_s, u"unos"_s, u"nuestro"_s, u"nuestros"_s};
    static const QSet<QString> feminine{u"la"_s, u"las"_s, u"una"_s, u"unas"_s, u"nuestra"_s, u"nuestras"_s};
    if (masculine.contains(word)) {
        return SpanishGender::masculine;
    }
    if (feminine.contains(word)) {
        return SpanishGender::feminine;
    }
    if (const sw::SpanishCoreWord *core = sw::findCoreWord(word)) {
        return core->gender; // «esta», «aquellos»
    }
    return std::nullopt;
}

// Gives the number a determiner shows. Unlike the gender lookup, only demonstratives are taken
// from the core words, so a quantifier yields nothing and the caller falls back to the noun.
std::optional<bool> pluralOfDeterminer(const QString &word)
{
    static const QSet<QString> singular{u"el"_s, u"la"_s, u"un"_s,      u"una"_s,    u"mi"_s,
                                        u"tu"_s, u"su"_s, u"nuestro"_s, u"nuestra"_s};
    static const QSet<QString> plural{u"los"_s, u"las"_s, u"unos"_s,     u"unas"_s,    u"mis"_s,
                                      u"tus"_s, u"sus"_s, u"nuestros"_s, u"nuestras"_s};
    if (singular.contains(word)) {
        return false;
    }
    if (plural.contains(word)) {
        return true;
    }
    if (const sw::SpanishCoreWord *core = sw::findCoreWord(word);
        core && core->wordClass == sw::CoreWordClass::demonstrative) {
        return core->plural;
    }
    return std::nullopt;
}

/** A pointing word or a quantifier that can be a subject by itself («esto», «alguien», «todos»). */
bool isStandingSubject(const GrammarToken &token)
{
    if (!token.isKind(TokenKind::demonstrative) && !token.isKind(TokenKind::quantifier)) {
        return false;
    }
    // «algo» and «nada» before a verb are what one does it to: «algo comer» is «como algo».
    return token.lemma() != u"algo" && token.lemma() != u"nada" && sw::findCoreWord(token.lemma());
}

// Recognises lowercase á, é, í, ó and ú; «ü» does not count, as it marks no stress. The article
// and plural rules use the result to tell where the stress falls.
bool hasAccentedVowel(QStringView word)
{
    for (const QChar c : word) {
        switch (c.unicode()) {
        case u'á':
        case u'é':
        case u'í':
        case u'ó':
        case u'ú':
            return true;
        default:
            break;
        }
    }
    return false;
}

} // namespace

// The speaker is the default-constructed Subject, so changing a default in that struct changes
// what every fallback to the speaker means.
Subject Subject::speaker()
{
    return {};
}

// Marks a clause to be left as typed. takeClauseSubject() still tries the noun rule before it
// accepts this result.
Subject Subject::literalClause()
{
    return {.literal = true};
}

// Only the person comes from the verb. The callers leave the verb in the tokens, and no subject
// word is recorded.
Subject Subject::fromVerb(SpanishPerson person)
{
    return {.person = person, .personFromVerb = true};
}

Subject Subject::pronoun(const QString &word)
{
    Subject subject{.implicit = false};
    if (word == u"yo") {
        subject.person = SpanishPerson::firstSingular;
    } else if (word == u"vos") {
        subject.person = SpanishPerson::secondSingular;
    } else if (word == u"nosotros" || word == u"nosotras") {
        subject.person = SpanishPerson::firstPlural;
    } else if (word == u"ustedes" || word == u"ellos" || word == u"ellas") {
        subject.person = SpanishPerson::thirdPlural;
    } else {
        // Takes «él», «ella», «usted» and also any word not tested above. Callers are expected to
        // pass a subject pronoun.
        subject.person = SpanishPerson::thirdSingular;
    }
    // For «yo» the text stays unset, and word() then supplies the same word from the person.
    if (word != u"yo") {
        subject.text = word;
    }
    // «yo», «vos», «usted» and «ustedes» leave the gender unset because the word does not show it.
    if (word == u"ella" || word == u"ellas" || word == u"nosotras") {
        subject.gender = SpanishGender::feminine;
    } else if (word == u"él" || word == u"ellos" || word == u"nosotros") {
        subject.gender = SpanishGender::masculine;
    }
    return subject;
}

// Keeps person and gender, which agreement needs, and drops the typed text and the other flags
// back to their defaults.
Subject Subject::asImplicit() const
{
    return {.person = person, .gender = gender};
}

QString Subject::word() const
{
    return text.value_or(defaultSubjectWord(person));
}

// There is no second person plural to test: «ustedes» is mapped to the third plural.
bool Subject::isPlural() const
{
    return person == SpanishPerson::firstPlural || person == SpanishPerson::thirdPlural;
}

QString defaultSubjectWord(SpanishPerson person)
{
    switch (person) {
    case SpanishPerson::firstSingular:
        return u"yo"_s;
    case SpanishPerson::secondSingular:
        return u"vos"_s;
    case SpanishPerson::thirdSingular:
        // takeSubject() relies on this default: for a plain «familia» it returns the third
        // singular without a text, and word() then says «la familia». Changing this word changes
        // that sentence too.
        return u"la familia"_s;
    case SpanishPerson::firstPlural:
        return u"nosotros"_s;
    case SpanishPerson::thirdPlural:
        return u"ellos"_s;
    }
    // Reached only with a value outside the enumerators; it keeps the function from ending without
    // a result.
    return u"yo"_s;
}

bool isCopula(const QString &lemma)
{
    return lemma == u"ser" || lemma == u"estar";
}

bool isDeterminer(const GrammarToken &token)
{
    if (token.isKind(TokenKind::demonstrative)) {
        // «este perro», «esa casa»; «esto» and «eso» stand for a thing themselves.
        const sw::SpanishCoreWord *core = sw::findCoreWord(token.lemma());
        // The test is whether a gender is set, not which one.
        return core && core->gender;
    }
    return token.isKind(TokenKind::article) || token.isKind(TokenKind::possessive);
}

// Stricter than isNounOrText(): a plain text token counts only when its morphology marks it as a
// noun, so an unknown word does not become a copular subject.
bool isNominalHead(const GrammarToken &token)
{
    return token.isKind(TokenKind::noun) ||
           (token.isKind(TokenKind::text) && token.morphology() && token.morphology()->noun);
}

// Decides whether a token can be what the subject is or how it feels. A token of fixed kind is
// refused unless it is an adjective. For nouns and texts the participle list is asked first, then
// the morphology.
bool isCopularState(const GrammarToken &token)
{
    if (token.isAdjective()) {
        return true;
    }
    if (token.fixedKind() || !isNounOrText(token)) {
        return false;
    }
    if (sw::participleStates().contains(token.lemma())) {
        return true;
    }
    return token.morphology() && token.morphology()->adjective;
}

// Collects the positions before the verb that could form a subject, in ascending order. Negation,
// «sí», opening marks and time expressions are skipped but stay in the tokens: for «no mamá ir»
// with the verb at 2, the result is position 1 alone.
QList<qsizetype> nominalPrefix(const QList<GrammarToken> &tokens, qsizetype verbIndex)
{
    QList<qsizetype> prefix;
    for (qsizetype i = 0; i < verbIndex; ++i) {
        const QString &lemma = tokens[i].lemma();
        if (lemma == u"no" || lemma == u"sí" || lemma == u"¿" || lemma == u"¡" ||
            sw::temporalExpressions().contains(lemma)) {
            continue;
        }
        prefix.append(i);
    }
    return prefix;
}

// Finds the definite article, or nothing when gender, number or stress is not known. It refuses
// where definiteArticleOf() would guess.
std::optional<QString> automaticArticle(const GrammarToken &token)
{
    const SpanishNounGrammar *noun = spanishNounTable().find(token.lemma());
    const auto &morphology = token.morphology();
    std::optional<SpanishGender> gender;
    std::optional<bool> plural;
    // The noun table outranks the morphology, and the two are not mixed: a table entry supplies
    // both values.
    if (noun) {
        gender = noun->gender;
        plural = noun->plural;
    } else if (morphology) {
        gender = morphology->gender;
        plural = morphology->plural;
    }
    if (!gender || !plural) {
        return std::nullopt;
    }
    if (*gender == SpanishGender::masculine) {
        return *plural ? u"los"_s : u"el"_s;
    }
    if (*plural) {
        return u"las"_s;
    }
    const QString &lemma = token.lemma();
    // From here on the noun is feminine singular. The list of nouns with «el» is asked only for
    // words the noun table does not hold.
    if (lemma.startsWith(u"á") || lemma.startsWith(u"há") ||
        (!noun && sw::feminineNounsWithEl().contains(lemma))) {
        return u"el"_s; // «el hada»: a stressed «a» the lists know
    }
    if (!lemma.startsWith(u'a') && !lemma.startsWith(u"ha")) {
        return u"la"_s;
    }
    // A stressed initial "a" takes "el" ("el agua"); an accent elsewhere shows the stress is not on it.
    const qsizetype space = lemma.indexOf(u' ');
    // Only the first word counts, since an accent in a later word says nothing about the initial
    // vowel. «habitación» starts with «ha» and has «ó» further on, so it gets «la».
    const QStringView firstWord = QStringView(lemma).left(space < 0 ? lemma.size() : space);
    if (hasAccentedVowel(firstWord)) {
        return u"la"_s;
    }
    // With no written accent the spelling does not show whether the initial «a» is stressed, so no
    // article is chosen.
    return std::nullopt;
}

// Positions must be ascending. Removal runs from the last to the first so that the remaining ones
// stay valid: with 0 and 2, removing 0 first would shift the token meant by 2.
void removePositions(QList<GrammarToken> &tokens, const QList<qsizetype> &positions)
{
    for (qsizetype i = positions.size() - 1; i >= 0; --i) {
        tokens.removeAt(positions[i]);
    }
}

// Takes a subject such as «mi mamá» off the front of a «ser» or «estar» clause. It needs a verb
// that can be third person, one head with at most one determiner, and a state or place after the
// verb. On any refusal the tokens are unchanged, so the caller can try its other rules.
std::optional<Subject> takeCopularSubject(QList<GrammarToken> &tokens, qsizetype verbIndex,
                                          const QList<qsizetype> &prefix)
{
    const GrammarToken &verb = tokens[verbIndex];
    // A conjugated verb that cannot be third person has another subject: in «mamá, estoy cansada»
    // the noun is the one spoken to.
    if (verb.isFinite() && !verb.persons().contains(SpanishPerson::thirdSingular) &&
        !verb.persons().contains(SpanishPerson::thirdPlural)) {
        return std::nullopt;
    }
    if (prefix.isEmpty() || prefix.size() > 2) {
        return std::nullopt;
    }
    const GrammarToken &head = tokens[prefix.last()];
    if (!isNominalHead(head)) {
        return std::nullopt;
    }
    const GrammarToken *determiner = nullptr;
    if (prefix.size() == 2) {
        determiner = &tokens[prefix.first()];
        if (!isDeterminer(*determiner)) {
            return std::nullopt;
        }
    }

    // Degree and time words may stand between the verb and the state, so the search steps over
    // them. Running off the end means the clause states nothing about the noun.
    qsizetype stateIndex = verbIndex + 1;
    while (stateIndex < tokens.size() && (sw::intensifiers().contains(tokens[stateIndex].lemma()) ||
                                          sw::temporalExpressions().contains(tokens[stateIndex].lemma()))) {
        ++stateIndex;
    }
    if (stateIndex >= tokens.size()) {
        return std::nullopt;
    }
    const GrammarToken &state = tokens[stateIndex];
    // A place can stand instead of a state: «en» followed by something after either copula, or a
    // bare location noun after «estar» alone, as in «mamá estar casa».
    if (!isCopularState(state)) {
        const bool placeWithEn = state.lemma() == u"en" && stateIndex + 1 < tokens.size();
        if (!placeWithEn) {
            const SpanishNounGrammar *place = spanishNounTable().find(state.lemma());
            if (verb.lemma() != u"estar" || !place || !place->location) {
                return std::nullopt;
            }
        }
    }

    const SpanishNounGrammar *noun = spanishNounTable().find(head.lemma());
    const auto &morphology = head.morphology();
    // Number is taken from the most direct sign first: determiner, noun table, morphology, then
    // the verb's person. If none tells, the rule gives up rather than guess an agreement.
    std::optional<bool> plural;
    if (determiner) {
        plural = pluralOfDeterminer(determiner->lemma());
    }
    if (!plural && noun) {
        plural = noun->plural;
    }
    if (!plural && morphology) {
        plural = morphology->plural;
    }
    if (!plural && verb.person() == SpanishPerson::thirdSingular) {
        plural = false;
    }
    if (!plural && verb.person() == SpanishPerson::thirdPlural) {
        plural = true;
    }
    if (!plural) {
        return std::nullopt;
    }

    // For gender the determiner comes last, the reverse of number: in «el agua» the article looks
    // masculine while the noun is feminine. The gender may stay unset.
    std::optional<SpanishGender> gender;
    if (noun) {
        gender = noun->gender;
    } else if (morphology && morphology->gender) {
        gender = morphology->gender;
    } else if (determiner) {
        gender = genderOfDeterminer(determiner->lemma());
    }

    QString text;
    // With a determiner the typed words are kept. Without one an article is added when it is known
    // and the head is neither a name nor a noun that goes without, and then the lemma is used in
    // place of the typed form.
    if (determiner) {
        text = determiner->surface() + u' ' + head.surface();
    } else if (const auto article = automaticArticle(head);
               article && !sw::nounsWithoutArticle().contains(head.lemma()) && !isName(head)) {
        text = *article + u' ' + head.lemma();
    } else {
        text = head.surface();
    }
    Subject subject{.person = *plural ? SpanishPerson::thirdPlural : SpanishPerson::thirdSingular,
                    .implicit = false,
                    .text = std::move(text),
                    .gender = gender};
    // Must come after the last use of verb, head and determiner, which refer into this list.
    removePositions(tokens, prefix);
    return subject;
}

// Finds the subject by trying rules in order: pronoun, standing word, noun phrase before the verb,
// opening conjugated verb, «familia», the clitic of «doler», and last the verb's person or the
// speaker. It always returns a subject, and the words of a subject it finds are removed from the
// tokens. The order matters, as the later rules assume that the earlier ones did not match.
Subject takeSubject(QList<GrammarToken> &tokens)
{
    if (tokens.isEmpty()) {
        return Subject::speaker();
    }
    // The end of the first clause. Pronouns and «familia» are searched only up to here, so one
    // after a conjunction is not taken.
    qsizetype rangeEnd = tokens.size();
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens[i].isKind(TokenKind::conjunction)) {
            rangeEnd = i;
            break;
        }
    }

    // A subject pronoun, unless a preposition governs it ("con vos").
    for (qsizetype i = 0; i < rangeEnd; ++i) {
        // A copy, not a reference: it is still needed after the token has been removed.
        const QString lemma = tokens[i].lemma();
        if (!sw::subjectPronouns().contains(lemma) || afterPrepositionLike(tokens, i)) {
            continue;
        }
        // A third-person pronoun on both sides of a verb other than a copula, as in «él querer
        // ella», makes the whole clause literal. This is decided before anything is removed, so
        // both pronouns stay.
        if (isThirdPersonPronoun(lemma)) {
            bool sawVerb = false;
            for (qsizetype j = i + 1; j < rangeEnd; ++j) {
                const GrammarToken &token = tokens[j];
                if (token.isVerb() && !isCopula(token.lemma())) {
                    sawVerb = true;
                } else if (sawVerb && isThirdPersonPronoun(token.lemma()) &&
                           !afterPrepositionLike(tokens, j)) {
                    return Subject::literalClause();
                }
            }
        }
        tokens.removeAt(i);
        return Subject::pronoun(lemma);
    }

    // The search covers all tokens, not just the first clause, so the rules below that depend on
    // the clause compare this position with rangeEnd. A value of -1 means there is no verb.
    qsizetype verbIndex = -1;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens[i].isVerb()) {
            verbIndex = i;
            break;
        }
    }

    // «esto es tuyo», «alguien viene», «todos juegan»: a word that points or counts, alone before
    // the verb, is its subject.
    if (verbIndex > 0 && verbIndex <= rangeEnd) {
        const QList<qsizetype> prefix = nominalPrefix(tokens, verbIndex);
        const GrammarToken &verb = tokens[verbIndex];
        // A verb that is not conjugated fits any subject; a conjugated one must allow a third
        // person.
        if (prefix.size() == 1 && isStandingSubject(tokens[prefix.first()]) &&
            (!verb.isFinite() || verb.persons().contains(SpanishPerson::thirdSingular) ||
             verb.persons().contains(SpanishPerson::thirdPlural))) {
            const GrammarToken &word = tokens[prefix.first()];
            // Not null here, because isStandingSubject() has already required a core word for this
            // lemma.
            const sw::SpanishCoreWord *core = sw::findCoreWord(word.lemma());
            Subject subject{.person =
                                core->plural ? SpanishPerson::thirdPlural : SpanishPerson::thirdSingular,
                            .implicit = false,
                            .text = word.surface(),
                            .gender = core->gender};
            // The subject is built first, since word refers to the token removed here.
            tokens.removeAt(prefix.first());
            return subject;
        }
    }

    if (verbIndex > 0) {
        const QList<qsizetype> prefix = nominalPrefix(tokens, verbIndex);
        const GrammarToken verb = tokens[verbIndex];
        const bool copula = isCopula(verb.lemma());
        if (copula) {
            if (auto subject = takeCopularSubject(tokens, verbIndex, prefix)) {
                return *subject;
            }
        }
        bool name = false;
        bool nounOrText = false;
        bool prepositionLike = false;
        for (const qsizetype i : prefix) {
            const GrammarToken &token = tokens[i];
            // An uppercase first letter counts as a name. Articles and prepositions are excluded
            // because they can be capitalised merely by opening the message.
            name = name || (!token.surface().isEmpty() && token.surface().front().isUpper() &&
                            !token.isKind(TokenKind::article) && !token.isKind(TokenKind::preposition));
            nounOrText = nounOrText || isNounOrText(token);
            prepositionLike = prepositionLike || token.isPrepositionLike();
        }
        // The verb can be third person and a noun or text stands before it, so the two may agree:
        // «mamá come».
        const bool agree3 = (verb.persons().contains(SpanishPerson::thirdSingular) ||
                             verb.persons().contains(SpanishPerson::thirdPlural)) &&
                            nounOrText;
        const bool articleNoun = prefix.size() == 2 && tokens[prefix[0]].isKind(TokenKind::article) &&
                                 isNounOrText(tokens[prefix[1]]);
        const bool myFamily = prefix.size() == 2 && tokens[prefix[0]].isKind(TokenKind::possessive) &&
                              tokens[prefix[1]].lemma() == sw::familyNoun();
        // An infinitive shows no person, so the words before it need stronger signs. A preposition
        // among them, as in «con María ir», rules them out.
        const bool infinitive = verb.surface() == verb.lemma() && !prepositionLike;
        // «María comer» passes as a name, «mi familia comer» by its noun and «el perro ser» by
        // article and copula. «el perro comer» does not pass here and is left to
        // takeNounSubject().
        if (!prefix.isEmpty() && (agree3 || (infinitive && (name || myFamily || (articleNoun && copula))))) {
            QStringList words;
            const SpanishNounGrammar *lastNoun = nullptr;
            std::optional<SpanishGender> articleGender;
            bool articlePlural = false;
            for (const qsizetype i : prefix) {
                const GrammarToken &token = tokens[i];
                words.append(token.surface());
                if (const SpanishNounGrammar *noun = spanishNounTable().find(token.lemma())) {
                    // The last noun found in the table decides number and gender. The article's
                    // values are used only when no word of the phrase is in the table.
                    lastNoun = noun;
                }
                if (token.isKind(TokenKind::article) && !articleGender) {
                    articleGender = genderOfDeterminer(token.lemma());
                }
            }
            if (articleNoun) {
                articlePlural = pluralOfDeterminer(tokens[prefix[0]].lemma()).value_or(false);
            }
            const bool plural = lastNoun ? lastNoun->plural : articlePlural;
            Subject subject{.person = verb.person() == SpanishPerson::thirdPlural || plural
                                          ? SpanishPerson::thirdPlural
                                          : SpanishPerson::thirdSingular,
                            .implicit = false,
                            .text = words.join(u' '),
                            .gender = lastNoun ? std::optional(lastNoun->gender) : articleGender};
            // The words have been copied into the subject by now; removing them earlier would make
            // the positions in prefix point at other tokens.
            removePositions(tokens, prefix);
            return subject;
        }
        // A copula with a noun before it that no rule could take is kept as typed, instead of
        // being given the speaker as subject.
        if (verbIndex < rangeEnd && copula && nounOrText && !prepositionLike) {
            return Subject::literalClause();
        }
    }

    // A message opening with a conjugated verb carries its subject in the ending, as in «quiero
    // agua». The verb stays in place.
    if (verbIndex == 0 && tokens[0].person()) {
        return Subject::fromVerb(*tokens[0].person());
    }

    // "familia", unless a preposition or a possessive governs it.
    for (qsizetype i = 0; i < rangeEnd; ++i) {
        if (tokens[i].lemma() != sw::familyNoun()) {
            continue;
        }
        if (i > 0 && (tokens[i - 1].isPrepositionLike() || tokens[i - 1].isKind(TokenKind::possessive))) {
            continue;
        }
        // The article goes together with the noun, but «con la familia» is skipped: the
        // preposition two places back governs the phrase.
        if (i > 0 && tokens[i - 1].isKind(TokenKind::article)) {
            if (i > 1 && tokens[i - 2].isPrepositionLike()) {
                continue;
            }
            tokens.remove(i - 1, 2);
        } else {
            tokens.removeAt(i);
        }
        // No text is set, so word() falls back to «la familia» whether or not the article was
        // typed.
        return {.person = SpanishPerson::thirdSingular, .implicit = false};
    }

    bool painVerb = false;
    for (const GrammarToken &token : std::as_const(tokens)) {
        painVerb = painVerb || token.lemma() == u"doler";
    }
    // With «doler» the clitic names who feels the pain, so «te duele» gives the second singular.
    // The first clitic found decides.
    if (painVerb) {
        for (const GrammarToken &token : std::as_const(tokens)) {
            if (!token.isKind(TokenKind::clitic)) {
                continue;
            }
            const QString &clitic = token.lemma();
            if (clitic == u"te") {
                return Subject::fromVerb(SpanishPerson::secondSingular);
            }
            if (clitic == u"le") {
                return Subject::fromVerb(SpanishPerson::thirdSingular);
            }
            if (clitic == u"nos") {
                return Subject::fromVerb(SpanishPerson::firstPlural);
            }
            if (clitic == u"les") {
                return Subject::fromVerb(SpanishPerson::thirdPlural);
            }
            // Covers «me» and any clitic not tested above.
            return Subject::fromVerb(SpanishPerson::firstSingular);
        }
    }

    if (verbIndex < 0) {
        return Subject::speaker();
    }
    // Last sign before falling back to the speaker: the person of the first verb, wherever it
    // stands.
    if (const auto person = tokens[verbIndex].person()) {
        return Subject::fromVerb(*person);
    }
    return Subject::speaker();
}

// Noun subjects. A board message puts the one who acts first: «mamá comer», «los chicos jugar»,
// «mamá y papá ir casa». The noun phrase before the verb is the subject when nothing else is.

bool isName(const GrammarToken &token)
{
    // The capital is read from the typed form. The kind test keeps capitalised verbs, articles and
    // the like from passing as names.
    return !token.surface().isEmpty() && token.surface().front().isUpper() &&
           (isNounOrText(token) || token.isKind(TokenKind::other));
}

// Always gives a gender, from the surest source to the weakest: noun table, morphology, nouns
// without article, word lists, endings, and masculine when nothing matches.
SpanishGender nounGender(const GrammarToken &token)
{
    if (const SpanishNounGrammar *noun = spanishNounTable().find(token.lemma())) {
        return noun->gender;
    }
    if (token.morphology() && token.morphology()->gender) {
        return *token.morphology()->gender;
    }
    const QString &word = token.lemma();
    if (const auto kinship = sw::nounsWithoutArticle().constFind(word);
        kinship != sw::nounsWithoutArticle().constEnd()) {
        return *kinship;
    }
    // The word as written and, for a plural, its singular: «flores» is «flor», «luces» is «luz».
    QStringList forms{word};
    // The singulars are guesses that are only looked up, so a wrong one is acceptable: «luces»
    // gives «luz», «luc» and «luce» beside itself.
    if (word.endsWith(u"ces")) {
        forms.append(word.chopped(3) + u'z');
    }
    if (word.endsWith(u"es")) {
        forms.append(word.chopped(2));
    }
    if (word.endsWith(u's')) {
        forms.append(word.chopped(1));
    }
    // The lists must come before the endings: a masculine noun in «a» would otherwise be made
    // feminine by its last letter.
    for (const QString &form : std::as_const(forms)) {
        if (sw::masculineNounsInA().contains(form)) {
            return SpanishGender::masculine;
        }
        if (sw::feminineNounsByUse().contains(form)) {
            return SpanishGender::feminine;
        }
    }
    // Plurals are listed separately because the accent is lost in them: «canción» but «canciones».
    static const std::array<QStringView, 14> feminineEndings{
        u"a",   u"as",  u"ción",  u"ciones", u"sión",  u"siones", u"dad",
        u"tad", u"tud", u"dades", u"tades",  u"tudes", u"umbre",  u"umbres"};
    for (const QStringView ending : feminineEndings) {
        if (word.endsWith(ending)) {
            return SpanishGender::feminine;
        }
    }
    return SpanishGender::masculine;
}

// Always gives a number: from the table, then the morphology, then the spelling.
bool nounPlural(const GrammarToken &token)
{
    if (const SpanishNounGrammar *noun = spanishNounTable().find(token.lemma())) {
        return noun->plural;
    }
    if (token.morphology() && token.morphology()->plural) {
        return *token.morphology()->plural;
    }
    // «autobús», «país», «inglés» end in a stressed syllable and are singular.
    const QString &word = token.lemma();
    // Only the last three letters are checked for an accent: «autobús» ends in «bús» and is
    // singular, while «árboles» ends in «les» and is plural despite its «á». Words of one or two
    // letters count as singular.
    return word.size() > 2 && word.endsWith(u's') && !hasAccentedVowel(QStringView(word).right(3));
}

// Always gives an article, as nounGender() and nounPlural() always decide. The «el» of feminine
// nouns is for the singular alone: «el agua», «las aguas».
QString definiteArticleOf(const GrammarToken &token)
{
    const bool plural = nounPlural(token);
    if (nounGender(token) == SpanishGender::masculine) {
        return plural ? u"los"_s : u"el"_s;
    }
    if (plural) {
        return u"las"_s;
    }
    return sw::feminineNounsWithEl().contains(token.lemma()) ? u"el"_s : u"la"_s;
}

namespace {

// Other conjunctions, such as «o» or «pero», do not add up to one plural subject.
bool isJoiningConjunction(const GrammarToken &token)
{
    return token.isKind(TokenKind::conjunction) && (token.lemma() == u"y" || token.lemma() == u"e");
}

/** One member of a joined subject: «el perro», «mamá», «María», «yo». */
struct SubjectMember
{
    QString text{};
    // Set for pronoun members only. takeNounSubject() uses it to refuse a lone pronoun and to
    // notice the speaker.
    std::optional<SpanishPerson> pronounPerson{};
    bool plural = false;
    SpanishGender gender = SpanishGender::masculine;
};

/** The members of a noun phrase made of @p words, or nothing when the words are not one. */
std::optional<QList<SubjectMember>> subjectMembers(const QList<const GrammarToken *> &words)
{
    // Reads the words from left to right as members separated by «y» or «e». Any word that does
    // not fit makes the whole phrase fail, so no partial subject is returned. The pointers refer
    // into the caller's tokens.
    QList<SubjectMember> members;
    qsizetype i = 0;
    while (i < words.size()) {
        const GrammarToken &first = *words[i];
        if (sw::subjectPronouns().contains(first.lemma())) {
            const Subject pronoun = Subject::pronoun(first.lemma());
            members.append({.text = first.lemma(),
                            .pronounPerson = pronoun.person,
                            .plural = pronoun.isPlural(),
                            .gender = pronoun.gender.value_or(SpanishGender::masculine)});
            ++i;
        } else {
            const GrammarToken *determiner = isDeterminer(first) ? &first : nullptr;
            if (determiner) {
                ++i;
            }
            // Neighbouring nouns and names form one member, so «María José» is one person. The
            // first of them decides gender and number.
            QList<const GrammarToken *> heads;
            while (i < words.size() && (isNounOrText(*words[i]) || isName(*words[i]))) {
                heads.append(words[i]);
                ++i;
            }
            if (heads.isEmpty()) {
                return std::nullopt;
            }
            QStringList text;
            const GrammarToken &head = *heads.first();
            // A single common noun without a determiner gets its article added: «perro» becomes
            // «el perro». Names and nouns that go without an article stay as they are.
            const bool bare = !determiner && heads.size() == 1 && !isName(head) &&
                              !sw::nounsWithoutArticle().contains(head.lemma());
            SubjectMember member{.gender = nounGender(head)};
            if (determiner) {
                text.append(determiner->surface());
                // The determiner outranks the noun for number; possessives and articles show it
                // plainly, while the noun's number may be guessed from its spelling.
                member.plural = pluralOfDeterminer(determiner->lemma()).value_or(nounPlural(head));
                // The determiner decides gender only when neither table nor morphology knows it,
                // so the «el» of «el agua» does not make the noun masculine.
                if (!spanishNounTable().contains(head.lemma()) &&
                    !(head.morphology() && head.morphology()->gender)) {
                    member.gender = genderOfDeterminer(determiner->lemma()).value_or(member.gender);
                }
            } else {
                // A name or a run of several words counts as singular, so a name ending in «s» is
                // not read as a plural.
                member.plural = heads.size() == 1 && !isName(head) && nounPlural(head);
            }
            if (bare) {
                text.append(definiteArticleOf(head));
            }
            for (const GrammarToken *word : std::as_const(heads)) {
                text.append(bare ? word->lemma() : word->surface());
            }
            member.text = text.join(u' ');
            members.append(std::move(member));
        }
        if (i < words.size()) {
            // After a member only a joining conjunction may follow, and it needs a member after
            // it: «mamá y» alone is refused.
            if (!isJoiningConjunction(*words[i]) || i + 1 == words.size()) {
                return std::nullopt;
            }
            // The conjunction is attached to the member before it because the caller joins members
            // with spaces: «mamá y» and «papá» give «mamá y papá».
            members.last().text += u' ' + words[i]->surface();
            ++i;
        }
    }
    if (members.isEmpty()) {
        return std::nullopt;
    }
    return members;
}

} // namespace

// Takes the whole noun phrase before the first verb, including joined members, or returns nothing
// and leaves the tokens unchanged. Unlike takeSubject() it accepts bare nouns before an
// infinitive.
std::optional<Subject> takeNounSubject(QList<GrammarToken> &tokens)
{
    qsizetype verbIndex = -1;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens[i].isVerb()) {
            verbIndex = i;
            break;
        }
    }
    if (verbIndex <= 0) {
        return std::nullopt;
    }
    const GrammarToken &verb = tokens[verbIndex];
    const QList<qsizetype> prefix = nominalPrefix(tokens, verbIndex);
    QList<const GrammarToken *> words;
    for (const qsizetype i : prefix) {
        // These pointers hold only while the list is not modified, so nothing is removed until the
        // members have been read.
        words.append(&tokens[i]);
    }
    const auto members = subjectMembers(words);
    if (!members) {
        return std::nullopt;
    }
    // A lone pronoun is the pronoun rule's («él querer ella» is left as typed).
    if (members->size() == 1 && members->first().pronounPerson) {
        return std::nullopt;
    }

    SpanishPerson person = SpanishPerson::thirdSingular;
    bool speakerIncluded = false;
    bool allFeminine = true;
    QStringList text;
    for (const SubjectMember &member : *members) {
        speakerIncluded = speakerIncluded || member.pronounPerson == SpanishPerson::firstSingular ||
                          member.pronounPerson == SpanishPerson::firstPlural;
        // The group is feminine only if every member is; one masculine member, or one of unknown
        // gender, makes it masculine.
        allFeminine = allFeminine && member.gender == SpanishGender::feminine;
        text.append(member.text);
    }
    // With the speaker among them they are «nosotros»; «vos y mamá» are «ustedes», the third plural.
    if (speakerIncluded) {
        person = SpanishPerson::firstPlural;
    } else if (members->size() > 1 || members->first().plural ||
               verb.person() == SpanishPerson::thirdPlural) {
        // Several members, one plural member or a third plural verb is enough. «mamá y papá» has
        // two singular members and is still plural.
        person = SpanishPerson::thirdPlural;
    }
    // A conjugated verb of another person is spoken to the one named: «mamá, quiero agua».
    if (verb.isFinite() && !verb.persons().contains(person)) {
        return std::nullopt;
    }
    Subject subject{.person = person,
                    .implicit = false,
                    .text = text.join(u' '),
                    .gender = allFeminine ? SpanishGender::feminine : SpanishGender::masculine};
    removePositions(tokens, prefix);
    return subject;
}

// Entry point that puts the rules in order: joined nouns, a noun with a pronoun object, requests
// to the listener, takeSubject(), then a lone noun phrase. Rules that may fail after changing the
// list work on a copy, so a rejected attempt leaves no trace in the tokens.
Subject takeClauseSubject(QList<GrammarToken> &tokens)
{
    // Subjects joined by «y» are the noun rule's: the others stop at the first conjunction.
    for (const GrammarToken &token : std::as_const(tokens)) {
        // A conjunction after the first verb joins something other than the subject, so the search
        // ends at the verb.
        if (token.isVerb()) {
            break;
        }
        if (isJoiningConjunction(token)) {
            if (auto joined = takeNounSubject(tokens)) {
                return *joined;
            }
            break;
        }
    }
    // «mamá ayudar yo»: a pronoun after the verb, with a noun before it, is the one the verb is done
    // to; the noun is the subject.
    qsizetype verbAt = -1;
    qsizetype pronounAt = -1;
    // Both positions are sought in the first clause only, and a pronoun after a preposition does
    // not count.
    for (qsizetype i = 0; i < tokens.size() && !tokens[i].isKind(TokenKind::conjunction); ++i) {
        if (verbAt < 0 && tokens[i].isVerb()) {
            verbAt = i;
        }
        if (pronounAt < 0 && sw::subjectPronouns().contains(tokens[i].lemma()) &&
            !afterPrepositionLike(tokens, i)) {
            pronounAt = i;
        }
    }
    if (verbAt > 0 && pronounAt > verbAt) {
        // The attempt runs on a copy, and the pronoun stays in it as the object of the verb.
        QList<GrammarToken> rest = tokens;
        if (auto noun = takeNounSubject(rest)) {
            tokens = std::move(rest);
            return *noun;
        }
    }
    // «ayudar yo por favor» asks the listener to help the speaker: the pronoun is the object. So it is
    // after a verb of giving («traer yo libro») and in «no tocar yo».
    const qsizetype requestVerb = !tokens.isEmpty() && tokens[0].lemma() == u"no" ? 1 : 0;
    // A conjugated verb already shows who acts, so this reading is for an infinitive that opens
    // the message, or follows an opening «no».
    if (verbAt == requestVerb && pronounAt > verbAt && !tokens[verbAt].isFinite()) {
        const bool receiver = pronounAt == verbAt + 1 && (tokens[pronounAt].lemma() == u"yo" ||
                                                          tokens[pronounAt].lemma() == u"nosotros");
        // In «traer yo libro» the pronoun at 1 directly follows the verb at 0. In «no tocar yo» it
        // is at 2 of three tokens, so it must also be the last word.
        if (receiver && (sw::givingVerbs().contains(tokens[verbAt].lemma()) ||
                         (requestVerb == 1 && pronounAt + 1 == tokens.size()))) {
            // The tokens are left whole: the pronoun has to remain as the object.
            return Subject::speaker();
        }
        for (const GrammarToken &token : std::as_const(tokens)) {
            if (token.lemma() == u"por favor" && requestVerb == 0) {
                return Subject::speaker();
            }
        }
    }
    // takeSubject() removes what it uses, so it works on a copy. An explicit subject is accepted
    // at once, while an implicit or literal one is held back until the noun rule has been tried on
    // the untouched tokens.
    QList<GrammarToken> rest = tokens;
    const Subject found = takeSubject(rest);
    if (!found.implicit && !found.literal) {
        tokens = std::move(rest);
        return found;
    }
    if (auto noun = takeNounSubject(tokens)) {
        return *noun;
    }
    // The noun rule found nothing, so the earlier result stands together with the token list it
    // belongs to.
    tokens = std::move(rest);
    return found;
}

} // namespace parlima
