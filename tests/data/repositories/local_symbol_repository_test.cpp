// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/data/repositories/local_symbol_repository.h"
#include "app/domain/models/stored_symbol_id.h"
#include "tests/support/run_task.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::runTask;

namespace {

// Checks the built-in symbol list: its size, order, distinct ids and the mapping of single records
// to symbols. loadSymbols builds a new repository for each test that needs the list, and byId
// picks one symbol out of it. The positions, counts and ids are written out as literals, so
// adding, moving or renaming a built-in record means changing them here too.
QList<AacSymbol> loadSymbols()
{
    auto repository = std::make_shared<LocalSymbolRepository>(std::make_shared<LocalSymbolProvider>());
    return runTask(repository->all());
}

// Returns a reference into the caller's list, which must therefore outlive the result; a temporary
// list would leave it dangling. An unknown id throws, so a test cannot go on with the wrong
// symbol.
const AacSymbol &byId(const QList<AacSymbol> &symbols, const QString &id)
{
    for (const AacSymbol &symbol : symbols) {
        if (symbol.symbolId() == id) {
            return symbol;
        }
    }
    throw std::out_of_range(id.toStdString());
}

} // namespace

TEST(LocalSymbolRepository, HoldsTheBuiltInListInOrderWithDistinctIds)
{
    const QList<AacSymbol> symbols = loadSymbols();
    // The 183 cards of the first board, then the 36 core words.
    ASSERT_EQ(symbols.size(), 219);
    // A set drops repeated ids, so a size equal to the list's proves that they are all distinct.
    QSet<QString> ids;
    int withEmoji = 0;
    for (const AacSymbol &symbol : symbols) {
        ids.insert(symbol.symbolId());
        withEmoji += symbol.emoji().isEmpty() ? 0 : 1;
        EXPECT_EQ(symbol.label(), symbol.lemma().toUpper()) << qPrintable(symbol.symbolId());
    }
    EXPECT_EQ(ids.size(), 219);
    EXPECT_EQ(withEmoji, 47);
    EXPECT_EQ(symbols.first().symbolId(), u"symbol_yes"_s);
    // The positions mark where each run of the list ends and the next begins: 0 to 46 are the
    // first 47 cards, 47 to 144 the 98 expanded ones, 145 to 182 the 38 particles, and 183 to 218
    // the 36 core words.
    EXPECT_EQ(symbols.at(46).symbolId(), u"symbol_please"_s);
    EXPECT_EQ(symbols.at(47).symbolId(), u"symbol_expanded_5465_estar"_s);
    EXPECT_EQ(symbols.at(144).symbolId(), u"symbol_expanded_7030_ellas"_s);
    EXPECT_EQ(symbols.at(145).symbolId(), u"symbol_particle_el"_s);
    EXPECT_EQ(symbols.at(182).symbolId(), u"symbol_particle_si"_s);
    EXPECT_EQ(symbols.at(183).symbolId(), u"symbol_word_esto"_s);
    EXPECT_EQ(symbols.last().symbolId(), u"symbol_word_cuatro"_s);
}

TEST(LocalSymbolRepository, MapsRecordsFieldByField)
{
    const QList<AacSymbol> symbols = loadSymbols();

    const AacSymbol &yes = byId(symbols, u"symbol_yes"_s);
    EXPECT_EQ(yes.source(), u"arasaac-offline"_s);
    EXPECT_EQ(yes.lemma(), u"sí"_s);
    EXPECT_EQ(yes.label(), u"SÍ"_s);
    EXPECT_EQ(yes.locale(), u"es-AR"_s);
    EXPECT_EQ(yes.imageAsset(), u"assets/arasaac/pictograms/300/5584.webp"_s);
    EXPECT_EQ(yes.partOfSpeech(), u"adverb"_s);
    EXPECT_EQ(yes.category(), u"Respuestas"_s);
    // The alias is the spelling without the accent, while the lemma keeps it.
    EXPECT_EQ(yes.aliases(), QStringList{u"si"_s});
    EXPECT_EQ(yes.tags(), QStringList{u"affirmation"_s});
    EXPECT_EQ(yes.license(), u"CC BY-NC-SA 4.0"_s);
    EXPECT_EQ(yes.attribution(),
              u"Autor: Sergio Palao. Procedencia: ARASAAC. Propiedad: Gobierno de Aragón."_s);
    EXPECT_FALSE(yes.partOfSpeechOverridden());

    const AacSymbol &eat = byId(symbols, u"symbol_eat"_s);
    EXPECT_EQ(eat.emoji(), u"\U0001F37D\uFE0F"_s);
    EXPECT_EQ(eat.tags(), QStringList{u"food"_s});
    // This emoji is a sequence of a person, a joiner, a medical sign and a variation selector.
    // Losing one code point would show a different picture.
    EXPECT_EQ(byId(symbols, u"symbol_doctor"_s).emoji(), u"\U0001F9D1\u200D\u2695\uFE0F"_s);
    // The outer parentheses are needed because the preprocessor would take the commas inside the
    // braces as separators between macro arguments.
    EXPECT_EQ(byId(symbols, u"symbol_cold"_s).aliases(), (QStringList{u"fria"_s, u"fría"_s, u"frio"_s}));

    // Two records may share a picture; their ids stay apart.
    EXPECT_EQ(byId(symbols, u"symbol_expanded_2669_brazo"_s).imageAsset(),
              u"assets/arasaac/pictograms/300/2669.webp"_s);
    EXPECT_EQ(byId(symbols, u"symbol_expanded_2669_brazos"_s).imageAsset(),
              u"assets/arasaac/pictograms/300/2669.webp"_s);

    const AacSymbol &sleepy = byId(symbols, u"symbol_expanded_5590_sueno"_s);
    EXPECT_EQ(sleepy.category(), u"Bienestar"_s);
    // Records without an emoji or aliases give empty values, not placeholders.
    EXPECT_TRUE(sleepy.emoji().isEmpty());
    EXPECT_TRUE(sleepy.aliases().isEmpty());

    const AacSymbol &according = byId(symbols, u"symbol_particle_segun"_s);
    EXPECT_EQ(according.lemma(), u"según"_s);
    // Upper-casing keeps the accent, so the label is "SEGÚN" and not "SEGUN".
    EXPECT_EQ(according.label(), u"SEGÚN"_s);
    EXPECT_EQ(according.category(), u"Partículas"_s);
    EXPECT_EQ(according.partOfSpeech(), u"preposition"_s);
}

TEST(LocalSymbolRepository, KeepsTheListItBuiltFirst)
{
    auto repository = std::make_shared<LocalSymbolRepository>(std::make_shared<LocalSymbolProvider>());
    const QList<AacSymbol> first = runTask(repository->all());
    const QList<AacSymbol> second = runTask(repository->all());
    // Qt lists share their data until one is changed, so equal addresses prove that the second
    // call returned the stored list and did not build another. constData() is used because it does
    // not detach, and the first list is still alive, so its address cannot have been reused.
    EXPECT_EQ(first.constData(), second.constData());
}

TEST(LocalSymbolRepository, EveryBuiltInIdIsWrittenInTheStoredIdAlphabet)
{
    // Ids of lemmas with accents once kept them, and no phrase, favourite or card could store them.
    const QList<AacSymbol> symbols = loadSymbols();
    for (const AacSymbol &symbol : symbols) {
        EXPECT_TRUE(isStoredSymbolId(symbol.symbolId())) << symbol.symbolId().toStdString();
    }
    // Only the id is folded to plain letters. The lemma that the user sees keeps its accent or ñ:
    // "sueno" in the id, "sueño" on the card.
    const struct
    {
        QString id;
        QString lemma;
    } folded[] = {
        {u"symbol_expanded_6480_el"_s, u"él"_s},
        {u"symbol_expanded_7152_manana"_s, u"mañana"_s},
        {u"symbol_expanded_5590_sueno"_s, u"sueño"_s},
    };
    for (const auto &item : folded) {
        EXPECT_EQ(byId(symbols, item.id).lemma(), item.lemma);
    }
}
