// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/data/repositories/local_pictogram_catalog_repository.h"
#include "app/domain/use_cases/search_offline_pictograms.h"
#include "tests/support/run_task.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::runTask;

namespace {

// Exercises the whole path from an asset file to symbols: a bundle reads from a folder, a catalog
// service loads one key from it, and the repository answers searches and id lookups. Each test
// builds its own chain with repositoryOver, so nothing loaded by one test reaches another. runTask
// drives each coroutine to its result. The last test starts from an empty temporary folder and
// puts the catalog there later under the same relative key.
const QString catalogKey = u"assets/arasaac/catalog/es.compact.tsv"_s;
const QString fixtureFolder = QStringLiteral(PARLIMA_FIXTURES_DIR "/catalog");

std::shared_ptr<LocalPictogramCatalogRepository> repositoryOver(const QString &folder)
{
    auto assets = std::make_shared<FileAssetBundle>(folder);
    return std::make_shared<LocalPictogramCatalogRepository>(
        std::make_shared<OfflinePictogramCatalogService>(assets, catalogKey));
}

// The shared pointer is taken by value so that the coroutine's own frame keeps the repository
// alive while it is suspended.
QCoro::Task<std::pair<qsizetype, bool>>
searchAndFindAtOnce(std::shared_ptr<LocalPictogramCatalogRepository> repository)
{
    auto searching = repository->search(u"agua"_s, std::nullopt, 0);
    // A QCoro task starts running when it is created, so the lookup begins before the search has
    // been awaited and both may need the catalog at once.
    auto finding = repository->findById(u"arasaac:2248"_s);
    const PictogramSearchPage page = co_await std::move(searching);
    const std::optional<AacSymbol> found = co_await std::move(finding);
    co_return std::pair{page.total, found.has_value()};
}

} // namespace

TEST(LocalPictogramCatalogRepository, SearchesTheCatalogAsset)
{
    auto repository = repositoryOver(fixtureFolder);
    const auto [total, found] = runTask(searchAndFindAtOnce(repository));
    EXPECT_EQ(total, 3);
    EXPECT_TRUE(found);

    const SearchOfflinePictograms useCase(repository);
    // The query carries spaces, capitals and punctuation on purpose: it must find the same three
    // symbols as the plain word.
    const PictogramSearchPage page =
        runTask(useCase.call(u"Inicio"_s, std::nullopt, 0, u" ¿AGUA? "_s, CommunicationSequence()));
    ASSERT_EQ(page.symbols.size(), 3);
    EXPECT_EQ(page.symbols.at(0).symbolId(), u"arasaac:2247"_s);
    EXPECT_EQ(page.symbols.at(0).category(), u"Bebidas"_s);
    EXPECT_EQ(page.symbols.at(0).aliases(), QStringList{u"agua potable"_s});
    EXPECT_EQ(page.symbols.at(1).symbolId(), u"arasaac:2248"_s);
    EXPECT_EQ(page.symbols.at(2).symbolId(), u"arasaac:5"_s);

    // On the food board the food comes first.
    const PictogramSearchPage onFood =
        runTask(useCase.call(u"Comida"_s, std::nullopt, 0, u" ¿AGUA? "_s, CommunicationSequence()));
    // Only the board name differs from the first call, so the same three matches come back in
    // another order.
    EXPECT_EQ(onFood.total, 3);
    EXPECT_EQ(onFood.symbols.first().symbolId(), u"arasaac:5"_s);

    const PictogramSearchPage filtered =
        runTask(useCase.call(u"Comida"_s, u"Comida"_s, 0, u"agua"_s, CommunicationSequence()));
    // This stops the test on a wrong total, because calling first() on an empty list is not
    // allowed.
    ASSERT_EQ(filtered.total, 1);
    EXPECT_EQ(filtered.symbols.first().symbolId(), u"arasaac:5"_s);
}

TEST(LocalPictogramCatalogRepository, FindsOnlyExactCatalogIds)
{
    auto repository = repositoryOver(fixtureFolder);
    const std::optional<AacSymbol> house = runTask(repository->findById(u"arasaac:7"_s));
    ASSERT_TRUE(house.has_value());
    EXPECT_EQ(house->lemma(), u"casa otra"_s); // the later duplicate wins
    EXPECT_EQ(house->category(), u"Lugares"_s);

    const std::optional<AacSymbol> curated = runTask(repository->findById(u"arasaac:21365"_s));
    ASSERT_TRUE(curated.has_value());
    EXPECT_EQ(curated->partOfSpeech(), u"verb"_s);
    EXPECT_TRUE(curated->aliases().contains(u"apagás"_s));
    EXPECT_FALSE(curated->aliases().contains(u"apagar"_s));

    // In turn: no number, a leading zero (7 exists, 07 must not reach it), nothing after the
    // prefix, another kind of id, a number without prefix, and a well-formed id that the catalog
    // lacks.
    for (const QString &id :
         {u"arasaac:abc"_s, u"arasaac:07"_s, u"arasaac:"_s, u"symbol_yes"_s, u"7"_s, u"arasaac:9"_s}) {
        EXPECT_FALSE(runTask(repository->findById(id)).has_value()) << qPrintable(id);
    }
}

TEST(LocalPictogramCatalogRepository, FailsWhileTheCatalogIsMissingAndRecoversOnceItIsThere)
{
    QTemporaryDir folder;
    auto repository = repositoryOver(folder.path());
    // The same repository is used before and after the copy, so a failed load must not be
    // remembered as the final answer.
    EXPECT_THROW(runTask(repository->search(u"agua"_s, std::nullopt, 0)), AssetNotFound);
    EXPECT_THROW(runTask(repository->findById(u"arasaac:7"_s)), AssetNotFound);

    ASSERT_TRUE(QDir().mkpath(folder.filePath(u"assets/arasaac/catalog"_s)));
    // QFile::copy creates no folders, so the path has to exist first.
    ASSERT_TRUE(QFile::copy(QDir(fixtureFolder).filePath(catalogKey), folder.filePath(catalogKey)));
    EXPECT_EQ(runTask(repository->search(u""_s, std::nullopt, 0)).total, 7);
    EXPECT_TRUE(runTask(repository->findById(u"arasaac:7"_s)).has_value());
}
