// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/domain/grammar/spanish_grammar.h"
#include "app/domain/grammar/spanish_morphology.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

namespace {

using P = SpanishPerson;
using T = SpanishTense;

// Pins down the Spanish data and the simple functions over it: the built-in verb and noun tables,
// conjugation, the list of searchable forms and the morphology parser. Table sizes and the first
// and last entries are compared exactly, so adding or reordering entries means updating the
// numbers here. A verb is looked up by its infinitive and then asked for its forms, and the lookup
// gives null for one that the table lacks.
TEST(SpanishGrammarTest, TablesHoldEveryEntryInOrder)
{
    const auto &verbs = spanishVerbTable();
    ASSERT_EQ(verbs.size(), 48);
    EXPECT_EQ(verbs.first().infinitive(), u"estar"_s);
    EXPECT_EQ(verbs[1].infinitive(), u"ser"_s);
    EXPECT_EQ(verbs.last().infinitive(), u"apagar"_s);
    ASSERT_NE(findSpanishVerb(u"traer"_s), nullptr);
    // The predicate tests use «nadar» as their unknown verb, so adding it to the table would
    // change their result too.
    EXPECT_EQ(findSpanishVerb(u"nadar"_s), nullptr);

    const auto &nouns = spanishNounTable();
    ASSERT_EQ(nouns.size(), 76);
    EXPECT_EQ(nouns.entries().first().first, u"luz"_s);
    EXPECT_EQ(nouns.entries().last().first, u"habitación"_s);
    const SpanishNounGrammar *vaso = nouns.find(u"vaso"_s);
    ASSERT_NE(vaso, nullptr);
    EXPECT_EQ(vaso->gender, SpanishGender::masculine);
    EXPECT_TRUE(vaso->contents.contains(u"vino"_s));
    EXPECT_TRUE(vaso->indefiniteArticleVerbs.contains(u"tomar"_s));
    const SpanishNounGrammar *casa = nouns.find(u"casa"_s);
    ASSERT_NE(casa, nullptr);
    EXPECT_EQ(casa->destination, u"a casa"_s);
    EXPECT_EQ(casa->location, u"en casa"_s);
    const SpanishNounGrammar *manos = nouns.find(u"manos"_s);
    ASSERT_NE(manos, nullptr);
    EXPECT_TRUE(manos->plural && manos->bodyPart && manos->gender == SpanishGender::feminine);
    EXPECT_TRUE(manos->definiteArticleVerbs.contains(u"lavar"_s));
    EXPECT_EQ(nouns.find(u"médico"_s)->requestVerb, u"necesitar"_s);
    EXPECT_TRUE(nouns.find(u"yogur"_s)->countable);
    // A noun has both a destination and a location phrase or neither: «casa» has «a casa» and «en
    // casa». The loop covers the whole table and names the noun that breaks the pairing.
    for (const auto &[key, noun] : nouns.entries()) {
        EXPECT_EQ(noun.destination.has_value(), noun.location.has_value()) << key.toStdString();
    }
}

TEST(SpanishGrammarTest, ConjugatesEveryTense)
{
    struct Case
    {
        QString verb;
        P person;
        T tense;
        QString form;
    };
    // The second person singular is that of «vos», hence «sos». The future covers both kinds of
    // stem: «comer» keeps its infinitive in «comeré», while «tener» changes it in «tendré».
    const QList<Case> cases{
        {u"ser"_s, P::secondSingular, T::present, u"sos"_s},
        {u"ir"_s, P::firstPlural, T::past, u"fuimos"_s},
        {u"poder"_s, P::thirdPlural, T::future, u"podrán"_s},
        {u"estar"_s, P::secondSingular, T::future, u"estarás"_s},
        {u"tener"_s, P::firstSingular, T::future, u"tendré"_s},
        {u"comer"_s, P::firstSingular, T::future, u"comeré"_s},
        {u"traer"_s, P::firstSingular, T::future, u"traeré"_s},
        {u"querer"_s, P::firstPlural, T::imperfect, u"queríamos"_s},
        {u"doler"_s, P::thirdPlural, T::present, u"duelen"_s},
    };
    for (const Case &c : cases) {
        const SpanishVerbForms *verb = findSpanishVerb(c.verb);
        // Stops the test here, since the next line dereferences the pointer.
        ASSERT_NE(verb, nullptr);
        EXPECT_EQ(verb->conjugate(c.person, c.tense), c.form) << c.verb.toStdString();
    }
}

TEST(SpanishGrammarTest, SearchableFormsStartWithTheInfinitiveAndDropRepeats)
{
    const QStringList forms = findSpanishVerb(u"ser"_s)->searchableForms();
    EXPECT_EQ(forms.mid(0, 7),
              (QStringList{u"ser"_s, u"soy"_s, u"sos"_s, u"es"_s, u"somos"_s, u"son"_s, u"fui"_s}));
    // «fui» is already the seventh form, and «era» serves the first and the third person of the
    // imperfect; each must be listed once.
    EXPECT_EQ(forms.count(u"fui"_s), 1);
    EXPECT_EQ(forms.count(u"era"_s), 1);
    for (const SpanishVerbForms &verb : spanishVerbTable()) {
        // The limit is the infinitive plus five persons in four tenses: 1 + 5 × 4 = 21. Verbs with
        // repeated forms have fewer.
        EXPECT_LE(verb.searchableForms().size(), 21);
    }
}

TEST(SpanishMorphologyTest, ParsesFlagsAndSkipsLinesWithoutAKey)
{
    // The input mixes line endings on purpose. «ropa» follows a lone carriage return, so it can be
    // found as a key only if that character ends a line as well.
    const SpanishMorphologyLexicon lexicon = parseSpanishMorphology(
        u"casa\tnfsl\r\ncansado\tvm\n\tnf\nsin tabulador\rropa\tnfs\textra\nauto\tnms\nauto\tnfp"_s);
    // Seven lines leave four entries: the one with an empty key and the one without a tab are
    // dropped, and the two «auto» lines share a key.
    EXPECT_EQ(lexicon.size(), 4);
    EXPECT_EQ(lexicon.value(u"casa"_s),
              (SpanishWordMorphology{
                  .noun = true, .gender = SpanishGender::feminine, .plural = false, .place = true}));
    // The v flag alone marks both an adjective and a variable gender; no a flag is needed. Number
    // stays unset because neither s nor p is given.
    EXPECT_EQ(lexicon.value(u"cansado"_s),
              (SpanishWordMorphology{
                  .gender = SpanishGender::masculine, .adjective = true, .variableGender = true}));
    // Everything after the first tab is the flag field: the "a" of "extra" marks an adjective.
    EXPECT_TRUE(lexicon.value(u"ropa"_s).adjective);
    // A later line replaces an earlier one.
    EXPECT_EQ(lexicon.value(u"auto"_s).gender, SpanishGender::feminine);
    EXPECT_EQ(lexicon.value(u"auto"_s).plural, true);
    EXPECT_FALSE(lexicon.contains(u"sin tabulador"_s));
    EXPECT_TRUE(parseSpanishMorphology(QString()).isEmpty());
}

} // namespace
