// SPDX-License-Identifier: GPL-3.0-or-later
#include "spanish_sentence_tokens.h"

#include <QRegularExpression>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace sw = spanish_words;

namespace {

// Maps each token kind to the name a card's part of speech uses. tokenKindName uses the
// enumerator's number as the row index, so the rows must follow the order of the TokenKind
// enumerators. Adding a kind means adding its row at the matching position and raising the array
// size in both the return type and the static.
const std::array<std::pair<TokenKind, QStringView>, 20> &kindNames()
{
    static const std::array<std::pair<TokenKind, QStringView>, 20> names{{
        {TokenKind::article, u"article"},
        {TokenKind::possessive, u"possessive"},
        {TokenKind::preposition, u"preposition"},
        {TokenKind::conjunction, u"conjunction"},
        {TokenKind::pronoun, u"pronoun"},
        {TokenKind::clitic, u"clitic"},
        {TokenKind::verb, u"verb"},
        {TokenKind::contraction, u"contraction"},
        {TokenKind::adjective, u"adjective"},
        {TokenKind::noun, u"noun"},
        {TokenKind::adverb, u"adverb"},
        {TokenKind::phrase, u"phrase"},
        {TokenKind::punctuation, u"punctuation"},
        {TokenKind::text, u"text"},
        {TokenKind::demonstrative, u"demonstrative"},
        {TokenKind::quantifier, u"quantifier"},
        {TokenKind::social, u"social"},
        {TokenKind::number, u"number"},
        {TokenKind::stressedPossessive, u"stressedPossessive"},
        {TokenKind::other, u"other"},
    }};
    return names;
}

// The same eight marks that wordPattern splits off, so a mark cut out of a text is recognised here
// as punctuation. The two lists must change together.
const QSet<QString> &punctuationMarks()
{
    static const QSet<QString> marks{u"."_s, u"?"_s, u"!"_s, u"¿"_s, u"¡"_s, u","_s, u";"_s, u":"_s};
    return marks;
}

// Compared with the lower-cased surfaces of two to four neighbouring tokens, so an entry must be
// in lower case, carry its accents and have at most four words. combinePhrases tests this set
// without regard to the words' kinds: «la semana que viene» merges even though «viene» may have
// been read as a verb.
const QSet<QString> &mergedAdverbs()
{
    static const QSet<QString> expressions{
        u"pasado mañana"_s,       u"la semana pasada"_s, u"el mes pasado"_s,    u"el año pasado"_s,
        u"la semana que viene"_s, u"el mes que viene"_s, u"el año que viene"_s, u"por la mañana"_s,
        u"por la tarde"_s,        u"por la noche"_s,     u"esta mañana"_s,      u"esta tarde"_s,
        u"esta noche"_s,          u"por qué"_s}; // the question word «¿Por qué?»
    return expressions;
}

// Forms that "ir" and "ser" have in common. The form alone cannot tell the two verbs apart, so
// combinePhrases decides by the words that follow.
const QSet<QString> &preteriteSharedWithSer()
{
    static const QSet<QString> forms{u"fui"_s, u"fuiste"_s, u"fue"_s, u"fuimos"_s, u"fueron"_s};
    return forms;
}

// Works on its own copy of the text. Only lower-case vowels with an acute accent change; «ñ» and
// «ü» stay, so «año» does not turn into another word. Capitals with an accent pass through, so the
// input should already be in lower case.
QString stripAccents(QString text)
{
    for (QChar &c : text) {
        switch (c.unicode()) {
        case u'á':
            c = u'a';
            break;
        case u'é':
            c = u'e';
            break;
        case u'í':
            c = u'i';
            break;
        case u'ó':
            c = u'o';
            break;
        case u'ú':
            c = u'u';
            break;
        default:
            break;
        }
    }
    return text;
}

/** The token kind of a core word: adverbs and question words are adverbs, possessives possessives. */
TokenKind coreWordKind(sw::CoreWordClass wordClass)
{
    using C = sw::CoreWordClass;
    // With no default label, a compiler that checks enum switches can report a word class added
    // later. Until it is mapped here, such a class comes out as other.
    switch (wordClass) {
    case C::demonstrative:
        return TokenKind::demonstrative;
    case C::frequencyAdverb:
    case C::placeAdverb:
    case C::mannerAdverb:
    case C::questionWord:
        return TokenKind::adverb;
    case C::quantifier:
        return TokenKind::quantifier;
    case C::social:
    case C::answer:
        return TokenKind::social;
    case C::possessive:
        return TokenKind::possessive;
    case C::stressedPossessive:
        return TokenKind::stressedPossessive;
    case C::number:
        return TokenKind::number;
    }
    return TokenKind::other;
}

// An empty key is no number; without the first test the loop would accept it. «10:30», which
// wordPattern keeps whole, fails at the colon.
bool isDigits(const QString &key)
{
    if (key.isEmpty()) {
        return false;
    }
    for (const QChar c : key) {
        if (!c.isDigit()) {
            return false;
        }
    }
    return true;
}

// Guards the accent restoration in fromWord: a key found in one of these tables is kept as
// written. The article and clitic tables are not asked here, so «el» and «se» rely on the excluded
// set in verbSpellings.
bool isKnownWord(const QString &key)
{
    return verbReadings().contains(key) || sw::findCoreWord(key) || spanishNounTable().contains(key) ||
           sw::stateAdjectives().contains(key) || sw::temporalExpressions().contains(key) ||
           sw::subjectPronouns().contains(key) || sw::possessives().contains(key) ||
           sw::prepositions().contains(key) || sw::conjunctions().contains(key);
}

const QRegularExpression &wordPattern()
{
    // The order of the alternatives matters. Digits joined by an inner mark come first, so «10:30»
    // and «2,5» stay in one piece; then a run without spaces or marks; then a single mark. «¿Vas a
    // las 10:30?» gives «¿», «Vas», «a», «las», «10:30», «?», while «3.» gives «3» and «.».
    static const QRegularExpression pattern(u"\\d+(?:[.,:]\\d+)+|[^\\s,;:.!?¿¡]+|[,;:.!?¿¡]"_s,
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

/** A noun the card did not fix and the tables do not know: its class is only a guess. */
bool isGuessedNoun(const GrammarToken &token)
{
    // A lemma with a space comes from an expression that was merged on purpose, so it does not
    // count as a guess.
    return token.isKind(TokenKind::noun) && !token.fixedKind() &&
           !spanishNounTable().contains(token.lemma()) && !token.lemma().contains(u' ');
}

// Edits a copy of the fields and builds a new token from it. The source token is untouched until
// the caller assigns the result, so it may be a reference to the very list slot being replaced.
GrammarToken withFields(const GrammarToken &token, auto change)
{
    GrammarToken::Fields fields = token.fields();
    change(fields);
    return GrammarToken(std::move(fields));
}

} // namespace

// The match is exact and case-sensitive. An unknown or empty name gives other instead of an error.
TokenKind tokenKindFromName(QStringView name)
{
    for (const auto &[kind, kindName] : kindNames()) {
        if (kindName == name && kind != TokenKind::other) {
            return kind;
        }
    }
    return TokenKind::other;
}

QString tokenKindName(TokenKind kind)
{
    return kindNames()[static_cast<std::size_t>(kind)].second.toString();
}

const QHash<QString, QList<VerbReading>> &verbReadings()
{
    // Built once, on first use. The verb loop is the outermost, so the readings of a shared form
    // stand in the order of the verb table, and its last reading belongs to the verb that comes
    // latest there. fromWord picks that last one, so reordering the verb table can change how an
    // ambiguous form is read.
    static const QHash<QString, QList<VerbReading>> index = [] {
        QHash<QString, QList<VerbReading>> readings;
        for (const SpanishVerbForms &verb : spanishVerbTable()) {
            for (const SpanishTense tense : allSpanishTenses) {
                for (const SpanishPerson person : allSpanishPersons) {
                    readings[verb.conjugate(person, tense)].append({verb.infinitive(), person, tense});
                }
            }
        }
        return readings;
    }();
    return index;
}

const QHash<QString, QString> &verbSpellings()
{
    static const QHash<QString, QString> index = [] {
        // Accentless spellings that are words in their own right. Without this set «esta» could be
        // rewritten as «está» and «se» as «sé».
        static const QSet<QString> excluded{u"esta"_s, u"estas"_s, u"este"_s, u"si"_s,
                                            u"se"_s,   u"el"_s,    u"mas"_s};
        QHash<QString, QStringList> byStripped;
        for (auto it = verbReadings().constBegin(); it != verbReadings().constEnd(); ++it) {
            byStripped[stripAccents(it.key())].append(it.key());
        }
        QHash<QString, QString> spellings;
        for (auto it = byStripped.constBegin(); it != byStripped.constEnd(); ++it) {
            // An accent is restored only when a single form fits. «hablo» and «habló» both strip
            // to «hablo», so with both in the index there is no entry and the word stays as typed;
            // «comi» can lead to «comí» alone.
            if (it->size() == 1 && !excluded.contains(it.key())) {
                spellings.insert(it.key(), it->first());
            }
        }
        return spellings;
    }();
    return index;
}

bool GrammarToken::isAdjective() const
{
    // The lemma can make a token an adjective whatever its kind, unless the card fixed that kind;
    // then the card's choice stands.
    return isKind(TokenKind::adjective) || (!m.fixedKind && sw::stateAdjectives().contains(m.lemma));
}

bool GrammarToken::isSensationNoun() const
{
    // Goes by the lemma alone, so unlike isAdjective it also holds for a token whose kind the card
    // fixed.
    return sw::sensationNouns().contains(m.lemma);
}

bool GrammarToken::isFunctionWord() const
{
    return isKind(TokenKind::article) || isKind(TokenKind::possessive) || isKind(TokenKind::preposition) ||
           isKind(TokenKind::conjunction) || isKind(TokenKind::contraction);
}

bool GrammarToken::isPrepositionLike() const
{
    // «al» and «del» count because each contains a preposition, so the word after them is governed
    // in the same way.
    return isKind(TokenKind::preposition) || isKind(TokenKind::contraction);
}

QList<GrammarToken> GrammarToken::fromElement(const CommunicationElement &element)
{
    QString text;
    // Stays null for a text element; the later steps that need a card test this pointer first.
    const AacSymbol *symbol = nullptr;
    if (element.type() == CommunicationElementType::symbol) {
        symbol = &static_cast<const SymbolElement &>(element).symbol();
        text = symbol->lemma().isEmpty() ? symbol->label() : symbol->lemma();
    } else {
        // The cast relies on there being no element type besides symbol and text. A further type
        // would need its own branch before this one.
        text = static_cast<const TextElement &>(element).text();
    }
    text = text.trimmed();
    // A part of speech set on the card describes its whole text, so the text becomes one token
    // even when it has several words, and splitting is skipped.
    if (symbol && symbol->partOfSpeechOverridden()) {
        return {fromWord(text, std::nullopt, symbol->partOfSpeech())};
    }
    QStringList words;
    for (auto match = wordPattern().globalMatch(text); match.hasNext();) {
        words.append(match.next().captured());
    }
    std::optional<QString> fallback;
    // The card's part of speech is a hint for its whole label, so it is passed on only when the
    // label is a single word. In a label of several words it would wrongly mark each unknown word
    // with the same kind.
    if (symbol && words.size() == 1) {
        fallback = symbol->partOfSpeech();
    }
    QList<GrammarToken> tokens;
    tokens.reserve(words.size());
    for (const QString &word : std::as_const(words)) {
        tokens.append(fromWord(word, fallback));
    }
    return tokens;
}

// First settles the key (lower case, spelling correction, restored accent), then gathers what the
// tables say about it, then picks the kind. An override replaces just the choice of kind; the key
// and its spelling are worked out in the same way.
GrammarToken GrammarToken::fromWord(const QString &word, const std::optional<QString> &fallback,
                                    const std::optional<QString> &override)
{
    const QString lower = word.toLower();
    QString key = sw::spellingCorrections().value(lower, lower);
    if (!isKnownWord(key)) {
        if (const auto accented = verbSpellings().constFind(key); accented != verbSpellings().constEnd()) {
            key = *accented;
        }
    }

    const QList<VerbReading> *readings = nullptr;
    if (const auto found = verbReadings().constFind(key); found != verbReadings().constEnd()) {
        readings = &*found;
    }
    std::optional<QString> verbLemma;
    bool reflexive = false;
    // Dropping two letters turns «ducharse» into «duchar», which must itself be in the verb table.
    // A reflexive of a verb outside that table is left for withVerbLexicon.
    if (key.endsWith(u"rse") && findSpanishVerb(key.chopped(2))) {
        verbLemma = key.chopped(2);
        reflexive = true;
    } else if (findSpanishVerb(key)) {
        verbLemma = key;
    } else if (readings) {
        // A form shared by several verbs takes the one latest in the verb table. combinePhrases
        // looks for «fue» under "ir", so with both verbs in the table "ir" has to come after "ser"
        // for that step to apply.
        verbLemma = readings->last().lemma;
    }

    const bool article = sw::articles().contains(key);
    const bool possessive = sw::possessives().contains(key);
    const bool preposition = sw::prepositions().contains(key);
    const bool conjunction = sw::conjunctions().contains(key);
    const bool pronoun = sw::subjectPronouns().contains(key);
    const bool clitic = sw::clitics().contains(key);
    const bool stateAdjective = sw::stateAdjectives().contains(key);
    const bool tableNoun = spanishNounTable().contains(key);

    Fields fields;
    if (override) {
        fields.kind = tokenKindFromName(*override);
        // Marks the kind as the card's decision, which keeps the guesses in the later passes from
        // replacing it.
        fields.fixedKind = true;
    } else if (article) {
        // From here the first matching table wins, so the order of the branches settles words that
        // belong to several classes.
        fields.kind = TokenKind::article;
    } else if (possessive) {
        fields.kind = TokenKind::possessive;
    } else if (preposition) {
        fields.kind = TokenKind::preposition;
    } else if (conjunction) {
        fields.kind = TokenKind::conjunction;
    } else if (pronoun) {
        fields.kind = TokenKind::pronoun;
    } else if (clitic) {
        fields.kind = TokenKind::clitic;
    } else if (const sw::SpanishCoreWord *core = sw::findCoreWord(key); core && !stateAdjective) {
        // A core word that is also a state adjective does not stop here; it goes on down the
        // chain, where it can still become an adjective.
        fields.kind = coreWordKind(core->wordClass);
    } else if (isDigits(key)) {
        fields.kind = TokenKind::number;
    } else if (verbLemma) {
        // Verbs are tested before nouns, so a word such as «juego» starts out as a verb.
        // combinePhrases makes it a noun once its neighbour shows it is one.
        fields.kind = TokenKind::verb;
    } else if (key == u"al" || key == u"del") {
        fields.kind = TokenKind::contraction;
    } else if (stateAdjective) {
        fields.kind = TokenKind::adjective;
    } else if (tableNoun) {
        fields.kind = TokenKind::noun;
    } else if (sw::temporalExpressions().contains(key) || sw::interrogatives().contains(key) ||
               sw::intensifiers().contains(key) || key == u"sí" || key == u"no" || key == u"más") {
        fields.kind = TokenKind::adverb;
    } else if (key == u"gracias") {
        fields.kind = TokenKind::phrase;
    } else if (punctuationMarks().contains(key)) {
        fields.kind = TokenKind::punctuation;
    } else {
        // The card's hint is the last resort, used for a word that none of the tables above
        // claimed.
        fields.kind = fallback ? tokenKindFromName(*fallback) : TokenKind::text;
    }

    const bool isVerbKind = fields.kind == TokenKind::verb;
    // The infinitive is the lemma only while the token is a verb. If the card fixes «juego» as a
    // noun, its lemma stays «juego».
    fields.lemma = isVerbKind && verbLemma ? *verbLemma : key;
    const bool known = verbLemma || article || possessive || preposition || conjunction || pronoun ||
                       clitic || stateAdjective || tableNoun || fields.kind == TokenKind::adverb ||
                       sw::findCoreWord(key);
    // Known words are written as their key, in lower case. «El» is the exception and keeps its
    // capital in the surface.
    if (word == u"El") {
        fields.surface = word;
    } else {
        // An unknown word may be a name, so it keeps the capitals it was written with.
        fields.surface = known ? key : word;
    }

    if (isVerbKind && verbLemma) {
        const bool infinitive = key == *verbLemma;
        // An infinitive has no person or tense, so both sets stay empty for it.
        if (readings && !infinitive) {
            for (const VerbReading &reading : *readings) {
                // The index mixes the readings of all verbs that share the form; those of the
                // verbs not chosen would add wrong persons and tenses.
                if (reading.lemma != *verbLemma) {
                    continue;
                }
                fields.tenses.insert(reading.tense);
                // The form of "doler" agrees with what hurts, not with who feels it («me duelen
                // los pies»), so its person says nothing about the subject and is not recorded.
                if (*verbLemma != u"doler") {
                    fields.persons.insert(reading.person);
                }
            }
        }
        // A single person is set only when the form leaves no doubt; a form shared by two persons
        // leaves it unset.
        if (fields.persons.size() == 1) {
            fields.person = fields.persons.first();
        }
        fields.reflexive = reflexive;
    }
    return GrammarToken(std::move(fields));
}

// Three passes whose order matters: merge expressions, turn verb look-alikes into nouns, then tell
// "ser" from "ir". The second looks at neighbours as they stand after merging, and the third
// depends on the noun kinds set by the second: in «fue juego», «juego» must be a noun before «fue»
// can become "ser".
QList<GrammarToken> GrammarToken::combinePhrases(const QList<GrammarToken> &tokens,
                                                 const SpanishMorphologyLexicon &lexicon)
{
    // Multi-word expressions.
    QList<GrammarToken> merged;
    merged.reserve(tokens.size());
    for (qsizetype i = 0; i < tokens.size();) {
        bool matched = false;
        // The longest expression is tried first, so a four-word one is not broken up by a shorter
        // one inside it. The loop must end at a match, because the index has then already moved
        // past the merged words.
        for (qsizetype width = 4; width >= 2 && !matched; --width) {
            if (i + width > tokens.size()) {
                continue;
            }
            QStringList surfaces;
            bool blocksLexicon = false;
            for (qsizetype j = i; j < i + width; ++j) {
                const GrammarToken &token = tokens[j];
                surfaces.append(token.surface());
                // One such word keeps the group from merging through the lexicon or the core
                // words. The fixed adverbs and the noun table ignore this flag.
                blocksLexicon = blocksLexicon || token.fixedKind() || token.isVerb() ||
                                token.isKind(TokenKind::punctuation) ||
                                token.isKind(TokenKind::conjunction) || token.isKind(TokenKind::pronoun);
            }
            const QString joined = surfaces.join(u' ');
            const QString expression = joined.toLower();
            const auto entry = lexicon.constFind(expression);
            const bool lexiconNoun = !blocksLexicon && entry != lexicon.constEnd() && entry->noun;
            TokenKind kind;
            const sw::SpanishCoreWord *core = sw::findCoreWord(expression);
            if (mergedAdverbs().contains(expression)) {
                kind = TokenKind::adverb;
            } else if (core && !blocksLexicon) {
                kind = coreWordKind(core->wordClass); // «buen día», «de nada», «para qué»
            } else if (spanishNounTable().contains(expression) || lexiconNoun) {
                kind = TokenKind::noun;
            } else {
                continue;
            }
            Fields fields;
            fields.lemma = expression;
            // A noun known from the lexicon keeps the capitals it was written with; built-in
            // expressions are written in lower case.
            fields.surface = lexiconNoun ? joined : expression;
            fields.kind = std::move(kind);
            if (entry != lexicon.constEnd()) {
                fields.morphology = *entry;
            }
            merged.append(GrammarToken(std::move(fields)));
            i += width;
            matched = true;
        }
        if (matched) {
            continue;
        }
        if (i + 1 < tokens.size()) {
            // Joined from the lemmas rather than the surfaces, so capitals in the written words do
            // not prevent the match.
            const QString pair = tokens[i].lemma() + u' ' + tokens[i + 1].lemma();
            if (pair == u"por favor" || pair == u"no sé") {
                merged.append(GrammarToken({.lemma = pair, .surface = pair, .kind = TokenKind::phrase}));
                i += 2;
                continue;
            }
        }
        const GrammarToken &token = tokens[i];
        // A kind fixed by the card to something other than a noun gets no morphology from the
        // lexicon. The lookup goes by the written form, because a verb's lemma is its infinitive.
        if (!token.fixedKind() || token.isKind(TokenKind::noun)) {
            const auto entry = lexicon.constFind(token.surface().toLower());
            if (entry != lexicon.constEnd()) {
                merged.append(withFields(token, [&](Fields &f) { f.morphology = *entry; }));
                ++i;
                continue;
            }
        }
        merged.append(token);
        ++i;
    }

    // Nouns that look like verb forms ("juego", "camino", "trabajo", "vino").
    for (qsizetype i = 1; i < merged.size(); ++i) {
        const GrammarToken &token = merged[i];
        // The pass starts at the second token, since the evidence is the word before. «juego» at
        // the start stays a verb; in «el juego» the article makes it a noun.
        if (!token.isVerb() || token.fixedKind() || !spanishNounTable().contains(token.surface())) {
            continue;
        }
        const GrammarToken &before = merged[i - 1];
        // A table noun can list what it holds, so a container directly followed by one of its
        // contents also marks that word as a noun, even without «de» between them.
        const SpanishNounGrammar *container = spanishNounTable().find(before.lemma());
        if (before.isKind(TokenKind::article) || before.isKind(TokenKind::possessive) ||
            before.isPrepositionLike() || before.isVerb() ||
            (container && container->contents.contains(token.surface()))) {
            const QString surface = token.surface();
            // Built afresh, not copied, so the persons, tenses and infinitive of the verb reading
            // are gone.
            merged[i] = GrammarToken({.lemma = surface, .surface = surface, .kind = TokenKind::noun});
        }
    }

    // "fui", "fue", ... belong to "ser" before a state or a noun that is not a destination.
    for (qsizetype i = 0; i < merged.size(); ++i) {
        const GrammarToken &token = merged[i];
        if (token.lemma() != u"ir" || !preteriteSharedWithSer().contains(token.surface())) {
            continue;
        }
        for (qsizetype j = i + 1; j < merged.size(); ++j) {
            const GrammarToken &next = merged[j];
            if (next.isKind(TokenKind::conjunction) || next.isKind(TokenKind::punctuation)) {
                break;
            }
            // These words do not decide between the verbs, so the search looks past them: in «fue
            // ayer muy feliz» it skips «ayer» and «muy» and decides on «feliz».
            if (sw::temporalExpressions().contains(next.lemma()) ||
                sw::subjectPronouns().contains(next.lemma()) || sw::intensifiers().contains(next.lemma())) {
                continue;
            }
            bool isSer = next.isKind(TokenKind::adjective);
            if (!isSer && (next.isKind(TokenKind::noun) || next.isKind(TokenKind::text))) {
                const SpanishNounGrammar *noun = spanishNounTable().find(next.lemma());
                // A noun missing from the table, or a plain unknown word, has no destination mark
                // and so points to "ser".
                isSer = !(noun && noun->destination);
            }
            if (isSer) {
                // Only the lemma changes; the surface, persons and tenses hold for both verbs
                // because the forms are the same.
                merged[i] = withFields(token, [](Fields &f) { f.lemma = u"ser"_s; });
            }
            // The first word that is not skipped settles it. In «fui a casa» the preposition ends
            // the search and the verb stays "ir".
            break;
        }
    }
    return merged;
}

bool GrammarToken::mayBeVerbBeyondTable() const
{
    // Tells, without a lexicon, whether one could still read the token as a verb. It is wider than
    // the test in withVerbLexicon, which also wants the lexicon to know a guessed noun as an
    // infinitive.
    return isKind(TokenKind::text) || (isVerb() && !findSpanishVerb(m.lemma)) || isGuessedNoun(*this);
}

QList<GrammarToken> GrammarToken::withVerbLexicon(const QList<GrammarToken> &tokens,
                                                  const SpanishVerbLexicon &verbs)
{
    // With no shipped verbs there is nothing to look up, so the tokens come back unchanged.
    if (verbs.shippedCount() == 0) {
        return tokens;
    }
    // Changes are written back as the loop goes, so a word just turned into a verb counts as one
    // when the next word is judged.
    QList<GrammarToken> result = tokens;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const GrammarToken &token = result[i];
        const bool unknownVerb = token.isVerb() && !findSpanishVerb(token.lemma());
        const QString key = token.lemma();
        // The catalog calls a pictogram a noun when its tags say nothing else; an infinitive is a
        // verb whatever it says («dar», «ducharse»).
        const bool guessedNoun =
            isGuessedNoun(token) &&
            (verbs.findShipped(key) || (key.endsWith(u"rse") && verbs.find(key.chopped(2))));
        // A guessed noun passes only as an infinitive, plain or reflexive. One that merely looks
        // like a conjugated form stays a noun.
        if (!token.isKind(TokenKind::text) && !unknownVerb && !guessedNoun) {
            continue;
        }
        if (key == u"sé" && i > 0 && result[i - 1].lemma() == u"no") {
            continue; // «no sé» is a phrase of its own
        }
        Fields fields = token.fields();
        fields.kind = TokenKind::verb;
        fields.surface = key;
        // The fields are a copy of the old token's, so earlier persons and tenses are cleared
        // before the lexicon's readings are added. An infinitive leaves them empty.
        fields.persons = {};
        fields.tenses = {};
        fields.person.reset();
        if (verbs.findShipped(key)) {
            fields.lemma = key;
        } else if (key.endsWith(u"rse") && verbs.find(key.chopped(2))) {
            // «ducharse»: the verb with its reflexive pronoun.
            fields.lemma = key.chopped(2);
            fields.reflexive = true;
        } else if (const QList<VerbReading> *readings = verbs.shippedReadings(key)) {
            const GrammarToken *before = i > 0 ? &result[i - 1] : nullptr;
            // After a determiner, a preposition or another verb the word is a noun: «el paseo»,
            // «leer cuento».
            // So after a pronoun that a verb governs: «mostrar yo dibujo».
            const bool afterObjectPronoun =
                before && sw::subjectPronouns().contains(before->lemma()) && i > 1 && result[i - 2].isVerb();
            if (before && (before->isKind(TokenKind::article) || before->isKind(TokenKind::possessive) ||
                           before->isPrepositionLike() || before->isVerb() || afterObjectPronoun)) {
                // Leaves the token as it was: the edits so far were made to the copy, which is
                // dropped.
                continue;
            }
            // Same rule as in fromWord: the last reading names the verb, and just the readings of
            // that verb supply persons and tenses.
            fields.lemma = readings->last().lemma;
            for (const VerbReading &reading : *readings) {
                if (reading.lemma == fields.lemma) {
                    fields.tenses.insert(reading.tense);
                    fields.persons.insert(reading.person);
                }
            }
            if (fields.persons.size() == 1) {
                fields.person = fields.persons.first();
            }
        } else {
            continue;
        }
        result[i] = GrammarToken(std::move(fields));
    }
    return result;
}

} // namespace parlima
