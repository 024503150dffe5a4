// SPDX-License-Identifier: GPL-3.0-or-later
// What people say with the whole vocabulary they have: the built-in cards («b:»), catalog pictograms
// («c:») and typed words, realised with the lexicon and verbs that ship. Each table keeps rows that
// must not change (worked examples the realiser has always given) beside the new ones.
#include "app/domain/grammar/spanish_grammar.h"
#include "tests/domain/grammar/shipped_vocabulary_support.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using namespace parlima::testing;

namespace {

// Checks core words first by their class and then by the sentences they produce. In the sentence
// tests expectVocabulary splits each message at its spaces, looks up the prefixed cards, runs the
// shared realizer and compares the text. The vocabulary behind it is loaded on first use and kept
// for the whole run. A row without a list leaves its alternatives unchecked, while an empty
// QStringList demands that there are none.
TEST(SpanishCoreWordsTest, CoreWordsHaveTheirClassFromEverySource)
{
    namespace sw = spanish_words;
    using C = sw::CoreWordClass;
    // «buen día» is a single entry although it contains a space, and «nuestra» is looked up in its
    // feminine form, so the lookup has to take whole expressions and inflected words.
    const QList<std::pair<QString, C>> words{
        {u"esto"_s, C::demonstrative}, {u"ya"_s, C::frequencyAdverb},      {u"acá"_s, C::placeAdverb},
        {u"nada"_s, C::quantifier},    {u"buen día"_s, C::social},         {u"cuánto"_s, C::questionWord},
        {u"nuestra"_s, C::possessive}, {u"tuyo"_s, C::stressedPossessive}, {u"tres"_s, C::number},
    };
    for (const auto &[word, wordClass] : words) {
        // A null result must end the test here, because the next line dereferences it.
        ASSERT_NE(sw::findCoreWord(word), nullptr) << word.toStdString();
        EXPECT_EQ(sw::findCoreWord(word)->wordClass, wordClass) << word.toStdString();
    }
    // The catalog marks «eso» and «mal» as nouns and «mío» as an adjective; typed, «ya» is a word like
    // any other. Whatever the source, the class is the core word's.
    for (const QString &message : {u"c:eso"_s, u"c:ya"_s, u"c:mío"_s, u"ya"_s, u"b:sí"_s}) {
        // messageTokens receives only the message, not the lexicon or the verbs a realizer loads,
        // so the class has to come from the core word itself.
        for (const GrammarToken &token : LocalSentenceRealizer::messageTokens(vocabularyMessage(message))) {
            EXPECT_NE(token.kind(), TokenKind::noun) << message.toStdString();
            EXPECT_NE(token.kind(), TokenKind::text) << message.toStdString();
        }
    }
}

// The order of the cards does not fix the order of the sentence. An adverb goes between subject
// and verb wherever it was put: «yo querer agua también» and «siempre yo jugar» become «Yo también
// quiero agua» and «Yo siempre juego».
TEST(SpanishCoreWordsTest, CoreWordsStandWhereSpanishPutsThem)
{
    // A negative word after the verb needs «no» before it («No quiero nada»), one before the verb
    // does not («Nadie viene»). A question without a verb gets one: «ser» in «¿Qué es eso?»,
    // «estar» in «¿Dónde está mamá?». With «ya» the tense depends on the verb, «Ya llegué» but «Ya
    // vengo». «mi» with no noun after it turns into «mío».
    expectVocabulary({
        {u"ya llegar"_s, u"Ya llegué."_s, QStringList{u"Yo ya llegué."_s}},
        {u"c:ya c:llegar"_s, u"Ya llegué."_s},
        {u"ya venir"_s, u"Ya vengo."_s},
        {u"esto ser tuyo"_s, u"Esto es tuyo."_s, QStringList{}},
        {u"c:eso ser mío"_s, u"Eso es mío."_s},
        {u"b:yo nunca comer pescado"_s, u"Yo nunca como pescado."_s, QStringList{u"Nunca como pescado."_s}},
        {u"b:yo b:querer b:agua también"_s, u"Yo también quiero agua."_s},
        {u"c:siempre b:yo c:jugar"_s, u"Yo siempre juego."_s},
        {u"todavía no llegar"_s, u"Todavía no llegué."_s},
        {u"b:no comer nunca"_s, u"No como nunca."_s},
        {u"b:querer nada"_s, u"No quiero nada."_s},
        {u"nadie venir"_s, u"Nadie viene."_s},
        {u"alguien tocar c:puerta"_s, u"Alguien toca la puerta."_s},
        {u"b:querer c:eso"_s, u"Quiero eso."_s},
        {u"b:querer otro"_s, u"Quiero otro."_s},
        {u"b:querer ese"_s, u"Quiero ese."_s},
        {u"esta c:silla ser linda"_s, u"Esta silla es linda."_s},
        {u"c:dormir c:mucho"_s, u"Duermo mucho."_s},
        {u"c:jugar acá"_s, u"Juego acá."_s},
        {u"c:hablar c:bien"_s, u"Hablo bien."_s},
        {u"c:qué b:querer"_s, u"¿Qué quiero?"_s},
        {u"c:dónde c:jugar"_s, u"¿Dónde juego?"_s},
        {u"cuál b:querer"_s, u"¿Cuál quiero?"_s},
        {u"para qué c:servir"_s, u"¿Para qué sirvo?"_s},
        {u"c:dónde c:mamá"_s, u"¿Dónde está mamá?"_s},
        {u"c:qué pasar"_s, u"¿Qué pasa?"_s},
        {u"todos c:jugar"_s, u"Todos juegan."_s},
        {u"b:ir allá"_s, u"Voy allá."_s},
        {u"c:qué c:eso"_s, u"¿Qué es eso?"_s},
        {u"cuántos años b:tener b:vos"_s, u"¿Cuántos años tenés vos?"_s},
        {u"por qué b:no"_s, u"¿Por qué no?"_s},
        {u"la b:casa ser nuestra"_s, u"La casa es nuestra."_s},
        {u"c:eso ser mi"_s, u"Eso es mío."_s},
        {u"c:mamá ya c:venir"_s, u"Mamá ya viene."_s, QStringList{}},
        // Rows that must not change.
        {u"b:querer b:agua"_s, u"Quiero agua."_s, QStringList{u"Yo quiero agua."_s}},
        {u"dónde ir ?"_s, u"¿Dónde voy?"_s},
        {u"b:sí b:querer b:agua"_s, u"Sí, quiero agua."_s},
        {u"b:no b:querer b:comer"_s, u"No quiero comer."_s},
    });
}

// An infinitive becomes a command when the message points at the listener, through «por favor»,
// «vos» or a «yo» that the action is done to. Without such a sign «correr» is a statement of the
// speaker, «Corro», though some verbs such as «esperar» and «parar» are commands even alone.
TEST(SpanishCoreWordsTest, RequestsToTheListener)
{
    // «yo» after the verb becomes «me», joined to a command («Traeme el libro») but placed before
    // a refused one («No me toques»). «vos» moves to the front even when it was put last. «no
    // parar» is a refusal, «No pares», while «no correr» needs «vos» or «por favor» to become one.
    // A question mark turns «vos correr» into «¿Vos corrés?».
    expectVocabulary({
        {u"c:cerrar c:puerta b:por_favor"_s, u"Cerrá la puerta, por favor."_s, QStringList{}},
        {u"c:traer b:yo c:libro"_s, u"Traeme el libro."_s},
        {u"c:dar b:agua b:por_favor"_s, u"Dame agua, por favor."_s},
        {u"b:vos c:cerrar c:puerta"_s, u"Vos cerrá la puerta."_s, QStringList{u"Cerrá la puerta."_s}},
        {u"c:cerrar c:puerta b:vos"_s, u"Vos cerrá la puerta."_s},
        {u"b:vos b:no c:correr"_s, u"Vos no corras."_s},
        {u"b:no c:correr b:por_favor"_s, u"No corras, por favor."_s},
        {u"b:no c:tocar b:yo"_s, u"No me toques."_s},
        {u"b:vos b:no c:tocar c:eso"_s, u"Vos no toques eso."_s},
        {u"c:mostrar b:yo c:dibujo"_s, u"Mostrame el dibujo."_s},
        {u"no me tocar"_s, u"No me toques."_s},
        {u"c:venir acá"_s, u"Vení acá."_s},
        {u"esperar"_s, u"Esperá."_s},
        {u"c:poner c:mesa b:por_favor"_s, u"Poné la mesa, por favor."_s},
        {u"c:hacer b:por_favor"_s, u"Hacé, por favor."_s},
        {u"c:tener paciencia b:por_favor"_s, u"Tené paciencia, por favor."_s},
        {u"salir b:por_favor"_s, u"Salí, por favor."_s},
        // A state, a wish or a question is not a request.
        {u"b:vos b:cansado"_s, u"Vos estás cansado."_s},
        {u"b:vos b:querer b:agua"_s, u"Vos querés agua."_s},
        {u"b:vos c:correr ?"_s, u"¿Vos corrés?"_s},
        {u"c:correr"_s, u"Corro."_s},
        {u"b:no c:correr"_s, u"No corro."_s},
        {u"b:no b:comer"_s, u"No como."_s},
        // Rows that must not change.
        {u"b:parar"_s, u"Pará."_s, QStringList{}},
        {u"b:no b:parar"_s, u"No pares."_s},
        {u"b:repetir"_s, u"Repetí."_s},
        {u"no abrir puerta por favor"_s, u"No abras la puerta, por favor."_s},
        {u"b:querer b:agua b:por_favor"_s, u"Quiero agua, por favor."_s},
    });
}

// Two kinds of verb need a pronoun nobody typed. Verbs such as «peinar» take «me» when the speaker
// does it to themselves, and verbs such as «gustar» and «doler» take the thing as subject and the
// person as «me» or «le».
TEST(SpanishCoreWordsTest, PronounsTheCardsLeaveOut)
{
    // «peinar» alone gives «me peino», but with «muñeca» as its object the pronoun must not
    // appear. «gustar» agrees with what is liked, on whichever side it stands: «perros gustar» and
    // «gustar perros» both give «Me gustan los perros». A person before the verb is the one who
    // feels, so «mamá gustar helado» starts with «A mamá le».
    expectVocabulary({
        {u"b:yo c:peinar"_s, u"Yo me peino."_s, QStringList{u"Me peino."_s}},
        {u"c:peinar c:muñeca"_s, u"Peino la muñeca."_s},
        {u"c:ducharse"_s, u"Me ducho."_s},
        {u"vestir"_s, u"Me visto."_s},
        {u"b:yo sentar en c:silla"_s, u"Yo me siento en la silla."_s},
        {u"ayer olvidar"_s, u"Me olvidé ayer."_s},
        {u"dormirse"_s, u"Me duermo."_s},
        {u"perros c:gustar"_s, u"Me gustan los perros."_s},
        {u"c:helado c:gustar"_s, u"Me gusta el helado."_s},
        {u"c:gustar perros"_s, u"Me gustan los perros."_s},
        {u"c:pies b:doler"_s, u"Me duelen los pies."_s},
        {u"c:mamá c:gustar c:helado"_s, u"A mamá le gusta el helado."_s},
        {u"a c:mamá b:doler c:pie"_s, u"A mamá le duele el pie."_s, QStringList{}},
        {u"b:doler rodillas"_s, u"Me duelen las rodillas."_s},
        {u"b:doler c:pie"_s, u"Me duele el pie."_s, QStringList{u"A mí me duele el pie."_s}},
        // Rows that must not change.
        {u"b:doler b:cabeza"_s, u"Me duele la cabeza."_s},
        {u"lavarse manos"_s, u"Me lavo las manos."_s},
        {u"b:yo b:doler b:cabeza"_s, u"A mí me duele la cabeza."_s},
    });
}

// The preposition follows from the verb and from the kind of noun after it. «jugar» takes «con»
// before «perro» but «a» before «pelota», and «ver» takes «a» before a person or the dog but
// nothing before «libro».
TEST(SpanishCoreWordsTest, PrepositionsTheCardsLeaveOut)
{
    // «a» and «de» contract with «el», as in «Veo al perro» and «Bajo del auto». «necesitar
    // médico» means any doctor, so it gets «un» and no «a». A typed preposition is kept and only
    // the article is added, «En la cocina», but «en auto» stays without one. «ir» before an
    // infinitive gets «a», and «hora» gets «de» as well as the verb «Es».
    expectVocabulary({
        {u"c:ver c:abuela"_s, u"Veo a la abuela."_s},
        {u"c:ver c:perro"_s, u"Veo al perro."_s},
        {u"c:ver c:libro"_s, u"Veo el libro."_s},
        {u"c:llamar b:médico"_s, u"Llamo al médico."_s},
        {u"b:necesitar b:médico"_s, u"Necesito un médico."_s},
        {u"c:llegar b:escuela"_s, u"Llego a la escuela."_s},
        {u"c:entrar c:cocina"_s, u"Entro a la cocina."_s},
        {u"c:jugar c:perro"_s, u"Juego con el perro."_s},
        {u"c:pensar c:mamá"_s, u"Pienso en mamá."_s},
        {u"c:hablar c:abuela"_s, u"Hablo con la abuela."_s},
        {u"c:bajar de auto"_s, u"Bajo del auto."_s},
        {u"b:ir c:comer"_s, u"Voy a comer."_s},
        {u"b:yo b:ir c:jugar"_s, u"Yo voy a jugar."_s},
        {u"hora c:comer"_s, u"Es hora de comer."_s},
        {u"ser hora dormir"_s, u"Es hora de dormir."_s},
        {u"en c:cocina"_s, u"En la cocina."_s},
        {u"c:jugar en c:cocina"_s, u"Juego en la cocina."_s},
        {u"b:ir en auto"_s, u"Voy en auto."_s},
        // Rows that must not change.
        {u"b:ir b:baño"_s, u"Voy al baño."_s},
        {u"b:estar b:casa"_s, u"Estoy en casa."_s},
        {u"querer jugar pelota"_s, u"Quiero jugar a la pelota."_s},
        {u"ir casa abuela"_s, u"Voy a la casa de la abuela."_s},
    });
}

// A time word can set the tense as well as its own place. «ayer» gives the past and «mañana» the
// future, and both move to the end of the sentence, while a weekday stays in front and receives an
// article.
TEST(SpanishCoreWordsTest, TimeWords)
{
    // «lunes ir escuela» gets «El lunes», but with «siempre» the day becomes plural, «Los domingos
    // siempre juego», and after «ser» it has no article, «Hoy es lunes». When «ir a» and an
    // infinitive are typed in full, the present stays: «Voy a comer mañana». «llover» has no
    // person, so its future has no alternatives.
    expectVocabulary({
        {u"el lunes b:ir b:escuela"_s, u"El lunes voy a la escuela."_s},
        {u"lunes b:ir b:escuela"_s, u"El lunes voy a la escuela."_s},
        {u"los sábados c:jugar"_s, u"Los sábados juego."_s},
        {u"domingo siempre c:jugar"_s, u"Los domingos siempre juego."_s},
        {u"el domingo c:jugar"_s, u"El domingo juego."_s},
        {u"esta tarde b:ir cine"_s, u"Voy al cine esta tarde."_s},
        {u"hoy ser lunes"_s, u"Hoy es lunes."_s},
        // Rows that must not change.
        {u"mañana ir a comer"_s, u"Voy a comer mañana."_s},
        {u"ayer comer pizza"_s, u"Comí una pizza ayer."_s},
        {u"mañana comer pizza"_s, u"Comeré una pizza mañana."_s,
         QStringList{u"Yo comeré una pizza mañana."_s, u"Mañana voy a comer una pizza."_s}},
        // The future people say is offered beside it, the time word where the person put it.
        {u"mañana b:ir club"_s, u"Iré al club mañana."_s,
         QStringList{u"Yo iré al club mañana."_s, u"Mañana voy a ir al club."_s}},
        {u"c:mamá c:venir mañana"_s, u"Mamá vendrá mañana."_s, QStringList{u"Mamá va a venir mañana."_s}},
        {u"mañana c:llover"_s, u"Lloverá mañana."_s, QStringList{}},
    });
}

// The noun decides the gender and number of the words around it, whatever form they were typed in.
// «nuestro escuela ser lindo» changes both the possessive and the adjective to the feminine.
TEST(SpanishCoreWordsTest, AgreementEverywhere)
{
    // «hada» and «agua» are feminine but take «el» and «un», so the article and the adjective
    // differ: «El hada es buena». A number makes the noun plural, «tres gatos». The verb added to
    // a bare adjective or sensation follows its meaning, «La silla está sucia» but «Tengo mucho
    // frío». A message typed with its verb conjugated, «agua está fría», gets no article.
    expectVocabulary({
        {u"nuestro b:escuela ser lindo"_s, u"Nuestra escuela es linda."_s},
        {u"c:silla c:sucio"_s, u"La silla está sucia."_s},
        {u"la c:silla estar c:sucio"_s, u"La silla está sucia."_s},
        {u"c:tener tres c:gato"_s, u"Tengo tres gatos."_s},
        {u"dos c:flor"_s, u"Dos flores."_s},
        {u"c:hada ser bueno"_s, u"El hada es buena."_s},
        {u"una c:hada"_s, u"Un hada."_s},
        {u"la b:agua estar fría"_s, u"El agua está fría."_s},
        {u"mi perros ser bueno"_s, u"Mis perros son buenos."_s},
        {u"esa c:libro"_s, u"Ese libro."_s},
        {u"b:querer mucho b:agua"_s, u"Quiero mucha agua."_s},
        {u"b:querer otro c:galleta"_s, u"Quiero otra galleta."_s},
        {u"mucho b:frío"_s, u"Tengo mucho frío."_s},
        {u"c:tener fiebre"_s, u"Tengo fiebre."_s},
        {u"c:tener dolor b:cabeza"_s, u"Tengo dolor de cabeza."_s},
        {u"b:yo mucho hambre"_s, u"Yo tengo mucha hambre."_s},
        // Rows that must not change.
        {u"b:ella b:cansado"_s, u"Ella está cansada."_s},
        {u"la casa es grande"_s, u"La casa es grande."_s},
        {u"agua está fría"_s, u"Agua está fría."_s},
        {u"querer agua frío"_s, u"Quiero agua fría."_s},
    });
}

// Weather verbs and «haber» have no subject, so they stay in the third person singular. No version
// with «Yo» may be offered, which is why the first two rows demand an empty list.
TEST(SpanishCoreWordsTest, VerbsSaidOfNoOne)
{
    // «estar» before an infinitive becomes the progressive: «estar llover» gives «Está lloviendo»,
    // but «estar comer» gives «Estoy comiendo», because only the second verb has a person who does
    // it. «haber» is written «hay».
    expectVocabulary({
        {u"ayer nevar"_s, u"Nevó ayer."_s, QStringList{}},
        {u"c:llover"_s, u"Llueve."_s, QStringList{}},
        {u"estar c:llover"_s, u"Está lloviendo."_s},
        {u"estar tronar"_s, u"Está tronando."_s},
        {u"mañana c:llover"_s, u"Lloverá mañana."_s},
        {u"haber c:leche"_s, u"Hay leche."_s},
        {u"b:no haber b:agua"_s, u"No hay agua."_s},
        {u"b:estar c:comer"_s, u"Estoy comiendo."_s},
        // Rows that must not change.
        {u"hacer frío"_s, u"Hace frío."_s},
        {u"hoy ser lunes"_s, u"Hoy es lunes."_s},
    });
}

// Social words are set off with commas, and a name beside them is the person spoken to, not a
// subject. The same name can take either part: «papá venir acá» calls him, «mamá venir mañana»
// tells something about her.
TEST(SpanishCoreWordsTest, PunctuationAndSentences)
{
    // In «hola mamá querer agua» a full stop separates the greeting from the wish. The opening «¿»
    // goes where the question starts, after «Buen día,», and the question is put to «vos» even
    // when nobody typed it. With «dónde» the subject goes last, so both orders of «vos» give the
    // same sentence. A typed «yo» leaves «mamá» as the one addressed.
    expectVocabulary({
        {u"b:no todavía b:no"_s, u"No, todavía no."_s},
        {u"b:sí claro"_s, u"Sí, claro."_s},
        {u"b:no b:gracias"_s, u"No, gracias."_s},
        {u"b:sí b:por_favor"_s, u"Sí, por favor."_s},
        {u"chau c:papá"_s, u"Chau, papá."_s},
        {u"c:hola c:mamá b:querer b:agua"_s, u"Hola, mamá. Quiero agua."_s},
        {u"buen día ¿ c:dormir c:bien ?"_s, u"Buen día, ¿dormís bien?"_s},
        {u"c:hola cómo estar"_s, u"Hola, ¿cómo estás?"_s},
        {u"chau hasta mañana"_s, u"Chau, hasta mañana."_s},
        {u"b:sí b:sí"_s, u"Sí, sí."_s},
        {u"b:agua b:por_favor"_s, u"Agua, por favor."_s},
        {u"sentir mal"_s, u"Me siento mal."_s},
        {u"buen día vos dormir bien ?"_s, u"Buen día, ¿vos dormís bien?"_s},
        {u"c:dónde b:vos b:querer c:jugar"_s, u"¿Dónde querés jugar vos?"_s},
        {u"b:vos c:dónde b:querer c:jugar"_s, u"¿Dónde querés jugar vos?"_s},
        {u"b:gracias c:mamá"_s, u"Gracias, mamá."_s},
        {u"c:mamá c:dar b:agua b:por_favor"_s, u"Mamá, dame agua, por favor."_s},
        {u"c:papá c:venir acá"_s, u"Papá, vení acá."_s},
        {u"c:mamá c:venir mañana"_s, u"Mamá vendrá mañana."_s},
        {u"b:gracias c:mamá por comida"_s, u"Gracias por la comida, mamá."_s},
        // Rows that must not change.
        {u"b:sí"_s, u"Sí."_s},
        {u"quiero . gracias"_s, u"Quiero. Gracias."_s},
        {u"mamá yo querer agua"_s, u"Mamá, yo quiero agua."_s},
    });
}

} // namespace
