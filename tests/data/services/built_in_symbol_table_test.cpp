// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/data/services/built_in_symbol_table.h"
#include "app/data/services/local_symbol_provider.h"
#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

TEST(BuiltInSymbolTable, TheShippedTextHoldsTheCompiledRecords)
{
    const QList<SymbolRecord> read = parseSymbolRecordTable(builtInSymbolTableText());
    const QList<SymbolRecord> &compiled = builtInSymbolRecords();
    ASSERT_EQ(read.size(), compiled.size());
    for (qsizetype i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(compiled[i].identifier.toStdString());
        EXPECT_EQ(read[i].identifier, compiled[i].identifier);
        EXPECT_EQ(read[i].lemma, compiled[i].lemma);
        EXPECT_EQ(read[i].label, compiled[i].label);
        EXPECT_EQ(read[i].emoji, compiled[i].emoji);
        EXPECT_EQ(read[i].pictogram, compiled[i].pictogram);
        EXPECT_EQ(read[i].partOfSpeech, compiled[i].partOfSpeech);
        EXPECT_EQ(read[i].category, compiled[i].category);
        EXPECT_EQ(read[i].alternativeWords, compiled[i].alternativeWords);
        EXPECT_EQ(read[i].tags, compiled[i].tags);
    }
}
