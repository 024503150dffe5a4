// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/domain/grammar/spanish_verb_lexicon.h"
#include "tests/support/qt_printers.h"
#include "tools/catalog_builder/verb_conjugations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima::catalog;

namespace {

// Each dictionary works in one direction: autogen writes the form for a lemma with its tags,
// automorf reads a form back into lemma and tags. The tests use the second to check what came out
// of the first.
const QString autogen = u"/usr/share/apertium/apertium-eng-spa/eng-spa.autogen.bin"_s;
const QString automorf = u"/usr/share/apertium/apertium-eng-spa/spa-eng.automorf.bin"_s;

/** Debian's generator; a missing one fails in CI, where it is a build dependency. */
std::optional<Generator> debianGenerator()
{
    // The program and its dictionary can be missing independently, and either gap gives nullopt.
    // Whether that skips or fails the test is left to REQUIRE_LTTOOLBOX.
    const QString ltProc = QStandardPaths::findExecutable(u"lt-proc"_s);
    if (ltProc.isEmpty() || !QFileInfo::exists(autogen)) {
        return std::nullopt;
    }
    return lttoolboxGenerator(ltProc, autogen);
}

/** Debian's analyser of the same dictionary. */
std::optional<Analyser> debianAnalyser()
{
    // The analyser depends on another dictionary file than the generator, so a test that uses both
    // has to check each of them.
    const QString ltProc = QStandardPaths::findExecutable(u"lt-proc"_s);
    if (ltProc.isEmpty() || !QFileInfo::exists(automorf)) {
        return std::nullopt;
    }
    return lttoolboxAnalyser(ltProc, automorf);
}

// It has to be a macro: FAIL() and GTEST_SKIP() return from the function they stand in, and from a
// helper they would leave the test running on to dereference an empty optional. CI counts as set
// even when its value is empty.
#define REQUIRE_LTTOOLBOX(tool)                                                                              \
    if (!(tool)) {                                                                                           \
        if (qEnvironmentVariableIsSet("CI")) {                                                               \
            FAIL() << "lt-proc or the Spanish dictionary is missing";                                        \
        }                                                                                                    \
        GTEST_SKIP() << "lt-proc or the Spanish dictionary is missing";                                      \
    }

using Forms = std::array<QString, 5>;

/** Five forms written as the asset writes them, comma-separated in person order. */
Forms forms(QStringView written)
{
    // Index 0 is the first person singular, 1 «vos», 2 the third singular, 3 the first plural and
    // 4 the third plural; «salto,saltás,salta,saltamos,saltan» puts «saltás» at 1. There is no
    // slot for «vosotros».
    const QList<QStringView> split = written.split(u',');
    Forms result;
    // EXPECT and not ASSERT, because a function that returns a value cannot use the latter. The
    // loop's upper bound therefore has to keep a text with too many commas inside the array.
    EXPECT_EQ(split.size(), 5) << written.toString().toStdString();
    for (qsizetype i = 0; i < std::min<qsizetype>(split.size(), 5); ++i) {
        result[std::size_t(i)] = split[i].toString();
    }
    return result;
}

// Needs the real lt-proc. The tenses are compared in full, so both the generator's forms and the
// «vos» forms put in at index 1 are covered.
TEST(VerbConjugationsTest, TakesTheGeneratorsFormsAndTheVoseoRules)
{
    const auto generator = debianGenerator();
    REQUIRE_LTTOOLBOX(generator);
    struct Case
    {
        QString infinitive;
        Forms present;
        Forms past;
        Forms imperfect;
        Forms future;
        QString imperative;
        // The empty default lets a case leave its subjunctive out; the loop below then does not
        // compare it.
        Forms subjunctive{};
    };
    // The list goes from regular verbs through stem changes and strong preterites («puse», «dije»)
    // to «ser» and «ir», which share one past.
    const QList<Case> cases{
        {u"saltar"_s, forms(u"salto,saltás,salta,saltamos,saltan"),
         forms(u"salté,saltaste,saltó,saltamos,saltaron"),
         forms(u"saltaba,saltabas,saltaba,saltábamos,saltaban"),
         forms(u"saltaré,saltarás,saltará,saltaremos,saltarán"), u"saltá"_s},
        {u"vivir"_s, forms(u"vivo,vivís,vive,vivimos,viven"), forms(u"viví,viviste,vivió,vivimos,vivieron"),
         forms(u"vivía,vivías,vivía,vivíamos,vivían"), forms(u"viviré,vivirás,vivirá,viviremos,vivirán"),
         u"viví"_s},
        // Stem changes stay out of the "vos" forms: «pensás», «pensá».
        {u"pensar"_s, forms(u"pienso,pensás,piensa,pensamos,piensan"),
         forms(u"pensé,pensaste,pensó,pensamos,pensaron"),
         forms(u"pensaba,pensabas,pensaba,pensábamos,pensaban"),
         forms(u"pensaré,pensarás,pensará,pensaremos,pensarán"), u"pensá"_s,
         forms(u"piense,pienses,piense,pensemos,piensen")},
        {u"poner"_s, forms(u"pongo,ponés,pone,ponemos,ponen"), forms(u"puse,pusiste,puso,pusimos,pusieron"),
         forms(u"ponía,ponías,ponía,poníamos,ponían"), forms(u"pondré,pondrás,pondrá,pondremos,pondrán"),
         u"poné"_s, forms(u"ponga,pongas,ponga,pongamos,pongan")},
        {u"decir"_s, forms(u"digo,decís,dice,decimos,dicen"), forms(u"dije,dijiste,dijo,dijimos,dijeron"),
         forms(u"decía,decías,decía,decíamos,decían"), forms(u"diré,dirás,dirá,diremos,dirán"), u"decí"_s},
        {u"oír"_s, forms(u"oigo,oís,oye,oímos,oyen"), forms(u"oí,oíste,oyó,oímos,oyeron"),
         forms(u"oía,oías,oía,oíamos,oían"), forms(u"oiré,oirás,oirá,oiremos,oirán"), u"oí"_s},
        // Irregular "vos" forms.
        {u"ser"_s, forms(u"soy,sos,es,somos,son"), forms(u"fui,fuiste,fue,fuimos,fueron"),
         forms(u"era,eras,era,éramos,eran"), forms(u"seré,serás,será,seremos,serán"), u"sé"_s},
        {u"ir"_s, forms(u"voy,vas,va,vamos,van"), forms(u"fui,fuiste,fue,fuimos,fueron"),
         forms(u"iba,ibas,iba,íbamos,iban"), forms(u"iré,irás,irá,iremos,irán"), u"andá"_s,
         forms(u"vaya,vayas,vaya,vayamos,vayan")},
    };
    QStringList infinitives;
    for (const Case &c : cases) {
        infinitives.append(c.infinitive);
    }
    const QList<VerbConjugation> verbs = conjugateVerbs(infinitives, *generator);
    // Results are paired with the cases by index, so conjugateVerbs must answer in the order asked
    // and leave no verb out. The assertion also keeps verbs[i] in range.
    ASSERT_EQ(verbs.size(), cases.size());
    for (qsizetype i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].infinitive.toStdString());
        EXPECT_EQ(verbs[i].infinitive, cases[i].infinitive);
        EXPECT_EQ(verbs[i].present, cases[i].present);
        EXPECT_EQ(verbs[i].past, cases[i].past);
        EXPECT_EQ(verbs[i].imperfect, cases[i].imperfect);
        EXPECT_EQ(verbs[i].future, cases[i].future);
        EXPECT_EQ(verbs[i].imperative, cases[i].imperative);
        if (!cases[i].subjunctive[0].isEmpty()) {
            EXPECT_EQ(verbs[i].subjunctive, cases[i].subjunctive);
        }
        // For a regular verb such as «saltar» the forms alone would not tell the generator's
        // answer from the regular paradigm; the source does.
        EXPECT_EQ(verbs[i].source, VerbSource::generator);
    }
}

TEST(VerbConjugationsTest, FollowsTheRegularParadigmWhereTheGeneratorKnowsNothing)
{
    QStringList asked;
    // Answers one entry per request, in order, with the lemma behind '#', the mark lt-proc puts on
    // a form it cannot generate. In «^duchar<vbmod>…» the '<' is at 7, so mid(1, 6) gives «duchar»
    // and the answer is «#duchar».
    const Generator unknowing = [&asked](const QStringList &requests) {
        asked.append(requests);
        QStringList forms;
        for (const QString &request : requests) {
            forms.append(u'#' + request.mid(1, request.indexOf(u'<') - 1));
        }
        return forms;
    };
    const QList<VerbConjugation> verbs = conjugateVerbs({u"duchar"_s, u"buscar"_s, u"barrer"_s}, unknowing);
    ASSERT_EQ(verbs.size(), 3);
    EXPECT_EQ(verbs[0].present, (Forms{u"ducho"_s, u"duchás"_s, u"ducha"_s, u"duchamos"_s, u"duchan"_s}));
    // «buscar» writes qu for c before é only: «busqué», but «buscaste» and «buscó».
    EXPECT_EQ(verbs[1].past, (Forms{u"busqué"_s, u"buscaste"_s, u"buscó"_s, u"buscamos"_s, u"buscaron"_s}));
    EXPECT_EQ(verbs[2].imperfect,
              (Forms{u"barría"_s, u"barrías"_s, u"barría"_s, u"barríamos"_s, u"barrían"_s}));
    // The future is built on the whole infinitive, «barrer» + «emos», which is why «rer» shows up
    // twice in sound.
    EXPECT_EQ(verbs[2].future[3], u"barreremos"_s);
    EXPECT_EQ(verbs[2].imperative, u"barré"_s);
    // Every verb category was tried before giving up.
    EXPECT_TRUE(asked.contains(u"^duchar<vbmod><pri><p1><sg>$"_s));
    EXPECT_TRUE(asked.contains(u"^duchar<vbser><fti><p3><pl>$"_s));

    // Fixes the asset's line: infinitive, present, past, imperfect, future, imperative,
    // subjunctive, separated by tabs and closed by a line break. The imperative stands before the
    // subjunctive, and the asset test below reads the columns by these positions.
    const QString text = verbLexiconText({verbs[0]});
    EXPECT_EQ(text, u"duchar\tducho,duchás,ducha,duchamos,duchan\tduché,duchaste,duchó,duchamos,ducharon\t"
                    u"duchaba,duchabas,duchaba,duchábamos,duchaban\t"
                    u"ducharé,ducharás,duchará,ducharemos,ducharán\tduchá\t"
                    u"duche,duches,duche,duchemos,duchen\n"_s);
    EXPECT_EQ(verbs[0].source, VerbSource::regularParadigm);
    // The subjunctive keeps the sound of the stem: «busque», «escoja», «venza».
    const QList<VerbConjugation> spelled =
        conjugateVerbs({u"buscar"_s, u"escoger"_s, u"vencer"_s}, unknowing);
    EXPECT_EQ(spelled[0].subjunctive[3], u"busquemos"_s);
    // Spelling follows the next vowel: g becomes j before o and a («escojo», «escojas»), and c
    // becomes z before a («venza»).
    EXPECT_EQ(spelled[1].present[0], u"escojo"_s);
    EXPECT_EQ(spelled[1].subjunctive[1], u"escojas"_s);
    EXPECT_EQ(spelled[2].subjunctive[0], u"venza"_s);
    // Before í the c already has the right sound, so the imperfect keeps it.
    EXPECT_EQ(spelled[2].imperfect[0], u"vencía"_s);
}

// Covers the step before conjugation: picking infinitives out of catalog keywords, then deciding
// which of the doubtful ones are verbs.
TEST(VerbConjugationsTest, FindsTheInfinitivesOfTheCatalog)
{
    // The keywords are chosen to collide: a capital and a reflexive ending in «Ducharse», a
    // phrase, «abrir» on two pictograms, «collar», which ends like a verb, and «casa», which
    // carries the same type number as the verbs but has no infinitive ending.
    const QList<ExportPictogram> pictograms{
        {.number = 1, .keywords = {{u"Ducharse"_s, {}, 3}, {u"abrir la puerta"_s, {}, 3}}},
        {.number = 2, .keywords = {{u"collar"_s, u"m. Adorno."_s, 2}, {u"vestirse"_s, {}, 0}}},
        {.number = 3, .keywords = {{u"mar"_s, {}, 0}, {u"casa"_s, {}, 3}, {u"abrir"_s, {}, 3}}},
    };
    const CatalogVerbs verbs = catalogVerbInfinitives(pictograms);
    // Both lists come out sorted, in lower case and without «se». «abrir» is listed once, while
    // «collar» and «casa» are in neither list.
    EXPECT_EQ(verbs.typed, (QStringList{u"abrir"_s, u"duchar"_s}));
    EXPECT_EQ(verbs.untyped, (QStringList{u"mar"_s, u"vestir"_s}));

    // An untyped word is a verb only when the generator knows it.
    const Generator knowsVestir = [](const QStringList &requests) {
        QStringList forms;
        for (const QString &request : requests) {
            forms.append(request.startsWith(u"^vestir<vblex>"_s) ? u"visto"_s : u"#x"_s);
        }
        return forms;
    };
    const QList<VerbConjugation> conjugated = conjugateCatalogVerbs(verbs, knowsVestir);
    QStringList infinitives;
    for (const VerbConjugation &verb : conjugated) {
        infinitives.append(verb.infinitive);
    }
    // «abrir» and «duchar» stay although this generator refuses them, since their type already
    // marks them as verbs. The untyped «mar» is refused and dropped; «vestir» is known and kept.
    EXPECT_EQ(infinitives, (QStringList{u"abrir"_s, u"duchar"_s, u"vestir"_s}));
}

// No generator takes part: both functions work from the infinitive alone, so this test runs on
// machines without lt-proc.
TEST(VerbConjugationsTest, VoseoFormsComeFromTheInfinitiveWithoutAnAccentInOneSyllable)
{
    struct Case
    {
        QString infinitive;
        QString present;
        QString imperative;
    };
    // Normally the final r gives way to an accented vowel: «saltar» becomes «saltá» and, with s,
    // «saltás». A single syllable takes no accent, so «dar» gives «das» and «da», and «guiar»
    // counts as one syllable too. «reír» and «oír» keep theirs because the vowels are spoken
    // apart. «ser», «ir» and «haber» follow no rule.
    const QList<Case> cases{
        {u"saltar"_s, u"saltás"_s, u"saltá"_s}, {u"comer"_s, u"comés"_s, u"comé"_s},
        {u"venir"_s, u"venís"_s, u"vení"_s},    {u"poner"_s, u"ponés"_s, u"poné"_s},
        {u"dar"_s, u"das"_s, u"da"_s},          {u"ver"_s, u"ves"_s, u"ve"_s},
        {u"fiar"_s, u"fias"_s, u"fia"_s},       {u"guiar"_s, u"guias"_s, u"guia"_s},
        {u"huir"_s, u"huis"_s, u"hui"_s},       {u"reír"_s, u"reís"_s, u"reí"_s},
        {u"oír"_s, u"oís"_s, u"oí"_s},          {u"enviar"_s, u"enviás"_s, u"enviá"_s},
        {u"seguir"_s, u"seguís"_s, u"seguí"_s}, {u"ser"_s, u"sos"_s, u"sé"_s},
        {u"ir"_s, u"vas"_s, u"andá"_s},         {u"haber"_s, u"has"_s, u"he"_s},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(voseoPresent(c.infinitive), c.present) << qPrintable(c.infinitive);
        EXPECT_EQ(voseoImperative(c.infinitive), c.imperative) << qPrintable(c.infinitive);
    }
}

// Goes through the whole correction table: first chosen verbs against written forms, then the
// verbs that serve as models against the analyser.
TEST(VerbConjugationsTest, CorrectedVerbsFollowTheirModelOrStem)
{
    const auto generator = debianGenerator();
    REQUIRE_LTTOOLBOX(generator);
    QStringList infinitives;
    for (const VerbCorrection &correction : verbCorrections()) {
        infinitives.append(correction.infinitive);
    }
    // Every model carries over (a model that does not would throw).
    const QList<VerbConjugation> verbs = conjugateVerbs(infinitives, *generator);
    // Takes only infinitives listed in verbCorrections(), because the list holds no others and the
    // match is dereferenced directly. A new case below needs its correction first.
    const auto find = [&verbs](const QString &infinitive) {
        return *std::find_if(verbs.begin(), verbs.end(), [&infinitive](const VerbConjugation &verb) {
            return verb.infinitive == infinitive;
        });
    };
    struct Case
    {
        QString infinitive;
        Forms present;
        Forms subjunctive;
        // Only the first person singular, compared with past[0]; it is the form where both a
        // strong stem («dispuse») and a spelling change («almorcé») show.
        QString past;
    };
    // The stem changes only where it carries the stress: «acuesto, acuesta, acuestan», but
    // «acostás, acostamos» and, in the subjunctive, «acostemos». «almorzar» and «denegar» add a
    // spelling change on top («almuerce», «deniegue»), and «tatuar» moves an accent instead of
    // changing a vowel.
    const QList<Case> cases{
        {u"acostar"_s, forms(u"acuesto,acostás,acuesta,acostamos,acuestan"),
         forms(u"acueste,acuestes,acueste,acostemos,acuesten"), u"acosté"_s},
        {u"llover"_s, forms(u"lluevo,llovés,llueve,llovemos,llueven"),
         forms(u"llueva,lluevas,llueva,llovamos,lluevan"), u"lloví"_s},
        {u"almorzar"_s, forms(u"almuerzo,almorzás,almuerza,almorzamos,almuerzan"),
         forms(u"almuerce,almuerces,almuerce,almorcemos,almuercen"), u"almorcé"_s},
        {u"mostrar"_s, forms(u"muestro,mostrás,muestra,mostramos,muestran"),
         forms(u"muestre,muestres,muestre,mostremos,muestren"), u"mostré"_s},
        {u"nevar"_s, forms(u"nievo,nevás,nieva,nevamos,nievan"), forms(u"nieve,nieves,nieve,nevemos,nieven"),
         u"nevé"_s},
        {u"disponer"_s, forms(u"dispongo,disponés,dispone,disponemos,disponen"),
         forms(u"disponga,dispongas,disponga,dispongamos,dispongan"), u"dispuse"_s},
        {u"denegar"_s, forms(u"deniego,denegás,deniega,denegamos,deniegan"),
         forms(u"deniegue,deniegues,deniegue,deneguemos,denieguen"), u"denegué"_s},
        {u"roer"_s, forms(u"roo,roés,roe,roemos,roen"), forms(u"roa,roas,roa,roamos,roan"), u"roí"_s},
        {u"tatuar"_s, forms(u"tatúo,tatuás,tatúa,tatuamos,tatúan"),
         forms(u"tatúe,tatúes,tatúe,tatuemos,tatúen"), u"tatué"_s},
        {u"apetecer"_s, forms(u"apetezco,apetecés,apetece,apetecemos,apetecen"),
         forms(u"apetezca,apetezcas,apetezca,apetezcamos,apetezcan"), u"apetecí"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.infinitive.toStdString());
        const VerbConjugation verb = find(c.infinitive);
        // Shows that the correction was used. Forms that matched while coming from the generator
        // would mean the table entry had no effect.
        EXPECT_NE(verb.source, VerbSource::generator);
        EXPECT_EQ(verb.present, c.present);
        EXPECT_EQ(verb.subjunctive, c.subjunctive);
        EXPECT_EQ(verb.past[0], c.past);
    }
    // Three places where a stem change must not spread or a spelling rule applies: the future
    // keeps the infinitive's e, «avergonzamos» keeps its unstressed o, and the i of «roer» becomes
    // y between vowels.
    EXPECT_EQ(find(u"verter"_s).future[0], u"verteré"_s);
    EXPECT_EQ(find(u"avergonzar"_s).present[3], u"avergonzamos"_s);
    EXPECT_EQ(find(u"roer"_s).past[2], u"royó"_s);

    // The models' own forms, as the generator writes them, read back through the analyser.
    const auto analyser = debianAnalyser();
    // The checks above have already run here. Without the analyser the test ends as skipped,
    // unless one of them failed, in which case it still counts as failed.
    REQUIRE_LTTOOLBOX(analyser);
    QStringList models;
    for (const VerbCorrection &correction : verbCorrections()) {
        // Only for a correction of this source is the basis used as an infinitive to conjugate.
        // Several verbs may share a model, so each is taken once.
        if (correction.source == VerbSource::model && !models.contains(correction.basis)) {
            models.append(correction.basis);
        }
    }
    // An empty report means each checked form was read back with its own verb, tense and person. A
    // fault in a model would otherwise pass into the verbs that copy it.
    EXPECT_EQ(unanalysedForms(conjugateVerbs(models, *generator), *analyser), QStringList());
}

// Tests the checker itself with a hand-made verb and analyser, so that an empty report elsewhere
// can be relied on to mean agreement.
TEST(VerbConjugationsTest, ReportsAFormTheAnalyserReadsOtherwise)
{
    // «llovo» is the deliberate mistake. The imperative stays empty, and the expected report has
    // no entry for it.
    VerbConjugation llover{.infinitive = u"llover"_s};
    llover.present = {u"llovo"_s, u"llovés"_s, u"llueve"_s, u"llovemos"_s, u"llueven"_s};
    llover.past = {u"lloví"_s, u"lloviste"_s, u"llovió"_s, u"llovimos"_s, u"llovieron"_s};
    llover.imperfect = {u"llovía"_s, u"llovías"_s, u"llovía"_s, u"llovíamos"_s, u"llovían"_s};
    llover.future = {u"lloveré"_s, u"lloverás"_s, u"lloverá"_s, u"lloveremos"_s, u"lloverán"_s};
    llover.subjunctive = {u"llueva"_s, u"lluevas"_s, u"llueva"_s, u"llovamos"_s, u"lluevan"_s};
    // A fixture analyser that knows every form but «llovo», and reads «llueve» as a preterite.
    const Analyser analyser = [](const QStringList &segments) {
        QList<QList<AnalysedUnit>> units;
        for (const QString &segment : segments) {
            if (segment == u"llovo"_s) {
                // A unit without readings is how an unknown word looks.
                units.append({AnalysedUnit{}});
            } else if (segment == u"llueve"_s) {
                units.append({AnalysedUnit{{u"llover"_s, {u"vblex"_s, u"ifi"_s, u"p3"_s, u"sg"_s}}}});
            } else {
                // This reading carries every tense, person and number at once. It satisfies any
                // request because the wanted tags need only be among those of the reading, not
                // equal to them.
                units.append({AnalysedUnit{{u"llover"_s,
                                            {u"vblex"_s, u"pri"_s, u"ifi"_s, u"pii"_s, u"fti"_s, u"prs"_s,
                                             u"p1"_s, u"p2"_s, u"p3"_s, u"sg"_s, u"pl"_s}}}});
            }
        }
        return units;
    };
    // The report has one entry per form, in person order, naming the tags wanted and what was read
    // instead. «llueve» is listed although its lemma, person and number agree: the tense alone is
    // enough.
    EXPECT_EQ(unanalysedForms({llover}, analyser),
              (QStringList{u"llover: pri p1 sg «llovo» read as nothing"_s,
                           u"llover: pri p3 sg «llueve» read as llover<vblex><ifi><p3><sg>"_s}));
    // Under this source the same forms go unreported. The check depends on the source, which is
    // why the asset test below sets it before calling.
    llover.source = VerbSource::stressedStem;
    EXPECT_TRUE(unanalysedForms({llover}, analyser).isEmpty());
}

/** The verb asset the build made, or an empty text when the build had no ARASAAC folder. */
QString builtVerbAsset()
{
    QFile file(QDir(QStringLiteral(PARLIMA_BUILD_DATA_DIR)).filePath(u"assets/language/es.verbs.tsv"_s));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Turns the shipped text back into conjugations and holds each against the analyser, or against
// the regular paradigm when the dictionary does not have the verb.
TEST(VerbConjugationsAssetTest, EveryGeneratedFormReadsBackAsItsVerbPersonAndTense)
{
    const QString text = builtVerbAsset();
    if (text.isEmpty()) {
        GTEST_SKIP() << "the verb asset was not built (no ARASAAC folder)";
    }
    const auto analyser = debianAnalyser();
    REQUIRE_LTTOOLBOX(analyser);
    // The asset's lines as conjugations, each with the source the tables give it.
    QList<VerbConjugation> verbs;
    for (const QString &line : text.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u'\t');
        ASSERT_EQ(fields.size(), 7) << qPrintable(line);
        VerbConjugation verb{.infinitive = fields[0], .imperative = fields[5]};
        // Pairs by position with the columns that follow: entry 4 is the subjunctive and is read
        // from column 6.
        std::array<Forms *, 5> tenses{&verb.present, &verb.past, &verb.imperfect, &verb.future,
                                      &verb.subjunctive};
        // Column 5 is left out because it holds the imperative, a single form, already stored
        // above.
        const std::array<qsizetype, 5> columns{1, 2, 3, 4, 6};
        for (std::size_t t = 0; t < tenses.size(); ++t) {
            const QStringList forms = fields[columns[t]].split(u',');
            // The target arrays hold exactly five forms, so the copy below needs this count.
            ASSERT_EQ(forms.size(), 5) << qPrintable(line);
            std::copy(forms.begin(), forms.end(), tenses[t]->begin());
        }
        // The text has no source column. A verb with a correction takes its source from the table;
        // the others keep the value a new VerbConjugation starts with.
        for (const VerbCorrection &correction : verbCorrections()) {
            if (correction.infinitive == verb.infinitive) {
                verb.source = correction.source;
            }
        }
        verbs.append(verb);
    }
    // Guards against a text that parses line by line but holds only a remnant of the verbs.
    ASSERT_GT(verbs.size(), 500);
    // The verbs the analyser does not know at all are the ones the generator cannot conjugate: they
    // must follow the regular paradigm exactly; every other form must read back.
    QStringList infinitives;
    for (const VerbConjugation &verb : std::as_const(verbs)) {
        infinitives.append(verb.infinitive);
    }
    // All infinitives go in one call, and analysed[i] is taken to belong to verbs[i]; the list
    // must not be reordered or filtered in between.
    const QList<QList<AnalysedUnit>> analysed = (*analyser)(infinitives);
    // Refuses every request, so conjugateVerbs has to fall back on the regular paradigm, which
    // gives the expected forms for unknown verbs.
    const Generator unknowing = [](const QStringList &requests) {
        return QStringList(requests.size(), u"#"_s);
    };
    int regular = 0;
    for (qsizetype i = 0; i < verbs.size(); ++i) {
        VerbConjugation &verb = verbs[i];
        // Known means that the infinitive stays one unit and has at least one infinitive reading.
        // A word read only as a noun, or split into several units, does not count. The size is
        // tested first because front() needs an element.
        const bool knownVerb =
            analysed[i].size() == 1 &&
            std::any_of(analysed[i].front().begin(), analysed[i].front().end(),
                        [](const AnalyserReading &reading) { return reading.tags.contains(u"inf"_s); });
        // Corrected verbs are left alone even when the analyser does not have them, since their
        // forms are meant to differ from the plain paradigm.
        if (!knownVerb && verb.source == VerbSource::generator) {
            // Written into the list itself, so the read-back after the loop sees the new source.
            verb.source = VerbSource::regularParadigm;
            ++regular;
            const VerbConjugation expected = conjugateVerbs({verb.infinitive}, unknowing).front();
            // Comparing the written lines covers all seven columns at once; the source is not part
            // of the text.
            EXPECT_EQ(verbLexiconText({verb}), verbLexiconText({expected}));
        }
    }
    // Keeps a poor dictionary from moving a large share of the verbs out of the read-back. With
    // 600 verbs, at most 149 may be unknown.
    EXPECT_LT(regular, verbs.size() / 4);
    EXPECT_EQ(unanalysedForms(verbs, *analyser), QStringList());
}

// Reads the same asset through the application's own parser and lookup, so a change of format on
// one side only shows up here.
TEST(VerbConjugationsAssetTest, FormerlyWrongFormsReadThroughTheVerbLexicon)
{
    const QString text = builtVerbAsset();
    if (text.isEmpty()) {
        GTEST_SKIP() << "the verb asset was not built (no ARASAAC folder)";
    }
    const parlima::SpanishVerbLexicon lexicon = parlima::parseSpanishVerbLexicon(text);
    using parlima::SpanishPerson;
    using parlima::SpanishTense;
    struct Case
    {
        QString infinitive;
        SpanishPerson person;
        SpanishTense tense;
        QString form;
    };
    // Most rows sit where the stressed stem changes («lluevo», «truena»). «mostramos» and
    // «verteré» are the counterparts that must keep the plain stem.
    const QList<Case> cases{
        {u"llover"_s, SpanishPerson::thirdSingular, SpanishTense::present, u"llueve"_s},
        {u"llover"_s, SpanishPerson::firstSingular, SpanishTense::present, u"lluevo"_s},
        {u"acostar"_s, SpanishPerson::firstSingular, SpanishTense::present, u"acuesto"_s},
        {u"acostar"_s, SpanishPerson::thirdPlural, SpanishTense::present, u"acuestan"_s},
        {u"dar"_s, SpanishPerson::secondSingular, SpanishTense::present, u"das"_s},
        {u"almorzar"_s, SpanishPerson::firstSingular, SpanishTense::present, u"almuerzo"_s},
        {u"mostrar"_s, SpanishPerson::firstPlural, SpanishTense::present, u"mostramos"_s},
        {u"nevar"_s, SpanishPerson::thirdSingular, SpanishTense::present, u"nieva"_s},
        {u"tronar"_s, SpanishPerson::thirdSingular, SpanishTense::present, u"truena"_s},
        {u"verter"_s, SpanishPerson::firstSingular, SpanishTense::future, u"verteré"_s},
        {u"sonreír"_s, SpanishPerson::secondSingular, SpanishTense::present, u"sonreís"_s},
    };
    for (const Case &c : cases) {
        const parlima::SpanishVerbForms *verb = lexicon.find(c.infinitive);
        // find gives a null pointer for a verb it does not have, so the test stops here before
        // using it.
        ASSERT_NE(verb, nullptr) << qPrintable(c.infinitive);
        EXPECT_EQ(verb->conjugate(c.person, c.tense), c.form) << qPrintable(c.infinitive);
    }
    // The "vos" commands and refused requests: «da», «no des», «no corras», «no me toques».
    struct Request
    {
        QString infinitive;
        QString command;
        QString refused;
    };
    // Command and refusal are built differently: «acostá» keeps the infinitive's stem, «acuestes»
    // takes the changed one, and «toques» needs qu before e.
    const QList<Request> requests{
        {u"dar"_s, u"da"_s, u"des"_s},
        {u"correr"_s, u"corré"_s, u"corras"_s},
        {u"tocar"_s, u"tocá"_s, u"toques"_s},
        {u"poner"_s, u"poné"_s, u"pongas"_s},
        {u"acostar"_s, u"acostá"_s, u"acuestes"_s},
    };
    for (const Request &r : requests) {
        const parlima::SpanishVerbForms *verb = lexicon.find(r.infinitive);
        ASSERT_NE(verb, nullptr) << qPrintable(r.infinitive);
        // The imperative is optional; an absent one becomes an empty text and fails as a mismatch
        // that names the verb.
        EXPECT_EQ(verb->fields().imperative.value_or(QString()), r.command) << qPrintable(r.infinitive);
        const parlima::SpanishFiveForms *subjunctive = lexicon.subjunctive(r.infinitive);
        ASSERT_NE(subjunctive, nullptr) << qPrintable(r.infinitive);
        // Index 1 is the «vos» slot. A refused request has no form of its own and uses the
        // subjunctive after «no».
        EXPECT_EQ((*subjunctive)[1], r.refused) << qPrintable(r.infinitive);
    }
    // «ves», «ve» and «no veas», «no vayas»: the built-in verbs have their subjunctive shipped too.
    EXPECT_EQ(lexicon.find(u"ver"_s)->conjugate(SpanishPerson::secondSingular, SpanishTense::present),
              u"ves"_s);
    // Expectations, not assertions, so one run names every built-in verb whose subjunctive is
    // missing.
    for (const parlima::SpanishVerbForms &verb : parlima::spanishVerbTable()) {
        EXPECT_NE(lexicon.subjunctive(verb.infinitive()), nullptr) << qPrintable(verb.infinitive());
    }
    EXPECT_EQ((*lexicon.subjunctive(u"ir"_s))[1], u"vayas"_s);
}

} // namespace
