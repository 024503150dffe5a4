// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/domain/grammar/spanish_predicate.h"
#include "tests/domain/grammar/realizer_test_support.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using namespace parlima::testing;

namespace {

using G = SpanishGender;

// Tests the building of predicates, first through the functions that agree an adjective and form a
// refused command, then through whole sentences. The sentence tests hand a message to
// LocalSentenceRealizer and compare its text, and the tables also compare the alternatives, so a
// row that lists none expects none. Tables run by expectRealizations know only the built-in verbs,
// while those run by expectRealizationsWithVerbs add the fixture's verbs. The table helpers make a
// new realizer for each row, and only the fixture verbs, read once, are shared between rows.
TEST(SpanishPredicateTest, AgreesAdjectives)
{
    struct Case
    {
        QString word;
        // No value means that the gender is not known: the word keeps its own and only the number
        // may change, as in «cansado» to «cansados».
        std::optional<G> gender;
        bool plural;
        // False marks a word whose gender must not be changed, so «rota» stays «rota» even when a
        // masculine is asked for.
        bool variableGender;
        QString agreed;
    };
    // The typed form need not be the masculine singular: «cansadas» has to lose both its plural
    // and its feminine ending to give «cansado». Plurals follow the spelling, with «z» turning
    // into «c» in «felices», «es» after the consonant of «azul» and a plain «s» after «grande». A
    // word already plural, «tranquilos», gets no second ending.
    const QList<Case> cases{
        {u"cansado"_s, G::feminine, false, true, u"cansada"_s},
        {u"cansado"_s, G::masculine, true, true, u"cansados"_s},
        {u"cansadas"_s, G::masculine, false, true, u"cansado"_s},
        {u"cansado"_s, std::nullopt, true, true, u"cansados"_s},
        {u"rota"_s, G::masculine, false, false, u"rota"_s},
        {u"feliz"_s, G::feminine, true, true, u"felices"_s},
        {u"grande"_s, G::feminine, true, true, u"grandes"_s},
        {u"azul"_s, std::nullopt, true, true, u"azules"_s},
        {u"tranquilos"_s, std::nullopt, true, true, u"tranquilos"_s},
        {u"feliz"_s, G::masculine, false, true, u"feliz"_s},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(agreeAdjective(c.word, c.gender, c.plural, c.variableGender), c.agreed)
            << c.word.toStdString();
    }
}

// The function returns the verb alone; «no» and any pronoun are added when the sentence is built.
TEST(SpanishPredicateTest, RefusedCommandsAreInTheSubjunctive)
{
    // The pairs cover the ways the form can differ from the infinitive. Spelling keeps the sound
    // in «toques», «apagues» and «empieces», the stem changes in «cierres», «duermas» and «pidas»,
    // and «tengas», «hagas» and «salgas» share the stem of «tengo», «hago» and «salgo». «juegues»
    // changes both stem and spelling, and «vayas» and «seas» follow no pattern.
    const QList<std::pair<QString, QString>> cases{
        {u"tocar"_s, u"toques"_s},   {u"apagar"_s, u"apagues"_s}, {u"empezar"_s, u"empieces"_s},
        {u"jugar"_s, u"juegues"_s},  {u"cerrar"_s, u"cierres"_s}, {u"comer"_s, u"comas"_s},
        {u"dormir"_s, u"duermas"_s}, {u"pedir"_s, u"pidas"_s},    {u"tener"_s, u"tengas"_s},
        {u"hacer"_s, u"hagas"_s},    {u"traer"_s, u"traigas"_s},  {u"salir"_s, u"salgas"_s},
        {u"volver"_s, u"vuelvas"_s}, {u"ver"_s, u"veas"_s},       {u"ir"_s, u"vayas"_s},
        {u"ser"_s, u"seas"_s},       {u"estar"_s, u"estés"_s},    {u"buscar"_s, u"busques"_s},
    };
    for (const auto &[infinitive, refused] : cases) {
        const SpanishVerbForms *verb = findSpanishVerb(infinitive);
        // The built-in table is asked first and the fixture only for verbs it lacks. The forms
        // outlive the temporary shared_ptr, because a static inside fixtureVerbs keeps the lexicon
        // for the whole run.
        const SpanishVerbForms *shipped = verb ? verb : fixtureVerbs()->find(infinitive);
        // A verb found in neither place has to stop the test before it is dereferenced below.
        ASSERT_NE(shipped, nullptr) << infinitive.toStdString();
        EXPECT_EQ(refusedCommand(*shipped), refused) << infinitive.toStdString();
    }
}

// A message without a verb gets the one its word calls for: «estar» for a state such as «cansado»,
// «tener» for a sensation such as «frío». With «doler» the body part is the subject and the person
// becomes a pronoun.
TEST(SpanishPredicateTest, StatePainAndSensationClauses)
{
    // The alternative is the same sentence with the pronoun the other way round: «cansado» offers
    // «Yo estoy cansado», and «yo hambre» offers «Tengo hambre». The last value of a row is
    // keepExplicitPronoun; with false, «yo doler cabeza» swaps its text and its alternative. Two
    // aching parts make the verb plural, «Me duelen la cabeza y la panza». «Ella» and «Nosotros»
    // are not dropped, so those rows list no alternative.
    expectRealizations({
        {u"cansado"_s, u"Estoy cansado."_s, {u"Yo estoy cansado."_s}},
        {u"estar cansado"_s, u"Estoy cansado."_s, {u"Yo estoy cansado."_s}},
        {u"ella cansado"_s, u"Ella está cansada."_s},
        {u"nosotros cansado"_s, u"Nosotros estamos cansados."_s},
        {u"ellas feliz"_s, u"Ellas están felices."_s},
        {u"muy cansado ahora"_s, u"Estoy muy cansado ahora."_s, {u"Yo estoy muy cansado ahora."_s}},
        {u"triste con vos"_s, u"Estoy triste con vos."_s, {u"Yo estoy triste con vos."_s}},
        {u"vos contento con vos"_s, u"Vos estás contento con vos."_s, {u"Estás contento con vos."_s}},
        {u"frío"_s, u"Tengo frío."_s, {u"Yo tengo frío."_s}},
        {u"yo hambre"_s, u"Yo tengo hambre."_s, {u"Tengo hambre."_s}},
        {u"no sed"_s, u"No tengo sed."_s, {u"Yo no tengo sed."_s}},
        {u"doler cabeza"_s, u"Me duele la cabeza."_s, {u"A mí me duele la cabeza."_s}},
        {u"doler pies"_s, u"Me duelen los pies."_s, {u"A mí me duelen los pies."_s}},
        {u"doler cabeza y panza"_s,
         u"Me duelen la cabeza y la panza."_s,
         {u"A mí me duelen la cabeza y la panza."_s}},
        {u"yo doler cabeza"_s, u"A mí me duele la cabeza."_s, {u"Me duele la cabeza."_s}},
        {u"yo doler cabeza"_s, u"Me duele la cabeza."_s, {u"A mí me duele la cabeza."_s}, false},
        {u"vos doler panza"_s, u"A vos te duele la panza."_s},
        {u"ayer doler mi espalda"_s, u"Me dolió mi espalda ayer."_s, {u"A mí me dolió mi espalda ayer."_s}},
    });
}

// Covers what a verb needs after it: a preposition, an article, or a second verb that the message
// left out.
TEST(SpanishPredicateTest, VerbComplementsAndPlaces)
{
    // «querer» before a place gains «ir», so «querer casa» becomes «Quiero ir a casa», and before
    // a state it gains «estar». Word order is repaired too, with «querer agua comer» giving
    // «Quiero comer agua». The pronoun of a second verb joins its infinitive, «lavarme». In «ir
    // familia» the noun becomes the subject, but with «con» it remains the company.
    expectRealizations({
        {u"estar casa"_s, u"Estoy en casa."_s, {u"Yo estoy en casa."_s}},
        {u"ir baño"_s, u"Voy al baño."_s, {u"Yo voy al baño."_s}},
        {u"querer ir escuela"_s, u"Quiero ir a la escuela."_s, {u"Yo quiero ir a la escuela."_s}},
        {u"querer casa"_s, u"Quiero ir a casa."_s, {u"Yo quiero ir a casa."_s}},
        {u"querer a parque"_s, u"Quiero ir al parque."_s, {u"Yo quiero ir al parque."_s}},
        {u"volver de escuela"_s, u"Vuelvo de la escuela."_s, {u"Yo vuelvo de la escuela."_s}},
        {u"querer vaso agua"_s, u"Quiero un vaso de agua."_s, {u"Yo quiero un vaso de agua."_s}},
        {u"querer agua frío"_s, u"Quiero agua fría."_s, {u"Yo quiero agua fría."_s}},
        {u"apagar luz"_s, u"Apago la luz."_s, {u"Yo apago la luz."_s}},
        {u"comer pizza"_s, u"Como una pizza."_s, {u"Yo como una pizza."_s}},
        {u"comer sopa"_s, u"Como sopa."_s, {u"Yo como sopa."_s}},
        {u"necesitar médico"_s, u"Necesito un médico."_s, {u"Yo necesito un médico."_s}},
        {u"querer agua por favor"_s, u"Quiero agua, por favor."_s, {u"Yo quiero agua, por favor."_s}},
        {u"querer muy tranquilo"_s, u"Quiero estar muy tranquilo."_s, {u"Yo quiero estar muy tranquilo."_s}},
        {u"querer solo agua"_s, u"Quiero solo agua."_s, {u"Yo quiero solo agua."_s}},
        {u"querer agua comer"_s, u"Quiero comer agua."_s, {u"Yo quiero comer agua."_s}},
        {u"lavarse manos"_s, u"Me lavo las manos."_s, {u"Yo me lavo las manos."_s}},
        {u"querer lavarse manos"_s, u"Quiero lavarme las manos."_s, {u"Yo quiero lavarme las manos."_s}},
        {u"querer me lavar"_s, u"Quiero lavarme."_s, {u"Yo quiero lavarme."_s}},
        {u"querer ir con vos"_s, u"Quiero ir con vos."_s, {u"Yo quiero ir con vos."_s}},
        {u"ir con familia"_s, u"Voy con la familia."_s, {u"Yo voy con la familia."_s}},
        {u"ir familia"_s, u"La familia va."_s},
        {u"querer ir vos"_s, u"Vos querés ir."_s, {u"Querés ir."_s}},
    });
}

/** A message of cards: a word ending in ":noun" is a noun card (a catalog pictogram), the others text. */
CommunicationSequence cardMessage(const QStringList &words)
{
    QList<ElementPtr> elements;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString id = u"element-%1"_s.arg(i + 1);
        // Text elements carry no part of speech, so the suffix is the only way for a case to state
        // that a word is a noun.
        if (!words[i].endsWith(u":noun")) {
            elements.append(TextElement::create(id, words[i]));
            continue;
        }
        AacSymbol::Fields card;
        // The number is just the word's place in the message: «perro» and «mesa» both get 2 in
        // their own messages, so it must not be taken for the number of a real pictogram.
        card.symbolId = u"arasaac:%1"_s.arg(i + 1);
        // Five is the length of «:noun», so «perro:noun» leaves «perro».
        card.lemma = words[i].chopped(5);
        // The label is in capitals, unlike the lemma, and the expected sentences still have the
        // noun in lower case.
        card.label = card.lemma.toUpper();
        card.partOfSpeech = u"noun"_s;
        elements.append(SymbolElement::create(id, AacSymbol(card)));
    }
    return CommunicationSequence(elements);
}

// The article depends on the verb and the noun together, so the same verb appears with different
// kinds of object.
TEST(SpanishPredicateTest, ObjectsTakeTheArticleASpeakerGivesThem)
{
    // In «querer comer galleta» the article follows «comer», the verb the object belongs to, and
    // so is «una». With «te querer mamá» the object is already «te», so «mamá» gets neither an
    // article nor the «a» that «abuela» takes after «visitar».
    expectRealizationsWithVerbs({
        // Made, got or eaten: one of many; and some of them in the plural.
        {u"nosotros cantar canción"_s, u"Nosotros cantamos una canción."_s},
        {u"dibujar casa"_s, u"Dibujo una casa."_s, {u"Yo dibujo una casa."_s}},
        {u"comprar libro"_s, u"Compro un libro."_s, {u"Yo compro un libro."_s}},
        {u"querer comer galleta"_s, u"Quiero comer una galleta."_s, {u"Yo quiero comer una galleta."_s}},
        {u"dibujar canciones"_s, u"Dibujo canciones."_s, {u"Yo dibujo canciones."_s}},
        // After «querer» a food is one of many and any other thing the one at hand.
        {u"querer manzana"_s, u"Quiero una manzana."_s, {u"Yo quiero una manzana."_s}},
        {u"querer pelota"_s, u"Quiero la pelota."_s, {u"Yo quiero la pelota."_s}},
        {u"tocar puerta"_s, u"Toco la puerta."_s, {u"Yo toco la puerta."_s}},
        {u"querer jugar pelota"_s, u"Quiero jugar a la pelota."_s, {u"Yo quiero jugar a la pelota."_s}},
        // Mass nouns, people, places and the table's own articles are as before.
        {u"querer agua"_s, u"Quiero agua."_s, {u"Yo quiero agua."_s}},
        {u"comprar pan"_s, u"Compro pan."_s, {u"Yo compro pan."_s}},
        {u"comer sopa"_s, u"Como sopa."_s, {u"Yo como sopa."_s}},
        {u"necesitar ayuda"_s, u"Necesito ayuda."_s, {u"Yo necesito ayuda."_s}},
        {u"querer vaso agua"_s, u"Quiero un vaso de agua."_s, {u"Yo quiero un vaso de agua."_s}},
        {u"abrir ventana"_s, u"Abro la ventana."_s, {u"Yo abro la ventana."_s}},
        {u"yo visitar abuela"_s, u"Yo visito a la abuela."_s, {u"Visito a la abuela."_s}},
        {u"te querer mamá"_s, u"Te quiero mamá."_s, {u"Yo te quiero mamá."_s}},
        // A typed word that may be anything stays as typed.
        {u"la maestra leer cuento"_s, u"La maestra lee cuento."_s},
        {u"cantar bien"_s, u"Canto bien."_s, {u"Yo canto bien."_s}},
    });
}

// A noun card says what it is, so it can take an article where a typed word of unclear class stays
// bare.
TEST(SpanishPredicateTest, NounCardsTakeAnArticleAsObjects)
{
    // The realizer is built here because the table helpers accept only typed text. Its lexicon is
    // empty, so the part of speech comes from the card and not from a lookup.
    auto realizer = std::make_shared<LocalSentenceRealizer>([] { return readyLexicon({}); },
                                                            [] { return readyVerbs(fixtureVerbs()); });
    // The verb chooses the article, «Dibujo una flor» but «Toco las flores», and the noun's number
    // sets its form. «helado» after «comprar» is a mass and takes none. The dog after «ver» takes
    // «a», contracted to «al».
    const QList<std::pair<QStringList, QString>> cases{
        {{u"ver"_s, u"perro:noun"_s}, u"Veo al perro."_s},
        {{u"ver"_s, u"mesa:noun"_s}, u"Veo la mesa."_s},
        {{u"dibujar"_s, u"flor:noun"_s}, u"Dibujo una flor."_s},
        {{u"tocar"_s, u"flores:noun"_s}, u"Toco las flores."_s},
        {{u"comprar"_s, u"helado:noun"_s}, u"Compro helado."_s},
        {{u"hablar"_s, u"con"_s, u"maestra:noun"_s}, u"Hablo con la maestra."_s},
    };
    for (const auto &[words, text] : cases) {
        // Only the text is compared here; the alternatives of these messages are not checked.
        EXPECT_EQ(runTask(realizer->realize(cardMessage(words), UserProfile())).text(), text)
            << words.join(u' ').toStdString();
    }
}

// Of two nouns in a row the second belongs to the first and is joined to it with «de».
TEST(SpanishPredicateTest, PlacesOwnersAndCompanions)
{
    // An owner changes the place before it: «ir casa» is «a casa», but «ir casa abuela» is «a la
    // casa de la abuela». «mamá», «papá» and a name such as «María» take no article. After «con» a
    // person gets one, «con el médico», and a mass noun does not, «con agua». «dolor de cabeza» is
    // a fixed expression, so its second noun stays bare.
    expectRealizations({
        {u"ir casa abuela"_s, u"Voy a la casa de la abuela."_s, {u"Yo voy a la casa de la abuela."_s}},
        {u"ir a casa abuela"_s, u"Voy a la casa de la abuela."_s, {u"Yo voy a la casa de la abuela."_s}},
        {u"estar casa mamá"_s, u"Estoy en la casa de mamá."_s, {u"Yo estoy en la casa de mamá."_s}},
        {u"querer ir casa María"_s,
         u"Quiero ir a la casa de María."_s,
         {u"Yo quiero ir a la casa de María."_s}},
        {u"usar teléfono papá"_s, u"Uso el teléfono de papá."_s, {u"Yo uso el teléfono de papá."_s}},
        {u"nosotros ir parque"_s, u"Nosotros vamos al parque."_s},
        {u"hablar con médico"_s, u"Hablo con el médico."_s, {u"Yo hablo con el médico."_s}},
        {u"hablar con mamá"_s, u"Hablo con mamá."_s, {u"Yo hablo con mamá."_s}},
        {u"comer con agua"_s, u"Como con agua."_s, {u"Yo como con agua."_s}},
        {u"tener dolor cabeza"_s, u"Tengo dolor de cabeza."_s, {u"Yo tengo dolor de cabeza."_s}},
        {u"ir casa"_s, u"Voy a casa."_s, {u"Yo voy a casa."_s}},
    });
}

// The article must be added whether the verb was typed as an infinitive or already conjugated, and
// must not be doubled when it is already there.
TEST(SpanishPredicateTest, CompletesCatalogPlacesAfterEn)
{
    // The lexicon holds this one word, so the test does not depend on the shipped catalog.
    const SpanishMorphologyLexicon lexicon = parseSpanishMorphology(u"oficina\tnfsl\n"_s);
    expectRealizations(
        {
            {u"estar en oficina"_s, u"Estoy en la oficina."_s, {u"Yo estoy en la oficina."_s}},
            {u"estoy en oficina"_s, u"Estoy en la oficina."_s, {u"Yo estoy en la oficina."_s}},
            {u"estoy en la oficina"_s, u"Estoy en la oficina."_s, {u"Yo estoy en la oficina."_s}},
        },
        lexicon);
}

// Without its forms a verb can only be written as it came, and the sentence must still say who
// does it.
TEST(SpanishPredicateTest, WritesAnUnknownVerbAsTyped)
{
    AacSymbol::Fields pronoun;
    pronoun.symbolId = u"symbol_yo"_s;
    pronoun.lemma = u"yo"_s;
    pronoun.label = u"YO"_s;
    pronoun.partOfSpeech = u"pronoun"_s;
    // The card states that «nadar» is a verb, but no forms of it are available, so knowing the
    // class is not enough to conjugate it.
    AacSymbol::Fields swim;
    swim.symbolId = u"arasaac:1"_s;
    swim.lemma = u"nadar"_s;
    swim.label = u"NADAR"_s;
    swim.partOfSpeech = u"verb"_s;
    const CommunicationSequence message({SymbolElement::create(u"element-1"_s, AacSymbol(pronoun)),
                                         SymbolElement::create(u"element-2"_s, AacSymbol(swim))});
    // No source of further verbs is passed, which leaves the realizer with the built-in table
    // alone.
    auto realizer = std::make_shared<LocalSentenceRealizer>([] { return readyLexicon({}); });
    // With keepExplicitPronoun false a «yo» is normally left out because the verb ending shows the
    // person. An infinitive shows none, so «Yo» has to stay under both settings.
    for (const bool keep : {true, false}) {
        const auto sentence =
            runTask(realizer->realize(message, UserProfile().copyWith({.keepExplicitPronoun = keep})));
        EXPECT_EQ(sentence.text(), u"Yo nadar."_s);
    }
}

// Uses verbs from the fixture to show that they get the same tenses, commands and subjects as the
// built-in ones.
TEST(SpanishPredicateTest, ConjugatesVerbsBeyondTheTable)
{
    // «ayer» and «mañana» choose the past and the future. With a future the alternatives come in a
    // fixed order, first the sentence without its pronoun, then the one with «ir a». «vos correr»
    // is a command, but a time word makes «vos saltar mañana» a statement. A form typed
    // conjugated, «saltaban», keeps its tense.
    expectRealizationsWithVerbs({
        {u"nene saltar"_s, u"El nene salta."_s},
        {u"ayer nene saltar"_s, u"El nene saltó ayer."_s},
        {u"mañana yo cantar"_s,
         u"Yo cantaré mañana."_s,
         {u"Cantaré mañana."_s, u"Mañana yo voy a cantar."_s}},
        {u"vos correr"_s, u"Vos corré."_s, {u"Corré."_s}},
        {u"vos saltar mañana"_s,
         u"Vos saltarás mañana."_s,
         {u"Saltarás mañana."_s, u"Vos vas a saltar mañana."_s}},
        {u"nosotros bailar"_s, u"Nosotros bailamos."_s},
        {u"ellos saltaban"_s, u"Ellos saltaban."_s},
        {u"yo querer saltar"_s, u"Yo quiero saltar."_s, {u"Quiero saltar."_s}},
        // A verb form right after a verb is a noun: «cuento», not «contar».
        {u"la maestra leer cuento"_s, u"La maestra lee cuento."_s},
    });
    // Without the conjugations such a verb stays as it was typed.
    expectRealizations({{u"nene saltar"_s, u"Nene saltar."_s}});
}

// The same place takes another preposition after another verb: «a» when someone goes there, «en»
// when something happens there.
TEST(SpanishPredicateTest, PlacesAndObjectPronouns)
{
    // Adds three places for this test only; «hospital» and «médico» in the rows below are
    // understood without being listed here.
    const SpanishMorphologyLexicon lexicon =
        parseSpanishMorphology(u"playa\tnfsl\ncine\tnms\njardín\tnms\n"_s);
    // «jugar playa» gives «en la playa» and «ir playa» gives «a la playa», while «Madrid», a name,
    // takes no article. A «yo» or «nosotros» after the verb is its object and becomes «me» or
    // «nos», placed before a statement («Mamá me ayuda») and joined to a command («Ayudame»).
    expectRealizationsWithVerbs(
        {
            {u"papá trabajar hospital"_s, u"Papá trabaja en el hospital."_s},
            {u"abuela vivir casa"_s, u"La abuela vive en casa."_s},
            {u"nene jugar playa"_s, u"El nene juega en la playa."_s},
            {u"yo querer ir playa"_s, u"Yo quiero ir a la playa."_s, {u"Quiero ir a la playa."_s}},
            {u"ellos ir cine mañana"_s,
             u"Ellos irán al cine mañana."_s,
             {u"Ellos van a ir al cine mañana."_s}},
            {u"yo ir médico"_s, u"Yo voy al médico."_s, {u"Voy al médico."_s}},
            {u"yo ir Madrid"_s, u"Yo voy a Madrid."_s, {u"Voy a Madrid."_s}},
            {u"perro estar jardín"_s, u"El perro está en el jardín."_s},
            {u"cuándo ir playa"_s, u"¿Cuándo voy a la playa?"_s},
            // What is done to a place stays its object.
            {u"usar ascensor"_s, u"Uso el ascensor."_s, {u"Yo uso el ascensor."_s}},
            {u"mamá ayudar yo"_s, u"Mamá me ayuda."_s},
            {u"vos ayudar yo"_s, u"Vos ayudame."_s, {u"Ayudame."_s}},
            {u"abuela ver nosotros"_s, u"La abuela nos ve."_s},
            // A person the verb is done to takes «a».
            {u"yo visitar abuela"_s, u"Yo visito a la abuela."_s, {u"Visito a la abuela."_s}},
            {u"mamá buscar María"_s, u"Mamá busca a María."_s},
            {u"yo esperar papá"_s, u"Yo espero a papá."_s, {u"Espero a papá."_s}},
        },
        lexicon);
}

// «por favor» turns an infinitive without a subject into a command to «vos», and «no» before it
// turns the command into a refusal.
TEST(SpanishPredicateTest, RequestsToTheListener)
{
    // The pronoun of «lavarse» changes person with the command, joined in «Lavate» and standing
    // before the verb in «No te laves». «ir» borrows the form «Andá». «es tarde» stays a statement
    // even with «por favor», and «querer» remains a wish. Only a command with a typed «vos» offers
    // an alternative, the same one without it.
    expectRealizationsWithVerbs({
        {u"abrir puerta por favor"_s, u"Abrí la puerta, por favor."_s},
        {u"ayudar yo por favor"_s, u"Ayudame, por favor."_s},
        {u"lavarse manos por favor"_s, u"Lavate las manos, por favor."_s},
        {u"ir casa por favor"_s, u"Andá a casa, por favor."_s},
        {u"ver yo por favor"_s, u"Veme, por favor."_s},
        {u"parar por favor"_s, u"Pará, por favor."_s},
        // Asked not to do it: the subjunctive, with the clitic before it.
        {u"no abrir puerta por favor"_s, u"No abras la puerta, por favor."_s},
        {u"no tocar por favor"_s, u"No toques, por favor."_s},
        {u"no correr por favor"_s, u"No corras, por favor."_s},
        {u"no lavarse manos por favor"_s, u"No te laves las manos, por favor."_s},
        {u"no ir casa por favor"_s, u"No vayas a casa, por favor."_s},
        // A typed «tú» command with «por favor» is said with «vos»; without it, it may be a statement.
        {u"abre la puerta por favor"_s, u"Abrí la puerta, por favor."_s},
        {u"come por favor"_s, u"Comé, por favor."_s},
        {u"cierra la puerta"_s, u"Cierra la puerta."_s},
        {u"es tarde por favor"_s, u"Es tarde, por favor."_s},
        // A wish of the speaker, and a «no» without «por favor», are not commands.
        {u"querer agua por favor"_s, u"Quiero agua, por favor."_s, {u"Yo quiero agua, por favor."_s}},
        {u"no tocar"_s, u"No toco."_s, {u"Yo no toco."_s}},
        {u"vos no tocar"_s, u"Vos no toques."_s, {u"No toques."_s}},
        {u"te querer mamá"_s, u"Te quiero mamá."_s, {u"Yo te quiero mamá."_s}},
    });
}

// The pronoun follows the person of the subject, «me» for «yo» and «se» for «el nene», and it
// stands between «no» and the verb.
TEST(SpanishPredicateTest, PutsTheCliticOfPronominalVerbsBeforeTheVerb)
{
    // With «gustar» a plain «yo» becomes just «Me gusta», unlike «doler», which keeps it as «A mí
    // me duele». A typed «a mí» is kept and moves to the front, and a «yo» beside it is dropped
    // because it names the same person. The verb agrees with what is liked: «gustan» for «perros»,
    // «gusta» for an infinitive such as «bailar».
    expectRealizationsWithVerbs({
        {u"yo ducharse"_s, u"Yo me ducho."_s, {u"Me ducho."_s}},
        {u"ayer yo ducharse"_s, u"Yo me duché ayer."_s, {u"Me duché ayer."_s}},
        {u"el nene lavarse manos"_s, u"El nene se lava las manos."_s},
        {u"nene no ducharse"_s, u"El nene no se ducha."_s},
        {u"yo cepillarse dientes"_s, u"Yo me cepillo los dientes."_s, {u"Me cepillo los dientes."_s}},
        {u"yo vestirse"_s, u"Yo me visto."_s, {u"Me visto."_s}},
        {u"yo sentir triste"_s, u"Yo me siento triste."_s, {u"Me siento triste."_s}},
        {u"yo gustar helado"_s, u"Me gusta el helado."_s},
        {u"yo no gustar sopa"_s, u"No me gusta la sopa."_s},
        {u"mamá gustar perros"_s, u"A mamá le gustan los perros."_s},
        {u"vos gustar bailar"_s, u"A vos te gusta bailar."_s},
        {u"nosotros gustar pizza"_s, u"A nosotros nos gusta la pizza."_s},
        // «a mí», «a vos», «a la abuela» say who feels it, first, and give the pronoun its person.
        {u"a mí gustar helado"_s, u"A mí me gusta el helado."_s},
        {u"gustar a mí helado"_s, u"A mí me gusta el helado."_s},
        {u"yo a mí gustar helado"_s, u"A mí me gusta el helado."_s},
        {u"a vos gustar flores"_s, u"A vos te gustan las flores."_s},
        {u"a nosotros no gustar sopa"_s, u"A nosotros no nos gusta la sopa."_s},
        {u"a abuela gustar pizza"_s, u"A la abuela le gusta la pizza."_s},
        {u"gustar helado"_s, u"Me gusta el helado."_s},
    });
}

} // namespace
