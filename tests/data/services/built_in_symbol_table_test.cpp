// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/data/services/built_in_symbol_table.h"
#include "app/data/services/local_symbol_provider.h"
#include "app/domain/models/stored_symbol_id.h"
#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

// Checks the built-in cards against the naming rules of their groups, and the parser that reads
// such a table from text. The first test walks all built-in records and picks the rule by the
// prefix of the id; the second parses a small handwritten table where only two lines are
// acceptable.
TEST(BuiltInSymbolTable, EveryGroupKeepsItsIdRuleAndCategory)
{
    // The ids are written out in the table; these are the rules they were made by, so that a card
    // added later is named like its group and no stored id is ever written twice.
    int core = 0;
    for (const SymbolRecord &record : builtInSymbolRecords()) {
        SCOPED_TRACE(record.identifier.toStdString());
        // Ids use the lemma without its accents: "cuál" gives "symbol_word_cual".
        const QString plain = withoutDiacritics(record.lemma);
        if (record.identifier.startsWith(u"symbol_expanded_"_s)) {
            EXPECT_EQ(record.identifier, u"symbol_expanded_%1_%2"_s.arg(record.pictogram).arg(plain));
        } else if (record.identifier.startsWith(u"symbol_particle_"_s)) {
            EXPECT_EQ(record.identifier, u"symbol_particle_"_s + plain);
            EXPECT_EQ(record.category, u"Partículas"_s);
        } else if (record.identifier.startsWith(u"symbol_word_"_s)) {
            // replace changes the string in place, so it works on a copy of the constant. Spaces
            // in a lemma become underscores.
            EXPECT_EQ(record.identifier, u"symbol_word_"_s + QString(plain).replace(u' ', u'_'));
            EXPECT_EQ(record.category, u"Palabras"_s);
        } else {
            ++core;
            EXPECT_FALSE(record.emoji.isEmpty());
            // Skips the check after the chain: a core card must have an emoji, while cards of the
            // three prefixed groups must have none.
            continue;
        }
        EXPECT_TRUE(record.emoji.isEmpty());
    }
    // An id with none of the three prefixes lands in the core group, so a mistyped prefix changes
    // this count. Adding a core card means raising it.
    EXPECT_EQ(core, 47);
}

TEST(BuiltInSymbolTable, ReadsCardsAndSkipsNotesAndLinesOfAnotherShape)
{
    // A card line has eight fields between tabs. The skipped ones have seven fields, a pictogram
    // that is not a number, a negative pictogram and an empty id. The first card ends in \r\n, and
    // its last field must still read as empty.
    const QList<SymbolRecord> records =
        parseSymbolRecordTable(u"# a note\n"
                               "\n"
                               "symbol_cold\tfrío\t🥶\t4652\tadjective\tBienestar\tfria,frío\t\r\n"
                               "symbol_word_cual\tcuál\t\t0\tpronoun\tPalabras\t\tquestion\n"
                               "symbol_short\tcorto\t\t1\tnoun\tObjetos\t\n"
                               "symbol_bad\tmalo\t\tdos\tnoun\tObjetos\t\t\n"
                               "symbol_negative\tmalo\t\t-1\tnoun\tObjetos\t\t\n"
                               "\tsin id\t\t1\tnoun\tObjetos\t\t\n"_s);
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].identifier, u"symbol_cold"_s);
    // The table holds no label; it is the lemma in capitals, with the accent kept.
    EXPECT_EQ(records[0].label, u"FRÍO"_s);
    EXPECT_EQ(records[0].emoji, u"🥶"_s);
    EXPECT_EQ(records[0].pictogram, 4652);
    EXPECT_EQ(records[0].alternativeWords, (QStringList{u"fria"_s, u"frío"_s}));
    EXPECT_TRUE(records[0].tags.isEmpty());
    // Zero is accepted as a pictogram, unlike the -1 of the skipped line.
    EXPECT_EQ(records[1].pictogram, 0);
    EXPECT_TRUE(records[1].alternativeWords.isEmpty());
    EXPECT_EQ(records[1].tags, QStringList{u"question"_s});
}
