// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/domain/grammar/spanish_verb_lexicon.h"
#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

namespace {

using P = SpanishPerson;
using T = SpanishTense;

// One verb per line, with fields split by tabs: infinitive, present, past, imperfect, future and
// imperative. Each tense lists five forms split by commas, in the order first, second and third
// singular, then first and third plural. "saltamos" stands in both present and past, which gives
// the tests an ambiguous form.
const QString saltar = u"saltar\tsalto,saltás,salta,saltamos,saltan\tsalté,saltaste,saltó,saltamos,saltaron\t"
                       u"saltaba,saltabas,saltaba,saltábamos,saltaban\t"
                       u"saltaré,saltarás,saltará,saltaremos,saltarán\tsaltá"_s;
// An irregular verb, whose past and future stems (pus-, pondr-) cannot be built from the
// infinitive, so correct answers must come from the line itself.
const QString poner = u"poner\tpongo,ponés,pone,ponemos,ponen\tpuse,pusiste,puso,pusimos,pusieron\t"
                      u"ponía,ponías,ponía,poníamos,ponían\tpondré,pondrás,pondrá,pondremos,pondrán\tponé"_s;

TEST(SpanishVerbLexiconTest, ReadsTheShippedConjugations)
{
    // Mixes both line endings. A carriage return left on the first line would end up in the
    // imperative checked below, and the final newline must not count as another verb.
    const SpanishVerbLexicon verbs = parseSpanishVerbLexicon(saltar + u"\r\n"_s + poner + u'\n');
    EXPECT_EQ(verbs.shippedCount(), 2);
    const SpanishVerbForms *jump = verbs.find(u"saltar"_s);
    // Stops the test here on a missing verb, because the pointer is dereferenced next.
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->conjugate(P::secondSingular, T::present), u"saltás"_s);
    EXPECT_EQ(jump->conjugate(P::thirdSingular, T::past), u"saltó"_s);
    EXPECT_EQ(jump->conjugate(P::firstPlural, T::imperfect), u"saltábamos"_s);
    EXPECT_EQ(jump->conjugate(P::thirdPlural, T::future), u"saltarán"_s);
    EXPECT_EQ(jump->fields().imperative, u"saltá"_s);
    EXPECT_EQ(verbs.find(u"poner"_s)->conjugate(P::firstSingular, T::future), u"pondré"_s);

    // The same spelling gives one reading for each tense, in the order of the fields: present
    // first, then past.
    const QList<VerbReading> *readings = verbs.shippedReadings(u"saltamos"_s);
    ASSERT_NE(readings, nullptr);
    ASSERT_EQ(readings->size(), 2);
    EXPECT_EQ(readings->at(0).tense, T::present);
    EXPECT_EQ(readings->at(1).tense, T::past);
    EXPECT_EQ(readings->at(1).person, P::firstPlural);
    EXPECT_TRUE(verbs.isVerbForm(u"pusieron"_s));
    EXPECT_FALSE(verbs.isVerbForm(u"casa"_s));
}

// A bad line is dropped by itself without stopping the lines after it, and the built-in table
// outranks the shipped text.
TEST(SpanishVerbLexiconTest, SkipsMalformedLinesAndKeepsTheTablesForms)
{
    // The "vivir" line has the right number of fields and forms, but "viviría" and its companions
    // are conditional forms in the place of the future. The last line repeats saltar with another
    // imperative; the tab in the search text limits the replacement to that field, leaving
    // "saltás" and "saltábamos" alone.
    const QString text =
        u"correr\tcorro,corrés,corre,corremos\tcorrí,corriste,corrió,corrimos,corrieron\t"
        u"corría,corrías,corría,corríamos,corrían\tcorreré,correrás,correrá,correremos,correrán\tcorré\n"
        u"bailar\tbailo,bailás,baila,bailamos,bailan\n"
        u"\tbailo,bailás,baila,bailamos,bailan\ta,b,c,d,e\ta,b,c,d,e\ta,b,c,d,e\tx\n"
        u"vivir\tvivo,vivís,vive,vivimos,viven\tviví,viviste,vivió,vivimos,vivieron\t"
        u"vivía,vivías,vivía,vivíamos,vivían\tviviría,vivirías,viviría,viviríamos,vivirían\tviví\n"
        u"comer\tcomo,comes,come,comemos,comen\tcomí,comiste,comió,comimos,comieron\t"
        u"comía,comías,comía,comíamos,comían\tcomeré,comerás,comerá,comeremos,comerán\tcome\n"_s +
        saltar + u'\n' + QString(saltar).replace(u"\tsaltá"_s, u"\tsaltá ya"_s);
    const SpanishVerbLexicon verbs = parseSpanishVerbLexicon(text);
    // Four forms, too few fields, no infinitive, and a future that is not one: all skipped.
    EXPECT_EQ(verbs.find(u"correr"_s), nullptr);
    EXPECT_EQ(verbs.find(u"bailar"_s), nullptr);
    EXPECT_EQ(verbs.find(u"vivir"_s), nullptr);
    // The built-in table wins: «comés», not the shipped «comes».
    EXPECT_EQ(verbs.find(u"comer"_s), findSpanishVerb(u"comer"_s));
    // A verb of the built-in table is not stored as shipped at all, so neither its entry nor its
    // rejected form "comes" can be found there, and it does not add to the count.
    EXPECT_EQ(verbs.findShipped(u"comer"_s), nullptr);
    EXPECT_EQ(verbs.shippedReadings(u"comes"_s), nullptr);
    // A later line replaces an earlier one.
    EXPECT_EQ(verbs.shippedCount(), 1);
    EXPECT_EQ(verbs.find(u"saltar"_s)->fields().imperative, u"saltá ya"_s);
    // An empty lexicon does not know saltar, so the entry found above came from the parsed text.
    EXPECT_EQ(SpanishVerbLexicon().find(u"saltar"_s), nullptr);
}

// The subjunctive is an optional field after the imperative, so lines with and without it can be
// mixed in one text.
TEST(SpanishVerbLexiconTest, ReadsTheSubjunctiveOfNewerAssetsBesideOlderLines)
{
    const QString withSubjunctive = poner + u"\tponga,pongas,ponga,pongamos,pongan"_s;
    const QString comer =
        u"comer\tcomo,comés,come,comemos,comen\tcomí,comiste,comió,comimos,comieron\t"
        u"comía,comías,comía,comíamos,comían\tcomeré,comerás,comerá,comeremos,comerán\tcomé\t"
        u"coma,comas,coma,comamos,coman"_s;
    // Replacing "saltar" also turns "saltaré" into "bailaré", so the future still matches the new
    // infinitive and cannot be the reason for rejecting the line.
    const QString text = saltar + u'\n' + withSubjunctive + u'\n' + comer + u'\n' +
                         // A subjunctive of four forms makes the line malformed.
                         QString(saltar).replace(u"saltar"_s, u"bailar"_s) +
                         u"\tbaile,bailes,baile,bailemos\n"_s;
    const SpanishVerbLexicon verbs = parseSpanishVerbLexicon(text);
    // Counts saltar and poner. comer only contributes its subjunctive, and bailar is dropped
    // whole.
    EXPECT_EQ(verbs.shippedCount(), 2);
    EXPECT_EQ(verbs.subjunctive(u"saltar"_s), nullptr);
    ASSERT_NE(verbs.subjunctive(u"poner"_s), nullptr);
    // The five forms keep the order of the tenses, so index 1 is the second singular.
    EXPECT_EQ((*verbs.subjunctive(u"poner"_s))[1], u"pongas"_s);
    EXPECT_EQ(verbs.find(u"poner"_s)->fields().imperative, u"poné"_s);
    // A table verb keeps the table's forms and gains the shipped subjunctive («no comas»).
    EXPECT_EQ(verbs.find(u"comer"_s), findSpanishVerb(u"comer"_s));
    ASSERT_NE(verbs.subjunctive(u"comer"_s), nullptr);
    EXPECT_EQ((*verbs.subjunctive(u"comer"_s))[1], u"comas"_s);
    EXPECT_EQ(verbs.find(u"bailar"_s), nullptr);
    EXPECT_EQ(verbs.subjunctive(u"bailar"_s), nullptr);
    // Subjunctive forms are not read as indicative forms.
    EXPECT_EQ(verbs.shippedReadings(u"pongas"_s), nullptr);
}

} // namespace
