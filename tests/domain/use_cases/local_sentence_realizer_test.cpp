// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/errors/app_errors.h"
#include "app/data/repositories/configurable_sentence_realizer.h"
#include "app/domain/use_cases/local_sentence_realizer.h"
#include "tests/domain/grammar/realizer_test_support.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using namespace parlima::testing;

namespace {

// Nothing to say gives empty text and no alternatives. Punctuation alone counts as nothing: «. ?
// !» must not come out as a sentence of marks.
TEST(LocalSentenceRealizerTest, EmptyMessageGivesNoText)
{
    const RealizedSentence sentence = realizeText(QString());
    EXPECT_EQ(sentence.text(), QString());
    EXPECT_TRUE(sentence.alternatives().isEmpty());
    // The result still carries a fingerprint when the text is empty, and it must equal that of a
    // separately built empty message.
    EXPECT_EQ(sentence.fingerprint(), textMessage(QString()).fingerprint());
    EXPECT_TRUE(realizeText(u". ? !"_s).text().isEmpty());
}

// A subject left out is first person, and the wording with the other choice of pronoun comes as
// the alternative. A subject typed after its verbs moves to the front, as in «querer ir vos». With
// a pronoun on both sides of the verb, as in «él querer ella», the infinitive stays and no
// alternative is given.
TEST(LocalSentenceRealizerTest, ExplicitPronounAndItsAlternative)
{
    // Each row holds the typed words, the expected text and the expected alternatives. The fourth
    // value, false in the third row, swaps the two wordings of the row above it: «Quiero agua.»
    // becomes the text and «Yo quiero agua.» the alternative.
    expectRealizations({
        {u"quiero agua"_s, u"Quiero agua."_s, {u"Yo quiero agua."_s}},
        {u"yo querer agua"_s, u"Yo quiero agua."_s, {u"Quiero agua."_s}},
        {u"yo querer agua"_s, u"Quiero agua."_s, {u"Yo quiero agua."_s}, false},
        {u"yo quería agua"_s, u"Yo quería agua."_s, {u"Quería agua."_s}},
        {u"querer ir vos"_s, u"Vos querés ir."_s, {u"Querés ir."_s}},
        {u"yo"_s, u"Yo."_s},
        {u"él querer ella"_s, u"Él querer ella."_s},
    });
}

// The place of «no» decides what is denied: before «querer» it gives «No quiero comer.», before
// «comer» it gives «Quiero no comer.». Some messages without a verb gain one, such as «necesito»
// for «ayuda» and «es» for «urgente».
TEST(LocalSentenceRealizerTest, PolarityAndUrgency)
{
    expectRealizations({
        {u"agua"_s, u"Agua."_s},
        {u"ayuda urgente"_s, u"Necesito ayuda urgente."_s, {u"Yo necesito ayuda urgente."_s}},
        {u"urgente ayuda"_s, u"Necesito ayuda urgente."_s, {u"Yo necesito ayuda urgente."_s}},
        {u"yo ayuda"_s, u"Yo necesito ayuda."_s, {u"Necesito ayuda."_s}},
        // Someone and a food or drink alone is what that one wants; a food alone stays an answer.
        {u"yo agua"_s, u"Yo quiero agua."_s, {u"Quiero agua."_s}},
        {u"ella leche"_s, u"Ella quiere leche."_s},
        {u"nosotros galleta y jugo"_s, u"Nosotros queremos una galleta y jugo."_s},
        {u"urgente"_s, u"Es urgente."_s},
        {u"no urgente"_s, u"No es urgente."_s},
        // A subject of its own is not dropped from what is urgent.
        {u"nosotras urgente"_s, u"Nosotras, es urgente."_s},
        {u"ella no urgente"_s, u"Ella, no es urgente."_s},
        {u"yo urgente"_s, u"Es urgente."_s},
        {u"sí"_s, u"Sí."_s},
        {u"no"_s, u"No."_s},
        {u"sí quiero agua"_s, u"Sí, quiero agua."_s, {u"Sí, yo quiero agua."_s}},
        {u"no querer comer"_s, u"No quiero comer."_s, {u"Yo no quiero comer."_s}},
        {u"querer no comer"_s, u"Quiero no comer."_s, {u"Yo quiero no comer."_s}},
    });
}

// With no person given, the time word alone picks the tense: «ayer» gives the past «comí»,
// «mañana» the future «comeré». An «ir a» already in the message stays in the present, since «voy
// a comer» tells the future by itself. The time word moves to the end of the clause unless an hour
// follows it.
TEST(LocalSentenceRealizerTest, TenseFromTimeWordsAndTypedForms)
{
    expectRealizations({
        {u"mañana ir a comer"_s, u"Voy a comer mañana."_s, {u"Yo voy a comer mañana."_s}},
        {u"ayer comer pizza"_s, u"Comí una pizza ayer."_s, {u"Yo comí una pizza ayer."_s}},
        {u"ayer ir escuela"_s, u"Fui a la escuela ayer."_s, {u"Yo fui a la escuela ayer."_s}},
        {u"mañana comer pizza"_s,
         u"Comeré una pizza mañana."_s,
         {u"Yo comeré una pizza mañana."_s, u"Mañana voy a comer una pizza."_s}},
        // A time bound to what follows it stays in place.
        {u"mañana a las 10 ir escuela"_s,
         u"Iré mañana a las 10 a la escuela."_s,
         {u"Yo iré mañana a las 10 a la escuela."_s}},
    });
}

// A lone «parar» or «repetir» is a command, and «no» changes its form from «pará» to «no pares».
// Exclamation marks are kept only as a pair, so an opening one without its close ends in a plain
// full stop. Joined forms are made last in the wording: «a el» becomes «al», and «con yo» becomes
// «conmigo».
TEST(LocalSentenceRealizerTest, ClausesQuestionsCommandsAndSentences)
{
    expectRealizations({
        {u"querer comer y beber"_s, u"Quiero comer y beber."_s, {u"Yo quiero comer y beber."_s}},
        {u"querer comer y vos querer beber"_s,
         u"Quiero comer y vos querés beber."_s,
         {u"Yo quiero comer y vos querés beber."_s}},
        // The second clause takes the tense of the first.
        {u"ayer comer y beber"_s, u"Comí ayer y bebí."_s, {u"Yo comí ayer y bebí."_s}},
        {u"dónde ir ?"_s, u"¿Dónde voy?"_s},
        {u"cuándo comer"_s, u"¿Cuándo como?"_s},
        {u"¡ querer agua !"_s, u"¡Quiero agua!"_s, {u"¡Yo quiero agua!"_s}},
        {u"¡ querer agua"_s, u"Quiero agua."_s, {u"Yo quiero agua."_s}},
        {u"parar"_s, u"Pará."_s},
        {u"no parar"_s, u"No pares."_s},
        {u"repetir"_s, u"Repetí."_s},
        {u"quiero . gracias"_s, u"Quiero. Gracias."_s, {u"Yo quiero. Gracias."_s}},
        {u"a el baño"_s, u"Al baño."_s},
        {u"querer ir con yo"_s, u"Quiero ir conmigo."_s, {u"Yo quiero ir conmigo."_s}},
    });
}

// «ser» and «hacer» take the third person when a day, an hour or the weather follows, where other
// messages without a subject take the first. The complement decides: «hacer frío» gives «Hace
// frío.», but «hacer tarea» gives «Hago la tarea.». These rows expect no alternative, as there is
// no pronoun to add.
TEST(LocalSentenceRealizerTest, DaysHoursAndWeatherAreSaidOfNoOne)
{
    expectRealizations({
        {u"hoy ser lunes"_s, u"Hoy es lunes."_s},
        {u"ser lunes hoy"_s, u"Hoy es lunes."_s},
        {u"hoy es lunes"_s, u"Hoy es lunes."_s},
        {u"ayer ser domingo"_s, u"Ayer fue domingo."_s},
        {u"no ser lunes"_s, u"No es lunes."_s},
        {u"ser tarde"_s, u"Es tarde."_s},
        {u"hacer frío"_s, u"Hace frío."_s},
        {u"hoy hacer mucho calor"_s, u"Hoy hace mucho calor."_s},
        {u"qué hora ser"_s, u"¿Qué hora es?"_s},
        {u"qué día ser hoy"_s, u"¿Qué día es hoy?"_s},
        // A person of its own, or another verb, is not impersonal.
        {u"yo ser lunes"_s, u"Yo soy lunes."_s, {u"Soy lunes."_s}},
        {u"ser feliz"_s, u"Soy feliz."_s, {u"Yo soy feliz."_s}},
        {u"hacer tarea"_s, u"Hago la tarea."_s, {u"Yo hago la tarea."_s}},
        {u"qué querer"_s, u"¿Qué quiero?"_s},
    });
}

// The options are the text followed by its alternatives. Wordings are compared without their outer
// spaces, so «Quiero agua. » repeats the text and is dropped, as are the blank one and the second
// «Yo quiero agua.». Four alternatives leave two options.
TEST(LocalSentenceRealizerTest, OptionsDropBlankAndRepeatedWordings)
{
    const RealizedSentence sentence(u"Quiero agua."_s, u"[]"_s,
                                    {u" "_s, u"Quiero agua. "_s, u"Yo quiero agua."_s, u"Yo quiero agua."_s});
    EXPECT_EQ(sentence.options(), (QStringList{u"Quiero agua."_s, u"Yo quiero agua."_s}));
    EXPECT_TRUE(RealizedSentence(QString(), u"[]"_s, {}).options().isEmpty());
}

// «no» goes to the verb even when typed before the subject, and a question word goes to the front
// wherever it stood. «mamá» is the subject in «mamá no comer», but with «yo» or a first-person
// form such as «quiero» after it, it is the one spoken to and gets a comma.
TEST(LocalSentenceRealizerTest, NegationAndQuestions)
{
    expectRealizations({
        {u"mamá no comer"_s, u"Mamá no come."_s},
        {u"no mamá comer"_s, u"Mamá no come."_s},
        {u"yo no querer dormir"_s, u"Yo no quiero dormir."_s, {u"No quiero dormir."_s}},
        {u"dónde estar baño"_s, u"¿Dónde está el baño?"_s},
        {u"dónde estar mis zapatos"_s, u"¿Dónde están mis zapatos?"_s},
        {u"dónde estar mamá"_s, u"¿Dónde está mamá?"_s},
        {u"cuándo venir abuela"_s, u"¿Cuándo viene la abuela?"_s},
        {u"qué querer"_s, u"¿Qué quiero?"_s},
        {u"qué querer vos"_s, u"¿Qué querés vos?"_s},
        // A question word after its verb still asks.
        {u"vos querer qué"_s, u"¿Qué querés vos?"_s},
        {u"vos ir dónde"_s, u"¿Dónde vas vos?"_s},
        {u"quién venir"_s, u"¿Quién viene?"_s},
        {u"por qué comer"_s, u"¿Por qué como?"_s},
        // Whom the message is said to comes first.
        {u"mamá yo querer agua"_s, u"Mamá, yo quiero agua."_s, {u"Mamá, quiero agua."_s}},
        {u"papá quiero agua"_s, u"Papá, quiero agua."_s, {u"Papá, yo quiero agua."_s}},
        {u"mamá dónde estar baño"_s, u"¿Mamá, dónde está el baño?"_s},
        // A pronoun with no verb is still written.
        {u"yo casa"_s, u"Yo casa."_s},
    });
}

// The counter is taken by value so that the coroutine's frame shares ownership of it. A reference
// could dangle if the task outlived the caller's pointer.
QCoro::Task<std::shared_ptr<const SpanishVerbLexicon>> countedVerbs(std::shared_ptr<int> calls)
{
    ++*calls;
    co_return fixtureVerbs();
}

// One realizer handles both messages, so the counter shows which of them needed the verbs:
// «quiero» leaves it at 0, and «saltar» raises it to 1.
TEST(LocalSentenceRealizerTest, LoadsTheVerbsOnlyForWordsTheTableDoesNotKnow)
{
    auto calls = std::make_shared<int>(0);
    auto realizer = std::make_shared<LocalSentenceRealizer>([] { return readyLexicon({}); },
                                                            [calls] { return countedVerbs(calls); });
    const UserProfile profile;
    EXPECT_EQ(runTask(realizer->realize(textMessage(u"quiero agua"_s), profile)).text(), u"Quiero agua."_s);
    EXPECT_EQ(*calls, 0);
    EXPECT_EQ(runTask(realizer->realize(textMessage(u"nene saltar"_s), profile)).text(), u"El nene salta."_s);
    EXPECT_EQ(*calls, 1);
}

// Shared between the test and the loader, so the test can read the count and make later loads fail
// after the realizer has been built.
struct CountingLoader
{
    int calls = 0;
    bool fail = false;
};

// The call is counted before the failure is thrown, so a failed load counts as well. The error
// leaves through the task and reaches whoever awaits it.
QCoro::Task<SpanishMorphologyLexicon> countedLexicon(std::shared_ptr<CountingLoader> loader)
{
    ++loader->calls;
    if (loader->fail) {
        throw FormatError(u"Léxico dañado."_s);
    }
    co_return SpanishMorphologyLexicon{
        {u"rota"_s, {.gender = SpanishGender::feminine, .adjective = true, .variableGender = true}}};
}

// «quiero» and «fue» must leave the loader alone, while «está» needs it for the adjective that
// follows. The local realizer is run through the configurable one, so the text, the fingerprint
// and a load error must all pass through that layer unchanged.
TEST(LocalSentenceRealizerTest, LoadsTheLexiconOnlyForCopularVerbs)
{
    auto loader = std::make_shared<CountingLoader>();
    auto local = std::make_shared<LocalSentenceRealizer>([loader] { return countedLexicon(loader); });
    ConfigurableSentenceRealizer realizer(local);
    const UserProfile profile;

    const auto water = runTask(realizer.realize(textMessage(u"quiero agua"_s), profile));
    EXPECT_EQ(water.text(), u"Quiero agua."_s);
    // "fue" still counts as "ir" when the lexicon is decided.
    EXPECT_EQ(runTask(realizer.realize(textMessage(u"fue feliz"_s), profile)).text(), u"Fue feliz."_s);
    EXPECT_EQ(loader->calls, 0);

    const auto message = textMessage(u"la puerta está rota"_s);
    const auto door = runTask(realizer.realize(message, profile));
    EXPECT_EQ(door.text(), u"La puerta está rota."_s);
    EXPECT_EQ(door.fingerprint(), message.fingerprint());
    EXPECT_EQ(loader->calls, 1);

    // The same message worked a moment ago, so the error can appear only if the loader is asked
    // again. A realizer that kept the first lexicon would fail this check.
    loader->fail = true;
    EXPECT_THROW(runTask(realizer.realize(message, profile)), FormatError);
}

} // namespace
