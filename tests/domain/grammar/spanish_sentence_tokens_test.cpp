// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/domain/grammar/spanish_sentence_tokens.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

namespace {

using P = SpanishPerson;
using T = SpanishTense;

// Takes text through both tokenizing steps in their required order: fromElement splits it into
// word tokens, then combinePhrases merges phrases and settles words that depend on their
// neighbours. With the default empty lexicon, only the built-in phrases and rules can act.
QList<GrammarToken> tokensOf(const QString &text, const SpanishMorphologyLexicon &lexicon = {})
{
    return GrammarToken::combinePhrases(GrammarToken::fromElement(TextElement(u"element-1"_s, text)),
                                        lexicon);
}

// Flattens each token to surface/lemma/kind, such as "quiero/querer/verb", so that one comparison
// covers a whole sentence and a failure prints readably. Person, tenses and morphology are not
// part of the string, so tests that care about them check the tokens directly.
QStringList describe(const QList<GrammarToken> &tokens)
{
    QStringList described;
    for (const GrammarToken &token : tokens) {
        described.append(token.surface() + u'/' + token.lemma() + u'/' + tokenKindName(token.kind()));
    }
    return described;
}

// Builds a symbol card whose label is the lemma in capitals, so a token made from the label would
// differ from one made from the lemma. The overridden flag decides whether the part of speech is
// binding or only a fallback.
ElementPtr card(QString lemma, QString partOfSpeech, bool overridden)
{
    AacSymbol::Fields fields;
    fields.symbolId = u"symbol_test"_s;
    // The label has to be derived here, before the next line moves the lemma away.
    fields.label = lemma.toUpper();
    fields.lemma = std::move(lemma);
    fields.partOfSpeech = std::move(partOfSpeech);
    fields.partOfSpeechOverridden = overridden;
    return SymbolElement::create(u"element-1"_s, AacSymbol(std::move(fields)));
}

TEST(SpanishSentenceTokensTest, IndexesHaveTheirKnownSizes)
{
    // Exact sizes make a verb form that is added to or lost from the tables show up here; a
    // deliberate change to the tables has to update both numbers.
    EXPECT_EQ(verbReadings().size(), 878);
    EXPECT_EQ(verbSpellings().size(), 838);
    // A form shared by two verbs keeps both readings, and their order is fixed: ser comes before
    // ir, although the bare word is classed as ir in the next test.
    const auto &fue = verbReadings().value(u"fue"_s);
    ASSERT_EQ(fue.size(), 2);
    EXPECT_EQ(fue[0].lemma, u"ser"_s);
    EXPECT_EQ(fue[1].lemma, u"ir"_s);
    EXPECT_EQ(verbSpellings().value(u"comi"_s), u"comí"_s);
    EXPECT_EQ(verbSpellings().value(u"tenias"_s), u"tenías"_s);
    // These spellings must not be corrected to an accented verb form, because they are words in
    // their own right: the other tests expect "camino" as a noun and "esta" as a demonstrative.
    EXPECT_FALSE(verbSpellings().contains(u"camino"_s));
    EXPECT_FALSE(verbSpellings().contains(u"esta"_s));
}

// Each word is classed alone through fromWord, so an ambiguous one shows its default reading:
// "fue" is ir and "como" is comer. CombinesPhrases shows how neighbours change such a choice.
TEST(SpanishSentenceTokensTest, ClassifiesWords)
{
    struct Case
    {
        QString word;
        QString surface;
        QString lemma;
        QString kind;
        // Set only when the form names exactly one person. "era" fits the first and third
        // singular, so person stays empty while persons holds both.
        std::optional<P> person;
        SpanishPersonSet persons;
        // Can hold several tenses for one form: "necesitamos" is both present and past, yet its
        // person is still certain.
        SpanishTenseSet tenses;
        bool reflexive = false;
    };
    // The rows also fix how the surface is treated. Missing accents are restored ("comi" becomes
    // "comí", "medico" becomes "médico") and "tú" turns into "vos". A capital is dropped from the
    // verb "Quiero" but kept on "El", "María" and "Gracias", while every lemma is in lower case.
    const QList<Case> cases{
        {u"quiero"_s,
         u"quiero"_s,
         u"querer"_s,
         u"verb"_s,
         P::firstSingular,
         {P::firstSingular},
         {T::present}},
        {u"agua"_s, u"agua"_s, u"agua"_s, u"noun"_s, {}, {}, {}},
        {u"tú"_s, u"vos"_s, u"vos"_s, u"pronoun"_s, {}, {}, {}},
        {u"comi"_s, u"comí"_s, u"comer"_s, u"verb"_s, P::firstSingular, {P::firstSingular}, {T::past}},
        {u"esta"_s, u"esta"_s, u"esta"_s, u"demonstrative"_s, {}, {}, {}},
        {u"necesitamos"_s,
         u"necesitamos"_s,
         u"necesitar"_s,
         u"verb"_s,
         P::firstPlural,
         {P::firstPlural},
         {T::present, T::past}},
        {u"era"_s, u"era"_s, u"ser"_s, u"verb"_s, {}, {P::firstSingular, P::thirdSingular}, {T::imperfect}},
        {u"duele"_s, u"duele"_s, u"doler"_s, u"verb"_s, {}, {}, {T::present}},
        {u"lavarse"_s, u"lavarse"_s, u"lavar"_s, u"verb"_s, {}, {}, {}, true},
        {u"comer"_s, u"comer"_s, u"comer"_s, u"verb"_s, {}, {}, {}},
        {u"para"_s, u"para"_s, u"para"_s, u"preposition"_s, {}, {}, {}},
        {u"como"_s, u"como"_s, u"comer"_s, u"verb"_s, P::firstSingular, {P::firstSingular}, {T::present}},
        {u"fue"_s, u"fue"_s, u"ir"_s, u"verb"_s, P::thirdSingular, {P::thirdSingular}, {T::past}},
        {u"Quiero"_s,
         u"quiero"_s,
         u"querer"_s,
         u"verb"_s,
         P::firstSingular,
         {P::firstSingular},
         {T::present}},
        {u"El"_s, u"El"_s, u"el"_s, u"article"_s, {}, {}, {}},
        {u"María"_s, u"María"_s, u"maría"_s, u"text"_s, {}, {}, {}},
        {u"medico"_s, u"médico"_s, u"médico"_s, u"noun"_s, {}, {}, {}},
        {u"mas"_s, u"más"_s, u"más"_s, u"adverb"_s, {}, {}, {}},
        {u"del"_s, u"del"_s, u"del"_s, u"contraction"_s, {}, {}, {}},
        {u"Gracias"_s, u"Gracias"_s, u"gracias"_s, u"phrase"_s, {}, {}, {}},
        {u"¿"_s, u"¿"_s, u"¿"_s, u"punctuation"_s, {}, {}, {}},
    };
    for (const Case &c : cases) {
        const GrammarToken token = GrammarToken::fromWord(c.word);
        // Names the word in each failure message, since all rows share the same expectations.
        SCOPED_TRACE(c.word.toStdString());
        EXPECT_EQ(token.surface(), c.surface);
        EXPECT_EQ(token.lemma(), c.lemma);
        EXPECT_EQ(tokenKindName(token.kind()), c.kind);
        EXPECT_EQ(token.person(), c.person);
        EXPECT_EQ(token.persons(), c.persons);
        EXPECT_EQ(token.tenses(), c.tenses);
        EXPECT_EQ(token.reflexive(), c.reflexive);
        // A kind found from the word alone stays open to change; in the card test below, an
        // overridden part of speech is what fixes it.
        EXPECT_FALSE(token.fixedKind());
    }
}

TEST(SpanishSentenceTokensTest, CardsSetOrFixTheWordClass)
{
    // An overridden part of speech keeps a lemma of several words together as one token of that
    // kind, where the same sort of card without the override is split into words.
    const auto fixed = GrammarToken::fromElement(*card(u"perro salchicha"_s, u"noun"_s, true));
    ASSERT_EQ(fixed.size(), 1);
    EXPECT_EQ(tokenKindName(fixed[0].kind()), u"noun"_s);
    EXPECT_EQ(fixed[0].lemma(), u"perro salchicha"_s);
    EXPECT_TRUE(fixed[0].fixedKind());

    // Without the override the card still supplies the verb kind here. The token is an infinitive,
    // so it has no persons and does not count as finite.
    const auto nadar = GrammarToken::fromElement(*card(u"nadar"_s, u"verb"_s, false));
    ASSERT_EQ(nadar.size(), 1);
    EXPECT_EQ(tokenKindName(nadar[0].kind()), u"verb"_s);
    EXPECT_EQ(nadar[0].lemma(), u"nadar"_s);
    EXPECT_TRUE(nadar[0].persons().isEmpty());
    EXPECT_FALSE(nadar[0].isFinite());

    // The card's part of speech is only a fallback for a single unknown word.
    EXPECT_EQ(describe(GrammarToken::fromElement(*card(u"perro grande"_s, u"noun"_s, false))),
              (QStringList{u"perro/perro/text"_s, u"grande/grande/adjective"_s}));
    // Punctuation is cut off from the words on both sides, but the colon inside "10:30" does not
    // split the time, which stays one text token.
    EXPECT_EQ(
        describe(GrammarToken::fromElement(TextElement(u"element-1"_s, u"¿a las 10:30, sí?"_s))),
        (QStringList{u"¿/¿/punctuation"_s, u"a/a/preposition"_s, u"las/las/article"_s, u"10:30/10:30/text"_s,
                     u",/,/punctuation"_s, u"sí/sí/adverb"_s, u"?/?/punctuation"_s}));
}

// Covers fixed phrases that become one token and ambiguous words that are settled by their
// neighbours.
TEST(SpanishSentenceTokensTest, CombinesPhrases)
{
    struct Case
    {
        // One string for each expected token, in the format that describe produces.
        QString text;
        QStringList tokens;
    };
    // "vino" is a noun after "quiero" or "vaso" but a form of venir after "él". "fue" turns from
    // ir into ser when an adjective or a noun like "médico" follows, even past the adverbs in "fue
    // ayer muy feliz". A full stop in between blocks this, and "casa" or "al baño" leaves it as
    // ir.
    const QList<Case> cases{
        {u"la semana pasada"_s, {u"la semana pasada/la semana pasada/adverb"_s}},
        {u"silla de ruedas"_s, {u"silla de ruedas/silla de ruedas/noun"_s}},
        {u"por favor"_s, {u"por favor/por favor/phrase"_s}},
        {u"no sé"_s, {u"no sé/no sé/phrase"_s}},
        {u"quiero vino"_s, {u"quiero/querer/verb"_s, u"vino/vino/noun"_s}},
        {u"él vino"_s, {u"él/él/pronoun"_s, u"vino/venir/verb"_s}},
        {u"vaso vino"_s, {u"vaso/vaso/noun"_s, u"vino/vino/noun"_s}},
        {u"el camino"_s, {u"el/el/article"_s, u"camino/camino/noun"_s}},
        {u"fue feliz"_s, {u"fue/ser/verb"_s, u"feliz/feliz/adjective"_s}},
        {u"fue médico"_s, {u"fue/ser/verb"_s, u"médico/médico/noun"_s}},
        {u"fue ayer muy feliz"_s,
         {u"fue/ser/verb"_s, u"ayer/ayer/adverb"_s, u"muy/muy/adverb"_s, u"feliz/feliz/adjective"_s}},
        {u"fue al baño"_s, {u"fue/ir/verb"_s, u"al/al/contraction"_s, u"baño/baño/noun"_s}},
        {u"fue casa"_s, {u"fue/ir/verb"_s, u"casa/casa/noun"_s}},
        {u"fue . feliz"_s, {u"fue/ir/verb"_s, u"././punctuation"_s, u"feliz/feliz/adjective"_s}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(describe(tokensOf(c.text)), c.tokens) << c.text.toStdString();
    }
    // Changing the verb from ir to ser must leave the past tense in place, which the described
    // strings cannot show.
    const auto fue = tokensOf(u"fue feliz"_s);
    EXPECT_EQ(fue[0].tenses(), SpanishTenseSet{T::past});
}

TEST(SpanishSentenceTokensTest, AttachesTheLexiconAndMergesItsNouns)
{
    // Keys are lower-case lemmas. An entry of several words that is marked as a noun can merge
    // tokens, but "quiero algo" must stay split in spite of its entry, so that the verb is not
    // swallowed.
    const SpanishMorphologyLexicon lexicon{
        {u"casa"_s, {.noun = true, .gender = SpanishGender::feminine, .plural = false, .place = true}},
        {u"perro salchicha"_s, {.noun = true, .gender = SpanishGender::masculine}},
        {u"quiero algo"_s, {.noun = true}},
    };
    // The capitals test that merging matches without regard to case: the surface keeps them, while
    // the lemma equals the lexicon key.
    const auto tokens = tokensOf(u"Perro Salchicha casa quiero algo"_s, lexicon);
    EXPECT_EQ(describe(tokens), (QStringList{u"Perro Salchicha/perro salchicha/noun"_s, u"casa/casa/noun"_s,
                                             u"quiero/querer/verb"_s, u"algo/algo/quantifier"_s}));
    ASSERT_TRUE(tokens[0].morphology().has_value());
    EXPECT_EQ(tokens[0].morphology()->gender, SpanishGender::masculine);
    ASSERT_TRUE(tokens[1].morphology().has_value());
    EXPECT_TRUE(tokens[1].morphology()->place);
    // "quiero" has no entry of its own, and the entry for "quiero algo" must not be attached to
    // it.
    EXPECT_FALSE(tokens[2].morphology().has_value());
}

} // namespace
