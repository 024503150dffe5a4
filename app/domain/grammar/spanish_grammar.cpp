// SPDX-License-Identifier: GPL-3.0-or-later
#include "spanish_grammar.h"

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

const std::array<QString, 5> futureEndings{u"é"_s, u"ás"_s, u"á"_s, u"emos"_s, u"án"_s};

SpanishVerbForms verb(QString infinitive, std::array<QString, 5> present, std::array<QString, 5> past,
                      std::array<QString, 5> imperfect, std::optional<QString> futureStem = std::nullopt)
{
    return SpanishVerbForms({.infinitive = std::move(infinitive),
                             .firstSingular = present[0],
                             .secondSingular = present[1],
                             .thirdSingular = present[2],
                             .firstPlural = present[3],
                             .thirdPlural = present[4],
                             .past = std::move(past),
                             .imperfect = std::move(imperfect),
                             .futureStem = std::move(futureStem)});
}

} // namespace

QString SpanishVerbForms::conjugate(SpanishPerson person, SpanishTense tense) const
{
    const auto index = static_cast<std::size_t>(person);
    switch (tense) {
    case SpanishTense::present:
        switch (person) {
        case SpanishPerson::firstSingular:
            return m.firstSingular;
        case SpanishPerson::secondSingular:
            return m.secondSingular;
        case SpanishPerson::thirdSingular:
            return m.thirdSingular;
        case SpanishPerson::firstPlural:
            return m.firstPlural;
        case SpanishPerson::thirdPlural:
            return m.thirdPlural;
        }
        break;
    case SpanishTense::past:
        return m.past[index];
    case SpanishTense::imperfect:
        return m.imperfect[index];
    case SpanishTense::future:
        return m.futureStem.value_or(m.infinitive) + futureEndings[index];
    }
    return m.infinitive;
}

QStringList SpanishVerbForms::searchableForms() const
{
    QStringList forms{m.infinitive};
    for (const SpanishTense tense : allSpanishTenses) {
        for (const SpanishPerson person : allSpanishPersons) {
            QString form = conjugate(person, tense);
            if (!forms.contains(form)) {
                forms.append(std::move(form));
            }
        }
    }
    return forms;
}

const QList<SpanishVerbForms> &spanishVerbTable()
{
    static const QList<SpanishVerbForms> table{
        verb(u"estar"_s, {u"estoy"_s, u"estás"_s, u"está"_s, u"estamos"_s, u"están"_s},
             {u"estuve"_s, u"estuviste"_s, u"estuvo"_s, u"estuvimos"_s, u"estuvieron"_s},
             {u"estaba"_s, u"estabas"_s, u"estaba"_s, u"estábamos"_s, u"estaban"_s}),
        verb(u"ser"_s, {u"soy"_s, u"sos"_s, u"es"_s, u"somos"_s, u"son"_s},
             {u"fui"_s, u"fuiste"_s, u"fue"_s, u"fuimos"_s, u"fueron"_s},
             {u"era"_s, u"eras"_s, u"era"_s, u"éramos"_s, u"eran"_s}),
        verb(u"tener"_s, {u"tengo"_s, u"tenés"_s, u"tiene"_s, u"tenemos"_s, u"tienen"_s},
             {u"tuve"_s, u"tuviste"_s, u"tuvo"_s, u"tuvimos"_s, u"tuvieron"_s},
             {u"tenía"_s, u"tenías"_s, u"tenía"_s, u"teníamos"_s, u"tenían"_s}, u"tendr"_s),
        verb(u"querer"_s, {u"quiero"_s, u"querés"_s, u"quiere"_s, u"queremos"_s, u"quieren"_s},
             {u"quise"_s, u"quisiste"_s, u"quiso"_s, u"quisimos"_s, u"quisieron"_s},
             {u"quería"_s, u"querías"_s, u"quería"_s, u"queríamos"_s, u"querían"_s}, u"querr"_s),
        verb(u"comer"_s, {u"como"_s, u"comés"_s, u"come"_s, u"comemos"_s, u"comen"_s},
             {u"comí"_s, u"comiste"_s, u"comió"_s, u"comimos"_s, u"comieron"_s},
             {u"comía"_s, u"comías"_s, u"comía"_s, u"comíamos"_s, u"comían"_s}),
        verb(u"beber"_s, {u"bebo"_s, u"bebés"_s, u"bebe"_s, u"bebemos"_s, u"beben"_s},
             {u"bebí"_s, u"bebiste"_s, u"bebió"_s, u"bebimos"_s, u"bebieron"_s},
             {u"bebía"_s, u"bebías"_s, u"bebía"_s, u"bebíamos"_s, u"bebían"_s}),
        verb(u"ir"_s, {u"voy"_s, u"vas"_s, u"va"_s, u"vamos"_s, u"van"_s},
             {u"fui"_s, u"fuiste"_s, u"fue"_s, u"fuimos"_s, u"fueron"_s},
             {u"iba"_s, u"ibas"_s, u"iba"_s, u"íbamos"_s, u"iban"_s}),
        verb(u"necesitar"_s, {u"necesito"_s, u"necesitás"_s, u"necesita"_s, u"necesitamos"_s, u"necesitan"_s},
             {u"necesité"_s, u"necesitaste"_s, u"necesitó"_s, u"necesitamos"_s, u"necesitaron"_s},
             {u"necesitaba"_s, u"necesitabas"_s, u"necesitaba"_s, u"necesitábamos"_s, u"necesitaban"_s}),
        verb(u"descansar"_s, {u"descanso"_s, u"descansás"_s, u"descansa"_s, u"descansamos"_s, u"descansan"_s},
             {u"descansé"_s, u"descansaste"_s, u"descansó"_s, u"descansamos"_s, u"descansaron"_s},
             {u"descansaba"_s, u"descansabas"_s, u"descansaba"_s, u"descansábamos"_s, u"descansaban"_s}),
        verb(u"doler"_s, {u"duelo"_s, u"dolés"_s, u"duele"_s, u"dolemos"_s, u"duelen"_s},
             {u"dolí"_s, u"doliste"_s, u"dolió"_s, u"dolimos"_s, u"dolieron"_s},
             {u"dolía"_s, u"dolías"_s, u"dolía"_s, u"dolíamos"_s, u"dolían"_s}),
        verb(u"parar"_s, {u"paro"_s, u"parás"_s, u"para"_s, u"paramos"_s, u"paran"_s},
             {u"paré"_s, u"paraste"_s, u"paró"_s, u"paramos"_s, u"pararon"_s},
             {u"paraba"_s, u"parabas"_s, u"paraba"_s, u"parábamos"_s, u"paraban"_s}),
        verb(u"dormir"_s, {u"duermo"_s, u"dormís"_s, u"duerme"_s, u"dormimos"_s, u"duermen"_s},
             {u"dormí"_s, u"dormiste"_s, u"durmió"_s, u"dormimos"_s, u"durmieron"_s},
             {u"dormía"_s, u"dormías"_s, u"dormía"_s, u"dormíamos"_s, u"dormían"_s}),
        verb(u"entender"_s, {u"entiendo"_s, u"entendés"_s, u"entiende"_s, u"entendemos"_s, u"entienden"_s},
             {u"entendí"_s, u"entendiste"_s, u"entendió"_s, u"entendimos"_s, u"entendieron"_s},
             {u"entendía"_s, u"entendías"_s, u"entendía"_s, u"entendíamos"_s, u"entendían"_s}),
        verb(u"repetir"_s, {u"repito"_s, u"repetís"_s, u"repite"_s, u"repetimos"_s, u"repiten"_s},
             {u"repetí"_s, u"repetiste"_s, u"repitió"_s, u"repetimos"_s, u"repitieron"_s},
             {u"repetía"_s, u"repetías"_s, u"repetía"_s, u"repetíamos"_s, u"repetían"_s}),
        verb(u"jugar"_s, {u"juego"_s, u"jugás"_s, u"juega"_s, u"jugamos"_s, u"juegan"_s},
             {u"jugué"_s, u"jugaste"_s, u"jugó"_s, u"jugamos"_s, u"jugaron"_s},
             {u"jugaba"_s, u"jugabas"_s, u"jugaba"_s, u"jugábamos"_s, u"jugaban"_s}),
        verb(u"hablar"_s, {u"hablo"_s, u"hablás"_s, u"habla"_s, u"hablamos"_s, u"hablan"_s},
             {u"hablé"_s, u"hablaste"_s, u"habló"_s, u"hablamos"_s, u"hablaron"_s},
             {u"hablaba"_s, u"hablabas"_s, u"hablaba"_s, u"hablábamos"_s, u"hablaban"_s}),
        verb(u"leer"_s, {u"leo"_s, u"leés"_s, u"lee"_s, u"leemos"_s, u"leen"_s},
             {u"leí"_s, u"leíste"_s, u"leyó"_s, u"leímos"_s, u"leyeron"_s},
             {u"leía"_s, u"leías"_s, u"leía"_s, u"leíamos"_s, u"leían"_s}),
        verb(u"escuchar"_s, {u"escucho"_s, u"escuchás"_s, u"escucha"_s, u"escuchamos"_s, u"escuchan"_s},
             {u"escuché"_s, u"escuchaste"_s, u"escuchó"_s, u"escuchamos"_s, u"escucharon"_s},
             {u"escuchaba"_s, u"escuchabas"_s, u"escuchaba"_s, u"escuchábamos"_s, u"escuchaban"_s}),
        verb(u"ver"_s, {u"veo"_s, u"ves"_s, u"ve"_s, u"vemos"_s, u"ven"_s},
             {u"vi"_s, u"viste"_s, u"vio"_s, u"vimos"_s, u"vieron"_s},
             {u"veía"_s, u"veías"_s, u"veía"_s, u"veíamos"_s, u"veían"_s}),
        verb(u"tomar"_s, {u"tomo"_s, u"tomás"_s, u"toma"_s, u"tomamos"_s, u"toman"_s},
             {u"tomé"_s, u"tomaste"_s, u"tomó"_s, u"tomamos"_s, u"tomaron"_s},
             {u"tomaba"_s, u"tomabas"_s, u"tomaba"_s, u"tomábamos"_s, u"tomaban"_s}),
        verb(u"poder"_s, {u"puedo"_s, u"podés"_s, u"puede"_s, u"podemos"_s, u"pueden"_s},
             {u"pude"_s, u"pudiste"_s, u"pudo"_s, u"pudimos"_s, u"pudieron"_s},
             {u"podía"_s, u"podías"_s, u"podía"_s, u"podíamos"_s, u"podían"_s}, u"podr"_s),
        verb(u"hacer"_s, {u"hago"_s, u"hacés"_s, u"hace"_s, u"hacemos"_s, u"hacen"_s},
             {u"hice"_s, u"hiciste"_s, u"hizo"_s, u"hicimos"_s, u"hicieron"_s},
             {u"hacía"_s, u"hacías"_s, u"hacía"_s, u"hacíamos"_s, u"hacían"_s}, u"har"_s),
        verb(u"pedir"_s, {u"pido"_s, u"pedís"_s, u"pide"_s, u"pedimos"_s, u"piden"_s},
             {u"pedí"_s, u"pediste"_s, u"pidió"_s, u"pedimos"_s, u"pidieron"_s},
             {u"pedía"_s, u"pedías"_s, u"pedía"_s, u"pedíamos"_s, u"pedían"_s}),
        verb(u"buscar"_s, {u"busco"_s, u"buscás"_s, u"busca"_s, u"buscamos"_s, u"buscan"_s},
             {u"busqué"_s, u"buscaste"_s, u"buscó"_s, u"buscamos"_s, u"buscaron"_s},
             {u"buscaba"_s, u"buscabas"_s, u"buscaba"_s, u"buscábamos"_s, u"buscaban"_s}),
        verb(u"comprar"_s, {u"compro"_s, u"comprás"_s, u"compra"_s, u"compramos"_s, u"compran"_s},
             {u"compré"_s, u"compraste"_s, u"compró"_s, u"compramos"_s, u"compraron"_s},
             {u"compraba"_s, u"comprabas"_s, u"compraba"_s, u"comprábamos"_s, u"compraban"_s}),
        verb(u"caminar"_s, {u"camino"_s, u"caminás"_s, u"camina"_s, u"caminamos"_s, u"caminan"_s},
             {u"caminé"_s, u"caminaste"_s, u"caminó"_s, u"caminamos"_s, u"caminaron"_s},
             {u"caminaba"_s, u"caminabas"_s, u"caminaba"_s, u"caminábamos"_s, u"caminaban"_s}),
        verb(u"trabajar"_s, {u"trabajo"_s, u"trabajás"_s, u"trabaja"_s, u"trabajamos"_s, u"trabajan"_s},
             {u"trabajé"_s, u"trabajaste"_s, u"trabajó"_s, u"trabajamos"_s, u"trabajaron"_s},
             {u"trabajaba"_s, u"trabajabas"_s, u"trabajaba"_s, u"trabajábamos"_s, u"trabajaban"_s}),
        verb(u"estudiar"_s, {u"estudio"_s, u"estudiás"_s, u"estudia"_s, u"estudiamos"_s, u"estudian"_s},
             {u"estudié"_s, u"estudiaste"_s, u"estudió"_s, u"estudiamos"_s, u"estudiaron"_s},
             {u"estudiaba"_s, u"estudiabas"_s, u"estudiaba"_s, u"estudiábamos"_s, u"estudiaban"_s}),
        verb(u"escribir"_s, {u"escribo"_s, u"escribís"_s, u"escribe"_s, u"escribimos"_s, u"escriben"_s},
             {u"escribí"_s, u"escribiste"_s, u"escribió"_s, u"escribimos"_s, u"escribieron"_s},
             {u"escribía"_s, u"escribías"_s, u"escribía"_s, u"escribíamos"_s, u"escribían"_s}),
        verb(u"abrir"_s, {u"abro"_s, u"abrís"_s, u"abre"_s, u"abrimos"_s, u"abren"_s},
             {u"abrí"_s, u"abriste"_s, u"abrió"_s, u"abrimos"_s, u"abrieron"_s},
             {u"abría"_s, u"abrías"_s, u"abría"_s, u"abríamos"_s, u"abrían"_s}),
        verb(u"cerrar"_s, {u"cierro"_s, u"cerrás"_s, u"cierra"_s, u"cerramos"_s, u"cierran"_s},
             {u"cerré"_s, u"cerraste"_s, u"cerró"_s, u"cerramos"_s, u"cerraron"_s},
             {u"cerraba"_s, u"cerrabas"_s, u"cerraba"_s, u"cerrábamos"_s, u"cerraban"_s}),
        verb(u"venir"_s, {u"vengo"_s, u"venís"_s, u"viene"_s, u"venimos"_s, u"vienen"_s},
             {u"vine"_s, u"viniste"_s, u"vino"_s, u"vinimos"_s, u"vinieron"_s},
             {u"venía"_s, u"venías"_s, u"venía"_s, u"veníamos"_s, u"venían"_s}, u"vendr"_s),
        verb(u"salir"_s, {u"salgo"_s, u"salís"_s, u"sale"_s, u"salimos"_s, u"salen"_s},
             {u"salí"_s, u"saliste"_s, u"salió"_s, u"salimos"_s, u"salieron"_s},
             {u"salía"_s, u"salías"_s, u"salía"_s, u"salíamos"_s, u"salían"_s}, u"saldr"_s),
        verb(u"volver"_s, {u"vuelvo"_s, u"volvés"_s, u"vuelve"_s, u"volvemos"_s, u"vuelven"_s},
             {u"volví"_s, u"volviste"_s, u"volvió"_s, u"volvimos"_s, u"volvieron"_s},
             {u"volvía"_s, u"volvías"_s, u"volvía"_s, u"volvíamos"_s, u"volvían"_s}),
        verb(u"llevar"_s, {u"llevo"_s, u"llevás"_s, u"lleva"_s, u"llevamos"_s, u"llevan"_s},
             {u"llevé"_s, u"llevaste"_s, u"llevó"_s, u"llevamos"_s, u"llevaron"_s},
             {u"llevaba"_s, u"llevabas"_s, u"llevaba"_s, u"llevábamos"_s, u"llevaban"_s}),
        verb(u"traer"_s, {u"traigo"_s, u"traés"_s, u"trae"_s, u"traemos"_s, u"traen"_s},
             {u"traje"_s, u"trajiste"_s, u"trajo"_s, u"trajimos"_s, u"trajeron"_s},
             {u"traía"_s, u"traías"_s, u"traía"_s, u"traíamos"_s, u"traían"_s}, u"traer"_s),
        verb(u"lavar"_s, {u"lavo"_s, u"lavás"_s, u"lava"_s, u"lavamos"_s, u"lavan"_s},
             {u"lavé"_s, u"lavaste"_s, u"lavó"_s, u"lavamos"_s, u"lavaron"_s},
             {u"lavaba"_s, u"lavabas"_s, u"lavaba"_s, u"lavábamos"_s, u"lavaban"_s}),
        verb(u"levantar"_s, {u"levanto"_s, u"levantás"_s, u"levanta"_s, u"levantamos"_s, u"levantan"_s},
             {u"levanté"_s, u"levantaste"_s, u"levantó"_s, u"levantamos"_s, u"levantaron"_s},
             {u"levantaba"_s, u"levantabas"_s, u"levantaba"_s, u"levantábamos"_s, u"levantaban"_s}),
        verb(u"esperar"_s, {u"espero"_s, u"esperás"_s, u"espera"_s, u"esperamos"_s, u"esperan"_s},
             {u"esperé"_s, u"esperaste"_s, u"esperó"_s, u"esperamos"_s, u"esperaron"_s},
             {u"esperaba"_s, u"esperabas"_s, u"esperaba"_s, u"esperábamos"_s, u"esperaban"_s}),
        verb(u"visitar"_s, {u"visito"_s, u"visitás"_s, u"visita"_s, u"visitamos"_s, u"visitan"_s},
             {u"visité"_s, u"visitaste"_s, u"visitó"_s, u"visitamos"_s, u"visitaron"_s},
             {u"visitaba"_s, u"visitabas"_s, u"visitaba"_s, u"visitábamos"_s, u"visitaban"_s}),
        verb(u"aprender"_s, {u"aprendo"_s, u"aprendés"_s, u"aprende"_s, u"aprendemos"_s, u"aprenden"_s},
             {u"aprendí"_s, u"aprendiste"_s, u"aprendió"_s, u"aprendimos"_s, u"aprendieron"_s},
             {u"aprendía"_s, u"aprendías"_s, u"aprendía"_s, u"aprendíamos"_s, u"aprendían"_s}),
        verb(u"recordar"_s, {u"recuerdo"_s, u"recordás"_s, u"recuerda"_s, u"recordamos"_s, u"recuerdan"_s},
             {u"recordé"_s, u"recordaste"_s, u"recordó"_s, u"recordamos"_s, u"recordaron"_s},
             {u"recordaba"_s, u"recordabas"_s, u"recordaba"_s, u"recordábamos"_s, u"recordaban"_s}),
        verb(u"terminar"_s, {u"termino"_s, u"terminás"_s, u"termina"_s, u"terminamos"_s, u"terminan"_s},
             {u"terminé"_s, u"terminaste"_s, u"terminó"_s, u"terminamos"_s, u"terminaron"_s},
             {u"terminaba"_s, u"terminabas"_s, u"terminaba"_s, u"terminábamos"_s, u"terminaban"_s}),
        verb(u"empezar"_s, {u"empiezo"_s, u"empezás"_s, u"empieza"_s, u"empezamos"_s, u"empiezan"_s},
             {u"empecé"_s, u"empezaste"_s, u"empezó"_s, u"empezamos"_s, u"empezaron"_s},
             {u"empezaba"_s, u"empezabas"_s, u"empezaba"_s, u"empezábamos"_s, u"empezaban"_s}),
        verb(u"usar"_s, {u"uso"_s, u"usás"_s, u"usa"_s, u"usamos"_s, u"usan"_s},
             {u"usé"_s, u"usaste"_s, u"usó"_s, u"usamos"_s, u"usaron"_s},
             {u"usaba"_s, u"usabas"_s, u"usaba"_s, u"usábamos"_s, u"usaban"_s}),
        verb(u"encender"_s, {u"enciendo"_s, u"encendés"_s, u"enciende"_s, u"encendemos"_s, u"encienden"_s},
             {u"encendí"_s, u"encendiste"_s, u"encendió"_s, u"encendimos"_s, u"encendieron"_s},
             {u"encendía"_s, u"encendías"_s, u"encendía"_s, u"encendíamos"_s, u"encendían"_s}),
        verb(u"prender"_s, {u"prendo"_s, u"prendés"_s, u"prende"_s, u"prendemos"_s, u"prenden"_s},
             {u"prendí"_s, u"prendiste"_s, u"prendió"_s, u"prendimos"_s, u"prendieron"_s},
             {u"prendía"_s, u"prendías"_s, u"prendía"_s, u"prendíamos"_s, u"prendían"_s}),
        verb(u"apagar"_s, {u"apago"_s, u"apagás"_s, u"apaga"_s, u"apagamos"_s, u"apagan"_s},
             {u"apagué"_s, u"apagaste"_s, u"apagó"_s, u"apagamos"_s, u"apagaron"_s},
             {u"apagaba"_s, u"apagabas"_s, u"apagaba"_s, u"apagábamos"_s, u"apagaban"_s}),
    };
    return table;
}

const SpanishVerbForms *findSpanishVerb(const QString &infinitive)
{
    static const QHash<QString, const SpanishVerbForms *> index = [] {
        QHash<QString, const SpanishVerbForms *> byInfinitive;
        for (const SpanishVerbForms &forms : spanishVerbTable()) {
            byInfinitive.insert(forms.infinitive(), &forms);
        }
        return byInfinitive;
    }();
    return index.value(infinitive, nullptr);
}

SpanishNounTable::SpanishNounTable(QList<std::pair<QString, SpanishNounGrammar>> entries)
    : m_entries(std::move(entries))
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        m_index.insert(m_entries[i].first, i);
    }
}

const SpanishNounGrammar *SpanishNounTable::find(const QString &noun) const
{
    const auto found = m_index.constFind(noun);
    return found == m_index.constEnd() ? nullptr : &m_entries[*found].second;
}

const SpanishNounTable &spanishNounTable()
{
    static const SpanishNounTable table({
        {u"luz"_s,
         {.gender = SpanishGender::feminine,
          .definiteArticleVerbs = {u"apagar"_s, u"encender"_s, u"prender"_s}}},
        {u"luces"_s,
         {.gender = SpanishGender::feminine,
          .plural = true,
          .definiteArticleVerbs = {u"apagar"_s, u"encender"_s, u"prender"_s}}},
        {u"cargador"_s,
         {.gender = SpanishGender::masculine,
          .indefiniteArticleVerbs = {u"necesitar"_s, u"pedir"_s},
          .definiteArticleVerbs = {u"buscar"_s, u"traer"_s, u"usar"_s}}},
        {u"silla de ruedas"_s,
         {.gender = SpanishGender::feminine,
          .indefiniteArticleVerbs = {u"necesitar"_s, u"pedir"_s},
          .definiteArticleVerbs = {u"traer"_s, u"usar"_s}}},
        {u"ascensor"_s,
         {.gender = SpanishGender::masculine,
          .destination = u"al ascensor"_s,
          .location = u"en el ascensor"_s,
          .definiteArticleVerbs = {u"usar"_s}}},
        {u"rampa"_s,
         {.gender = SpanishGender::feminine,
          .destination = u"a la rampa"_s,
          .location = u"en la rampa"_s,
          .definiteArticleVerbs = {u"usar"_s}}},
        {u"recepción"_s,
         {.gender = SpanishGender::feminine,
          .destination = u"a la recepción"_s,
          .location = u"en la recepción"_s}},
        {u"ayuda"_s, {.gender = SpanishGender::feminine, .requestVerb = u"necesitar"_s}},
        {u"agua"_s, {.gender = SpanishGender::feminine}},
        {u"vaso"_s,
         {.gender = SpanishGender::masculine,
          .indefiniteArticleVerbs = {u"querer"_s, u"necesitar"_s, u"pedir"_s, u"tomar"_s},
          .contents = {u"agua"_s, u"jugo"_s, u"leche"_s, u"vino"_s}}},
        {u"vasos"_s,
         {.gender = SpanishGender::masculine,
          .plural = true,
          .contents = {u"agua"_s, u"jugo"_s, u"leche"_s, u"vino"_s}}},
        {u"botella"_s,
         {.gender = SpanishGender::feminine,
          .indefiniteArticleVerbs = {u"querer"_s, u"necesitar"_s, u"pedir"_s, u"tomar"_s},
          .contents = {u"agua"_s, u"jugo"_s, u"leche"_s, u"vino"_s}}},
        {u"botellas"_s,
         {.gender = SpanishGender::feminine,
          .plural = true,
          .contents = {u"agua"_s, u"jugo"_s, u"leche"_s, u"vino"_s}}},
        {u"jugo"_s, {.gender = SpanishGender::masculine}},
        {u"pizza"_s, {.gender = SpanishGender::feminine, .countable = true}},
        {u"manzana"_s, {.gender = SpanishGender::feminine, .countable = true}},
        {u"sopa"_s, {.gender = SpanishGender::feminine}},
        {u"pollo"_s, {.gender = SpanishGender::masculine}},
        {u"cabeza"_s, {.gender = SpanishGender::feminine, .bodyPart = true}},
        {u"panza"_s, {.gender = SpanishGender::feminine, .bodyPart = true}},
        {u"garganta"_s, {.gender = SpanishGender::feminine, .bodyPart = true}},
        {u"médico"_s, {.gender = SpanishGender::masculine, .requestVerb = u"necesitar"_s}},
        {u"medicina"_s, {.gender = SpanishGender::feminine, .requestVerb = u"necesitar"_s}},
        {u"hambre"_s, {.gender = SpanishGender::feminine}},
        {u"sed"_s, {.gender = SpanishGender::feminine}},
        {u"sueño"_s, {.gender = SpanishGender::masculine}},
        {u"pies"_s, {.gender = SpanishGender::masculine, .plural = true, .bodyPart = true}},
        {u"manos"_s,
         {.gender = SpanishGender::feminine,
          .plural = true,
          .bodyPart = true,
          .definiteArticleVerbs = {u"lavar"_s}}},
        {u"miedo"_s, {.gender = SpanishGender::masculine}},
        {u"calor"_s, {.gender = SpanishGender::masculine}},
        {u"casa"_s,
         {.gender = SpanishGender::feminine, .destination = u"a casa"_s, .location = u"en casa"_s}},
        {u"baño"_s,
         {.gender = SpanishGender::masculine, .destination = u"al baño"_s, .location = u"en el baño"_s}},
        {u"escuela"_s,
         {.gender = SpanishGender::feminine,
          .destination = u"a la escuela"_s,
          .location = u"en la escuela"_s}},
        {u"leche"_s, {.gender = SpanishGender::feminine}},
        {u"vino"_s, {.gender = SpanishGender::masculine}},
        {u"juego"_s, {.gender = SpanishGender::masculine, .indefiniteArticleVerbs = {u"comprar"_s}}},
        {u"camino"_s, {.gender = SpanishGender::masculine}},
        {u"trabajo"_s,
         {.gender = SpanishGender::masculine,
          .destination = u"al trabajo"_s,
          .location = u"en el trabajo"_s}},
        {u"pan"_s, {.gender = SpanishGender::masculine}},
        {u"arroz"_s, {.gender = SpanishGender::masculine}},
        {u"pasta"_s, {.gender = SpanishGender::feminine}},
        {u"fruta"_s, {.gender = SpanishGender::feminine}},
        {u"banana"_s, {.gender = SpanishGender::feminine, .countable = true}},
        {u"yogur"_s, {.gender = SpanishGender::masculine, .countable = true}},
        {u"galleta"_s, {.gender = SpanishGender::feminine, .countable = true}},
        {u"sándwich"_s, {.gender = SpanishGender::masculine, .countable = true}},
        {u"libro"_s,
         {.gender = SpanishGender::masculine,
          .indefiniteArticleVerbs = {u"leer"_s, u"comprar"_s, u"escribir"_s}}},
        {u"carta"_s,
         {.gender = SpanishGender::feminine, .indefiniteArticleVerbs = {u"escribir"_s, u"leer"_s}}},
        {u"puerta"_s, {.gender = SpanishGender::feminine, .definiteArticleVerbs = {u"abrir"_s, u"cerrar"_s}}},
        {u"ventana"_s,
         {.gender = SpanishGender::feminine, .definiteArticleVerbs = {u"abrir"_s, u"cerrar"_s}}},
        {u"mochila"_s,
         {.gender = SpanishGender::feminine,
          .definiteArticleVerbs = {u"llevar"_s, u"traer"_s, u"buscar"_s, u"usar"_s}}},
        {u"teléfono"_s,
         {.gender = SpanishGender::masculine, .definiteArticleVerbs = {u"usar"_s, u"buscar"_s, u"traer"_s}}},
        {u"ropa"_s, {.gender = SpanishGender::feminine, .definiteArticleVerbs = {u"lavar"_s, u"llevar"_s}}},
        {u"tarea"_s,
         {.gender = SpanishGender::feminine,
          .definiteArticleVerbs = {u"hacer"_s, u"terminar"_s, u"empezar"_s}}},
        {u"música"_s, {.gender = SpanishGender::feminine}},
        {u"pelota"_s, {.gender = SpanishGender::feminine, .indefiniteArticleVerbs = {u"comprar"_s}}},
        {u"brazo"_s, {.gender = SpanishGender::masculine, .bodyPart = true}},
        {u"brazos"_s, {.gender = SpanishGender::masculine, .plural = true, .bodyPart = true}},
        {u"pierna"_s, {.gender = SpanishGender::feminine, .bodyPart = true}},
        {u"piernas"_s, {.gender = SpanishGender::feminine, .plural = true, .bodyPart = true}},
        {u"espalda"_s, {.gender = SpanishGender::feminine, .bodyPart = true}},
        {u"cuello"_s, {.gender = SpanishGender::masculine, .bodyPart = true}},
        {u"diente"_s, {.gender = SpanishGender::masculine, .bodyPart = true}},
        {u"dientes"_s, {.gender = SpanishGender::masculine, .plural = true, .bodyPart = true}},
        {u"oído"_s, {.gender = SpanishGender::masculine, .bodyPart = true}},
        {u"oídos"_s, {.gender = SpanishGender::masculine, .plural = true, .bodyPart = true}},
        {u"estómago"_s, {.gender = SpanishGender::masculine, .bodyPart = true}},
        {u"dedos"_s, {.gender = SpanishGender::masculine, .plural = true, .bodyPart = true}},
        {u"parque"_s,
         {.gender = SpanishGender::masculine, .destination = u"al parque"_s, .location = u"en el parque"_s}},
        {u"hospital"_s,
         {.gender = SpanishGender::masculine,
          .destination = u"al hospital"_s,
          .location = u"en el hospital"_s}},
        {u"biblioteca"_s,
         {.gender = SpanishGender::feminine,
          .destination = u"a la biblioteca"_s,
          .location = u"en la biblioteca"_s}},
        {u"farmacia"_s,
         {.gender = SpanishGender::feminine,
          .destination = u"a la farmacia"_s,
          .location = u"en la farmacia"_s}},
        {u"plaza"_s,
         {.gender = SpanishGender::feminine, .destination = u"a la plaza"_s, .location = u"en la plaza"_s}},
        {u"supermercado"_s,
         {.gender = SpanishGender::masculine,
          .destination = u"al supermercado"_s,
          .location = u"en el supermercado"_s}},
        {u"cocina"_s,
         {.gender = SpanishGender::feminine, .destination = u"a la cocina"_s, .location = u"en la cocina"_s}},
        {u"habitación"_s,
         {.gender = SpanishGender::feminine,
          .destination = u"a la habitación"_s,
          .location = u"en la habitación"_s}},
    });
    return table;
}

namespace spanish_words {

const QSet<QString> &articles()
{
    static const QSet<QString> words{u"el"_s, u"la"_s,  u"los"_s,  u"las"_s,
                                     u"un"_s, u"una"_s, u"unos"_s, u"unas"_s};
    return words;
}

const QSet<QString> &possessives()
{
    // The possessives of the core words: mi, mis, tu, tus, su, sus, nuestro…
    static const QSet<QString> words = [] {
        QSet<QString> found;
        for (auto it = coreWords().constBegin(); it != coreWords().constEnd(); ++it) {
            if (it->wordClass == CoreWordClass::possessive) {
                found.insert(it.key());
            }
        }
        return found;
    }();
    return words;
}

const QSet<QString> &prepositions()
{
    static const QSet<QString> words{u"a"_s,     u"ante"_s,  u"bajo"_s,    u"con"_s, u"contra"_s,
                                     u"de"_s,    u"desde"_s, u"durante"_s, u"en"_s,  u"entre"_s,
                                     u"hacia"_s, u"hasta"_s, u"para"_s,    u"por"_s, u"según"_s,
                                     u"sin"_s,   u"sobre"_s, u"tras"_s};
    return words;
}

const QSet<QString> &conjunctions()
{
    static const QSet<QString> words{u"y"_s,    u"e"_s,      u"ni"_s,  u"o"_s,      u"u"_s,
                                     u"pero"_s, u"porque"_s, u"que"_s, u"aunque"_s, u"si"_s};
    return words;
}

const QSet<QString> &subjectPronouns()
{
    static const QSet<QString> words{u"yo"_s,       u"vos"_s,      u"él"_s,      u"ella"_s,  u"usted"_s,
                                     u"nosotros"_s, u"nosotras"_s, u"ustedes"_s, u"ellos"_s, u"ellas"_s};
    return words;
}

const QSet<QString> &clitics()
{
    static const QSet<QString> words{u"me"_s, u"te"_s, u"le"_s, u"nos"_s, u"les"_s, u"se"_s};
    return words;
}

const QSet<QString> &stateAdjectives()
{
    static const QSet<QString> words{
        u"cansado"_s,   u"cansada"_s,    u"feliz"_s,      u"triste"_s,   u"enojado"_s,  u"enojada"_s,
        u"urgente"_s,   u"asustado"_s,   u"asustada"_s,   u"frío"_s,     u"fría"_s,     u"tranquilo"_s,
        u"tranquila"_s, u"caliente"_s,   u"grande"_s,     u"solo"_s,     u"sola"_s,     u"contento"_s,
        u"contenta"_s,  u"preocupado"_s, u"preocupada"_s, u"enfermo"_s,  u"enferma"_s,  u"aburrido"_s,
        u"aburrida"_s,  u"listo"_s,      u"lista"_s,      u"nervioso"_s, u"nerviosa"_s, u"cómodo"_s,
        u"cómoda"_s,    u"pequeño"_s,    u"pequeña"_s,    u"rico"_s,     u"rica"_s,     u"calmado"_s,
        u"calmada"_s};
    return words;
}

const QSet<QString> &temporalExpressions()
{
    static const QSet<QString> words{u"ahora"_s,
                                     u"después"_s,
                                     u"antes"_s,
                                     u"hoy"_s,
                                     u"mañana"_s,
                                     u"ayer"_s,
                                     u"anteayer"_s,
                                     u"anoche"_s,
                                     u"próximamente"_s,
                                     u"pasado mañana"_s,
                                     u"la semana pasada"_s,
                                     u"el mes pasado"_s,
                                     u"el año pasado"_s,
                                     u"la semana que viene"_s,
                                     u"el mes que viene"_s,
                                     u"el año que viene"_s,
                                     u"por la mañana"_s,
                                     u"por la tarde"_s,
                                     u"por la noche"_s,
                                     u"esta mañana"_s,
                                     u"esta tarde"_s,
                                     u"esta noche"_s};
    return words;
}

const QSet<QString> &interrogatives()
{
    // «qué querer» asks «¿Qué quiero?», «quién venir» «¿Quién viene?»: every question word of the core
    // words.
    static const QSet<QString> words = [] {
        QSet<QString> questions;
        for (auto it = coreWords().constBegin(); it != coreWords().constEnd(); ++it) {
            if (it->wordClass == CoreWordClass::questionWord) {
                questions.insert(it.key());
            }
        }
        return questions;
    }();
    return words;
}

const QSet<QString> &intensifiers()
{
    static const QSet<QString> words{u"muy"_s, u"más"_s, u"menos"_s, u"bastante"_s, u"mucho"_s, u"poco"_s};
    return words;
}

const QSet<QString> &sensationNouns()
{
    static const QSet<QString> words{u"frío"_s, u"calor"_s, u"miedo"_s, u"hambre"_s, u"sed"_s, u"sueño"_s};
    return words;
}

const QSet<QString> &modalVerbs()
{
    static const QSet<QString> words{u"querer"_s, u"necesitar"_s, u"poder"_s};
    return words;
}

const QSet<QString> &motionVerbs()
{
    static const QSet<QString> words{u"ir"_s, u"venir"_s, u"volver"_s};
    return words;
}

const QSet<QString> &experiencerVerbs()
{
    static const QSet<QString> words{
        u"gustar"_s,    // me gusta el helado
        u"encantar"_s,  // me encanta la música
        u"molestar"_s,  // me molesta el ruido
        u"interesar"_s, // me interesan los libros
        u"importar"_s,  // no me importa
        u"faltar"_s,    // me falta un lápiz
        u"disgustar"_s, // me disgusta la sopa
        u"fascinar"_s,  // me fascinan los trenes
        u"apetecer"_s,  // me apetece un helado
    };
    return words;
}

const QString &familyNoun()
{
    static const QString noun = u"familia"_s; // «familia feliz», «voy con la familia»
    return noun;
}

const QHash<QString, QSet<QString>> &indefiniteWhenWanted()
{
    static const QHash<QString, QSet<QString>> nouns{
        {u"médico"_s, {u"necesitar"_s, u"querer"_s}}, // one asks for a doctor, any doctor: «un médico»
    };
    return nouns;
}

const QSet<QString> &participleStates()
{
    // «la puerta está cerrada»: said of doors, shops and windows as often as any adjective.
    static const QSet<QString> words{u"cerrado"_s, u"cerrada"_s, u"cerrados"_s, u"cerradas"_s};
    return words;
}

const QSet<QString> &nounModifiers()
{
    // Said of food and things more than of people: «agua fría», «una pizza grande».
    static const QSet<QString> words{u"frío"_s, u"fría"_s, u"caliente"_s, u"grande"_s};
    return words;
}

const QHash<QString, SpanishCommand> &commandVerbs()
{
    static const QHash<QString, SpanishCommand> commands{
        {u"parar"_s, {u"pará"_s, u"no pares"_s}},       // the board's «stop»
        {u"repetir"_s, {u"repetí"_s, u"no repitas"_s}}, // asking to hear it again
    };
    return commands;
}

const QSet<QString> &personNouns()
{
    // The people of a child's day; names and «mamá»/«papá» are people without being listed.
    static const QSet<QString> words{
        u"abuelo"_s,   u"abuela"_s,   u"abuelos"_s,   u"hermano"_s, u"hermana"_s, u"hermanos"_s,
        u"tío"_s,      u"tía"_s,      u"primo"_s,     u"prima"_s,   u"amigo"_s,   u"amiga"_s,
        u"amigos"_s,   u"maestro"_s,  u"maestra"_s,   u"nene"_s,    u"nena"_s,    u"bebé"_s,
        u"doctor"_s,   u"doctora"_s,  u"señor"_s,     u"señora"_s,  u"chico"_s,   u"chica"_s,
        u"chicos"_s,   u"hijo"_s,     u"hija"_s,      u"novio"_s,   u"novia"_s,   u"vecino"_s,
        u"vecina"_s,   u"profesor"_s, u"profesora"_s, u"médico"_s,  u"médica"_s,  u"enfermero"_s,
        u"enfermera"_s};
    return words;
}

const QSet<QString> &reflexiveBeforeState()
{
    static const QSet<QString> words{
        u"sentir"_s, // «me siento cansado»; «siento frío» keeps no pronoun
        u"poner"_s,  // «me pongo contento»
        u"quedar"_s, // «me quedo tranquilo»
    };
    return words;
}

const QSet<QString> &placeOfBeingVerbs()
{
    // Verbs that say what one does somewhere rather than what one does to something: a place after
    // them is where («juega en el parque»), not an object («limpia la cocina» is not one of them).
    static const QSet<QString> words{u"vivir"_s,     u"trabajar"_s, u"jugar"_s,  u"dormir"_s,  u"estudiar"_s,
                                     u"comer"_s,     u"cocinar"_s,  u"nadar"_s,  u"esperar"_s, u"quedar"_s,
                                     u"descansar"_s, u"leer"_s,     u"bailar"_s, u"cantar"_s,  u"correr"_s,
                                     u"caminar"_s,   u"sentar"_s,   u"bañar"_s,  u"duchar"_s,  u"pasear"_s};
    return words;
}

const QHash<QString, SpanishGender> &nounsWithoutArticle()
{
    static const QHash<QString, SpanishGender> words{
        {u"mamá"_s, SpanishGender::feminine}, // said like a name in a family: «mamá viene»
        {u"papá"_s, SpanishGender::masculine},
        {u"mami"_s, SpanishGender::feminine}, // the same, said fondly
        {u"papi"_s, SpanishGender::masculine},
    };
    return words;
}

const QSet<QString> &feminineNounsWithEl()
{
    // The stress falls on the initial «a»/«ha», so the singular article is «el».
    static const QSet<QString> words{u"agua"_s, u"alma"_s,   u"arma"_s,  u"hambre"_s, u"ala"_s,
                                     u"aula"_s, u"hacha"_s,  u"ancla"_s, u"asma"_s,   u"alga"_s,
                                     u"haba"_s, u"águila"_s, u"área"_s,  u"arpa"_s,   u"hada"_s};
    return words;
}

const QSet<QString> &masculineNounsInA()
{
    // Common nouns whose «-a» ending does not make them feminine.
    static const QSet<QString> words{
        u"día"_s,      u"mapa"_s,   u"problema"_s, u"sofá"_s,       u"tranvía"_s, u"planeta"_s, u"idioma"_s,
        u"programa"_s, u"pijama"_s, u"tema"_s,     u"clima"_s,      u"sistema"_s, u"poema"_s,   u"cometa"_s,
        u"fantasma"_s, u"pirata"_s, u"dentista"_s, u"futbolista"_s, u"policía"_s, u"guía"_s};
    return words;
}

const QSet<QString> &feminineNounsByUse()
{
    static const QSet<QString> words{u"mano"_s,  u"foto"_s,  u"moto"_s,  u"radio"_s, u"flor"_s,
                                     u"miel"_s,  u"sal"_s,   u"piel"_s,  u"nariz"_s, u"luz"_s,
                                     u"voz"_s,   u"cruz"_s,  u"paz"_s,   u"tos"_s,   u"fiebre"_s,
                                     u"leche"_s, u"carne"_s, u"noche"_s, u"tarde"_s, u"llave"_s,
                                     u"nube"_s,  u"calle"_s, u"clase"_s, u"gente"_s, u"torre"_s};
    return words;
}

const QSet<QString> &massNouns()
{
    // Food, drink and things one has some of; asked for or eaten, they take no article.
    static const QSet<QString> words{
        u"agua"_s, u"leche"_s, u"jugo"_s, u"vino"_s, u"sopa"_s, u"pan"_s, u"arroz"_s, u"pasta"_s, u"fruta"_s,
        u"pollo"_s, u"carne"_s, u"queso"_s, u"helado"_s, u"café"_s, u"té"_s, u"mate"_s, u"azúcar"_s, u"sal"_s,
        u"comida"_s, u"música"_s, u"ropa"_s, u"ayuda"_s, u"medicina"_s, u"plata"_s, u"dinero"_s, u"tiempo"_s,
        u"aire"_s, u"chocolate"_s, u"fideos"_s, u"pescado"_s, u"ensalada"_s, u"verdura"_s, u"verduras"_s,
        u"miel"_s, u"manteca"_s, u"gaseosa"_s, u"cerveza"_s, u"luz"_s, u"silencio"_s, u"paz"_s, u"yogur"_s,
        // What one has of an ailment or a state: «tengo fiebre», «tené paciencia».
        u"fiebre"_s, u"tos"_s, u"dolor"_s, u"paciencia"_s, u"suerte"_s, u"razón"_s, u"cuidado"_s,
        u"vergüenza"_s, u"prisa"_s, u"fuerza"_s, u"mocos"_s, u"diarrea"_s, u"alergia"_s};
    return words;
}

const QSet<QString> &indefiniteObjectVerbs()
{
    // Making, getting or eating something: the object is a new one, or any one.
    static const QSet<QString> words{
        u"dibujar"_s, u"pintar"_s, u"cantar"_s,  u"escribir"_s,  u"comprar"_s, u"pedir"_s,
        u"hacer"_s,   u"leer"_s,   u"cocinar"_s, u"preparar"_s,  u"tener"_s,   u"necesitar"_s,
        u"comer"_s,   u"contar"_s, u"regalar"_s, u"construir"_s, u"armar"_s,   u"elegir"_s};
    return words;
}

const QSet<QString> &timeNouns()
{
    static const QSet<QString> words{
        u"lunes"_s,   u"martes"_s,   u"miércoles"_s, u"jueves"_s,    u"viernes"_s, u"sábado"_s,
        u"domingo"_s, u"tarde"_s,    u"temprano"_s,  u"de noche"_s,  u"de día"_s,  u"feriado"_s,
        u"verano"_s,  u"invierno"_s, u"otoño"_s,     u"primavera"_s, u"navidad"_s, u"mediodía"_s};
    return words;
}

const QSet<QString> &weatherNouns()
{
    static const QSet<QString> words{u"frío"_s, u"calor"_s, u"sol"_s, u"viento"_s, u"fresco"_s};
    return words;
}

const QSet<QString> &bareObjectVerbs()
{
    static const QSet<QString> words{u"hablar"_s, u"estudiar"_s, u"aprender"_s, u"ser"_s, u"estar"_s};
    return words;
}

const QHash<QString, SpanishCoreWord> &coreWords()
{
    using C = CoreWordClass;
    static constexpr auto m = SpanishGender::masculine;
    static constexpr auto f = SpanishGender::feminine;
    static const QHash<QString, SpanishCoreWord> words = [] {
        QHash<QString, SpanishCoreWord> table{
            // Pointing: neuter ones stand alone, the others before a noun or for one.
            {u"esto"_s, {C::demonstrative}},
            {u"eso"_s, {C::demonstrative}},
            {u"aquello"_s, {C::demonstrative}},
            {u"este"_s, {C::demonstrative, m}},
            {u"esta"_s, {C::demonstrative, f}},
            {u"estos"_s, {C::demonstrative, m, true}},
            {u"estas"_s, {C::demonstrative, f, true}},
            {u"ese"_s, {C::demonstrative, m}},
            {u"esa"_s, {C::demonstrative, f}},
            {u"esos"_s, {C::demonstrative, m, true}},
            {u"esas"_s, {C::demonstrative, f, true}},
            {u"aquel"_s, {C::demonstrative, m}},
            {u"aquella"_s, {C::demonstrative, f}},
            {u"aquellos"_s, {C::demonstrative, m, true}},
            {u"aquellas"_s, {C::demonstrative, f, true}},
            // When and how often: before the verb.
            {u"ya"_s, {C::frequencyAdverb}},
            {u"todavía"_s, {C::frequencyAdverb}},
            {u"nunca"_s, {C::frequencyAdverb, std::nullopt, false, 0, true}},
            {u"jamás"_s, {C::frequencyAdverb, std::nullopt, false, 0, true}},
            {u"siempre"_s, {C::frequencyAdverb}},
            {u"también"_s, {C::frequencyAdverb}},
            {u"tampoco"_s, {C::frequencyAdverb, std::nullopt, false, 0, true}},
            {u"casi"_s, {C::frequencyAdverb}},
            {u"recién"_s, {C::frequencyAdverb}},
            // Where and how: after the verb, never a place noun.
            {u"acá"_s, {C::placeAdverb}},
            {u"aquí"_s, {C::placeAdverb}},
            {u"allá"_s, {C::placeAdverb}},
            {u"allí"_s, {C::placeAdverb}},
            {u"ahí"_s, {C::placeAdverb}},
            {u"afuera"_s, {C::placeAdverb}},
            {u"adentro"_s, {C::placeAdverb}},
            {u"arriba"_s, {C::placeAdverb}},
            {u"abajo"_s, {C::placeAdverb}},
            {u"cerca"_s, {C::placeAdverb}},
            {u"lejos"_s, {C::placeAdverb}},
            {u"bien"_s, {C::mannerAdverb}},
            {u"mal"_s, {C::mannerAdverb}},
            {u"despacio"_s, {C::mannerAdverb}},
            {u"rápido"_s, {C::mannerAdverb}},
            {u"juntos"_s, {C::mannerAdverb}},
            // Some, none, all: objects and subjects without an article.
            {u"nada"_s, {C::quantifier, std::nullopt, false, 0, true}},
            {u"nadie"_s, {C::quantifier, std::nullopt, false, 0, true}},
            {u"algo"_s, {C::quantifier}},
            {u"alguien"_s, {C::quantifier}},
            {u"todo"_s, {C::quantifier, m}},
            {u"toda"_s, {C::quantifier, f}},
            {u"todos"_s, {C::quantifier, m, true}},
            {u"todas"_s, {C::quantifier, f, true}},
            {u"otro"_s, {C::quantifier, m}},
            {u"otra"_s, {C::quantifier, f}},
            {u"otros"_s, {C::quantifier, m, true}},
            {u"otras"_s, {C::quantifier, f, true}},
            {u"ninguno"_s, {C::quantifier, m, false, 0, true}},
            {u"ninguna"_s, {C::quantifier, f, false, 0, true}},
            {u"alguno"_s, {C::quantifier, m}},
            {u"alguna"_s, {C::quantifier, f}},
            // Greetings and social words.
            {u"hola"_s, {C::social}},
            {u"chau"_s, {C::social}},
            {u"adiós"_s, {C::social}},
            {u"buen día"_s, {C::social}},
            {u"buenos días"_s, {C::social}},
            {u"buenas tardes"_s, {C::social}},
            {u"buenas noches"_s, {C::social}},
            {u"buenas"_s, {C::social}},
            {u"hasta luego"_s, {C::social}},
            {u"hasta mañana"_s, {C::social}},
            {u"perdón"_s, {C::social}},
            {u"permiso"_s, {C::social}},
            {u"disculpá"_s, {C::social}},
            {u"de nada"_s, {C::social}},
            {u"felicitaciones"_s, {C::social}},
            // Answers after «sí» or «no».
            {u"claro"_s, {C::answer}},
            {u"dale"_s, {C::answer}},
            {u"obvio"_s, {C::answer}},
            {u"ok"_s, {C::answer}},
            // Question words beyond the ones that open a clause of their own.
            {u"qué"_s, {C::questionWord}},
            {u"quién"_s, {C::questionWord}},
            {u"quiénes"_s, {C::questionWord}},
            {u"cómo"_s, {C::questionWord}},
            {u"cuándo"_s, {C::questionWord}},
            {u"dónde"_s, {C::questionWord}},
            {u"adónde"_s, {C::questionWord}},
            {u"cuánto"_s, {C::questionWord, m}},
            {u"cuánta"_s, {C::questionWord, f}},
            {u"cuántos"_s, {C::questionWord, m, true}},
            {u"cuántas"_s, {C::questionWord, f, true}},
            {u"cuál"_s, {C::questionWord}},
            {u"cuáles"_s, {C::questionWord, std::nullopt, true}},
            {u"por qué"_s, {C::questionWord}},
            {u"para qué"_s, {C::questionWord}},
            // Whose: before a noun, and stressed after «ser».
            {u"mi"_s, {C::possessive}},
            {u"mis"_s, {C::possessive, std::nullopt, true}},
            {u"tu"_s, {C::possessive}},
            {u"tus"_s, {C::possessive, std::nullopt, true}},
            {u"su"_s, {C::possessive}},
            {u"sus"_s, {C::possessive, std::nullopt, true}},
            {u"nuestro"_s, {C::possessive, m}},
            {u"nuestra"_s, {C::possessive, f}},
            {u"nuestros"_s, {C::possessive, m, true}},
            {u"nuestras"_s, {C::possessive, f, true}},
            {u"mío"_s, {C::stressedPossessive, m}},
            {u"mía"_s, {C::stressedPossessive, f}},
            {u"míos"_s, {C::stressedPossessive, m, true}},
            {u"mías"_s, {C::stressedPossessive, f, true}},
            {u"tuyo"_s, {C::stressedPossessive, m}},
            {u"tuya"_s, {C::stressedPossessive, f}},
            {u"tuyos"_s, {C::stressedPossessive, m, true}},
            {u"tuyas"_s, {C::stressedPossessive, f, true}},
            {u"suyo"_s, {C::stressedPossessive, m}},
            {u"suya"_s, {C::stressedPossessive, f}},
            {u"suyos"_s, {C::stressedPossessive, m, true}},
            {u"suyas"_s, {C::stressedPossessive, f, true}},
        };
        const QStringList numbers{u"cero"_s, u"uno"_s,   u"dos"_s,     u"tres"_s,   u"cuatro"_s, u"cinco"_s,
                                  u"seis"_s, u"siete"_s, u"ocho"_s,    u"nueve"_s,  u"diez"_s,   u"once"_s,
                                  u"doce"_s, u"trece"_s, u"catorce"_s, u"quince"_s, u"veinte"_s};
        for (qsizetype i = 0; i < numbers.size(); ++i) {
            table.insert(numbers[i], {C::number, std::nullopt, false, i < 16 ? int(i) : 20});
        }
        table.insert(u"cien"_s, {C::number, std::nullopt, false, 100});
        table.insert(u"mil"_s, {C::number, std::nullopt, false, 1000});
        return table;
    }();
    return words;
}

const SpanishCoreWord *findCoreWord(const QString &word)
{
    const auto found = coreWords().constFind(word);
    return found == coreWords().constEnd() ? nullptr : &*found;
}

const QSet<QString> &weatherVerbs()
{
    static const QSet<QString> words{u"llover"_s,    u"nevar"_s,        u"tronar"_s,   u"granizar"_s,
                                     u"lloviznar"_s, u"relampaguear"_s, u"amanecer"_s, u"anochecer"_s};
    return words;
}

const QSet<QString> &selfDirectedVerbs()
{
    static const QSet<QString> words{
        u"peinar"_s,    // «me peino»
        u"vestir"_s,    // «me visto»
        u"bañar"_s,     // «me baño»
        u"duchar"_s,    // «me ducho»
        u"sentar"_s,    // «me siento»
        u"acostar"_s,   // «me acuesto»
        u"levantar"_s,  // «me levanto»
        u"despertar"_s, // «me despierto»
        u"lastimar"_s,  // what happens to one: «me lastimé»
        u"olvidar"_s,   // «me olvidé»
        u"caer"_s,      // «me caí»
        u"cepillar"_s,  // «me cepillo»
        u"secar"_s,     // «me seco»
        u"maquillar"_s, u"afeitar"_s,  u"abrigar"_s,
        u"portar"_s, // «me porto bien»
        u"enojar"_s,    u"asustar"_s,  u"preocupar"_s, u"equivocar"_s, u"quejar"_s, u"esconder"_s,
        u"mojar"_s,     u"ensuciar"_s, u"callar"_s,    u"quedar"_s,    u"apurar"_s,
    };
    return words;
}

const QSet<QString> &givingVerbs()
{
    static const QSet<QString> words{u"dar"_s,      u"pasar"_s,   u"traer"_s,   u"mostrar"_s, u"prestar"_s,
                                     u"alcanzar"_s, u"regalar"_s, u"comprar"_s, u"leer"_s,    u"contar"_s,
                                     u"explicar"_s, u"enseñar"_s, u"decir"_s,   u"servir"_s};
    return words;
}

const QHash<QString, QString> &governedPrepositions()
{
    static const QHash<QString, QString> prepositions{
        {u"llegar"_s, u"a"_s},   {u"entrar"_s, u"a"_s},  {u"subir"_s, u"a"_s},   {u"pensar"_s, u"en"_s},
        {u"confiar"_s, u"en"_s}, {u"bajar"_s, u"de"_s},  {u"salir"_s, u"de"_s},  {u"acordar"_s, u"de"_s},
        {u"hablar"_s, u"con"_s}, {u"jugar"_s, u"con"_s}, {u"soñar"_s, u"con"_s}, {u"casar"_s, u"con"_s},
        {u"pelear"_s, u"con"_s}};
    return prepositions;
}

const QSet<QString> &companionVerbs()
{
    // «hablo inglés», «juego a la pelota»: «con» goes only before who one does it with.
    static const QSet<QString> words{u"hablar"_s, u"jugar"_s, u"pelear"_s, u"casar"_s};
    return words;
}

const QSet<QString> &petNouns()
{
    static const QSet<QString> words{u"perro"_s,   u"perra"_s,    u"perros"_s, u"perrito"_s, u"perrita"_s,
                                     u"gato"_s,    u"gata"_s,     u"gatos"_s,  u"gatito"_s,  u"gatita"_s,
                                     u"mascota"_s, u"cachorro"_s, u"conejo"_s, u"caballo"_s};
    return words;
}

const QSet<QString> &requestOnlyVerbs()
{
    // Said alone to someone near: one does not tell oneself «espero» or «miro» with no more words.
    static const QSet<QString> words{u"esperar"_s, u"mirar"_s, u"escuchar"_s, u"callar"_s, u"apurar"_s};
    return words;
}

const QSet<QString> &unrequestableVerbs()
{
    static const QSet<QString> words{
        u"ser"_s,      u"estar"_s,    u"tener"_s,   u"querer"_s,  u"necesitar"_s, u"poder"_s,
        u"saber"_s,    u"haber"_s,    u"doler"_s,   u"gustar"_s,  u"encantar"_s,  u"molestar"_s,
        u"importar"_s, u"faltar"_s,   u"parecer"_s, u"costar"_s,  u"llover"_s,    u"nevar"_s,
        u"tronar"_s,   u"granizar"_s, u"soler"_s,   u"conocer"_s, u"entender"_s,  u"interesar"_s};
    return words;
}

const QSet<QString> &transportNouns()
{
    static const QSet<QString> words{u"auto"_s,      u"colectivo"_s, u"tren"_s,   u"subte"_s, u"bici"_s,
                                     u"bicicleta"_s, u"avión"_s,     u"barco"_s,  u"taxi"_s,  u"moto"_s,
                                     u"micro"_s,     u"ómnibus"_s,   u"camión"_s, u"remis"_s};
    return words;
}

const QSet<QString> &dayNames()
{
    static const QSet<QString> words{u"lunes"_s,  u"martes"_s,  u"miércoles"_s, u"jueves"_s,  u"viernes"_s,
                                     u"sábado"_s, u"domingo"_s, u"sábados"_s,   u"domingos"_s};
    return words;
}

const QHash<QString, SpanishTense> &tenseMarkers()
{
    static const QHash<QString, SpanishTense> markers{{u"ayer"_s, SpanishTense::past},
                                                      {u"anteayer"_s, SpanishTense::past},
                                                      {u"anoche"_s, SpanishTense::past},
                                                      {u"la semana pasada"_s, SpanishTense::past},
                                                      {u"el mes pasado"_s, SpanishTense::past},
                                                      {u"el año pasado"_s, SpanishTense::past},
                                                      {u"mañana"_s, SpanishTense::future},
                                                      {u"pasado mañana"_s, SpanishTense::future},
                                                      {u"próximamente"_s, SpanishTense::future},
                                                      {u"la semana que viene"_s, SpanishTense::future},
                                                      {u"el mes que viene"_s, SpanishTense::future},
                                                      {u"el año que viene"_s, SpanishTense::future}};
    return markers;
}

const QHash<QString, QString> &spellingCorrections()
{
    static const QHash<QString, QString> corrections{{u"medico"_s, u"médico"_s},
                                                     {u"frio"_s, u"frío"_s},
                                                     {u"despues"_s, u"después"_s},
                                                     {u"mas"_s, u"más"_s},
                                                     {u"tú"_s, u"vos"_s},
                                                     {u"telefono"_s, u"teléfono"_s},
                                                     {u"sandwich"_s, u"sándwich"_s},
                                                     {u"oido"_s, u"oído"_s},
                                                     {u"oidos"_s, u"oídos"_s},
                                                     {u"estomago"_s, u"estómago"_s},
                                                     {u"habitacion"_s, u"habitación"_s},
                                                     {u"comodo"_s, u"cómodo"_s},
                                                     {u"comoda"_s, u"cómoda"_s},
                                                     {u"proximamente"_s, u"próximamente"_s}};
    return corrections;
}

} // namespace spanish_words

} // namespace parlima
