// SPDX-License-Identifier: GPL-3.0-or-later
#include "spanish_grammar.h"

#include "app/core/text/table_rows.h"
#include "app/domain/grammar/spanish_noun_rows.h"
#include "app/domain/grammar/spanish_verb_rows.h"

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

// The entries follow the numeric order of SpanishPerson, because conjugate() uses the enumerator's
// value as the index; reordering either one alone would give a verb the ending of another person.
// The second entry serves «vos», so it reads «caminarás».
const std::array<QString, 5> futureEndings{u"é"_s, u"ás"_s, u"á"_s, u"emos"_s, u"án"_s};

} // namespace

// Each tense gets its form in its own way: the present has a field per person, the past and the
// imperfect are arrays read by position, and the future is put together from a stem and an ending.
// A value outside both enumerations falls through to the infinitive, so the caller still gets a
// readable word.
QString SpanishVerbForms::conjugate(SpanishPerson person, SpanishTense tense) const
{
    // Three of the four tenses index with this number, so the enumerators must run from 0 to 4
    // without gaps; a sixth person would need a sixth entry in each array.
    const auto index = static_cast<std::size_t>(person);
    // There is no default branch, so a compiler that warns about unhandled enumerators points here
    // when a tense is added.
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
        // Reached when the person matches none of the five cases; without this break, control
        // would run on into the past tense and index its array with that same value.
        break;
    case SpanishTense::past:
        return m.past[index];
    case SpanishTense::imperfect:
        return m.imperfect[index];
    case SpanishTense::future:
        // The regular future is the whole infinitive plus the ending: «comer» and index 3 give
        // «comeremos». A verb whose stem changes carries its own stem, so a stem «tendr» with
        // index 2 gives «tendrá».
        return m.futureStem.value_or(m.infinitive) + futureEndings[index];
    }
    return m.infinitive;
}

// Collects the spellings under which the verb can be found, with the infinitive first and the
// others in the order of tense and person. A spelling shared by several persons or tenses is kept
// once: «caminaba» serves both «yo» and «ella».
QStringList SpanishVerbForms::searchableForms() const
{
    QStringList forms{m.infinitive};
    for (const SpanishTense tense : allSpanishTenses) {
        for (const SpanishPerson person : allSpanishPersons) {
            // Left non-const so that it can be moved into the list once the duplicate test has
            // read it.
            QString form = conjugate(person, tense);
            // A linear search is enough here, since the list holds at most one form for each pair
            // of tense and person, plus the infinitive.
            if (!forms.contains(form)) {
                forms.append(std::move(form));
            }
        }
    }
    return forms;
}

// Parses the built-in verb text on the first call and hands out the same list afterwards. Callers
// may keep references to its elements, because the list is const and lives until the program ends.
const QList<SpanishVerbForms> &spanishVerbTable()
{
    // Building the list in a lambda lets it be filled step by step and still be const. The
    // language guarantees that a local static is initialised once, even when several threads make
    // the first call together.
    static const QList<SpanishVerbForms> table = [] {
        QList<SpanishVerbForms> verbs;
        for (const QStringView line : tableRows(builtInSpanishVerbsText())) {
            // A line the parser rejects is skipped without any report, so a mistyped row shows up
            // later as a verb that findSpanishVerb() does not know.
            if (auto row = parseSpanishVerbRow(line)) {
                verbs.append(std::move(row->forms));
            }
        }
        return verbs;
    }();
    return table;
}

// Looks a verb up by its exact infinitive, accents and case included, and gives null when there is
// none. A conjugated form such as «camino» is not a key; searchableForms() is what lists those.
// The pointer belongs to the table and must not be deleted.
const SpanishVerbForms *findSpanishVerb(const QString &infinitive)
{
    // The index stores addresses of elements in the verb table. That holds because the table is
    // complete before this loop begins and does not grow afterwards; a table that could be
    // extended at run time would leave these pointers dangling.
    static const QHash<QString, const SpanishVerbForms *> index = [] {
        QHash<QString, const SpanishVerbForms *> byInfinitive;
        for (const SpanishVerbForms &forms : spanishVerbTable()) {
            // When two rows share an infinitive, the later one replaces the earlier one in the
            // index, although both stay in the list and are seen by code that walks it.
            byInfinitive.insert(forms.infinitive(), &forms);
        }
        return byInfinitive;
    }();
    return index.value(infinitive, nullptr);
}

// Keeps the entries in their given order and adds an index from noun to position. Positions,
// unlike pointers, stay correct when the list's storage moves or the table is copied.
SpanishNounTable::SpanishNounTable(QList<std::pair<QString, SpanishNounGrammar>> entries)
    : m_entries(std::move(entries))
{
    // Reads from m_entries because the parameter has already been moved from. If a noun occurs
    // twice, its last position overwrites the first, so find() returns the later entry.
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        m_index.insert(m_entries[i].first, i);
    }
}

// Returns the grammar of a noun written exactly as in its entry, or null. The result points into
// this table and is valid only while the table lives.
const SpanishNounGrammar *SpanishNounTable::find(const QString &noun) const
{
    const auto found = m_index.constFind(noun);
    // The end test must come first, since an end iterator has no position to read. A position that
    // is found is in range, because the constructor takes each one from the list itself.
    return found == m_index.constEnd() ? nullptr : &m_entries[*found].second;
}

// The shared table, parsed from the built-in noun text on the first use and kept until the program
// ends.
const SpanishNounTable &spanishNounTable()
{
    static const SpanishNounTable table(parseSpanishNounRows(builtInSpanishNounsText()));
    return table;
}

namespace spanish_words {

// Definite and indefinite articles, in both genders and numbers. The contractions «al» and «del»
// are not members, so a test against this set does not see the article inside them.
const QSet<QString> &articles()
{
    static const QSet<QString> words{u"el"_s, u"la"_s,  u"los"_s,  u"las"_s,
                                     u"un"_s, u"una"_s, u"unos"_s, u"unas"_s};
    return words;
}

// Filtering by class keeps one source for these words: a possessive added to coreWords() appears
// here by itself. Stressed forms such as «mío» have a class of their own and stay out, as they do
// not stand before a noun the way «mi» does.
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

// Membership is by whole word, so a fused form such as «del» does not match «de».
const QSet<QString> &prepositions()
{
    static const QSet<QString> words{u"a"_s,     u"ante"_s,  u"bajo"_s,    u"con"_s, u"contra"_s,
                                     u"de"_s,    u"desde"_s, u"durante"_s, u"en"_s,  u"entre"_s,
                                     u"hacia"_s, u"hasta"_s, u"para"_s,    u"por"_s, u"según"_s,
                                     u"sin"_s,   u"sobre"_s, u"tras"_s};
    return words;
}

// «e» and «u» are here because «y» and «o» change before a word that starts with the same sound:
// «padre e hijo», «siete u ocho». Accents matter: «que» and «si» join clauses, while «qué» is a
// question word.
const QSet<QString> &conjunctions()
{
    static const QSet<QString> words{u"y"_s,    u"e"_s,      u"ni"_s,  u"o"_s,      u"u"_s,
                                     u"pero"_s, u"porque"_s, u"que"_s, u"aunque"_s, u"si"_s};
    return words;
}

// The accent separates «él», a pronoun, from «el», which is in articles(). «tú» is not a member;
// spellingCorrections() turns it into «vos», so correction has to come before a test against this
// set.
const QSet<QString> &subjectPronouns()
{
    static const QSet<QString> words{u"yo"_s,       u"vos"_s,      u"él"_s,      u"ella"_s,  u"usted"_s,
                                     u"nosotros"_s, u"nosotras"_s, u"ustedes"_s, u"ellos"_s, u"ellas"_s};
    return words;
}

// «la», «los» and «las» can also stand for an object, but they are listed under articles(), so a
// match here is not a complete test for object pronouns.
const QSet<QString> &clitics()
{
    static const QSet<QString> words{u"me"_s, u"te"_s, u"le"_s, u"nos"_s, u"les"_s, u"se"_s};
    return words;
}

// Each gender is an entry of its own, while words such as «feliz» and «grande» serve both. Plurals
// are not listed, so «cansados» does not match. «frío» is also a sensation, a noun modifier and a
// kind of weather, so membership alone does not settle how it is used.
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

// Several entries contain spaces and match only when their words have been joined into one string
// first. «pasado mañana» must be tried before its last word, or it would be taken for plain
// «mañana». The keys of tenseMarkers() are all members; the rest, such as «hoy», fix no tense
// there.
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
        // Copies the keys of one class, so the two-word questions «por qué» and «para qué» come
        // along and have to be compared as single strings.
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

// Words of degree, as in «muy cansado» or «más grande». «mucho» and «poco» appear only in the form
// that does not agree with a noun, so «mucha» is not a member.
const QSet<QString> &intensifiers()
{
    static const QSet<QString> words{u"muy"_s, u"más"_s, u"menos"_s, u"bastante"_s, u"mucho"_s, u"poco"_s};
    return words;
}

// Spanish says these with «tener»: «tengo hambre», not «estoy hambre». «frío» is also in
// stateAdjectives(), so the verb has to decide between «tengo frío» and «está frío».
const QSet<QString> &sensationNouns()
{
    static const QSet<QString> words{u"frío"_s, u"calor"_s, u"miedo"_s, u"hambre"_s, u"sed"_s, u"sueño"_s};
    return words;
}

// Infinitives that can take a second infinitive without a preposition: «quiero comer», «puedo ir».
// All three are in unrequestableVerbs() too.
const QSet<QString> &modalVerbs()
{
    static const QSet<QString> words{u"querer"_s, u"necesitar"_s, u"poder"_s};
    return words;
}

// Their destination takes «a», as in «voy a la escuela». They have no entry in
// governedPrepositions(), so a lookup there says nothing about these three.
const QSet<QString> &motionVerbs()
{
    static const QSet<QString> words{u"ir"_s, u"venir"_s, u"volver"_s};
    return words;
}

// With these verbs the thing is the grammatical subject and the person appears as a clitic. The
// verb therefore agrees with the thing: «me interesan los libros» is plural although one person
// speaks.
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

// Maps a noun to the verbs after which it is indefinite, so both parts must match: «médico» with
// «necesitar» does, while «médico» with «visitar» does not. A noun with no entry has no such
// verbs.
const QHash<QString, QSet<QString>> &indefiniteWhenWanted()
{
    static const QHash<QString, QSet<QString>> nouns{
        {u"médico"_s, {u"necesitar"_s, u"querer"_s}}, // one asks for a doctor, any doctor: «un médico»
    };
    return nouns;
}

// Unlike stateAdjectives(), this set has the plurals as well, and none of its words is repeated
// there; a test for any state has to ask both.
const QSet<QString> &participleStates()
{
    // «la puerta está cerrada»: said of doors, shops and windows as often as any adjective.
    static const QSet<QString> words{u"cerrado"_s, u"cerrada"_s, u"cerrados"_s, u"cerradas"_s};
    return words;
}

// Every word here is also in stateAdjectives(), so the same «fría» can describe the noun beside it
// or be the state after a verb: «agua fría» against «el agua está fría».
const QSet<QString> &nounModifiers()
{
    // Said of food and things more than of people: «agua fría», «una pizza grande».
    static const QSet<QString> words{u"frío"_s, u"fría"_s, u"caliente"_s, u"grande"_s};
    return words;
}

// The first string of each pair is the request and the second its negative. They are stored whole
// because the stem can change, as in «repetí» and «no repitas». The second already contains «no»,
// so adding another would double it.
const QHash<QString, SpanishCommand> &commandVerbs()
{
    static const QHash<QString, SpanishCommand> commands{
        {u"parar"_s, {u"pará"_s, u"no pares"_s}},       // the board's «stop»
        {u"repetir"_s, {u"repetí"_s, u"no repitas"_s}}, // asking to hear it again
    };
    return commands;
}

// Plurals are present for some words only: «abuelos» matches and «maestros» does not.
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

// These verbs take the pronoun because of the state that follows, not by themselves. «quedar» is
// also in selfDirectedVerbs(); «sentir» and «poner» are not.
const QSet<QString> &reflexiveBeforeState()
{
    static const QSet<QString> words{
        u"sentir"_s, // «me siento cansado»; «siento frío» keeps no pronoun
        u"poner"_s,  // «me pongo contento»
        u"quedar"_s, // «me quedo tranquilo»
    };
    return words;
}

// Some of these verbs take objects too: «leer» and «comer» are also in indefiniteObjectVerbs().
// Membership therefore matters once the following noun is known to be a place: «leo en el parque»
// against «leo un cuento».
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

// The value is the gender, because with no article to show it, an adjective still has to agree:
// «mamá está cansada», «papá está cansado». The keys carry their accents, so «mama» finds nothing.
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

// The nouns remain feminine, which shows in the adjective: «el agua fría». Plurals are left out on
// purpose of the rule, as they take the ordinary article: «las aguas».
const QSet<QString> &feminineNounsWithEl()
{
    // The stress falls on the initial «a»/«ha», so the singular article is «el».
    static const QSet<QString> words{u"agua"_s, u"alma"_s,   u"arma"_s,  u"hambre"_s, u"ala"_s,
                                     u"aula"_s, u"hacha"_s,  u"ancla"_s, u"asma"_s,   u"alga"_s,
                                     u"haba"_s, u"águila"_s, u"área"_s,  u"arpa"_s,   u"hada"_s};
    return words;
}

// Exceptions to a guess by ending, which must be consulted before that guess: otherwise «mapa»
// would become «la mapa». The entries are singular, so «mapas» is not found unless it is reduced
// first.
const QSet<QString> &masculineNounsInA()
{
    // Common nouns whose «-a» ending does not make them feminine.
    static const QSet<QString> words{
        u"día"_s,      u"mapa"_s,   u"problema"_s, u"sofá"_s,       u"tranvía"_s, u"planeta"_s, u"idioma"_s,
        u"programa"_s, u"pijama"_s, u"tema"_s,     u"clima"_s,      u"sistema"_s, u"poema"_s,   u"cometa"_s,
        u"fantasma"_s, u"pirata"_s, u"dentista"_s, u"futbolista"_s, u"policía"_s, u"guía"_s};
    return words;
}

// The counterpart of masculineNounsInA(): feminine nouns whose ending suggests masculine, as in
// «mano», or tells nothing, as in «flor» and «leche».
const QSet<QString> &feminineNounsByUse()
{
    static const QSet<QString> words{u"mano"_s,  u"foto"_s,  u"moto"_s,  u"radio"_s, u"flor"_s,
                                     u"miel"_s,  u"sal"_s,   u"piel"_s,  u"nariz"_s, u"luz"_s,
                                     u"voz"_s,   u"cruz"_s,  u"paz"_s,   u"tos"_s,   u"fiebre"_s,
                                     u"leche"_s, u"carne"_s, u"noche"_s, u"tarde"_s, u"llave"_s,
                                     u"nube"_s,  u"calle"_s, u"clase"_s, u"gente"_s, u"torre"_s};
    return words;
}

// «agua» and «sal» also appear in the gender sets. The sets answer different questions: those tell
// which article fits, this one whether an article is wanted at all, as in «quiero agua» beside «el
// agua está fría».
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

// The noun matters as well as the verb: «comprar» leads to «compro una pelota», but with a word
// from massNouns() it is «compro pan», without «un».
const QSet<QString> &indefiniteObjectVerbs()
{
    // Making, getting or eating something: the object is a new one, or any one.
    static const QSet<QString> words{
        u"dibujar"_s, u"pintar"_s, u"cantar"_s,  u"escribir"_s,  u"comprar"_s, u"pedir"_s,
        u"hacer"_s,   u"leer"_s,   u"cocinar"_s, u"preparar"_s,  u"tener"_s,   u"necesitar"_s,
        u"comer"_s,   u"contar"_s, u"regalar"_s, u"construir"_s, u"armar"_s,   u"elegir"_s};
    return words;
}

// Besides nouns, this holds adverbs and fixed phrases such as «temprano» and «de noche», so a
// match does not prove that an article can precede the word. The seven days are repeated in
// dayNames(), which adds two plurals.
const QSet<QString> &timeNouns()
{
    static const QSet<QString> words{
        u"lunes"_s,   u"martes"_s,   u"miércoles"_s, u"jueves"_s,    u"viernes"_s, u"sábado"_s,
        u"domingo"_s, u"tarde"_s,    u"temprano"_s,  u"de noche"_s,  u"de día"_s,  u"feriado"_s,
        u"verano"_s,  u"invierno"_s, u"otoño"_s,     u"primavera"_s, u"navidad"_s, u"mediodía"_s};
    return words;
}

// Said with «hacer» or «haber»: «hace frío», «hay viento». «frío» and «calor» are sensations too,
// so the verb separates «hace calor» from «tengo calor».
const QSet<QString> &weatherNouns()
{
    static const QSet<QString> words{u"frío"_s, u"calor"_s, u"sol"_s, u"viento"_s, u"fresco"_s};
    return words;
}

// A noun can follow these verbs with no article: «hablo inglés», «soy maestra».
const QSet<QString> &bareObjectVerbs()
{
    static const QSet<QString> words{u"hablar"_s, u"estudiar"_s, u"aprender"_s, u"ser"_s, u"estar"_s};
    return words;
}

// The central word table, from which possessives() and interrogatives() are derived. An entry
// gives the class, then the gender, whether it is plural, the value of a number and whether the
// word is negative; parts left out take their defaults. No gender means that the form does not
// show one, as with «mi».
const QHash<QString, SpanishCoreWord> &coreWords()
{
    using C = CoreWordClass;
    // Static constants can be used inside the lambda below, which captures nothing.
    static constexpr auto m = SpanishGender::masculine;
    static constexpr auto f = SpanishGender::feminine;
    // possessives() and interrogatives() read this table while they initialise, so this
    // initialiser must not call them: entering a local static's initialisation again from within
    // itself is undefined.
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
        // Position gives the value from «cero» to «quince», so the order is part of the data.
        // «veinte» sits at position 16 and is the one exception.
        const QStringList numbers{u"cero"_s, u"uno"_s,   u"dos"_s,     u"tres"_s,   u"cuatro"_s, u"cinco"_s,
                                  u"seis"_s, u"siete"_s, u"ocho"_s,    u"nueve"_s,  u"diez"_s,   u"once"_s,
                                  u"doce"_s, u"trece"_s, u"catorce"_s, u"quince"_s, u"veinte"_s};
        for (qsizetype i = 0; i < numbers.size(); ++i) {
            // Below 16 the position is the value, so «cuatro» at position 4 is 4; position 16
            // gives 20. A word inserted before «veinte» would shift the positions, and this
            // condition would have to change with it.
            table.insert(numbers[i], {C::number, std::nullopt, false, i < 16 ? int(i) : 20});
        }
        // «cien» and «mil» are added separately because their values cannot be read from a
        // position in the list.
        table.insert(u"cien"_s, {C::number, std::nullopt, false, 100});
        table.insert(u"mil"_s, {C::number, std::nullopt, false, 1000});
        return table;
    }();
    return words;
}

// Gives the entry for an exact word or phrase, or null when it is not a core word. The pointer
// stays valid, since the table is const and is not rehashed after it is built.
const SpanishCoreWord *findCoreWord(const QString &word)
{
    const auto found = coreWords().constFind(word);
    return found == coreWords().constEnd() ? nullptr : &*found;
}

// Verbs without a subject, said in the third person singular: «llueve», «nieva».
const QSet<QString> &weatherVerbs()
{
    static const QSet<QString> words{u"llover"_s,    u"nevar"_s,        u"tronar"_s,   u"granizar"_s,
                                     u"lloviznar"_s, u"relampaguear"_s, u"amanecer"_s, u"anochecer"_s};
    return words;
}

// The keys are plain infinitives, without the attached pronoun: «peinar» is found and «peinarse»
// is not. Several also take someone else as object, as in «baño al perro», where the pronoun would
// be wrong.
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

// These can have a receiver besides the thing given: «le doy el libro a mamá». «regalar»,
// «comprar», «leer» and «contar» are also in indefiniteObjectVerbs(), so both objects can occur in
// one clause: «le compro un helado a mamá».
const QSet<QString> &givingVerbs()
{
    static const QSet<QString> words{u"dar"_s,      u"pasar"_s,   u"traer"_s,   u"mostrar"_s, u"prestar"_s,
                                     u"alcanzar"_s, u"regalar"_s, u"comprar"_s, u"leer"_s,    u"contar"_s,
                                     u"explicar"_s, u"enseñar"_s, u"decir"_s,   u"servir"_s};
    return words;
}

// One preposition for each verb, placed before what follows it: «pienso en mamá», «salgo de la
// escuela». For four of the verbs with «con», companionVerbs() narrows this to people or other
// partners; «soñar» is not among them, so «sueño con un tren» keeps it.
const QHash<QString, QString> &governedPrepositions()
{
    static const QHash<QString, QString> prepositions{
        {u"llegar"_s, u"a"_s},   {u"entrar"_s, u"a"_s},  {u"subir"_s, u"a"_s},   {u"pensar"_s, u"en"_s},
        {u"confiar"_s, u"en"_s}, {u"bajar"_s, u"de"_s},  {u"salir"_s, u"de"_s},  {u"acordar"_s, u"de"_s},
        {u"hablar"_s, u"con"_s}, {u"jugar"_s, u"con"_s}, {u"soñar"_s, u"con"_s}, {u"casar"_s, u"con"_s},
        {u"pelear"_s, u"con"_s}};
    return prepositions;
}

// Each of these verbs has «con» in governedPrepositions(), and a verb added here needs its entry
// there to have a preposition to limit.
const QSet<QString> &companionVerbs()
{
    // «hablo inglés», «juego a la pelota»: «con» goes only before who one does it with.
    static const QSet<QString> words{u"hablar"_s, u"jugar"_s, u"pelear"_s, u"casar"_s};
    return words;
}

// Kept apart from personNouns(), so code that treats animals like people has to ask both sets.
// Only «perro» and «gato» have their plurals here.
const QSet<QString> &petNouns()
{
    static const QSet<QString> words{u"perro"_s,   u"perra"_s,    u"perros"_s, u"perrito"_s, u"perrita"_s,
                                     u"gato"_s,    u"gata"_s,     u"gatos"_s,  u"gatito"_s,  u"gatita"_s,
                                     u"mascota"_s, u"cachorro"_s, u"conejo"_s, u"caballo"_s};
    return words;
}

// No verb is in both this set and unrequestableVerbs(), so the two cannot give opposite answers.
// «callar» and «apurar» are also self-directed, which is why their request carries a pronoun:
// «callate».
const QSet<QString> &requestOnlyVerbs()
{
    // Said alone to someone near: one does not tell oneself «espero» or «miro» with no more words.
    static const QSet<QString> words{u"esperar"_s, u"mirar"_s, u"escuchar"_s, u"callar"_s, u"apurar"_s};
    return words;
}

// Mostly states, feelings and weather, which one does not ask another person to carry out:
// «llover» cannot be a request to anybody.
const QSet<QString> &unrequestableVerbs()
{
    static const QSet<QString> words{
        u"ser"_s,      u"estar"_s,    u"tener"_s,   u"querer"_s,  u"necesitar"_s, u"poder"_s,
        u"saber"_s,    u"haber"_s,    u"doler"_s,   u"gustar"_s,  u"encantar"_s,  u"molestar"_s,
        u"importar"_s, u"faltar"_s,   u"parecer"_s, u"costar"_s,  u"llover"_s,    u"nevar"_s,
        u"tronar"_s,   u"granizar"_s, u"soler"_s,   u"conocer"_s, u"entender"_s,  u"interesar"_s};
    return words;
}

// As a means of travel these follow «en» with no article: «voy en tren». As ordinary objects they
// take one: «el tren es grande».
const QSet<QString> &transportNouns()
{
    static const QSet<QString> words{u"auto"_s,      u"colectivo"_s, u"tren"_s,   u"subte"_s, u"bici"_s,
                                     u"bicicleta"_s, u"avión"_s,     u"barco"_s,  u"taxi"_s,  u"moto"_s,
                                     u"micro"_s,     u"ómnibus"_s,   u"camión"_s, u"remis"_s};
    return words;
}

// «lunes» to «viernes» have the same form in the plural, so only «sábado» and «domingo» need a
// second entry. A day takes the article and no «en»: «el lunes voy».
const QSet<QString> &dayNames()
{
    static const QSet<QString> words{u"lunes"_s,  u"martes"_s,  u"miércoles"_s, u"jueves"_s,  u"viernes"_s,
                                     u"sábado"_s, u"domingo"_s, u"sábados"_s,   u"domingos"_s};
    return words;
}

// Keys are compared whole, so «mañana» means the future while «esta mañana» and «por la mañana»
// have no entry. Absence must be tested for: asking the hash for the value of a missing key yields
// a default enumerator, which cannot be told from a real tense.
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

// Has to be applied before the other lookups, which compare accents: «frio» is in none of the
// sets, but «frío» is. No replacement is itself a key, so one pass is enough. «tú» becomes «vos»
// to match the verb forms, while «tu» is left alone because it is a possessive.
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
