// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/localization/normalize_search_text.h"
#include "app/data/repositories/pictogram_catalog_index.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

namespace {

// Checks how catalog records become a searchable index: text normalisation, categories and parts
// of speech derived from tags, match scores, ranking, contexts, paging and curated metadata. The
// tests build small indexes from records made here, so no asset is read. scoreOf looks at the
// match score of one pictogram alone, while search() adds the bonuses, sorts and cuts the page.
// Many expectations rest on exact score values, so changing one weight can move results in several
// tests.
OfflinePictogramRecord record(qint64 number, QStringList keywords, QStringList tags = {},
                              bool boosted = false, qint64 popularity = 0, QStringList categories = {})
{
    return OfflinePictogramRecord({
        .pictogram = number,
        .keywords = std::move(keywords),
        .tags = std::move(tags),
        .categories = std::move(categories),
        .boosted = boosted,
        .popularity = popularity,
    });
}

// An empty result means that the query does not match, which differs from a score of 0. A number
// that is not in the index throws, so a mistake in a test cannot pass for a missing match.
std::optional<double> scoreOf(const PictogramCatalogIndex &index, qint64 number, const QString &query)
{
    for (const IndexedPictogram &pictogram : index.pictograms()) {
        if (pictogram.record.pictogram() == number) {
            return PictogramCatalogIndex::queryScore(pictogram, CatalogQuery(query));
        }
    }
    throw std::out_of_range("no such pictogram");
}

// Keeps the order of the page, so comparing these ids checks the ranking and not only the
// contents.
QStringList idsOf(const PictogramSearchPage &page)
{
    QStringList ids;
    for (const AacSymbol &symbol : page.symbols) {
        ids.append(symbol.symbolId());
    }
    return ids;
}

} // namespace

TEST(SearchText, NormalizesForScreensAndForTheIndex)
{
    struct Case
    {
        QString text, forScreens, forIndex;
    };
    // Both forms trim, lower the case and fold common accents but keep ñ. The screen form leaves
    // punctuation and inner spacing alone. The index form also turns every run of other characters
    // into one space, after trimming, which is why "¿Agua?" becomes " agua " with a space at both
    // ends. õ is not folded: it stays on screens and becomes a space in the index.
    const QList<Case> cases{
        {u"  Árbol ÜBER ñandú ¿Qué? "_s, u"arbol uber ñandu ¿que?"_s, u"arbol uber ñandu que "_s},
        {u"¿Agua?"_s, u"¿agua?"_s, u" agua "_s},
        {u"?!"_s, u"?!"_s, u" "_s},
        {u"niño-a\t\tcaída  Ç"_s, u"niño-a\t\tcaida  ç"_s, u"niño a caida "_s},
        {u"ÀÉÎÕ Ö"_s, u"aeiõ o"_s, u"aei o"_s},
        {u"café 😀 2"_s, u"cafe 😀 2"_s, u"cafe 2"_s},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(normalizeSearchText(c.text), c.forScreens) << qPrintable(c.text);
        EXPECT_EQ(PictogramCatalogIndex::normalize(c.text), c.forIndex) << qPrintable(c.text);
    }
}

TEST(PictogramCatalogIndex, DerivesCategoryAndPartOfSpeechFromTags)
{
    struct Case
    {
        QStringList tags;
        QString category, partOfSpeech;
    };
    // Order decides where several rules fit. Drinks come before food, so "Liquid-Food" is a drink,
    // and case does not matter. "pronoun" holds "noun" and "adverb" holds "verb", yet each keeps
    // its own part of speech. Without tags the result is "Otros" and "noun".
    const QList<Case> cases{
        {{u"adverb"_s}, u"Acciones"_s, u"adverb"_s}, // "adverb" holds "verb"
        {{u"food"_s, u"drink"_s}, u"Bebidas"_s, u"noun"_s},
        {{u"Liquid-Food"_s}, u"Bebidas"_s, u"noun"_s},
        {{u"land"_s, u"transport"_s}, u"Lugares"_s, u"noun"_s}, // matched across the joined text
        {{u"daytime"_s, u"adjective"_s}, u"Tiempo"_s, u"adjective"_s},
        {{u"pronoun"_s}, u"Otros"_s, u"pronoun"_s},
        {{}, u"Otros"_s, u"noun"_s},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(PictogramCatalogIndex::categoryFor(c.tags), c.category) << qPrintable(c.tags.join(u','));
        EXPECT_EQ(PictogramCatalogIndex::partOfSpeechFor(c.tags), c.partOfSpeech)
            << qPrintable(c.tags.join(u','));
    }
}

TEST(PictogramCatalogIndex, ScoresEachKindOfMatch)
{
    const PictogramCatalogIndex index({
        record(1, {u" Agua "_s, u"líquido"_s}),
        record(2, {u"vaso"_s, u"agua"_s}),
        record(3, {u"aguacate"_s}),
        record(4, {u"botella de agua"_s}),
        record(5, {u"paraguas"_s}),
        record(6, {u"vaso"_s}, {u"kitchen"_s, u"glass"_s}),
        record(2260, {u"ascensor"_s}),
        record(7, {u"sol"_s}),
    });
    struct Case
    {
        qint64 number;
        QString query;
        // Empty when the query must not match at all.
        std::optional<double> score;
    };
    // The scores step down with the quality of the match: 1040 and 1000 for a whole keyword, 860
    // and 820 for its start, 740 for the start of a later word, 600 for text inside it and 420 for
    // words found apart. In the first three kinds that involve a choice of keyword, the first
    // keyword counts for more. The curated pictogram gets 100 on top: 1040 + 100 = 1140. A query
    // of spaces trims to nothing and scores 0, while "¿?" leaves one space and is still compared.
    const QList<Case> cases{
        {1, u"agua"_s, 1040}, // first keyword, trimmed and folded
        {1, u"ÁGUA"_s, 1040},
        {2, u"agua"_s, 1000},   // a later keyword
        {3, u"agua"_s, 860},    // first keyword starts with it
        {4, u"agua"_s, 740},    // a word of the first keyword starts with it
        {4, u"de agua"_s, 600}, // two words are no single word's start: only contained
        {4, u"botella de"_s, 860},
        {5, u"agua"_s, 600},          // inside the first keyword
        {1, u"liq"_s, 820},           // a later keyword starts with it
        {2260, u"ascensor"_s, 1140},  // curated pictogram
        {6, u"kitchen glass"_s, 420}, // words only found apart, among the tags
        {6, u"glass vaso"_s, 420},
        {6, u"glass plate"_s, std::nullopt},
        {7, u"¿?"_s, 420}, // punctuation only: no words left
        {4, u"¿?"_s, 600}, // ...but the single space is inside a multi-word term
        {7, u"agua"_s, std::nullopt},
        {7, u"  "_s, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(scoreOf(index, c.number, c.query), c.score) << c.number << " " << qPrintable(c.query);
    }
}

TEST(PictogramCatalogIndex, RanksByScoreBoostAndPopularityThenLemmaAndNumber)
{
    // The capped popularity of 40 puts 14 above 13, whose boost is worth 35, and 15 follows with
    // its small popularity. The rest are ordered by lemma, and the two "alfa" by number, 9 before
    // 12, although 12 was added first. A popularity of -5 does not push "beta" below "zeta".
    const PictogramCatalogIndex index({
        record(10, {u"zeta"_s}),
        record(11, {u"beta"_s}, {}, false, -5), // bad popularity counts as none
        record(12, {u"alfa"_s}, {}, false, 0),
        record(13, {u"gama"_s}, {}, true, 0),
        record(14, {u"delta"_s}, {}, false, 1'000'000'000), // bonus capped at 40
        record(9, {u"alfa"_s}),
        record(15, {u"agua"_s}, {u"water"_s, u"drink"_s}, false, 2, {u"drink"_s}),
    });
    const PictogramSearchPage all = index.search(u""_s, std::nullopt, 0, 24);
    EXPECT_EQ(all.total, 7);
    EXPECT_EQ(idsOf(all), (QStringList{u"arasaac:14"_s, u"arasaac:13"_s, u"arasaac:15"_s, u"arasaac:9"_s,
                                       u"arasaac:12"_s, u"arasaac:11"_s, u"arasaac:10"_s}));

    const PictogramSearchPage drinks = index.search(u""_s, u"Bebidas"_s, 0, 24);
    // Stops the test unless exactly one symbol came back, since the next line takes the first.
    ASSERT_EQ(drinks.total, 1);
    const AacSymbol &water = drinks.symbols.first();
    EXPECT_EQ(water.symbolId(), u"arasaac:15"_s);
    EXPECT_EQ(water.source(), u"arasaac-offline-full"_s);
    EXPECT_EQ(water.label(), u"AGUA"_s);
    EXPECT_EQ(water.imageAsset(), u"assets/arasaac/pictograms/300/15.webp"_s);
    EXPECT_EQ(water.tags(), (QStringList{u"water"_s, u"drink"_s})); // categories add nothing new
    EXPECT_EQ(water.category(), u"Bebidas"_s);
    EXPECT_EQ(index.search(u""_s, u"bebidas"_s, 0, 24).total, 0); // exact comparison
}

TEST(PictogramCatalogIndex, AContextFavoursItsCategoriesAndTagsAndNarrowsBrowsing)
{
    // The lemmas, tags and bonuses are set against each other: the bed is boosted and popular but
    // fits no context, so it wins only where the context plays no part.
    const PictogramCatalogIndex index({
        record(20, {u"casa"_s}, {u"building"_s}),               // Lugares, one context tag
        record(21, {u"parque"_s}, {u"place"_s, u"building"_s}), // Lugares, two context tags
        record(22, {u"cama"_s}, {}, true, 100),                 // Otros, boosted and popular
        record(23, {u"pan"_s}, {u"food"_s}),                    // Comida
    });
    const PictogramSearchContext places{.preferredCategories = {u"Lugares"_s},
                                        .tags = {u"place"_s, u"building"_s, u"transport"_s}};
    // Without a query only what fits the context is listed: two tags outrank one.
    const PictogramSearchPage browsing = index.search(u""_s, std::nullopt, 0, 24, places);
    EXPECT_EQ(browsing.total, 2);
    // Both are places, so the category favours them equally and the second matching tag decides,
    // although "casa" comes before "parque" by lemma.
    EXPECT_EQ(idsOf(browsing), (QStringList{u"arasaac:21"_s, u"arasaac:20"_s}));
    EXPECT_EQ(browsing.narrowedTo, QStringList{u"Lugares"_s});
    // The caller already chose a category here, so the context has nothing to narrow and no
    // narrowing is reported.
    EXPECT_EQ(index.search(u""_s, u"Lugares"_s, 0, 24, places).narrowedTo, QStringList());
    // With a query everything that matches stays, the context's first: "ca" starts both "cama" and
    // "casa", and the place (860 + 180 + 55) passes the boosted, popular bed (860 + 35 + 18.5).
    EXPECT_EQ(idsOf(index.search(u"ca"_s, std::nullopt, 0, 24, places)),
              (QStringList{u"arasaac:20"_s, u"arasaac:22"_s}));
    // Without the context the house loses its 180 and 55, and the bed's bonuses put it first
    // again.
    EXPECT_EQ(idsOf(index.search(u"ca"_s, std::nullopt, 0, 24)),
              (QStringList{u"arasaac:22"_s, u"arasaac:20"_s}));
    // Tags alone favour but do not narrow; the category filter still applies.
    const PictogramSearchContext tagsOnly{.preferredCategories = {}, .tags = {u"food"_s}};
    EXPECT_EQ(index.search(u"ca"_s, std::nullopt, 0, 24, places).narrowedTo, QStringList());
    // All four records stay listed, because the context names no preferred category.
    EXPECT_EQ(index.search(u""_s, std::nullopt, 0, 24, tagsOnly).total, 4);
    // One matching tag is enough to bring the bread ahead of the boosted, popular bed. The limit
    // of 1 shows that sorting happens before the page is cut.
    EXPECT_EQ(idsOf(index.search(u""_s, std::nullopt, 0, 1, tagsOnly)), QStringList{u"arasaac:23"_s});
    // The bread is the only food, and it does not fit the places context, so the filter and the
    // context together leave nothing.
    EXPECT_EQ(index.search(u""_s, u"Comida"_s, 0, 24, places).total, 0);
}

TEST(PictogramCatalogIndex, PagesThroughTheSortedMatches)
{
    QList<OfflinePictogramRecord> records;
    // All sixty share one lemma and one score, so only the number orders them and position n - 1
    // holds "arasaac:n".
    for (int n = 1; n <= 60; ++n) {
        records.append(record(n, {u"casa"_s}));
    }
    const PictogramCatalogIndex index(records);
    struct Case
    {
        qsizetype offset;
        qsizetype size;
        QString first;
    };
    // Offset 48 leaves 12 of the 60 for a page of 24, and a negative offset counts as 0. An offset
    // at or past the end gives an empty page, but the total stays 60 so that the caller still
    // knows how many matches there are.
    const QList<Case> cases{
        {48, 12, u"arasaac:49"_s},
        {-3, 24, u"arasaac:1"_s},
        {24, 24, u"arasaac:25"_s},
        {60, 0, {}},
        {1000, 0, {}},
    };
    for (const Case &c : cases) {
        const PictogramSearchPage page = index.search(u"casa"_s, std::nullopt, c.offset, 24);
        EXPECT_EQ(page.total, 60) << c.offset;
        ASSERT_EQ(page.symbols.size(), c.size) << c.offset;
        // An empty page has no first symbol to compare, and first() on an empty list is not
        // allowed.
        if (c.size > 0) {
            EXPECT_EQ(page.symbols.first().symbolId(), c.first) << c.offset;
        }
    }
}

TEST(PictogramCatalogIndex, CuratedPictogramsTakeTheirMetadataAndVerbForms)
{
    // The first two numbers have curated metadata and the third has none, which shows what an
    // ordinary record gets.
    const PictogramCatalogIndex index({
        record(21818, {u"encender"_s, u"luz"_s}, {u"verb"_s, u"light"_s}),
        record(16597, {u"cargador"_s}, {u"teléfono"_s, u"electricity"_s}),
        record(3, {u"prendedor"_s}),
    });
    const IndexedPictogram &lights = index.pictograms().at(0);
    // Aliases are optional in the index entry, so their presence is checked before they are read.
    ASSERT_TRUE(lights.aliases.has_value());
    const QStringList &aliases = *lights.aliases;
    // The record's own further keyword comes first, then the curated phrases, then the verb forms.
    EXPECT_EQ(aliases.mid(0, 4),
              (QStringList{u"luz"_s, u"prender"_s, u"encender la luz"_s, u"prender la luz"_s}));
    EXPECT_TRUE(aliases.contains(u"enciendo"_s));
    EXPECT_TRUE(aliases.contains(u"prendés"_s));
    EXPECT_FALSE(aliases.contains(u"encender"_s)); // the lemma itself is not an alias
    EXPECT_EQ(aliases.count(u"prender"_s), 1);
    // The lemma is left out of the aliases but leads the search terms, so a search for it still
    // finds the pictogram.
    EXPECT_EQ(lights.searchTerms.first(), u"encender"_s);

    // A conjugated form finds the verb through its aliases. "prendedor" is not a match, since it
    // shares only the letters "prende" with the folded query "prendes".
    const PictogramSearchPage found = index.search(u"Prendés"_s, std::nullopt, 0, 24);
    ASSERT_EQ(found.total, 1);
    const AacSymbol &symbol = found.symbols.first();
    EXPECT_EQ(symbol.symbolId(), u"arasaac:21818"_s);
    EXPECT_EQ(symbol.category(), u"Acciones"_s);
    EXPECT_EQ(symbol.partOfSpeech(), u"verb"_s);
    EXPECT_EQ(symbol.aliases(), aliases);
    // The curated tag is added after the record's own tags and does not replace them.
    EXPECT_EQ(symbol.tags(), (QStringList{u"verb"_s, u"light"_s, u"iluminación"_s}));

    const AacSymbol charger = PictogramCatalogIndex::toSymbol(index.pictograms().at(1));
    EXPECT_EQ(charger.category(), u"Objetos"_s);
    EXPECT_EQ(charger.tags(), (QStringList{u"teléfono"_s, u"electricity"_s})); // curated tag already there
    EXPECT_EQ(charger.aliases(), QStringList{u"cargador de celular"_s});
    // Its single keyword is the lemma, and without curated metadata there is nothing else to list.
    EXPECT_EQ(PictogramCatalogIndex::toSymbol(index.pictograms().at(2)).aliases(), QStringList{});
}

TEST(PictogramCatalogIndex, BrowsingWithoutAQueryOpensOnWordsOfATopicNotOnNumbersMoneyOrNames)
{
    const PictogramCatalogIndex index({
        record(30, {u"0"_s}, {}),                 // a number, Otros
        record(31, {u"1 euro"_s}, {u"money"_s}),  // money
        record(32, {u"Ecuador"_s}, {u"place"_s}), // a name, Lugares
        record(33, {u"pan"_s}, {u"food"_s}),      // a word of a topic
        record(34, {u"abanico"_s}, {}),           // a word of no topic
    });
    const PictogramSearchPage page = index.search(u""_s, std::nullopt, 0, 24);
    // The bread leads although "abanico" would come first by lemma: belonging to a topic counts
    // before the alphabet here.
    EXPECT_EQ(idsOf(page).first(), u"arasaac:33"_s);
    // mid(3) takes the last two of the five. The places of the name and of the word without a
    // topic, between these and the bread, are left open.
    EXPECT_EQ(idsOf(page).mid(3), (QStringList{u"arasaac:30"_s, u"arasaac:31"_s}))
        << idsOf(page).join(u' ').toStdString();
    // A query ranks by the query as before.
    EXPECT_EQ(idsOf(index.search(u"1"_s, std::nullopt, 0, 24)).first(), u"arasaac:31"_s);
}
