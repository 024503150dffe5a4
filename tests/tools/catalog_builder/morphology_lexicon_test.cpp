// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/domain/grammar/spanish_morphology.h"
#include "tools/catalog_builder/morphology_lexicon.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using namespace parlima::catalog;

namespace {

// Builds one analysed word from the tags of its readings. The lemma is the same filler throughout,
// since the cases differ in tags alone. No readings, as in unit({}), stands for a word the
// analyser does not know, the same shape parseAnalyserSegment gives for one.
AnalysedUnit unit(std::initializer_list<QStringList> readings)
{
    AnalysedUnit result;
    for (const QStringList &tags : readings) {
        result.append({u"lema"_s, tags});
    }
    return result;
}

// The analyser's compiled dictionary at its installed place; the test that runs the real analyser
// skips when it is absent.
const QString automorf = u"/usr/share/apertium/apertium-eng-spa/spa-eng.automorf.bin"_s;

} // namespace

TEST(MorphologyLexicon, ParsesAnalyserUnitsWithEscapesAndUnknownWords)
{
    // Once C++ has read the doubled backslashes, the text holds \^ between the second and third
    // units. That escaped caret is plain text and opens no unit, so three are found. In the last
    // unit \/ belongs to the word and does not separate readings, which leaves one reading.
    const QList<AnalysedUnit> units = parseAnalyserSegment(
        u"^casa/casa<n><f><sg>/casar<vblex><pri>$ ^xyz/*xyz$\\^ ^a\\/b/a\\/b<n><m><sp>$"_s);
    ASSERT_EQ(units.size(), 3);
    ASSERT_EQ(units[0].size(), 2);
    EXPECT_EQ(units[0][0].lemma, u"casa"_s);
    EXPECT_EQ(units[0][0].tags, (QStringList{u"n"_s, u"f"_s, u"sg"_s}));
    EXPECT_EQ(units[0][1].tags, (QStringList{u"vblex"_s, u"pri"_s}));
    // The star marks an unknown word. Its unit stays in the list without readings, so later units
    // keep their positions.
    EXPECT_TRUE(units[1].isEmpty());
    ASSERT_EQ(units[2].size(), 1);
    EXPECT_EQ(units[2][0].tags, (QStringList{u"n"_s, u"m"_s, u"sp"_s}));
    // The opposite direction: characters with a meaning in the analyser's stream get a backslash
    // before a keyword is sent to it.
    EXPECT_EQ(escapeForAnalyser(u"a/b<c>^$"_s), u"a\\/b\\<c\\>\\^\\$"_s);
}

TEST(MorphologyLexicon, ReadsTheLabelsAndGenusOfADefinition)
{
    struct Case
    {
        QString meaning;
        bool noun, adjective;
        // Unset when the definition names no gender or allows both.
        std::optional<QChar> gender;
        bool plural, place;
    };
    // The leading labels decide class, gender and number: "m. y f." and "com." make a noun of open
    // gender, "adj. y s." sets both classes, and "tr." sets neither. Place is read from the
    // wording instead, so "Lugar sin etiqueta." is a place although no label makes it a noun.
    const QList<Case> cases{
        {u"f. Edificio o lugar donde se vive."_s, true, false, u'f', false, true},
        {u"m. pl. Sitios de recreo."_s, true, false, u'm', true, true},
        {u"m. y f. Persona que cuida."_s, true, false, std::nullopt, false, false},
        {u"com. Persona joven."_s, true, false, std::nullopt, false, false},
        {u"adj. Que siente cansancio."_s, false, true, std::nullopt, false, false},
        {u"adj. y s. Que padece enfermedad."_s, true, true, std::nullopt, false, false},
        {u"tr. Tomar alimento."_s, false, false, std::nullopt, false, false},
        {u"Lugar sin etiqueta."_s, false, false, std::nullopt, false, true},
        {u""_s, false, false, std::nullopt, false, false},
    };
    // The meaning is printed with each failure, because the loop itself does not tell which row
    // went wrong.
    for (const Case &c : cases) {
        const DefinitionFacts facts = readDefinition(c.meaning);
        EXPECT_EQ(facts.noun, c.noun) << qPrintable(c.meaning);
        EXPECT_EQ(facts.adjective, c.adjective) << qPrintable(c.meaning);
        EXPECT_EQ(facts.gender, c.gender) << qPrintable(c.meaning);
        EXPECT_EQ(facts.plural, c.plural) << qPrintable(c.meaning);
        EXPECT_EQ(facts.place, c.place) << qPrintable(c.meaning);
    }
}

TEST(MorphologyLexicon, CombinesTheAnalyserWithTheDefinition)
{
    struct Case
    {
        const char *what;
        QList<AnalysedUnit> units;
        QString meaning;
        bool taggedAsPlace;
        // As the rows show, n is a noun, m or f the gender, s or p the number, a an adjective with
        // one form for both genders, v one that varies, and l a place. The comparison is exact, so
        // the order of the letters matters too.
        QString flags;
    };
    // The analyser proposes and the definition overrules. With a masculine noun reading and "f.
    // Gana de comer." the result is "nfs": number from the analyser, gender from the definition.
    // Readings m and f that both say sg drop only the gender, giving "ns". When both noun and
    // adjective are read, "adj." removes the noun, giving "msv". In three units such as noun,
    // preposition, plural noun, the first noun sets the number, so the result is "nfs" and not
    // plural.
    const QList<Case> cases{
        {"noun from the analyser, place from the tags",
         {unit({{u"n"_s, u"f"_s, u"sg"_s}, {u"vblex"_s}})},
         {},
         true,
         u"nfsl"_s},
        {"the definition's gender wins",
         {unit({{u"n"_s, u"m"_s, u"sg"_s}})},
         u"f. Gana de comer."_s,
         false,
         u"nfs"_s},
        {"gender-variable adjective",
         {unit({{u"adj"_s, u"m"_s, u"sg"_s}, {u"vblex"_s, u"pp"_s}})},
         {},
         false,
         u"msv"_s},
        {"invariable adjective", {unit({{u"adj"_s, u"mf"_s, u"sg"_s}})}, {}, false, u"sa"_s},
        {"readings that disagree leave gender open",
         {unit({{u"n"_s, u"m"_s, u"sg"_s}, {u"n"_s, u"f"_s, u"sg"_s}})},
         {},
         false,
         u"ns"_s},
        {"multi-word: the head noun counts",
         {unit({{u"n"_s, u"f"_s, u"sg"_s}}), unit({{u"pr"_s}}), unit({{u"n"_s, u"f"_s, u"pl"_s}})},
         {},
         false,
         u"nfs"_s},
        {"multi-word adjectives do not count",
         {unit({{u"adj"_s, u"m"_s, u"sg"_s}}), unit({{u"n"_s}})},
         {},
         false,
         u""_s},
        {"unknown word keeps the definition", {unit({})}, u"m. pl. Lugar de paso."_s, false, u"nmpl"_s},
        {"the definition names the class",
         {unit({{u"n"_s, u"m"_s, u"sg"_s}, {u"adj"_s, u"m"_s, u"sg"_s}})},
         u"adj. Que padece."_s,
         false,
         u"msv"_s},
        {"place only for nouns", {unit({{u"adj"_s, u"mf"_s, u"sg"_s}})}, {}, true, u"sa"_s},
        {"a verb gives nothing", {unit({{u"vblex"_s, u"inf"_s}})}, u"tr. Tomar."_s, false, u""_s},
    };
    for (const Case &c : cases) {
        // The definition goes through the real readDefinition, so a change to its label rules can
        // break these rows as well.
        EXPECT_EQ(lexiconFlags(c.units, readDefinition(c.meaning), c.taggedAsPlace), c.flags) << c.what;
    }
}

TEST(MorphologyLexicon, BuildsALexiconTheAppReadsWithTheRealAnalyser)
{
    const QString ltProc = QStandardPaths::findExecutable(u"lt-proc"_s);
    if (ltProc.isEmpty() || !QFileInfo::exists(automorf)) {
        GTEST_SKIP() << "lt-proc or the Spanish analyser is not installed";
    }
    // Each pictogram covers a separate risk: a capital letter, a noun beside a verb, adjectives
    // without definitions, a phrase beside an unknown word, and a keyword full of the analyser's
    // special characters. "brazos" follows that last one to show that it does not upset the
    // analysis of later words.
    const QList<ExportPictogram> pictograms{
        {.number = 1, .keywords = {{u"Casa"_s, u"f. Edificio para habitar."_s}}, .tags = {u"building"_s}},
        {.number = 2,
         .keywords = {{u"hambre"_s, u"f. Gana de comer."_s}, {u"comer"_s, u"tr. Tomar alimento."_s}}},
        {.number = 3, .keywords = {{u"cansado"_s, {}}, {u"feliz"_s, {}}}},
        {.number = 4, .keywords = {{u"silla de ruedas"_s, {}}, {u"zzqx"_s, {}}}},
        {.number = 5, .keywords = {{u"a/b^c$"_s, {}}, {u"brazos"_s, {}}}},
    };
    const QString text = buildMorphologyLexicon(pictograms, lttoolboxAnalyser(ltProc, automorf));
    const SpanishMorphologyLexicon lexicon = parseSpanishMorphology(text);

    // The keyword was "Casa", so finding it as "casa" shows that entries are stored in lower case.
    const SpanishWordMorphology house = lexicon.value(u"casa"_s);
    EXPECT_TRUE(house.noun);
    EXPECT_EQ(house.gender, SpanishGender::feminine);
    EXPECT_EQ(house.plural, false);
    EXPECT_TRUE(house.place);
    EXPECT_EQ(lexicon.value(u"hambre"_s).gender, SpanishGender::feminine);
    const SpanishWordMorphology tired = lexicon.value(u"cansado"_s);
    EXPECT_TRUE(tired.adjective);
    // "cansado" has a separate feminine form, while "feliz" below serves both genders; only the
    // first may be marked as variable.
    EXPECT_TRUE(tired.variableGender);
    EXPECT_FALSE(tired.noun);
    EXPECT_TRUE(lexicon.value(u"feliz"_s).adjective);
    EXPECT_FALSE(lexicon.value(u"feliz"_s).variableGender);
    // The gender comes from the head noun "silla"; the phrase is kept as one entry.
    EXPECT_EQ(lexicon.value(u"silla de ruedas"_s).gender, SpanishGender::feminine);
    EXPECT_EQ(lexicon.value(u"brazos"_s).plural, true);
    // A verb and an unknown word without a definition yield no flags, and such words are left out
    // instead of being written with an empty field.
    EXPECT_FALSE(lexicon.contains(u"comer"_s));
    EXPECT_FALSE(lexicon.contains(u"zzqx"_s));
    // A malformed line or a repeated word would add a newline to the text but no entry to the
    // lexicon, so the two counts would differ.
    EXPECT_EQ(text.count(u'\n'), lexicon.size()); // one well-formed line per entry
}
