// SPDX-License-Identifier: GPL-3.0-or-later
#include "prediction_graph.h"

#include <initializer_list>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

struct Target
{
    QString symbolId;
    double weight;
    QString reason; /**< empty: the list's common reason */
};

QList<PredictionEdge> edges(const QString &commonReason, std::initializer_list<Target> targets)
{
    QList<PredictionEdge> list;
    list.reserve(qsizetype(targets.size()));
    for (const Target &target : targets) {
        list.append({target.symbolId, target.weight, target.reason.isEmpty() ? commonReason : target.reason});
    }
    return list;
}

void add(QHash<QString, QList<PredictionEdge>> &map, std::initializer_list<QString> lemmas,
         const QList<PredictionEdge> &list)
{
    for (const QString &lemma : lemmas) {
        map.insert(lemma, list);
    }
}

QList<PredictionEdge> curatedStart()
{
    const QString quickAnswer = u"Respuesta rápida frecuente"_s;
    return edges(QString(), {
                                {u"symbol_yes"_s, 0.96, quickAnswer},
                                {u"symbol_no"_s, 0.95, quickAnswer},
                                {u"symbol_help"_s, 0.94, u"Acceso prioritario a ayuda"_s},
                                {u"symbol_stop"_s, 0.93, u"Detener una situación inmediatamente"_s},
                                {u"symbol_me"_s, 0.91, u"Inicio frecuente de una oración"_s},
                                {u"symbol_urgent"_s, 0.9, u"Comunicar una situación urgente"_s},
                                {u"symbol_want"_s, 0.86, u"Intención frecuente"_s},
                                {u"symbol_need"_s, 0.84, u"Necesidad frecuente"_s},
                            });
}

QHash<QString, QList<PredictionEdge>> curatedContinuations()
{
    QHash<QString, QList<PredictionEdge>> map;
    add(map, {u"sí"_s},
        edges(u"Continuación de afirmación"_s, {{u"symbol_want"_s, 0.82, {}},
                                                {u"symbol_hurt"_s, 0.8, {}},
                                                {u"symbol_more"_s, 0.76, {}},
                                                {u"symbol_head"_s, 0.68, {}},
                                                {u"symbol_belly"_s, 0.66, {}}}));
    add(map, {u"no"_s},
        edges(u"Continuación de negación"_s, {{u"symbol_dont_know"_s, 0.88, {}},
                                              {u"symbol_more"_s, 0.75, {}},
                                              {u"symbol_help"_s, 0.72, {}},
                                              {u"symbol_want"_s, 0.66, {}}}));
    add(map, {u"no sé"_s},
        edges(u"Responder de nuevo"_s, {{u"symbol_repeat"_s, 0.94, u"Pedir que se repita"_s},
                                        {u"symbol_help"_s, 0.9, u"Pedir ayuda para entender"_s},
                                        {u"symbol_more"_s, 0.72, u"Pedir más información"_s},
                                        {u"symbol_yes"_s, 0.62, {}},
                                        {u"symbol_no"_s, 0.61, {}}}));
    add(map, {u"ayuda"_s},
        edges(u"Precisar el tipo de ayuda"_s, {{u"symbol_urgent"_s, 0.96, {}},
                                               {u"symbol_doctor"_s, 0.92, {}},
                                               {u"symbol_hurt"_s, 0.88, {}},
                                               {u"symbol_bathroom"_s, 0.8, {}},
                                               {u"symbol_water"_s, 0.76, {}},
                                               {u"symbol_family"_s, 0.7, {}}}));
    add(map, {u"más"_s},
        edges(u"Pedir más de algo"_s, {{u"symbol_eat"_s, 0.86, {}},
                                       {u"symbol_drink"_s, 0.84, {}},
                                       {u"symbol_help"_s, 0.7, {}},
                                       {u"symbol_yes"_s, 0.64, {}}}));
    add(map, {u"yo"_s},
        edges(u"Continuación frecuente después de «yo»"_s, {{u"symbol_want"_s, 0.96, {}},
                                                            {u"symbol_need"_s, 0.92, {}},
                                                            {u"symbol_urgent"_s, 0.89, {}},
                                                            {u"symbol_hurt"_s, 0.86, {}},
                                                            {u"symbol_tired"_s, 0.8, {}},
                                                            {u"symbol_happy"_s, 0.74, {}},
                                                            {u"symbol_sad"_s, 0.72, {}},
                                                            {u"symbol_angry"_s, 0.7, {}}}));
    add(map, {u"vos"_s},
        edges(u"Continuación frecuente después de «vos»"_s, {{u"symbol_want"_s, 0.84, {}},
                                                             {u"symbol_need"_s, 0.81, {}},
                                                             {u"symbol_hurt"_s, 0.76, {}},
                                                             {u"symbol_go"_s, 0.7, {}}}));
    add(map, {u"familia"_s},
        edges(u"Continuación con la familia"_s, {{u"symbol_home"_s, 0.86, {}},
                                                 {u"symbol_happy"_s, 0.76, {}},
                                                 {u"symbol_go"_s, 0.72, {}},
                                                 {u"symbol_help"_s, 0.68, {}}}));
    add(map, {u"querer"_s},
        edges(u"Objeto o acción deseada"_s, {{u"symbol_eat"_s, 0.95, {}},
                                             {u"symbol_drink"_s, 0.94, {}},
                                             {u"symbol_go"_s, 0.88, {}},
                                             {u"symbol_rest"_s, 0.8, {}},
                                             {u"symbol_sleep"_s, 0.78, {}},
                                             {u"symbol_more"_s, 0.72, {}}}));
    add(map, {u"comer"_s},
        edges(u"Comida frecuente"_s, {{u"symbol_pizza"_s, 0.91, {}},
                                      {u"symbol_soup"_s, 0.86, {}},
                                      {u"symbol_chicken"_s, 0.84, {}},
                                      {u"symbol_apple"_s, 0.82, {}},
                                      {u"symbol_more"_s, 0.7, u"Pedir más comida"_s}}));
    add(map, {u"beber"_s},
        edges(u"Bebida frecuente"_s, {{u"symbol_water"_s, 0.95, {}},
                                      {u"symbol_juice"_s, 0.86, {}},
                                      {u"symbol_more"_s, 0.68, u"Pedir más bebida"_s}}));
    add(map, {u"ir"_s},
        edges(u"Destino frecuente"_s, {{u"symbol_bathroom"_s, 0.94, {}},
                                       {u"symbol_home"_s, 0.88, {}},
                                       {u"symbol_school"_s, 0.82, {}},
                                       {u"symbol_now"_s, 0.76, u"Momento del desplazamiento"_s},
                                       {u"symbol_later"_s, 0.72, u"Momento del desplazamiento"_s}}));
    add(map, {u"a"_s},
        edges(u"Destino frecuente"_s,
              {{u"symbol_home"_s, 0.98, {}},
               {u"symbol_school"_s, 0.95, {}},
               {u"symbol_bathroom"_s, 0.9, u"Destino; la frase se contraerá a «al baño»"_s},
               {u"symbol_particle_la"_s, 0.86, u"Artículo para completar un destino femenino"_s}}));
    add(map, {u"al"_s}, edges(u"Destino; «al baño»"_s, {{u"symbol_bathroom"_s, 0.99, {}}}));
    add(map, {u"en"_s},
        edges(
            u"Lugar frecuente"_s,
            {{u"symbol_home"_s, 0.97, {}}, {u"symbol_bathroom"_s, 0.93, {}}, {u"symbol_school"_s, 0.9, {}}}));
    add(map, {u"una"_s},
        edges(u"Sustantivo femenino frecuente"_s,
              {{u"symbol_apple"_s, 0.97, {}}, {u"symbol_pizza"_s, 0.94, {}}, {u"symbol_soup"_s, 0.9, {}}}));
    add(map, {u"un"_s},
        edges(u"Sustantivo masculino frecuente"_s,
              {{u"symbol_juice"_s, 0.96, {}}, {u"symbol_chicken"_s, 0.92, {}}}));
    add(map, {u"con"_s},
        edges(u"Compañía o elemento"_s,
              {{u"symbol_family"_s, 0.97, {}}, {u"symbol_you"_s, 0.94, {}}, {u"symbol_water"_s, 0.78, {}}}));
    add(map, {u"sin"_s},
        edges(u"Elemento ausente"_s, {{u"symbol_water"_s, 0.7, {}}, {u"symbol_help"_s, 0.82, {}}}));
    add(map, {u"y"_s, u"o"_s, u"pero"_s, u"porque"_s, u"aunque"_s, u"si"_s, u"gracias"_s},
        edges(u"Inicio de una nueva oración"_s, {{u"symbol_me"_s, 0.92, {}},
                                                 {u"symbol_want"_s, 0.88, {}},
                                                 {u"symbol_need"_s, 0.86, {}},
                                                 {u"symbol_go"_s, 0.8, {}}}));
    add(map, {u"necesitar"_s},
        edges(u"Necesidad frecuente"_s, {{u"symbol_help"_s, 0.94, {}},
                                         {u"symbol_doctor"_s, 0.91, {}},
                                         {u"symbol_water"_s, 0.88, {}},
                                         {u"symbol_medicine"_s, 0.87, {}},
                                         {u"symbol_bathroom"_s, 0.86, {}},
                                         {u"symbol_rest"_s, 0.82, {}},
                                         {u"symbol_sleep"_s, 0.8, {}},
                                         {u"symbol_eat"_s, 0.76, {}}}));
    add(map, {u"descansar"_s},
        edges(u"Momento o lugar de descanso"_s,
              {{u"symbol_now"_s, 0.88, {}}, {u"symbol_home"_s, 0.78, {}}, {u"symbol_later"_s, 0.72, {}}}));
    add(map, {u"doler"_s},
        edges(u"Parte del cuerpo que duele"_s, {{u"symbol_head"_s, 0.95, {}},
                                                {u"symbol_belly"_s, 0.92, {}},
                                                {u"symbol_throat"_s, 0.89, {}},
                                                {u"symbol_help"_s, 0.84, u"Pedir ayuda por el dolor"_s},
                                                {u"symbol_yes"_s, 0.72, u"Responder sobre el dolor"_s},
                                                {u"symbol_no"_s, 0.7, u"Responder sobre el dolor"_s}}));
    add(map, {u"parar"_s},
        edges(u"Respuesta después de detener"_s,
              {{u"symbol_yes"_s, 0.9, {}}, {u"symbol_no"_s, 0.88, {}}, {u"symbol_help"_s, 0.86, {}}}));
    add(map, {u"urgente"_s},
        edges(u"Atención urgente"_s, {{u"symbol_help"_s, 0.99, u"Pedir ayuda urgente"_s},
                                      {u"symbol_doctor"_s, 0.97, {}},
                                      {u"symbol_medicine"_s, 0.9, {}},
                                      {u"symbol_hurt"_s, 0.88, {}}}));
    add(map, {u"médico"_s},
        edges(u"Atención médica"_s, {{u"symbol_urgent"_s, 0.94, {}},
                                     {u"symbol_medicine"_s, 0.9, {}},
                                     {u"symbol_help"_s, 0.86, {}},
                                     {u"symbol_hurt"_s, 0.82, {}}}));
    add(map, {u"medicina"_s},
        edges(u"Momento o ayuda con la medicina"_s,
              {{u"symbol_now"_s, 0.9, {}}, {u"symbol_help"_s, 0.84, {}}, {u"symbol_doctor"_s, 0.8, {}}}));
    add(map, {u"miedo"_s, u"asustado"_s, u"solo"_s},
        edges(u"Pedir compañía o ayuda"_s, {{u"symbol_family"_s, 0.94, {}},
                                            {u"symbol_you"_s, 0.91, {}},
                                            {u"symbol_help"_s, 0.88, {}},
                                            {u"symbol_home"_s, 0.78, {}}}));
    add(map, {u"frío"_s},
        edges(u"Pedir abrigo o ayuda"_s,
              {{u"symbol_help"_s, 0.88, {}}, {u"symbol_home"_s, 0.78, {}}, {u"symbol_now"_s, 0.74, {}}}));
    add(map, {u"calor"_s},
        edges(u"Aliviar el calor"_s,
              {{u"symbol_water"_s, 0.94, {}}, {u"symbol_help"_s, 0.84, {}}, {u"symbol_home"_s, 0.72, {}}}));
    add(map, {u"dormir"_s},
        edges(u"Momento o lugar para dormir"_s,
              {{u"symbol_now"_s, 0.92, {}}, {u"symbol_later"_s, 0.86, {}}, {u"symbol_home"_s, 0.76, {}}}));
    add(map, {u"entender"_s},
        edges(u"Responder si se entiende"_s,
              {{u"symbol_yes"_s, 0.94, {}}, {u"symbol_no"_s, 0.92, {}}, {u"symbol_repeat"_s, 0.9, {}}}));
    add(map, {u"repetir"_s},
        edges(u"Pedir o responder una repetición"_s,
              {{u"symbol_please"_s, 0.94, {}}, {u"symbol_yes"_s, 0.82, {}}, {u"symbol_no"_s, 0.8, {}}}));
    add(map, {u"por favor"_s},
        edges(u"Completar un pedido"_s, {{u"symbol_help"_s, 0.9, {}}, {u"symbol_repeat"_s, 0.86, {}}}));
    add(map, {u"cabeza"_s, u"panza"_s, u"garganta"_s},
        edges(u"Describir un malestar"_s, {{u"symbol_hurt"_s, 0.92, {}},
                                           {u"symbol_yes"_s, 0.76, {}},
                                           {u"symbol_no"_s, 0.74, {}},
                                           {u"symbol_help"_s, 0.72, {}}}));
    add(map, {u"cansado"_s},
        edges(u"Pedir descanso"_s,
              {{u"symbol_rest"_s, 0.94, {}}, {u"symbol_home"_s, 0.76, {}}, {u"symbol_help"_s, 0.68, {}}}));
    add(map, {u"feliz"_s, u"triste"_s, u"enojado"_s},
        edges(u"Compartir una emoción"_s, {{u"symbol_you"_s, 0.88, {}},
                                           {u"symbol_family"_s, 0.82, {}},
                                           {u"symbol_more"_s, 0.76, {}},
                                           {u"symbol_help"_s, 0.72, {}},
                                           {u"symbol_home"_s, 0.62, {}}}));
    add(map, {u"agua"_s, u"jugo"_s, u"pizza"_s, u"manzana"_s, u"sopa"_s, u"pollo"_s},
        edges(u"Responder sobre lo que se ofrece"_s, {{u"symbol_more"_s, 0.88, u"Pedir más"_s},
                                                      {u"symbol_yes"_s, 0.72, {}},
                                                      {u"symbol_no"_s, 0.7, {}}}));
    add(map, {u"casa"_s, u"baño"_s, u"escuela"_s},
        edges(u"Cuándo ir"_s,
              {{u"symbol_now"_s, 0.84, {}}, {u"symbol_later"_s, 0.78, {}}, {u"symbol_go"_s, 0.74, {}}}));
    const std::initializer_list<Target> timeTargets = {{u"symbol_go"_s, 0.82, {}},
                                                       {u"symbol_eat"_s, 0.76, {}},
                                                       {u"symbol_drink"_s, 0.74, {}},
                                                       {u"symbol_rest"_s, 0.7, {}}};
    add(map, {u"ahora"_s}, edges(u"Acción en el tiempo"_s, timeTargets));
    add(map, {u"después"_s}, edges(u"Acción futura"_s, timeTargets));
    return map;
}

} // namespace

const PredictionGraph &PredictionGraph::curated()
{
    static const PredictionGraph graph(curatedStart(), curatedContinuations());
    return graph;
}

PredictionGraph PredictionGraph::parse(QStringView text)
{
    QList<PredictionEdge> start;
    QHash<QString, QList<PredictionEdge>> continuations;
    for (QStringView line : text.split(u'\n')) {
        if (line.endsWith(u'\r')) {
            line.chop(1);
        }
        if (line.isEmpty() || line.startsWith(u'#')) {
            continue;
        }
        const QList<QStringView> fields = line.split(u'\t');
        bool isNumber = false;
        const double weight = fields.size() == 4 ? fields[2].toDouble(&isNumber) : 0;
        if (!isNumber || fields[1].isEmpty() || weight < 0 || weight > 1) {
            continue;
        }
        PredictionEdge edge{fields[1].toString(), weight, fields[3].toString()};
        if (fields[0].isEmpty()) {
            start.append(std::move(edge));
        } else {
            continuations[fields[0].toString()].append(std::move(edge));
        }
    }
    return PredictionGraph(std::move(start), std::move(continuations));
}

const QList<PredictionEdge> &PredictionGraph::edgesAfter(const QString &word) const
{
    const QString key = word.trimmed().toLower();
    if (key.isEmpty()) {
        return m_start;
    }
    const auto found = m_continuations.constFind(key);
    return found == m_continuations.constEnd() ? m_start : *found;
}

} // namespace parlima
