// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/text/table_rows.h"
#include "app/domain/grammar/spanish_grammar.h"
#include "app/domain/grammar/spanish_noun_rows.h"
#include "app/domain/grammar/spanish_verb_rows.h"
#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

// Checks the built-in Spanish grammar texts at the level of their readers, before any sentence is
// built. The first test parses the verb text line by line and compares the result with the
// finished verb table. The second gives the noun reader a small text of its own, so its
// expectations do not depend on the shipped nouns.
TEST(BuiltInGrammarTables, EveryLineOfTheVerbTextIsAVerbWithoutCommandOrSubjunctive)
{
    // The commands of the built-in verbs are fixed rules and their present subjunctive ships with the
    // catalog's verbs; a line the reader skipped would be a verb gone.
    qsizetype verbs = 0;
    for (const QStringView line : tableRows(builtInSpanishVerbsText())) {
        const auto row = parseSpanishVerbRow(line);
        // Stops the test here, since the next lines dereference the row.
        ASSERT_TRUE(row) << line.toString().toStdString();
        EXPECT_FALSE(row->forms.fields().imperative) << line.toString().toStdString();
        EXPECT_FALSE(row->subjunctive) << line.toString().toStdString();
        ++verbs;
    }
    // Equal counts mean that no parsed line was merged or dropped while the table was built.
    EXPECT_EQ(verbs, spanishVerbTable().size());
}

TEST(BuiltInGrammarTables, ReadsNounsAndSkipsLinesOfAnotherShape)
{
    // A full row has nine tab-separated columns. «sin género» has the gender «x», «rasgo» an
    // unknown flag and «corto» only eight columns, so three of the six rows remain. The first row
    // ends in \r\n, and its last item must still read «jugo».
    const auto nouns = parseSpanishNounRows(u"# a note\n"
                                            "\n"
                                            "vaso\tm\tcountable\t\t\t\tquerer,tomar\t\tagua,jugo\r\n"
                                            "manos\tf\tplural,body\t\t\t\t\tlavar\t\n"
                                            "casa\tf\t\ta casa\ten casa\t\t\t\t\n"
                                            "sin género\tx\t\t\t\t\t\t\t\n"
                                            "rasgo\tm\tenorme\t\t\t\t\t\t\n"
                                            "corto\tm\t\t\t\t\t\t\n"_s);
    ASSERT_EQ(nouns.size(), 3);
    EXPECT_EQ(nouns[0].first, u"vaso"_s);
    EXPECT_TRUE(nouns[0].second.countable);
    EXPECT_FALSE(nouns[0].second.plural);
    EXPECT_EQ(nouns[0].second.indefiniteArticleVerbs, (QSet<QString>{u"querer"_s, u"tomar"_s}));
    EXPECT_EQ(nouns[0].second.contents, (QSet<QString>{u"agua"_s, u"jugo"_s}));
    // An empty column reads as no value, not as an empty phrase.
    EXPECT_FALSE(nouns[0].second.destination);
    EXPECT_EQ(nouns[1].second.gender, SpanishGender::feminine);
    EXPECT_TRUE(nouns[1].second.plural && nouns[1].second.bodyPart);
    EXPECT_EQ(nouns[1].second.definiteArticleVerbs, QSet<QString>{u"lavar"_s});
    EXPECT_EQ(nouns[2].second.destination, u"a casa"_s);
    EXPECT_EQ(nouns[2].second.location, u"en casa"_s);
    EXPECT_FALSE(nouns[2].second.requestVerb);
}
