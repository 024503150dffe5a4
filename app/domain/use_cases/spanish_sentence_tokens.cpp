// SPDX-License-Identifier: GPL-3.0-or-later
#include "spanish_sentence_tokens.h"

#include <QRegularExpression>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace sw = spanish_words;

namespace {

// Turns message elements into grammar tokens, then joins and reinterprets them. fromElement()
// splits an element's text and hands each word to fromWord(), which normalises the spelling, picks
// a kind and, for verbs, collects the persons and tenses the form allows. combinePhrases() works
// on the finished list because its decisions depend on neighbouring words: it merges expressions,
// then turns some verbs into nouns, then separates "ser" from "ir". The lookup tables are built on
// first use and shared by later calls.
const QSet<QString> &punctuationMarks()
{
    static const QSet<QString> marks{u"."_s, u"?"_s, u"!"_s, u"¿"_s, u"¡"_s, u","_s, u";"_s, u":"_s};
    return marks;
}

const QSet<QString> &mergedAdverbs()
{
    static const QSet<QString> expressions{
        u"pasado mañana"_s,       u"la semana pasada"_s, u"el mes pasado"_s,    u"el año pasado"_s,
        u"la semana que viene"_s, u"el mes que viene"_s, u"el año que viene"_s, u"por la mañana"_s,
        u"por la tarde"_s,        u"por la noche"_s,     u"esta mañana"_s};
    return expressions;
}

// "ir" and "ser" share these spellings, so the form alone cannot tell them apart; combinePhrases()
// decides from the words that follow.
const QSet<QString> &preteriteSharedWithSer()
{
    static const QSet<QString> forms{u"fui"_s, u"fuiste"_s, u"fue"_s, u"fuimos"_s, u"fueron"_s};
    return forms;
}

// Only lower-case vowels with an acute accent change. "ñ" and "ü" stay, so "año" does not collapse
// into "ano".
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

// Guards the accent repair in fromWord(): a word found in one of these tables is kept as written
// instead of being replaced by an accented verb form.
bool isKnownWord(const QString &key)
{
    return verbReadings().contains(key) || spanishNounTable().contains(key) ||
           sw::stateAdjectives().contains(key) || sw::temporalExpressions().contains(key) ||
           sw::subjectPronouns().contains(key) || sw::possessives().contains(key) ||
           sw::prepositions().contains(key) || sw::conjunctions().contains(key);
}

const QRegularExpression &wordPattern()
{
    // The number alternative comes first so that "10:30" or "3,5" stays one token; the later
    // alternatives would split it at the separator. A mark with no digit after it, as in "3.",
    // still becomes a token of its own.
    static const QRegularExpression pattern(u"\\d+(?:[.,:]\\d+)+|[^\\s,;:.!?¿¡]+|[,;:.!?¿¡]"_s,
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

// Changes a copy of the fields, so the given token is untouched and the fields that the change
// leaves alone carry over.
GrammarToken withFields(const GrammarToken &token, auto change)
{
    GrammarToken::Fields fields = token.fields();
    change(fields);
    return GrammarToken(std::move(fields));
}

} // namespace

const QHash<QString, QList<VerbReading>> &verbReadings()
{
    static const QHash<QString, QList<VerbReading>> index = [] {
        QHash<QString, QList<VerbReading>> readings;
        for (const SpanishVerbForms &verb : spanishVerbTable()) {
            for (const SpanishTense tense : allSpanishTenses) {
                for (const SpanishPerson person : allSpanishPersons) {
                    // One spelling can gather several readings, from different verbs or from
                    // different persons and tenses of one verb. They are stored in table order,
                    // which matters because fromWord() takes the lemma of the last one.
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
        // These are words in their own right without an accent, so "esta" must not be turned into
        // "está".
        static const QSet<QString> excluded{u"esta"_s, u"estas"_s, u"este"_s, u"si"_s,
                                            u"se"_s,   u"el"_s,    u"mas"_s};
        QHash<QString, QStringList> byStripped;
        for (auto it = verbReadings().constBegin(); it != verbReadings().constEnd(); ++it) {
            byStripped[stripAccents(it.key())].append(it.key());
        }
        QHash<QString, QString> spellings;
        for (auto it = byStripped.constBegin(); it != byStripped.constEnd(); ++it) {
            // Only an unambiguous spelling is kept. If "hablo" and "habló" are both verb forms,
            // both strip to "hablo", the list has two entries and no correction is offered.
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
    // A fixed kind wins over the word list. Without one, a listed state adjective counts as an
    // adjective even if fromWord() gave it another kind.
    return isKind(u"adjective") || (!m.fixedKind && sw::stateAdjectives().contains(m.lemma));
}

bool GrammarToken::isSensationNoun() const
{
    return sw::sensationNouns().contains(m.lemma);
}

bool GrammarToken::isFunctionWord() const
{
    return isKind(u"article") || isKind(u"possessive") || isKind(u"preposition") || isKind(u"conjunction") ||
           isKind(u"contraction");
}

bool GrammarToken::isPrepositionLike() const
{
    return isKind(u"preposition") || isKind(u"contraction");
}

QList<GrammarToken> GrammarToken::fromElement(const CommunicationElement &element)
{
    QString text;
    const AacSymbol *symbol = nullptr;
    if (element.type() == CommunicationElementType::symbol) {
        symbol = &static_cast<const SymbolElement &>(element).symbol();
        text = symbol->lemma().isEmpty() ? symbol->label() : symbol->lemma();
    } else {
        text = static_cast<const TextElement &>(element).text();
    }
    text = text.trimmed();
    // An overridden part of speech describes the whole text, so the text becomes a single token of
    // that kind and is not split, even when it holds several words.
    if (symbol && symbol->partOfSpeechOverridden()) {
        return {fromWord(text, std::nullopt, symbol->partOfSpeech())};
    }
    QStringList words;
    for (auto match = wordPattern().globalMatch(text); match.hasNext();) {
        words.append(match.next().captured());
    }
    std::optional<QString> fallback;
    // The symbol's part of speech belongs to its whole label, so it can stand in for an
    // unrecognised word only when that word is all there is.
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

GrammarToken GrammarToken::fromWord(const QString &word, const std::optional<QString> &fallback,
                                    const std::optional<QString> &override)
{
    const QString lower = word.toLower();
    QString key = sw::spellingCorrections().value(lower, lower);
    // Spelling corrections are applied first; the accent is then restored only if the result is
    // still not a known word.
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
    // For "ducharse", removing the last two letters gives "duchar". The test for "rse" rather than
    // "se" makes sure that the remainder ends in "r" like an infinitive.
    if (key.endsWith(u"rse") && findSpanishVerb(key.chopped(2))) {
        verbLemma = key.chopped(2);
        reflexive = true;
    } else if (findSpanishVerb(key)) {
        verbLemma = key;
    } else if (readings) {
        // When several verbs share a conjugated form, the last reading decides the lemma, and the
        // readings of the other verbs are passed over further down.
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
    // The order of these tests is the priority between readings. A word that is both a preposition
    // and a verb form becomes a preposition, while one that is both a verb form and a table noun
    // becomes a verb, which combinePhrases() may later turn into a noun.
    if (override) {
        fields.kind = *override;
        fields.fixedKind = true;
    } else if (article) {
        fields.kind = u"article"_s;
    } else if (possessive) {
        fields.kind = u"possessive"_s;
    } else if (preposition) {
        fields.kind = u"preposition"_s;
    } else if (conjunction) {
        fields.kind = u"conjunction"_s;
    } else if (pronoun) {
        fields.kind = u"pronoun"_s;
    } else if (clitic) {
        fields.kind = u"clitic"_s;
    } else if (verbLemma) {
        fields.kind = u"verb"_s;
    } else if (key == u"al" || key == u"del") {
        fields.kind = u"contraction"_s;
    } else if (stateAdjective) {
        fields.kind = u"adjective"_s;
    } else if (tableNoun) {
        fields.kind = u"noun"_s;
    } else if (sw::temporalExpressions().contains(key) || sw::interrogatives().contains(key) ||
               sw::intensifiers().contains(key) || key == u"sí" || key == u"no" || key == u"más") {
        fields.kind = u"adverb"_s;
    } else if (key == u"gracias") {
        fields.kind = u"phrase"_s;
    } else if (punctuationMarks().contains(key)) {
        fields.kind = u"punctuation"_s;
    } else {
        fields.kind = fallback.value_or(u"text"_s);
    }

    const bool isVerbKind = fields.kind == u"verb";
    // A verb form whose kind was overridden to something else keeps its own spelling as lemma
    // instead of the infinitive.
    fields.lemma = isVerbKind && verbLemma ? *verbLemma : key;
    const bool known = verbLemma || article || possessive || preposition || conjunction || pronoun ||
                       clitic || stateAdjective || tableNoun || fields.kind == u"adverb";
    if (word == u"El") {
        fields.surface = word;
    } else {
        // Recognised words are written in their normalised spelling. Unrecognised ones stay as
        // typed, so a name keeps its capitals.
        fields.surface = known ? key : word;
    }

    if (isVerbKind && verbLemma) {
        const bool infinitive = key == *verbLemma;
        if (readings && !infinitive) {
            for (const VerbReading &reading : *readings) {
                if (reading.lemma != *verbLemma) {
                    continue;
                }
                fields.tenses.insert(reading.tense);
                // "doler" agrees with what hurts, not with whoever feels it, so its form says
                // nothing about the person. The tenses are still recorded.
                if (*verbLemma != u"doler") {
                    fields.persons.insert(reading.person);
                }
            }
        }
        // The person is set only when the form allows exactly one. A form shared by the first and
        // third person keeps both in persons and leaves person unset.
        if (fields.persons.size() == 1) {
            fields.person = fields.persons.first();
        }
        fields.reflexive = reflexive;
    }
    return GrammarToken(std::move(fields));
}

QList<GrammarToken> GrammarToken::combinePhrases(const QList<GrammarToken> &tokens,
                                                 const SpanishMorphologyLexicon &lexicon)
{
    // Multi-word expressions.
    QList<GrammarToken> merged;
    merged.reserve(tokens.size());
    for (qsizetype i = 0; i < tokens.size();) {
        bool matched = false;
        // The widest window is tried first, so "la semana que viene" merges as four tokens before
        // a shorter part of it can match. For a final "el año pasado", width 4 runs past the end,
        // width 3 matches and i moves on by 3.
        for (qsizetype width = 4; width >= 2 && !matched; --width) {
            if (i + width > tokens.size()) {
                continue;
            }
            QStringList surfaces;
            bool blocksLexicon = false;
            for (qsizetype j = i; j < i + width; ++j) {
                const GrammarToken &token = tokens[j];
                surfaces.append(token.surface());
                // These tokens rule out a match through the lexicon only; the built-in adverb and
                // noun lists are still consulted.
                blocksLexicon = blocksLexicon || token.fixedKind() || token.isVerb() ||
                                token.isKind(u"punctuation") || token.isKind(u"conjunction") ||
                                token.isKind(u"pronoun");
            }
            const QString joined = surfaces.join(u' ');
            const QString expression = joined.toLower();
            const auto entry = lexicon.constFind(expression);
            const bool lexiconNoun = !blocksLexicon && entry != lexicon.constEnd() && entry->noun;
            QString kind;
            if (mergedAdverbs().contains(expression)) {
                kind = u"adverb"_s;
            } else if (spanishNounTable().contains(expression) || lexiconNoun) {
                kind = u"noun"_s;
            } else {
                continue;
            }
            Fields fields;
            fields.lemma = expression;
            // A noun known from the lexicon keeps the capitals of its parts, while other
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
            const QString pair = tokens[i].lemma() + u' ' + tokens[i + 1].lemma();
            if (pair == u"por favor" || pair == u"no sé") {
                merged.append(GrammarToken({.lemma = pair, .surface = pair, .kind = u"phrase"_s}));
                i += 2;
                continue;
            }
        }
        const GrammarToken &token = tokens[i];
        // A token with a fixed kind gets no lexicon data unless that kind is noun, so the entry
        // cannot bring in grammar for a different reading.
        if (!token.fixedKind() || token.isKind(u"noun")) {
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
        if (!token.isVerb() || token.fixedKind() || !spanishNounTable().contains(token.surface())) {
            continue;
        }
        const GrammarToken &before = merged[i - 1];
        const SpanishNounGrammar *container = spanishNounTable().find(before.lemma());
        // In "el juego", the article makes "juego" a noun. A preceding verb does the same, as does
        // a container noun whose listed contents include the word.
        if (before.isKind(u"article") || before.isKind(u"possessive") || before.isPrepositionLike() ||
            before.isVerb() || (container && container->contents.contains(token.surface()))) {
            const QString surface = token.surface();
            // A new token is built rather than an edited copy, so the persons and tenses of the
            // verb reading do not linger on the noun.
            merged[i] = GrammarToken({.lemma = surface, .surface = surface, .kind = u"noun"_s});
        }
    }

    // "fui", "fue", ... belong to "ser" before a state or a noun that is not a destination.
    for (qsizetype i = 0; i < merged.size(); ++i) {
        const GrammarToken &token = merged[i];
        if (token.lemma() != u"ir" || !preteriteSharedWithSer().contains(token.surface())) {
            continue;
        }
        // Time words, subject pronouns and intensifiers are passed over, and the first other word
        // decides. A conjunction or punctuation mark ends the search and leaves "ir" in place.
        for (qsizetype j = i + 1; j < merged.size(); ++j) {
            const GrammarToken &next = merged[j];
            if (next.isKind(u"conjunction") || next.isKind(u"punctuation")) {
                break;
            }
            if (sw::temporalExpressions().contains(next.lemma()) ||
                sw::subjectPronouns().contains(next.lemma()) || sw::intensifiers().contains(next.lemma())) {
                continue;
            }
            // An adjective selects "ser", and so does a noun or unrecognised word unless the noun
            // table marks it as a destination. Any other kind keeps "ir": in "fui a casa", the
            // preposition stops the search before "casa" is looked at.
            bool isSer = next.isKind(u"adjective");
            if (!isSer && (next.isKind(u"noun") || next.isKind(u"text"))) {
                const SpanishNounGrammar *noun = spanishNounTable().find(next.lemma());
                isSer = !(noun && noun->destination);
            }
            if (isSer) {
                // Only the lemma changes. The persons and tenses already collected remain valid
                // because both verbs use these forms for the same ones.
                merged[i] = withFields(token, [](Fields &f) { f.lemma = u"ser"_s; });
            }
            break;
        }
    }
    return merged;
}

} // namespace parlima
