// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/data/services/offline_pictogram_catalog_service.h"
#include "tests/support/run_task.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::runTask;

namespace {

const QString catalogKey = u"assets/arasaac/catalog/es.compact.tsv"_s;

/** @brief Files under a folder, counting reads and remembering whether caching was asked for. */
class CountingAssets : public FileAssetBundle
{
public:
    using FileAssetBundle::FileAssetBundle;

    QCoro::Task<QByteArray> loadBytes(QString key, bool cache = true) override
    {
        ++reads;
        anyCached = anyCached || cache;
        // Always finish on a later turn of the event loop, so that a second caller arrives while
        // this read is still running however fast the disk is.
        QTimer turn;
        turn.setSingleShot(true);
        turn.start(0);
        co_await turn;
        co_return co_await FileAssetBundle::loadBytes(std::move(key), cache);
    }

    int reads = 0;
    bool anyCached = false;
};

void writeCatalog(const QTemporaryDir &folder, const QByteArray &text)
{
    const QString path = folder.filePath(catalogKey);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

QCoro::Task<std::pair<qsizetype, qsizetype>>
loadTwiceAtOnce(std::shared_ptr<OfflinePictogramCatalogService> service)
{
    auto first = service->loadAll();
    auto second = service->loadAll();
    const auto a = co_await std::move(first);
    const auto b = co_await std::move(second);
    co_return std::pair{a.size(), b.size()};
}

/** Two loads started together; counts how many of them failed. */
QCoro::Task<int> failuresOfTwoAtOnce(std::shared_ptr<OfflinePictogramCatalogService> service)
{
    auto first = service->loadAll();
    auto second = service->loadAll();
    int failures = 0;
    try {
        co_await std::move(first);
    } catch (const AssetNotFound &) {
        ++failures;
    }
    try {
        co_await std::move(second);
    } catch (const AssetNotFound &) {
        ++failures;
    }
    co_return failures;
}

} // namespace

TEST(OfflinePictogramCatalogService, SharesOneUncachedReadBetweenCallers)
{
    QTemporaryDir folder;
    writeCatalog(folder, "1\t0\t0\tuno\t\t\n2\t1\t5\tdos\t\t\n");
    auto assets = std::make_shared<CountingAssets>(folder.path());
    auto service = std::make_shared<OfflinePictogramCatalogService>(assets, catalogKey);

    const auto [first, second] = runTask(loadTwiceAtOnce(service));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(runTask(service->loadAll()).size(), 2);
    EXPECT_EQ(assets->reads, 1);
    EXPECT_FALSE(assets->anyCached);
}

TEST(OfflinePictogramCatalogService, RetriesAfterAFailedLoad)
{
    QTemporaryDir folder;
    auto assets = std::make_shared<CountingAssets>(folder.path());
    auto service = std::make_shared<OfflinePictogramCatalogService>(assets, catalogKey);

    EXPECT_EQ(runTask(failuresOfTwoAtOnce(service)), 2); // both callers of the shared attempt see it fail
    EXPECT_EQ(assets->reads, 1);
    EXPECT_THROW(runTask(service->loadAll()), AssetNotFound);
    writeCatalog(folder, "7\t0\t0\tsiete\t\t\n");
    const auto records = runTask(service->loadAll());
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records.first().pictogram(), 7);
    EXPECT_EQ(assets->reads, 3);
}
