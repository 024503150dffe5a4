// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/domain/grammar/spanish_copular_clause.h"
#include "tests/domain/grammar/realizer_test_support.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using namespace parlima::testing;

namespace {

using P = SpanishPerson;
using G = SpanishGender;

QList<GrammarToken> tokensOf(const QString &text, const SpanishMorphologyLexicon &lexicon = {})
{
    return GrammarToken::combinePhrases(GrammarToken::fromElement(TextElement(u"element-1"_s, text)),
                                        lexicon);
}

TEST(SpanishCopularClauseTest, FindsTheSubject)
{
    struct Case
    {
        QString message;
        Subject subject;
        qsizetype tokensLeft;
    };
    const QList<Case> cases{
        {u"yo querer agua"_s, {.implicit = false}, 2},
        {u"usted querer agua"_s, {.person = P::thirdSingular, .implicit = false, .text = u"usted"_s}, 2},
        {u"ella querer agua"_s,
         {.person = P::thirdSingular, .implicit = false, .text = u"ella"_s, .gender = G::feminine},
         2},
        {u"querer ir con vos"_s, Subject::speaker(), 4},
        {u"él querer ella"_s, Subject::literalClause(), 3},
        {u"el perro quiere agua"_s,
         {.person = P::thirdSingular, .implicit = false, .text = u"el perro"_s, .gender = G::masculine},
         2},
        {u"los perros quieren agua"_s,
         {.person = P::thirdPlural, .implicit = false, .text = u"los perros"_s, .gender = G::masculine},
         2},
        {u"el perro querer agua"_s, Subject::speaker(), 4},
        {u"María querer agua"_s, {.person = P::thirdSingular, .implicit = false, .text = u"María"_s}, 2},
        {u"mi familia querer agua"_s,
         {.person = P::thirdSingular, .implicit = false, .text = u"mi familia"_s},
         2},
        {u"familia feliz"_s, {.person = P::thirdSingular, .implicit = false}, 1},
        {u"la familia feliz"_s, {.person = P::thirdSingular, .implicit = false}, 1},
        {u"ir con familia"_s, Subject::speaker(), 3},
        {u"perro es bueno"_s, {.person = P::thirdSingular, .implicit = false, .text = u"perro"_s}, 2},
        {u"perro ser bueno"_s, Subject::literalClause(), 3},
        {u"me doler cabeza"_s, Subject::fromVerb(P::firstSingular), 3},
        {u"doler cabeza"_s, Subject::speaker(), 2},
        {u"te doler cabeza"_s, Subject::fromVerb(P::secondSingular), 3},
        {u"quiero agua"_s, Subject::fromVerb(P::firstSingular), 2},
        {u"era feliz"_s, Subject::speaker(), 2},
        {u"agua"_s, Subject::speaker(), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        QList<GrammarToken> tokens = tokensOf(c.message);
        const Subject subject = takeSubject(tokens);
        EXPECT_EQ(subject.person, c.subject.person);
        EXPECT_EQ(subject.implicit, c.subject.implicit);
        EXPECT_EQ(subject.text, c.subject.text);
        EXPECT_EQ(subject.gender, c.subject.gender);
        EXPECT_EQ(subject.personFromVerb, c.subject.personFromVerb);
        EXPECT_EQ(subject.literal, c.subject.literal);
        EXPECT_EQ(tokens.size(), c.tokensLeft);
    }
}

TEST(SpanishCopularClauseTest, ChoosesTheAutomaticArticle)
{
    const SpanishMorphologyLexicon lexicon{
        {u"auto"_s, {.noun = true, .gender = G::masculine, .plural = false}},
        {u"águila"_s, {.noun = true, .gender = G::feminine, .plural = false}},
        {u"hamaca"_s, {.noun = true, .gender = G::feminine, .plural = false}},
        {u"árboles"_s, {.noun = true, .gender = G::masculine, .plural = true}},
        {u"nube"_s, {.noun = true, .gender = G::feminine}},
    };
    const QList<std::pair<QString, std::optional<QString>>> cases{
        {u"casa"_s, u"la"_s},        {u"agua"_s, std::nullopt}, {u"habitación"_s, u"la"_s},
        {u"hambre"_s, std::nullopt}, {u"pies"_s, u"los"_s},     {u"manos"_s, u"las"_s},
        {u"auto"_s, u"el"_s},        {u"águila"_s, u"el"_s},    {u"hamaca"_s, std::nullopt},
        {u"árboles"_s, u"los"_s},    {u"nube"_s, std::nullopt}, {u"perro"_s, std::nullopt},
    };
    for (const auto &[word, article] : cases) {
        const QList<GrammarToken> tokens = tokensOf(word, lexicon);
        ASSERT_EQ(tokens.size(), 1);
        EXPECT_EQ(automaticArticle(tokens.first()), article) << word.toStdString();
    }
}

TEST(SpanishCopularClauseTest, RealizesSubjectsAndCopularClauses)
{
    expectRealizations({
        {u"usted querer agua"_s, u"Usted quiere agua."_s},
        {u"ustedes querer agua"_s, u"Ustedes quieren agua."_s},
        {u"el perro quiere agua"_s, u"El perro quiere agua."_s},
        {u"María querer agua"_s, u"María quiere agua."_s},
        {u"mi familia querer agua"_s, u"Mi familia quiere agua."_s},
        {u"familia feliz"_s, u"La familia está feliz."_s},
        {u"ir familia"_s, u"La familia va."_s},
        {u"la casa es grande"_s, u"La casa es grande."_s},
        {u"casa es grande"_s, u"La casa es grande."_s},
        {u"agua está fría"_s, u"Agua está fría."_s},
        {u"la puerta está cerrada"_s, u"La puerta está cerrada."_s},
        {u"el médico está hospital"_s, u"El médico está en el hospital."_s},
        {u"las puertas están cerradas"_s, u"Las puertas están cerradas."_s},
        {u"te doler cabeza"_s, u"Te duele la cabeza."_s},
        {u"me doler cabeza"_s, u"Me duele la cabeza."_s, {u"A mí me duele la cabeza."_s}},
    });
}

TEST(SpanishCopularClauseTest, TakesGenderFromTheLexicon)
{
    const SpanishMorphologyLexicon lexicon = parseSpanishMorphology(u"auto\tnms\nrota\tvfs\nlisa\tafs\n"_s);
    expectRealizations(
        {
            {u"el auto está rota"_s, u"El auto está roto."_s},
            // An adjective the lexicon marks as invariable keeps its ending.
            {u"el auto es lisa"_s, u"El auto es lisa."_s},
        },
        lexicon);
}

} // namespace
