// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/errors/app_errors.h"
#include "app/data/services/bundled_spanish_morphology.h"
#include "tests/support/run_task.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::runTask;

namespace {

const QString fixtureFolder = QStringLiteral(PARLIMA_FIXTURES_DIR "/morphology");

/** Counts the reads of a file bundle; can fail with a stored error instead. */
class CountingAssetBundle : public AssetBundle
{
public:
    explicit CountingAssetBundle(QString folder)
        : m_files(std::move(folder))
    {
    }

    QCoro::Task<QByteArray> loadBytes(QString key, bool cache) override
    {
        // Counted before the failure check, so an attempt that throws is a read too.
        ++reads;
        if (failWithFormatError) {
            // The co_return below makes this a coroutine, so the error is kept in the task and
            // thrown when the caller awaits it, not at the call.
            throw FormatError(u"Archivo dañado."_s);
        }
        co_return co_await m_files.loadBytes(key, cache);
    }

    int reads = 0;
    bool failWithFormatError = false;

private:
    FileAssetBundle m_files;
};

QCoro::Task<QList<SpanishMorphologyLexicon>>
loadTwiceAtOnce(std::shared_ptr<BundledSpanishMorphology> morphology)
{
    // Both loads are requested before either is awaited; awaiting the first straight away would
    // only test two calls in a row. The shared pointer is taken by value, so the coroutine keeps
    // the object alive while suspended.
    auto first = morphology->load();
    auto second = morphology->load();
    QList<SpanishMorphologyLexicon> both;
    both.append(co_await std::move(first));
    both.append(co_await std::move(second));
    co_return both;
}

TEST(BundledSpanishMorphologyTest, ConcurrentCallsShareOneLoad)
{
    auto assets = std::make_shared<CountingAssetBundle>(fixtureFolder);
    auto morphology = std::make_shared<BundledSpanishMorphology>(assets);
    const auto both = runTask(loadTwiceAtOnce(morphology));
    ASSERT_EQ(both.size(), 2);
    EXPECT_EQ(both[0], both[1]);
    EXPECT_EQ(both[0].value(u"auto"_s).gender, SpanishGender::masculine);
    EXPECT_TRUE(both[0].value(u"casa"_s).place);
    EXPECT_EQ(runTask(morphology->load()), both[0]);
    // Three loads, two at once and one later, cost one read.
    EXPECT_EQ(assets->reads, 1);
}

TEST(BundledSpanishMorphologyTest, MissingAssetGivesAnEmptyLexiconAndIsTriedAgain)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto assets = std::make_shared<CountingAssetBundle>(folder.path());
    auto morphology = std::make_shared<BundledSpanishMorphology>(assets);
    // A missing asset is an ordinary answer, not an error, and the same object is asked again once
    // the file exists.
    EXPECT_TRUE(runTask(morphology->load()).isEmpty());

    ASSERT_TRUE(QDir(folder.path()).mkpath(u"assets/language"_s));
    QFile file(folder.filePath(BundledSpanishMorphology::assetKey));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("rota\tvfs\n");
    file.close();
    EXPECT_TRUE(runTask(morphology->load()).value(u"rota"_s).variableGender);
    // Both attempts reached the bundle, so the empty lexicon was not kept. Had it been, "rota"
    // would not have been found.
    EXPECT_EQ(assets->reads, 2);
}

TEST(BundledSpanishMorphologyTest, OtherFailuresArePassedOnAndKept)
{
    auto assets = std::make_shared<CountingAssetBundle>(fixtureFolder);
    assets->failWithFormatError = true;
    auto morphology = std::make_shared<BundledSpanishMorphology>(assets);
    EXPECT_THROW(runTask(morphology->load()), FormatError);
    assets->failWithFormatError = false;
    // The bundle would succeed now, but the first failure was kept and is thrown again without a
    // new read. Only a missing asset is retried.
    EXPECT_THROW(runTask(morphology->load()), FormatError);
    EXPECT_EQ(assets->reads, 1);
}

TEST(BundledSpanishMorphologyTest, LoadsTheVerbsOnceAndWithoutTheAssetKeepsTheTable)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto assets = std::make_shared<CountingAssetBundle>(folder.path());
    auto morphology = std::make_shared<BundledSpanishMorphology>(assets);
    // With no asset the built-in table still answers: "comer" is found although no verb was
    // shipped.
    const auto tableOnly = runTask(morphology->loadVerbs());
    ASSERT_NE(tableOnly, nullptr);
    EXPECT_EQ(tableOnly->shippedCount(), 0);
    EXPECT_NE(tableOnly->find(u"comer"_s), nullptr);

    ASSERT_TRUE(QDir(folder.path()).mkpath(u"assets/language"_s));
    QFile file(folder.filePath(BundledSpanishMorphology::verbAssetKey));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One row is the infinitive and five tab-separated fields, the first four with five
    // comma-separated forms and the last with one. In the first, "salto,saltás,...", the second
    // form is the one read back below for the second person singular of the present.
    file.write(u"saltar\tsalto,saltás,salta,saltamos,saltan\tsalté,saltaste,saltó,saltamos,saltaron\t"
               u"saltaba,saltabas,saltaba,saltábamos,saltaban\tsaltaré,saltarás,saltará,saltaremos,saltarán\t"
               u"saltá\n"_s.toUtf8());
    file.close();
    const auto shipped = runTask(morphology->loadVerbs());
    EXPECT_EQ(shipped->find(u"saltar"_s)->conjugate(SpanishPerson::secondSingular, SpanishTense::present),
              u"saltás"_s);
    // A pointer comparison: the same object comes back, not an equal copy. The two reads are the
    // missing attempt and the successful one.
    EXPECT_EQ(runTask(morphology->loadVerbs()), shipped);
    EXPECT_EQ(assets->reads, 2);
}

} // namespace
