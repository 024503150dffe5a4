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

// Checks how a short Spanish message yields a subject, an article and finally a whole sentence.
// The work is tested at two levels: this helper turns text into combined tokens for direct calls
// to the subject and article functions, while the tests named Realizes send the same kind of
// message through the full realizer and compare its text and alternatives. The subject functions
// take a modifiable token list and takeSubject shortens it, so each case builds its own. The
// lexicon is empty unless a test passes one, which leaves only the built-in knowledge to decide
// gender and number.
QList<GrammarToken> tokensOf(const QString &text, const SpanishMorphologyLexicon &lexicon = {})
{
    return GrammarToken::combinePhrases(GrammarToken::fromElement(TextElement(u"element-1"_s, text)),
                                        lexicon);
}

// The form of the verb decides whether a noun counts as the subject here. «el perro quiere agua»
// gives «el perro», but with the infinitive, «el perro querer agua», the result is the speaker and
// no token is taken. A name or «mi familia» is accepted before an infinitive too. «perro ser
// bueno» and «él querer ella» are left as literal clauses with their three tokens intact.
TEST(SpanishCopularClauseTest, FindsTheSubject)
{
    struct Case
    {
        QString message;
        Subject subject;
        // What remains once the subject is removed: «yo querer agua» goes from three tokens to 2,
        // and «querer ir con vos» keeps its 4 because nothing was taken. In «me doler cabeza» the
        // person comes from «me», yet the pronoun stays in the list, so 3 remain.
        qsizetype tokensLeft;
    };
    // In «familia feliz» and «la familia feliz» there is no verb: the subject is third person
    // singular and its words are taken, but its text stays unset. «era feliz» falls to the speaker
    // because «era» fits both the first and the third person.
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
        // Must not be const: takeSubject edits this list in place, and the size check at the end
        // of the loop reads what it left.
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

// An unset article means that none is added because the word does not settle it. Gender and number
// must both be known: «auto» gets «el» from the lexicon, while «perro», which the lexicon lacks,
// gets nothing. Feminine nouns that begin with the sound «a» are the delicate ones: «águila» takes
// «el» for its stressed first vowel, and «hamaca» and «agua» are left without an article.
TEST(SpanishCopularClauseTest, ChoosesTheAutomaticArticle)
{
    // «nube» has a gender but no plural value, and that gap is enough to leave it without an
    // article; the other entries state both.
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
        // Stops before first(), which is not defined on an empty list, and confirms that a single
        // word stays a single token.
        ASSERT_EQ(tokens.size(), 1);
        EXPECT_EQ(automaticArticle(tokens.first()), article) << word.toStdString();
    }
}

// A case with no third field also demands that there be no alternatives, because the helper
// compares them with an empty list. «te doler cabeza» therefore has one reading only, while «me
// doler cabeza» must also offer the form with «A mí».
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
    // «rota» has the v flag, so its ending may follow the subject: feminine «rota» becomes «roto»
    // beside «auto», which is marked m.
    const SpanishMorphologyLexicon lexicon = parseSpanishMorphology(u"auto\tnms\nrota\tvfs\nlisa\tafs\n"_s);
    expectRealizations(
        {
            {u"el auto está rota"_s, u"El auto está roto."_s},
            // An adjective the lexicon marks as invariable keeps its ending.
            {u"el auto es lisa"_s, u"El auto es lisa."_s},
        },
        lexicon);
}

// takeClauseSubject accepts more than takeSubject: a bare noun before an infinitive becomes the
// subject and gains its article, so «perro ser grande» gives «el perro» where takeSubject reports
// «perro ser bueno» as literal. A negation between noun and verb does not prevent this, as «abuela
// no caminar» shows, and «mamá» stays without an article.
TEST(SpanishCopularClauseTest, TakesNounsBeforeTheVerbAsTheSubject)
{
    struct Case
    {
        QString message;
        // Unset when the person alone describes the subject, as for «yo querer agua» and «mamá
        // quiero agua».
        std::optional<QString> text;
        P person;
        std::optional<G> gender;
    };
    // Joined nouns add up to a plural. «mamá y papá» is third person, but «mamá y yo» is first
    // person because it includes the speaker, and the mixed pairs are masculine.
    const QList<Case> cases{
        {u"mamá comer"_s, u"mamá"_s, P::thirdSingular, G::feminine},
        {u"abuelo caminar"_s, u"el abuelo"_s, P::thirdSingular, G::masculine},
        {u"abuela no caminar"_s, u"la abuela"_s, P::thirdSingular, G::feminine},
        {u"los chicos comer"_s, u"los chicos"_s, P::thirdPlural, G::masculine},
        {u"perros comer"_s, u"los perros"_s, P::thirdPlural, G::masculine},
        {u"mamá y papá ir casa"_s, u"mamá y papá"_s, P::thirdPlural, G::masculine},
        {u"mamá y yo ir"_s, u"mamá y yo"_s, P::firstPlural, G::masculine},
        {u"María y Juan comer"_s, u"María y Juan"_s, P::thirdPlural, G::masculine},
        {u"perro ser grande"_s, u"el perro"_s, P::thirdSingular, G::masculine},
        // A verb of another person is said to the one named: no noun subject.
        {u"mamá quiero agua"_s, std::nullopt, P::firstSingular, std::nullopt},
        // The rules that already find a subject keep it.
        {u"el perro quiere agua"_s, u"el perro"_s, P::thirdSingular, G::masculine},
        {u"yo querer agua"_s, std::nullopt, P::firstSingular, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        QList<GrammarToken> tokens = tokensOf(c.message);
        const Subject subject = takeClauseSubject(tokens);
        EXPECT_EQ(subject.text, c.text);
        EXPECT_EQ(subject.person, c.person);
        EXPECT_EQ(subject.gender, c.gender);
    }
    // With a pronoun on each side of the verb the clause is still literal, the same answer that
    // takeSubject gives for these words.
    QList<GrammarToken> lone = tokensOf(u"él querer ella"_s);
    EXPECT_TRUE(takeClauseSubject(lone).literal);
}

// Unlike automaticArticle, definiteArticleOf gives an article for words that the other leaves
// open: «agua» and «perro» have none there and «el» here. «agua» and «hacha» are feminine but
// begin with a stressed «a», so the singular takes «el»; «abuela», stressed later, takes «la».
TEST(SpanishCopularClauseTest, ChoosesTheDefiniteArticleOfANoun)
{
    const SpanishMorphologyLexicon lexicon{
        {u"flores"_s, {.noun = true, .gender = G::feminine, .plural = true}}};
    const QList<std::pair<QString, QString>> cases{
        {u"agua"_s, u"el"_s},    {u"hacha"_s, u"el"_s},  {u"abuela"_s, u"la"_s},  {u"día"_s, u"el"_s},
        {u"canción"_s, u"la"_s}, {u"nene"_s, u"el"_s},   {u"autobús"_s, u"el"_s}, {u"chicos"_s, u"los"_s},
        {u"flores"_s, u"las"_s}, {u"manos"_s, u"las"_s}, {u"ciudad"_s, u"la"_s},
    };
    for (const auto &[word, article] : cases) {
        const QList<GrammarToken> tokens = tokensOf(word, lexicon);
        ASSERT_EQ(tokens.size(), 1);
        EXPECT_EQ(definiteArticleOf(tokens.first()), article) << word.toStdString();
    }
    // Without the lexicon the ending decides, the plural by its singular, with the exceptions listed.
    const QList<std::pair<QString, QString>> byEnding{
        {u"flores"_s, u"las"_s},    {u"flor"_s, u"la"_s},      {u"mano"_s, u"la"_s},
        {u"foto"_s, u"la"_s},       {u"mapas"_s, u"los"_s},    {u"problemas"_s, u"los"_s},
        {u"canciones"_s, u"las"_s}, {u"ciudades"_s, u"las"_s}, {u"voces"_s, u"las"_s},
        {u"virtudes"_s, u"las"_s},  {u"llave"_s, u"la"_s},     {u"libros"_s, u"los"_s},
        {u"perro"_s, u"el"_s},      {u"árbol"_s, u"el"_s},     {u"lápices"_s, u"los"_s},
    };
    // The plural ending alone could not decide these: «voces» and «lápices» both end in «ces», but
    // «voz» is feminine and «lápiz» masculine. «mapas» goes through «mapa», which is masculine
    // despite its final «a».
    for (const auto &[word, article] : byEnding) {
        const QList<GrammarToken> tokens = tokensOf(word, {});
        ASSERT_EQ(tokens.size(), 1);
        EXPECT_EQ(definiteArticleOf(tokens.first()), article) << word.toStdString();
    }
}

// The number found for the subject must reach the verb: «mamá y yo ir parque» becomes first person
// plural «vamos», with «a» and «el» contracted to «al». With «doler» the noun in front is the one
// who feels the pain, so «mamá» turns into «A mamá le» and the verb agrees with «la cabeza».
TEST(SpanishCopularClauseTest, RealizesNounAndJoinedSubjects)
{
    expectRealizations({
        {u"mamá comer"_s, u"Mamá come."_s},
        {u"abuelo caminar"_s, u"El abuelo camina."_s},
        {u"los chicos comer"_s, u"Los chicos comen."_s},
        {u"chicos querer jugar"_s, u"Los chicos quieren jugar."_s},
        {u"mamá y papá ir casa"_s, u"Mamá y papá van a casa."_s},
        {u"mamá y papá no venir"_s, u"Mamá y papá no vienen."_s},
        {u"mamá y yo ir parque"_s, u"Mamá y yo vamos al parque."_s},
        {u"María y Juan comer"_s, u"María y Juan comen."_s},
        {u"abuela no venir"_s, u"La abuela no viene."_s},
        {u"perro ser grande"_s, u"El perro es grande."_s},
        {u"mamá estar feliz"_s, u"Mamá está feliz."_s},
        {u"mamá doler cabeza"_s, u"A mamá le duele la cabeza."_s},
    });
}

} // namespace
