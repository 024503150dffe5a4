// SPDX-License-Identifier: GPL-3.0-or-later
// Groups, the quick-access row and search over the real built-in cards.
#include "app/ui/features/communication/view_models/symbol_vocabulary.h"

#include "app/data/repositories/local_symbol_repository.h"
#include "app/data/services/local_symbol_provider.h"

#include "tests/support/built_in_vocabulary.h"
#include <QSet>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::builtInVocabulary;

namespace {

// Exercises the vocabulary made from the built-in cards in one pass: a search by part of a verb
// form, a one-letter search that fills the result list, a blank search, and then the group names
// and the size of the quick-access row.
TEST(SymbolVocabulary, SearchFindsConjugatedVerbsAndListsLabelPrefixesFirst)
{
    const SymbolVocabulary vocabulary = builtInVocabulary();
    QStringList found;
    // The query has outer spaces and capitals, and must still reach the card for wanting.
    for (const AacSymbol &symbol : vocabulary.searchSymbols(u"  QUIER "_s)) {
        found << symbol.symbolId();
    }
    EXPECT_TRUE(found.contains(u"symbol_want"_s)) << found.join(u' ').toStdString();

    const QList<AacSymbol> results = vocabulary.searchSymbols(u"a"_s);
    // The letter has to match enough cards to reach the limit, so the order is checked over a full
    // list.
    EXPECT_EQ(results.size(), SymbolVocabulary::maxSearchResults);
    // Turns false at the first label without the prefix and stays false: a sequence of yes, no,
    // yes fails at the third label.
    bool prefixes = true;
    for (const AacSymbol &symbol : results) {
        // Once a label does not start with the query, none after it does.
        const bool starts = symbol.label().startsWith(u"A"_s) || symbol.label().startsWith(u"Á"_s);
        EXPECT_TRUE(prefixes || !starts) << symbol.label().toStdString();
        prefixes = prefixes && starts;
    }
    EXPECT_TRUE(vocabulary.searchSymbols(u"   "_s).isEmpty());

    EXPECT_EQ(vocabulary.categories().first(), u"Inicio"_s);
    EXPECT_EQ(vocabulary.categories().size(),
              QSet<QString>(vocabulary.categories().cbegin(), vocabulary.categories().cend()).size());
    EXPECT_EQ(vocabulary.quickAccessSymbols().size(), 36);
}

} // namespace
