// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/data/services/asset_bundle.h"
#include "tests/support/run_task.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::runTask;

TEST(FileAssetBundle, ReadsAssetsAndRefusesWhatIsMissingOrOutsideTheFolder)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QDir(root.path()).mkpath(u"data/assets/language"_s);
    QFile asset(root.filePath(u"data/assets/language/es.tsv"_s));
    ASSERT_TRUE(asset.open(QIODevice::WriteOnly));
    asset.write("casa\tnoun\n");
    asset.close();
    // A real file beside the bundle's folder, so the keys below that climb out are refused
    // although their target exists.
    QFile secret(root.filePath(u"secret.txt"_s));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("x");
    secret.close();

    FileAssetBundle bundle(root.filePath(u"data"_s));
    EXPECT_EQ(runTask(bundle.loadString(u"assets/language/es.tsv"_s)), u"casa\tnoun\n"_s);
    // Cached: the file may go away and the cached text is still served.
    ASSERT_TRUE(QFile::remove(asset.fileName()));
    // The text was cached by loadString and is served here by loadBytes, so both share one cache.
    EXPECT_EQ(runTask(bundle.loadBytes(u"assets/language/es.tsv"_s)), QByteArray("casa\tnoun\n"));

    // In turn: a missing file, one step up, a climb hidden behind a valid folder
    // (data/assets/../../secret.txt is secret.txt), an absolute path, and an empty key. All end in
    // the same AssetNotFound.
    for (const QString &key : {u"assets/none.tsv"_s, u"../secret.txt"_s, u"assets/../../secret.txt"_s,
                               root.filePath(u"secret.txt"_s), QString()}) {
        EXPECT_THROW(runTask(bundle.loadBytes(key, false)), AssetNotFound) << key.toStdString();
    }
}
