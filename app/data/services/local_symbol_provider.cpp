// SPDX-License-Identifier: GPL-3.0-or-later
#include "local_symbol_provider.h"

#include "app/domain/models/stored_symbol_id.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

// Builds the fixed list of built-in symbol records from literal tables and hands it out.
// buildRecords() fills one list through four helpers, each with its own way of forming ids, and
// each passes through makeRecord(), which derives the label. The order of the calls and of the
// entries is the order of the records, so an entry put in the middle moves all that follow it.
// builtInSymbolRecords() builds the list on its first call and keeps it for the rest of the run;
// loadAll() answers with the same records as a coroutine.
struct LemmaAndPictogram
{
    QString lemma;
    int pictogram;
};

// Takes its texts by value so that callers can hand over temporaries without copying them. The
// label is not a parameter: it follows from the lemma, so the two cannot drift apart.
SymbolRecord makeRecord(QString identifier, QString lemma, QString emoji, int pictogram, QString partOfSpeech,
                        QString category, QStringList alternativeWords, QStringList tags)
{
    // The label has to be made before the lemma is moved into the record below; afterwards the
    // lemma would be left unspecified. "sí" gives "SÍ", as toUpper() keeps the accent.
    QString label = lemma.toUpper();
    return SymbolRecord{
        .identifier = std::move(identifier),
        .lemma = std::move(lemma),
        .label = std::move(label),
        .emoji = std::move(emoji),
        .pictogram = pictogram,
        .partOfSpeech = std::move(partOfSpeech),
        .category = std::move(category),
        .alternativeWords = std::move(alternativeWords),
        .tags = std::move(tags),
    };
}

// Its id is written out by hand and does not depend on the lemma, so a lemma here can be reworded
// without changing the stored id. It is also the one helper that passes an emoji and alternative
// words.
void core(QList<SymbolRecord> &records, QString identifier, QString lemma, QString emoji, int pictogram,
          QString partOfSpeech, QString category, QStringList alternativeWords, QStringList tags)
{
    records.append(makeRecord(std::move(identifier), std::move(lemma), std::move(emoji), pictogram,
                              std::move(partOfSpeech), std::move(category), std::move(alternativeWords),
                              std::move(tags)));
}

/**
 * One run of the expanded group; ids drop the lemma's accents, as every stored id is plain ASCII
 * ("sueño" gives "symbol_expanded_5590_sueno").
 */
void expanded(QList<SymbolRecord> &records, const QString &category, const QString &partOfSpeech,
              std::initializer_list<LemmaAndPictogram> entries)
{
    for (const auto &[lemma, pictogram] : entries) {
        // The pictogram number is part of the id, so giving a word another picture also changes
        // its id, and whatever refers to the old id no longer finds it.
        const QString identifier =
            u"symbol_expanded_"_s + QString::number(pictogram) + u'_' + withoutDiacritics(lemma);
        // Emoji, alternative words and tags stay empty, so these records have their pictogram and
        // label to show.
        records.append(makeRecord(identifier, lemma, {}, pictogram, partOfSpeech, category, {}, {}));
    }
}

// Ids here come from the lemma alone: "según" gives "symbol_particle_segun". Two particles that
// differ only in their accents would get the same id, so the tables must not hold such a pair. The
// category is the same for every particle.
void particles(QList<SymbolRecord> &records, const QString &partOfSpeech,
               std::initializer_list<LemmaAndPictogram> entries)
{
    for (const auto &[lemma, pictogram] : entries) {
        records.append(makeRecord(u"symbol_particle_"_s + withoutDiacritics(lemma), lemma, {}, pictogram,
                                  partOfSpeech, u"Partículas"_s, {}, {}));
    }
}

/** @brief One card of the core words: its lemma, picture, part of speech and word-class tag. */
struct CoreWord
{
    QString lemma;
    // For core words the number is not part of the id, so a 0 can later be filled in without the
    // id changing.
    int pictogram;
    QString partOfSpeech;
    /** "question" or "time" for the words coloured as such; empty for the others. */
    QString tag{};
};

/**
 * The core words, four to a row of the group so that each keeps its place: ids are "symbol_word_" and
 * the lemma without accents, spaces as "_" ("symbol_word_por_que"). Pictogram 0 is a word ARASAAC
 * has no pictogram for; like a word whose picture the data lacks, it shows its label.
 */
void coreWords(QList<SymbolRecord> &records, std::initializer_list<CoreWord> entries)
{
    for (const CoreWord &word : entries) {
        // Accents go first, then spaces: "buen día" becomes "buen dia" and then
        // "symbol_word_buen_dia". The prefix keeps "qué" ("symbol_word_que") apart from the
        // particle "que" ("symbol_particle_que").
        const QString identifier = u"symbol_word_"_s + withoutDiacritics(word.lemma).replace(u' ', u'_');
        // An empty tag has to become an empty list; a list holding one empty string would count as
        // a tag.
        records.append(makeRecord(identifier, word.lemma, {}, word.pictogram, word.partOfSpeech,
                                  u"Palabras"_s, {},
                                  word.tag.isEmpty() ? QStringList() : QStringList{word.tag}));
    }
}

// Appends the groups in board order: core, expanded, particles, core words. Categories may come
// back in later runs, as "Bienestar" does; such records keep their own place in the list and share
// the category name.
QList<SymbolRecord> buildRecords()
{
    QList<SymbolRecord> records;
    // Room for the list in one allocation. This is a hint and not a limit: with more entries than
    // this the list simply grows.
    records.reserve(220);
    // Core group: hand-picked ids, with emoji.
    core(records, u"symbol_yes"_s, u"sí"_s, u"👍"_s, 5584, u"adverb"_s, u"Respuestas"_s, {u"si"_s},
         {u"affirmation"_s});
    core(records, u"symbol_no"_s, u"no"_s, u"👎"_s, 5526, u"adverb"_s, u"Respuestas"_s, {}, {u"negation"_s});
    core(records, u"symbol_help"_s, u"ayuda"_s, u"🆘"_s, 19524, u"noun"_s, u"Necesidades"_s, {},
         {u"urgent"_s, u"support"_s});
    core(records, u"symbol_more"_s, u"más"_s, u"➕"_s, 3220, u"adverb"_s, u"Respuestas"_s, {}, {});
    // A lemma may be several words. The id is given by hand here, so the space and the accent need
    // no treatment; the label becomes "NO SÉ".
    core(records, u"symbol_dont_know"_s, u"no sé"_s, u"🤷"_s, 7180, u"phrase"_s, u"Respuestas"_s, {}, {});
    core(records, u"symbol_me"_s, u"yo"_s, u"🙋"_s, 6632, u"pronoun"_s, u"Personas"_s, {}, {});
    core(records, u"symbol_you"_s, u"vos"_s, u"👉"_s, 6625, u"pronoun"_s, u"Personas"_s, {}, {});
    core(records, u"symbol_family"_s, u"familia"_s, u"👪"_s, 38351, u"noun"_s, u"Personas"_s, {}, {});
    core(records, u"symbol_want"_s, u"querer"_s, u"💭"_s, 6600, u"verb"_s, u"Acciones"_s, {}, {});
    // The emoji is written as escapes because its second code point, U+FE0F, is invisible. It asks
    // for the colour form of a character that may otherwise be drawn as plain text.
    core(records, u"symbol_eat"_s, u"comer"_s, u"\U0001F37D\uFE0F"_s, 6456, u"verb"_s, u"Acciones"_s, {},
         {u"food"_s});
    core(records, u"symbol_drink"_s, u"beber"_s, u"🥤"_s, 6061, u"verb"_s, u"Acciones"_s, {}, {u"drink"_s});
    core(records, u"symbol_go"_s, u"ir"_s, u"🚶"_s, 8142, u"verb"_s, u"Acciones"_s, {}, {});
    core(records, u"symbol_need"_s, u"necesitar"_s, u"🤲"_s, 37160, u"verb"_s, u"Acciones"_s, {}, {});
    core(records, u"symbol_rest"_s, u"descansar"_s, u"🛌"_s, 16643, u"verb"_s, u"Acciones"_s, {}, {});
    core(records, u"symbol_hurt"_s, u"doler"_s, u"🩹"_s, 30620, u"verb"_s, u"Bienestar"_s, {}, {u"pain"_s});
    core(records, u"symbol_head"_s, u"cabeza"_s, u"🧠"_s, 2673, u"noun"_s, u"Bienestar"_s, {},
         {u"body"_s, u"pain"_s});
    // "estómago" is an alternative word of this card and also the lemma of an expanded record
    // further down, so that word belongs to two records.
    core(records, u"symbol_belly"_s, u"panza"_s, u"🫃"_s, 2786, u"noun"_s, u"Bienestar"_s, {u"estómago"_s},
         {u"body"_s, u"pain"_s});
    core(records, u"symbol_throat"_s, u"garganta"_s, u"\U0001F5E3\uFE0F"_s, 3332, u"noun"_s, u"Bienestar"_s,
         {}, {u"body"_s, u"pain"_s});
    core(records, u"symbol_tired"_s, u"cansado"_s, u"🥱"_s, 35537, u"adjective"_s, u"Bienestar"_s, {}, {});
    core(records, u"symbol_happy"_s, u"feliz"_s, u"😊"_s, 32123, u"adjective"_s, u"Emociones"_s, {}, {});
    core(records, u"symbol_sad"_s, u"triste"_s, u"😢"_s, 35545, u"adjective"_s, u"Emociones"_s, {}, {});
    core(records, u"symbol_angry"_s, u"enojado"_s, u"😠"_s, 35539, u"adjective"_s, u"Emociones"_s, {}, {});
    core(records, u"symbol_water"_s, u"agua"_s, u"💧"_s, 32464, u"noun"_s, u"Bebidas"_s, {}, {});
    core(records, u"symbol_juice"_s, u"jugo"_s, u"🧃"_s, 11461, u"noun"_s, u"Bebidas"_s, {}, {});
    core(records, u"symbol_pizza"_s, u"pizza"_s, u"🍕"_s, 2527, u"noun"_s, u"Comida"_s, {}, {});
    core(records, u"symbol_apple"_s, u"manzana"_s, u"🍎"_s, 2462, u"noun"_s, u"Comida"_s, {}, {});
    core(records, u"symbol_soup"_s, u"sopa"_s, u"🍲"_s, 2573, u"noun"_s, u"Comida"_s, {}, {});
    core(records, u"symbol_chicken"_s, u"pollo"_s, u"🍗"_s, 2533, u"noun"_s, u"Comida"_s, {}, {});
    core(records, u"symbol_home"_s, u"casa"_s, u"🏠"_s, 6964, u"noun"_s, u"Lugares"_s, {}, {});
    core(records, u"symbol_bathroom"_s, u"baño"_s, u"🚻"_s, 37331, u"noun"_s, u"Lugares"_s, {}, {});
    core(records, u"symbol_school"_s, u"escuela"_s, u"🏫"_s, 32446, u"noun"_s, u"Lugares"_s, {}, {});
    core(records, u"symbol_now"_s, u"ahora"_s, u"⏰"_s, 32747, u"adverb"_s, u"Tiempo"_s, {}, {});
    core(records, u"symbol_later"_s, u"después"_s, u"\u23ED\uFE0F"_s, 32749, u"adverb"_s, u"Tiempo"_s, {},
         {});
    core(records, u"symbol_stop"_s, u"parar"_s, u"✋"_s, 7195, u"verb"_s, u"Necesidades"_s,
         {u"detener"_s, u"basta"_s}, {u"urgent"_s, u"safety"_s});
    core(records, u"symbol_urgent"_s, u"urgente"_s, u"🚨"_s, 36675, u"adjective"_s, u"Necesidades"_s, {},
         {u"urgent"_s, u"safety"_s});
    // One emoji made of four code points: a person, the zero-width joiner U+200D, the medical sign
    // and U+FE0F. Losing the joiner would draw two separate signs.
    core(records, u"symbol_doctor"_s, u"médico"_s, u"\U0001F9D1\u200D\u2695\uFE0F"_s, 2467, u"noun"_s,
         u"Bienestar"_s, {u"doctor"_s, u"doctora"_s, u"médica"_s}, {u"health"_s, u"urgent"_s});
    core(records, u"symbol_medicine"_s, u"medicina"_s, u"💊"_s, 8163, u"noun"_s, u"Bienestar"_s,
         {u"medicamento"_s, u"remedio"_s}, {u"health"_s});
    core(records, u"symbol_fear"_s, u"miedo"_s, u"😨"_s, 10261, u"noun"_s, u"Emociones"_s, {}, {});
    core(records, u"symbol_scared"_s, u"asustado"_s, u"😰"_s, 2261, u"adjective"_s, u"Emociones"_s,
         {u"asustada"_s}, {});
    // The lemma is the masculine form with its accent; the alternative words add the feminine and
    // the spellings without accents, so that each of the four forms is listed.
    core(records, u"symbol_cold"_s, u"frío"_s, u"🥶"_s, 4652, u"adjective"_s, u"Bienestar"_s,
         {u"fria"_s, u"fría"_s, u"frio"_s}, {});
    core(records, u"symbol_heat"_s, u"calor"_s, u"🥵"_s, 35561, u"noun"_s, u"Bienestar"_s, {}, {});
    core(records, u"symbol_sleep"_s, u"dormir"_s, u"😴"_s, 2369, u"verb"_s, u"Acciones"_s, {},
         {u"basic need"_s});
    core(records, u"symbol_understand"_s, u"entender"_s, u"💡"_s, 11697, u"verb"_s, u"Respuestas"_s,
         {u"comprender"_s}, {});
    core(records, u"symbol_repeat"_s, u"repetir"_s, u"🔁"_s, 11752, u"verb"_s, u"Respuestas"_s,
         {u"otra vez"_s}, {});
    core(records, u"symbol_alone"_s, u"solo"_s, u"🧍"_s, 7253, u"adjective"_s, u"Emociones"_s, {u"sola"_s},
         {});
    core(records, u"symbol_thanks"_s, u"gracias"_s, u"🙏"_s, 8129, u"phrase"_s, u"Respuestas"_s, {}, {});
    core(records, u"symbol_please"_s, u"por favor"_s, u"🤲"_s, 8195, u"phrase"_s, u"Respuestas"_s, {}, {});
    // Expanded group, as runs of category and part of speech.
    expanded(records, u"Acciones"_s, u"verb"_s,
             {{u"estar"_s, 5465},     {u"ser"_s, 36480},      {u"tener"_s, 7271},    {u"jugar"_s, 6537},
              {u"hablar"_s, 6517},    {u"leer"_s, 7141},      {u"escuchar"_s, 6572}, {u"ver"_s, 6564},
              {u"tomar"_s, 6061},     {u"poder"_s, 35949},    {u"hacer"_s, 11749},   {u"pedir"_s, 5441},
              {u"buscar"_s, 6947},    {u"comprar"_s, 6457},   {u"caminar"_s, 6044},  {u"trabajar"_s, 6624},
              {u"estudiar"_s, 6495},  {u"escribir"_s, 2380},  {u"abrir"_s, 24825},   {u"cerrar"_s, 24976},
              {u"venir"_s, 32669},    {u"salir"_s, 2806},     {u"volver"_s, 6630},   {u"llevar"_s, 6553},
              {u"traer"_s, 7280},     {u"lavar"_s, 8977},     {u"esperar"_s, 16697}, {u"visitar"_s, 27125},
              {u"aprender"_s, 37810}, {u"recordar"_s, 37369}, {u"terminar"_s, 5358}, {u"empezar"_s, 5431},
              {u"usar"_s, 15485}});
    // "Bienestar" already has core cards; these follow them wherever records are gathered by
    // category, as the category string is the same. A different spelling would open a new group.
    expanded(
        records, u"Bienestar"_s, u"noun"_s,
        {{u"hambre"_s, 35559}, {u"sed"_s, 7273}, {u"sueño"_s, 5590}, {u"pies"_s, 25327}, {u"manos"_s, 2928}});
    expanded(records, u"Bebidas"_s, u"noun"_s, {{u"leche"_s, 2445}});
    expanded(records, u"Comida"_s, u"noun"_s,
             {{u"pan"_s, 2494},
              {u"arroz"_s, 6911},
              {u"pasta"_s, 8652},
              {u"fruta"_s, 28339},
              {u"banana"_s, 10218},
              {u"yogur"_s, 2618},
              {u"galleta"_s, 8312},
              {u"sándwich"_s, 3383}});
    expanded(records, u"Objetos"_s, u"noun"_s,
             {{u"libro"_s, 25191},
              {u"carta"_s, 2688},
              {u"puerta"_s, 3244},
              {u"ventana"_s, 2611},
              {u"mochila"_s, 2475},
              {u"teléfono"_s, 26479},
              {u"ropa"_s, 7233},
              {u"música"_s, 24791},
              {u"pelota"_s, 3241}});
    // Things every age uses; the group shows the book. (Wine is no object for a child's board.)
    expanded(records, u"Objetos"_s, u"noun"_s,
             {{u"juego"_s, 36405}, {u"camino"_s, 6955}, {u"trabajo"_s, 16087}});
    // A singular and its plural may share a pictogram: "brazo" and "brazos" both use 2669. Their
    // ids still differ, "symbol_expanded_2669_brazo" and "symbol_expanded_2669_brazos", because
    // the lemma is part of them.
    expanded(records, u"Bienestar"_s, u"noun"_s,
             {{u"brazo"_s, 2669},
              {u"brazos"_s, 2669},
              {u"pierna"_s, 8666},
              {u"piernas"_s, 8666},
              {u"espalda"_s, 2748},
              {u"cuello"_s, 2727},
              {u"diente"_s, 10267},
              {u"dientes"_s, 2737},
              {u"oído"_s, 39498},
              {u"oídos"_s, 39498},
              {u"estómago"_s, 3309},
              {u"dedos"_s, 9826}});
    expanded(records, u"Lugares"_s, u"noun"_s,
             {{u"parque"_s, 2859},
              {u"hospital"_s, 6523},
              {u"plaza"_s, 6184},
              {u"supermercado"_s, 3389},
              {u"cocina"_s, 10752},
              {u"habitación"_s, 5988}});
    expanded(records, u"Emociones"_s, u"adjective"_s,
             {{u"contento"_s, 35547},
              {u"preocupado"_s, 26985},
              {u"enfermo"_s, 7040},
              {u"aburrido"_s, 35531},
              {u"listo"_s, 17004},
              {u"nervioso"_s, 30391},
              {u"cómodo"_s, 11248},
              {u"pequeño"_s, 4716},
              {u"rico"_s, 32340}});
    // "mañana" loses its tilde in the id, "symbol_expanded_7152_manana", while lemma and label
    // keep it.
    expanded(records, u"Tiempo"_s, u"adverb"_s,
             {{u"ayer"_s, 6926},
              {u"mañana"_s, 7152},
              {u"hoy"_s, 7131},
              {u"anteayer"_s, 38272},
              {u"anoche"_s, 39714}});
    // "él" without its accent is "el", the same as the article below. The ids stay apart through
    // prefix and number: "symbol_expanded_6480_el" against "symbol_particle_el".
    expanded(records, u"Personas"_s, u"pronoun"_s,
             {{u"él"_s, 6480},
              {u"ella"_s, 7028},
              {u"nosotros"_s, 7185},
              {u"nosotras"_s, 7183},
              {u"ustedes"_s, 7306},
              {u"ellos"_s, 7032},
              {u"ellas"_s, 7030}});
    // Particles, by part of speech.
    particles(records, u"article"_s,
              {{u"el"_s, 8476},
               {u"la"_s, 8476},
               {u"los"_s, 8477},
               {u"las"_s, 8477},
               {u"un"_s, 8474},
               {u"una"_s, 8474},
               {u"unos"_s, 8475},
               {u"unas"_s, 8475}});
    particles(records, u"contraction"_s, {{u"al"_s, 11709}, {u"del"_s, 11712}});
    particles(records, u"preposition"_s,
              {{u"a"_s, 7041},
               {u"ante"_s, 7044},
               {u"bajo"_s, 7047},
               {u"con"_s, 7064},
               {u"contra"_s, 7067},
               {u"de"_s, 7074},
               {u"desde"_s, 7077},
               {u"durante"_s, 7081},
               {u"en"_s, 7034},
               {u"entre"_s, 7765},
               {u"hacia"_s, 7125},
               {u"hasta"_s, 7771},
               {u"para"_s, 7194},
               {u"por"_s, 7212},
               {u"según"_s, 7810},
               {u"sin"_s, 7813},
               {u"sobre"_s, 7814},
               {u"tras"_s, 7818}});
    // The conjunction "si" is a record of its own beside the answer "sí", which lists "si" as an
    // alternative word. Both can therefore match the same typed text.
    particles(records, u"conjunction"_s,
              {{u"y"_s, 3047},
               {u"e"_s, 11399},
               {u"ni"_s, 11313},
               {u"o"_s, 3037},
               {u"u"_s, 3043},
               {u"pero"_s, 11377},
               {u"porque"_s, 11348},
               {u"que"_s, 11351},
               {u"aunque"_s, 11185},
               {u"si"_s, 28359}});
    // Core words, after every other record so that no earlier card or group moves.
    const QString question = u"question"_s;
    const QString time = u"time"_s;
    // Entries that name no tag fall back to the empty default of CoreWord. Four entries have
    // pictogram 0: "cuál", "algo", "también" and "todavía". New words belong at the end, since one
    // put between others would shift the rows after it.
    coreWords(records, {
                           {u"esto"_s, 7095, u"pronoun"_s},
                           {u"eso"_s, 7091, u"pronoun"_s},
                           {u"mi"_s, 12264, u"pronoun"_s},
                           {u"tu"_s, 12281, u"pronoun"_s},
                           {u"qué"_s, 22620, u"pronoun"_s, question},
                           {u"quién"_s, 9853, u"pronoun"_s, question},
                           {u"dónde"_s, 7764, u"adverb"_s, question},
                           {u"cuándo"_s, 22621, u"adverb"_s, question},
                           {u"cómo"_s, 11681, u"adverb"_s, question},
                           {u"cuánto"_s, 11623, u"pronoun"_s, question},
                           {u"cuál"_s, 0, u"pronoun"_s, question},
                           {u"por qué"_s, 24763, u"adverb"_s, question},
                           {u"hola"_s, 6009, u"phrase"_s},
                           {u"chau"_s, 5896, u"phrase"_s},
                           {u"buen día"_s, 6944, u"phrase"_s},
                           {u"perdón"_s, 11625, u"phrase"_s},
                           {u"bien"_s, 5397, u"adverb"_s},
                           {u"mal"_s, 5504, u"adverb"_s},
                           {u"muy"_s, 25708, u"adverb"_s},
                           {u"mucho"_s, 5521, u"adverb"_s},
                           {u"nada"_s, 29839, u"pronoun"_s},
                           {u"algo"_s, 0, u"pronoun"_s},
                           {u"todo"_s, 5596, u"pronoun"_s},
                           {u"otro"_s, 17054, u"pronoun"_s},
                           {u"acá"_s, 5382, u"adverb"_s},
                           {u"allá"_s, 5375, u"adverb"_s},
                           {u"también"_s, 0, u"adverb"_s},
                           {u"poco"_s, 5546, u"adverb"_s},
                           {u"ya"_s, 25736, u"adverb"_s, time},
                           {u"todavía"_s, 0, u"adverb"_s, time},
                           {u"siempre"_s, 17322, u"adverb"_s, time},
                           {u"nunca"_s, 5527, u"adverb"_s, time},
                           {u"uno"_s, 7291, u"adjective"_s},
                           {u"dos"_s, 7027, u"adverb"_s},
                           {u"tres"_s, 7283, u"adverb"_s},
                           {u"cuatro"_s, 7005, u"adverb"_s},
                       });
    return records;
}

} // namespace

// A coroutine that never waits: the records are in memory, so the task has its result as soon as
// it has run. The returned list is a copy by value, which QList makes cheap by sharing its data
// until one side writes.
QCoro::Task<QList<SymbolRecord>> LocalSymbolProvider::loadAll() const
{
    co_return builtInSymbolRecords();
}

const QList<SymbolRecord> &builtInSymbolRecords()
{
    // A function-local static is built on the first call, and C++ guarantees that this happens
    // once even when several threads arrive together. The returned reference stays valid for later
    // callers because the list is const and never rebuilt.
    static const QList<SymbolRecord> records = buildRecords();
    return records;
}

} // namespace parlima
