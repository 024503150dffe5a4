// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/qt_printers.h"
#include "tools/catalog_builder/verb_conjugations.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima::catalog;

namespace {

// Checks how verb tables are built from a generator, which takes a list of requests and answers
// with one form for each, in the same order. The first test uses the installed lttoolbox generator
// and compares full tables; the others use lambdas, which answer with a leading '#' for a form
// they do not know. That mark is what sends conjugateVerbs to the regular endings and makes
// conjugateCatalogVerbs drop a doubtful word.
const QString autogen = u"/usr/share/apertium/apertium-eng-spa/eng-spa.autogen.bin"_s;

/** Debian's generator; a missing one fails in CI, where it is a build dependency. */
std::optional<Generator> debianGenerator()
{
    // findExecutable returns an empty string when the program is not on the PATH. Both the program
    // and its compiled dictionary are needed, so either one missing gives nullopt.
    const QString ltProc = QStandardPaths::findExecutable(u"lt-proc"_s);
    if (ltProc.isEmpty() || !QFileInfo::exists(autogen)) {
        return std::nullopt;
    }
    return lttoolboxGenerator(ltProc, autogen);
}

using Forms = std::array<QString, 5>;

TEST(VerbConjugationsTest, TakesTheGeneratorsFormsAndTheVoseoRules)
{
    const auto generator = debianGenerator();
    if (!generator) {
        // Only the presence of the variable counts: CI set to an empty value or to "false" still
        // turns the skip into a failure.
        if (qEnvironmentVariableIsSet("CI")) {
            FAIL() << "lt-proc or the Spanish generator is missing";
        }
        GTEST_SKIP() << "lt-proc or the Spanish generator is missing";
    }
    // The five forms run yo, vos, third person singular, nosotros, third person plural: salto,
    // saltás, salta, saltamos, saltan. The order matters because whole arrays are compared. The
    // imperative is a single form, the one for "vos".
    struct Case
    {
        QString infinitive;
        Forms present;
        Forms past;
        Forms imperfect;
        Forms future;
        QString imperative;
    };
    // The regular "vos" present swaps the final r of the infinitive for s and stresses the last
    // vowel, and the imperative drops the s: poner gives ponés and poné, although yo is pongo. The
    // other columns show irregular stems that have to come from the generator, such as puse and
    // pondré.
    const QList<Case> cases{
        {u"saltar"_s,
         {u"salto"_s, u"saltás"_s, u"salta"_s, u"saltamos"_s, u"saltan"_s},
         {u"salté"_s, u"saltaste"_s, u"saltó"_s, u"saltamos"_s, u"saltaron"_s},
         {u"saltaba"_s, u"saltabas"_s, u"saltaba"_s, u"saltábamos"_s, u"saltaban"_s},
         {u"saltaré"_s, u"saltarás"_s, u"saltará"_s, u"saltaremos"_s, u"saltarán"_s},
         u"saltá"_s},
        {u"vivir"_s,
         {u"vivo"_s, u"vivís"_s, u"vive"_s, u"vivimos"_s, u"viven"_s},
         {u"viví"_s, u"viviste"_s, u"vivió"_s, u"vivimos"_s, u"vivieron"_s},
         {u"vivía"_s, u"vivías"_s, u"vivía"_s, u"vivíamos"_s, u"vivían"_s},
         {u"viviré"_s, u"vivirás"_s, u"vivirá"_s, u"viviremos"_s, u"vivirán"_s},
         u"viví"_s},
        // Stem changes stay out of the "vos" forms: «pensás», «pensá».
        {u"pensar"_s,
         {u"pienso"_s, u"pensás"_s, u"piensa"_s, u"pensamos"_s, u"piensan"_s},
         {u"pensé"_s, u"pensaste"_s, u"pensó"_s, u"pensamos"_s, u"pensaron"_s},
         {u"pensaba"_s, u"pensabas"_s, u"pensaba"_s, u"pensábamos"_s, u"pensaban"_s},
         {u"pensaré"_s, u"pensarás"_s, u"pensará"_s, u"pensaremos"_s, u"pensarán"_s},
         u"pensá"_s},
        {u"poner"_s,
         {u"pongo"_s, u"ponés"_s, u"pone"_s, u"ponemos"_s, u"ponen"_s},
         {u"puse"_s, u"pusiste"_s, u"puso"_s, u"pusimos"_s, u"pusieron"_s},
         {u"ponía"_s, u"ponías"_s, u"ponía"_s, u"poníamos"_s, u"ponían"_s},
         {u"pondré"_s, u"pondrás"_s, u"pondrá"_s, u"pondremos"_s, u"pondrán"_s},
         u"poné"_s},
        {u"decir"_s,
         {u"digo"_s, u"decís"_s, u"dice"_s, u"decimos"_s, u"dicen"_s},
         {u"dije"_s, u"dijiste"_s, u"dijo"_s, u"dijimos"_s, u"dijeron"_s},
         {u"decía"_s, u"decías"_s, u"decía"_s, u"decíamos"_s, u"decían"_s},
         {u"diré"_s, u"dirás"_s, u"dirá"_s, u"diremos"_s, u"dirán"_s},
         u"decí"_s},
        {u"oír"_s,
         {u"oigo"_s, u"oís"_s, u"oye"_s, u"oímos"_s, u"oyen"_s},
         {u"oí"_s, u"oíste"_s, u"oyó"_s, u"oímos"_s, u"oyeron"_s},
         {u"oía"_s, u"oías"_s, u"oía"_s, u"oíamos"_s, u"oían"_s},
         {u"oiré"_s, u"oirás"_s, u"oirá"_s, u"oiremos"_s, u"oirán"_s},
         u"oí"_s},
        // Irregular "vos" forms.
        {u"ser"_s,
         {u"soy"_s, u"sos"_s, u"es"_s, u"somos"_s, u"son"_s},
         {u"fui"_s, u"fuiste"_s, u"fue"_s, u"fuimos"_s, u"fueron"_s},
         {u"era"_s, u"eras"_s, u"era"_s, u"éramos"_s, u"eran"_s},
         {u"seré"_s, u"serás"_s, u"será"_s, u"seremos"_s, u"serán"_s},
         u"sé"_s},
        {u"ir"_s,
         {u"voy"_s, u"vas"_s, u"va"_s, u"vamos"_s, u"van"_s},
         {u"fui"_s, u"fuiste"_s, u"fue"_s, u"fuimos"_s, u"fueron"_s},
         {u"iba"_s, u"ibas"_s, u"iba"_s, u"íbamos"_s, u"iban"_s},
         {u"iré"_s, u"irás"_s, u"irá"_s, u"iremos"_s, u"irán"_s},
         u"andá"_s},
    };
    // All infinitives go into one call, so this also checks that the result keeps the order of the
    // input and that verbs do not mix their forms.
    QStringList infinitives;
    for (const Case &c : cases) {
        infinitives.append(c.infinitive);
    }
    const QList<VerbConjugation> verbs = conjugateVerbs(infinitives, *generator);
    // This has to stop the test on a mismatch, because the loop reads verbs at the positions of
    // cases.
    ASSERT_EQ(verbs.size(), cases.size());
    for (qsizetype i = 0; i < cases.size(); ++i) {
        // Names the verb in every failure message of this round; the comparisons alone would not
        // tell which one went wrong.
        SCOPED_TRACE(cases[i].infinitive.toStdString());
        EXPECT_EQ(verbs[i].infinitive, cases[i].infinitive);
        EXPECT_EQ(verbs[i].present, cases[i].present);
        EXPECT_EQ(verbs[i].past, cases[i].past);
        EXPECT_EQ(verbs[i].imperfect, cases[i].imperfect);
        EXPECT_EQ(verbs[i].future, cases[i].future);
        EXPECT_EQ(verbs[i].imperative, cases[i].imperative);
    }
}

// With no form known, the tables come from the endings for -ar, -er and -ir alone. The spelling
// must still follow the sound: buscar turns c into qu before e, giving busqué, but keeps it in
// buscó.
TEST(VerbConjugationsTest, FollowsTheRegularParadigmWhereTheGeneratorKnowsNothing)
{
    QStringList asked;
    // The lambda records requests through a reference, so the list must outlive it. It gathers the
    // requests of all calls, however they are split up.
    const Generator unknowing = [&asked](const QStringList &requests) {
        asked.append(requests);
        QStringList forms;
        for (const QString &request : requests) {
            // Cuts the verb out of the request: in "^duchar<vbmod>..." the '<' is at index 7, so
            // mid(1, 6) is "duchar" and the answer is "#duchar".
            forms.append(u'#' + request.mid(1, request.indexOf(u'<') - 1));
        }
        return forms;
    };
    const QList<VerbConjugation> verbs = conjugateVerbs({u"duchar"_s, u"buscar"_s, u"barrer"_s}, unknowing);
    ASSERT_EQ(verbs.size(), 3);
    EXPECT_EQ(verbs[0].present, (Forms{u"ducho"_s, u"duchás"_s, u"ducha"_s, u"duchamos"_s, u"duchan"_s}));
    EXPECT_EQ(verbs[1].past, (Forms{u"busqué"_s, u"buscaste"_s, u"buscó"_s, u"buscamos"_s, u"buscaron"_s}));
    EXPECT_EQ(verbs[2].imperfect,
              (Forms{u"barría"_s, u"barrías"_s, u"barría"_s, u"barríamos"_s, u"barrían"_s}));
    EXPECT_EQ(verbs[2].future[3], u"barreremos"_s);
    EXPECT_EQ(verbs[2].imperative, u"barré"_s);
    // Every verb category was tried before giving up.
    EXPECT_TRUE(asked.contains(u"^duchar<vbmod><pri><p1><sg>$"_s));
    // Together with the check above, this covers both ends of the table: first person singular of
    // the present and third person plural of the future.
    EXPECT_TRUE(asked.contains(u"^duchar<vbser><fti><p3><pl>$"_s));

    // One verb makes one line of six columns separated by tabs: infinitive, present, past,
    // imperfect, future, imperative. Commas separate the five forms within a tense, and the line
    // ends with a line break.
    const QString text = verbLexiconText({verbs[0]});
    EXPECT_EQ(text, u"duchar\tducho,duchás,ducha,duchamos,duchan\tduché,duchaste,duchó,duchamos,ducharon\t"
                    u"duchaba,duchabas,duchaba,duchábamos,duchaban\t"
                    u"ducharé,ducharás,duchará,ducharemos,ducharán\tduchá\n"_s);
}

// The third field of a keyword picks the list: 3 leads to typed, 0 to untyped, and collar with 2
// to neither despite its ending. Casa has a 3 but no infinitive ending, so it is left out.
// Ducharse loses its capital and its "se", and abrir comes before duchar although the input has it
// later, so the lists are sorted.
TEST(VerbConjugationsTest, FindsTheInfinitivesOfTheCatalogue)
{
    const QList<ExportPictogram> pictograms{
        {.number = 1, .keywords = {{u"Ducharse"_s, {}, 3}, {u"abrir la puerta"_s, {}, 3}}},
        {.number = 2, .keywords = {{u"collar"_s, u"m. Adorno."_s, 2}, {u"vestirse"_s, {}, 0}}},
        {.number = 3, .keywords = {{u"mar"_s, {}, 0}, {u"casa"_s, {}, 3}, {u"abrir"_s, {}, 3}}},
    };
    const CatalogVerbs verbs = catalogVerbInfinitives(pictograms);
    EXPECT_EQ(verbs.typed, (QStringList{u"abrir"_s, u"duchar"_s}));
    EXPECT_EQ(verbs.untyped, (QStringList{u"mar"_s, u"vestir"_s}));

    // An untyped word is a verb only when the generator knows it.
    const Generator knowsVestir = [](const QStringList &requests) {
        QStringList forms;
        for (const QString &request : requests) {
            // Knows vestir in one category only and answers "#x" to everything else, so mar counts
            // as unknown.
            forms.append(request.startsWith(u"^vestir<vblex>"_s) ? u"visto"_s : u"#x"_s);
        }
        return forms;
    };
    const QList<VerbConjugation> conjugated = conjugateCatalogVerbs(verbs, knowsVestir);
    QStringList infinitives;
    for (const VerbConjugation &verb : conjugated) {
        infinitives.append(verb.infinitive);
    }
    // Typed verbs stay even though this generator knows neither of them; of the untyped ones mar
    // is dropped and vestir kept. The result is in alphabetical order here.
    EXPECT_EQ(infinitives, (QStringList{u"abrir"_s, u"duchar"_s, u"vestir"_s}));
}

} // namespace
