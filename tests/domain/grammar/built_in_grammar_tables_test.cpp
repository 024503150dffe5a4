// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/domain/grammar/spanish_grammar.h"
#include "app/domain/grammar/spanish_noun_rows.h"
#include "app/domain/grammar/spanish_verb_rows.h"
#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

TEST(BuiltInGrammarTables, TheShippedVerbTextHoldsTheCompiledVerbs)
{
    QList<SpanishVerbForms> read;
    for (const QStringView line : spanishTableLines(builtInSpanishVerbsText())) {
        if (auto row = parseSpanishVerbRow(line)) {
            EXPECT_FALSE(row->subjunctive);
            read.append(row->forms);
        }
    }
    const QList<SpanishVerbForms> &compiled = spanishVerbTable();
    ASSERT_EQ(read.size(), compiled.size());
    for (qsizetype i = 0; i < read.size(); ++i) {
        const SpanishVerbForms::Fields &a = read[i].fields();
        const SpanishVerbForms::Fields &b = compiled[i].fields();
        SCOPED_TRACE(b.infinitive.toStdString());
        EXPECT_EQ(a.infinitive, b.infinitive);
        EXPECT_EQ(a.firstSingular, b.firstSingular);
        EXPECT_EQ(a.secondSingular, b.secondSingular);
        EXPECT_EQ(a.thirdSingular, b.thirdSingular);
        EXPECT_EQ(a.firstPlural, b.firstPlural);
        EXPECT_EQ(a.thirdPlural, b.thirdPlural);
        EXPECT_EQ(a.past, b.past);
        EXPECT_EQ(a.imperfect, b.imperfect);
        // A stem equal to the infinitive is the same future as none («traer»).
        EXPECT_EQ(a.futureStem.value_or(a.infinitive), b.futureStem.value_or(b.infinitive));
        EXPECT_EQ(a.imperative, b.imperative);
    }
}

TEST(BuiltInGrammarTables, TheShippedNounTextHoldsTheCompiledNouns)
{
    const QList<std::pair<QString, SpanishNounGrammar>> read =
        parseSpanishNounRows(builtInSpanishNounsText());
    const QList<std::pair<QString, SpanishNounGrammar>> &compiled = spanishNounTable().entries();
    ASSERT_EQ(read.size(), compiled.size());
    for (qsizetype i = 0; i < read.size(); ++i) {
        const auto &[noun, a] = read[i];
        const SpanishNounGrammar &b = compiled[i].second;
        SCOPED_TRACE(compiled[i].first.toStdString());
        EXPECT_EQ(noun, compiled[i].first);
        EXPECT_EQ(a.gender, b.gender);
        EXPECT_EQ(a.countable, b.countable);
        EXPECT_EQ(a.destination, b.destination);
        EXPECT_EQ(a.location, b.location);
        EXPECT_EQ(a.requestVerb, b.requestVerb);
        EXPECT_EQ(a.plural, b.plural);
        EXPECT_EQ(a.bodyPart, b.bodyPart);
        EXPECT_EQ(a.indefiniteArticleVerbs, b.indefiniteArticleVerbs);
        EXPECT_EQ(a.definiteArticleVerbs, b.definiteArticleVerbs);
        EXPECT_EQ(a.contents, b.contents);
    }
}
