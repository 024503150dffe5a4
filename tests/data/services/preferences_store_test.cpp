// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/data/services/preferences_store.h"
#include "tests/support/file_contents.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;
using parlima::testing::contentsOf;
using parlima::testing::writeContents;
using namespace parlima;

namespace {

// Gives the permission bits without the file type, or 0 if the path cannot be examined, so a
// missing file never passes for one with mode 0600.
unsigned modeOf(const QString &path)
{
    // The word struct is needed because a function is also called stat and hides the type's name.
    struct stat status
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 0777 : 0;
}

// Gives each test its own scratch folder, removed with the fixture, and a path two folders below
// it that do not exist yet. Tests that plant a file must create the folders first; the others
// leave that to the store. Opening a second store on m_path shows what reached the disk.
class PreferencesStoreTest : public ::testing::Test
{
protected:
    // Must stay declared before m_path, whose initializer uses it: members are initialized in the
    // order of their declaration.
    QTemporaryDir m_scratch;
    const QString m_path = m_scratch.filePath(u"data/Parlima/preferences.json"_s);
};

TEST_F(PreferencesStoreTest, KeepsEachKindOfValueAcrossInstances)
{
    PreferencesStore store(m_path);
    EXPECT_TRUE(store.keys().isEmpty());
    EXPECT_TRUE(store.setString(u"texto"_s, u"querés ñandú 🙂"_s));
    EXPECT_TRUE(store.setBool(u"interruptor"_s, true));
    // This is 2^53 + 1, the first whole number a double cannot hold. Passing through one would
    // turn it into 9007199254740992.
    EXPECT_TRUE(store.setInteger(u"entero"_s, 9'007'199'254'740'993));
    EXPECT_TRUE(store.setReal(u"real"_s, 1.0));
    EXPECT_TRUE(store.setString(u"borrar"_s, u"x"_s));
    EXPECT_TRUE(store.remove(u"borrar"_s));
    // Removing a key that was never there counts as success.
    EXPECT_TRUE(store.remove(u"nunca estuvo"_s));
    // JSON has no way to write infinity, so the value is refused, and its key is missing from the
    // list below.
    EXPECT_FALSE(store.setReal(u"infinito"_s, INFINITY));

    const PreferencesStore reread(m_path);
    // The keys come back sorted, not in the order they were set.
    EXPECT_EQ(reread.keys(), (QStringList{u"entero"_s, u"interruptor"_s, u"real"_s, u"texto"_s}));
    EXPECT_EQ(reread.value(u"texto"_s), PreferenceValue(u"querés ñandú 🙂"_s));
    EXPECT_EQ(reread.value(u"interruptor"_s), PreferenceValue(true));
    EXPECT_EQ(reread.value(u"entero"_s), PreferenceValue(qint64(9'007'199'254'740'993)));
    // A real that happens to be whole stays a real.
    EXPECT_EQ(reread.value(u"real"_s), PreferenceValue(1.0));
    // Asking for a string under a key that holds a bool gives nothing; the value is not converted.
    EXPECT_EQ(reread.string(u"interruptor"_s), std::nullopt);

    struct stat status
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(m_scratch.filePath(u"data/Parlima"_s)).constData(), &status), 0);
    // The store made this folder itself and must give access to its owner alone.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    // Hidden files are listed too, so a temporary file left behind by a write would show up here.
    EXPECT_EQ(QDir(m_scratch.filePath(u"data/Parlima"_s)).entryList(QDir::Files | QDir::Hidden),
              QStringList{u"preferences.json"_s});
}

TEST_F(PreferencesStoreTest, ReadsFromMemoryUntilReloaded)
{
    PreferencesStore first(m_path);
    // Both stores are open before the write, so the first cannot have seen it while loading.
    PreferencesStore second(m_path);
    ASSERT_TRUE(second.setString(u"k"_s, u"de otro"_s));
    EXPECT_FALSE(first.contains(u"k"_s));
    EXPECT_TRUE(first.reload());
    EXPECT_EQ(first.string(u"k"_s), u"de otro"_s);
}

TEST_F(PreferencesStoreTest, AFailedWriteIsReportedAndAReloadForgetsIt)
{
    PreferencesStore store(m_path);
    ASSERT_TRUE(store.setString(u"k"_s, u"guardado"_s));
    // A folder where the file's replacement would go makes the write fail.
    ASSERT_TRUE(QFile::remove(m_path));
    // Makes a folder named preferences.json with another one inside, so no file can be moved into
    // its place.
    ASSERT_TRUE(QDir().mkpath(QDir(m_path).filePath(u"x"_s)));
    EXPECT_FALSE(store.setString(u"k"_s, u"no guardado"_s));
    // The value is changed in memory even though the write failed, so callers must look at the
    // returned bool.
    EXPECT_EQ(store.string(u"k"_s), u"no guardado"_s);
    EXPECT_FALSE(store.remove(u"k"_s));
    // The reload fails because a folder cannot be read as a file, yet it still drops the value
    // that was never saved.
    EXPECT_FALSE(store.reload());
    EXPECT_FALSE(store.contains(u"k"_s));
}

TEST_F(PreferencesStoreTest, SetsADamagedFileAsideAndStartsEmpty)
{
    // Objects nested far deeper than any preferences file, then one more key: once a stack overflow.
    const int levels = 100'000;
    // The brackets balance, so only the depth of 100,000 objects makes this text unacceptable. The
    // key "b" comes after the nesting has closed.
    const QByteArray deep = QByteArray("{\"version\": 1, \"values\": ") +
                            QByteArray("{\"a\":").repeated(levels) + "1" + QByteArray("}").repeated(levels) +
                            ", \"b\": 2}";
    const struct
    {
        const char *what;
        QByteArray content;
    } damaged[] = {
        {"not JSON", "{\"version\": 1, \"values\": {"},
        {"nested too deep", deep},
        {"no values", "{\"version\": 1}"},
        {"no version", "{\"values\": {}}"},
        {"a value of no kind kept here", "{\"version\": 1, \"values\": {\"k\": [1]}}"},
        {"an array", "[]"},
        {"empty", ""},
    };
    const QDir folder(QFileInfo(m_path).absolutePath());
    ASSERT_TRUE(folder.mkpath(u"."_s));
    for (const auto &item : damaged) {
        // Clears out what the previous case left, so that the count of two files at the end
        // belongs to this case alone.
        for (const QString &name : folder.entryList(QDir::Files)) {
            ASSERT_TRUE(QFile::remove(folder.filePath(name)));
        }
        ASSERT_TRUE(writeContents(m_path, item.content));
        PreferencesStore store(m_path);
        EXPECT_TRUE(store.keys().isEmpty()) << item.what;
        ASSERT_FALSE(store.setAsidePath().isEmpty()) << item.what;
        // The damaged bytes are kept whole under the new name, so nothing the user had is thrown
        // away.
        EXPECT_EQ(contentsOf(store.setAsidePath()), item.content) << item.what;
        EXPECT_TRUE(QFileInfo(store.setAsidePath()).fileName().startsWith(u"preferences.json.damaged-"_s));
        EXPECT_EQ(modeOf(store.setAsidePath()), 0600u) << item.what;
        EXPECT_TRUE(store.setString(u"k"_s, u"v"_s)) << item.what;
        EXPECT_EQ(PreferencesStore(m_path).string(u"k"_s), u"v"_s) << item.what;
        // The two files are the one set aside and the new preferences.json; saving again must not
        // set another aside.
        EXPECT_EQ(folder.entryList(QDir::Files).size(), 2) << item.what;
    }
}

TEST_F(PreferencesStoreTest, NeverOverwritesAFileOfANewerVersion)
{
    // Well formed, but of version 2. Unlike a damaged file it stays where it is, and the store
    // refuses to write for as long as it is there.
    const QByteArray newer = "{\"version\": 2, \"values\": {}}";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(m_path).absolutePath()));
    ASSERT_TRUE(writeContents(m_path, newer));
    PreferencesStore store(m_path);
    EXPECT_TRUE(store.keys().isEmpty());
    EXPECT_TRUE(store.setAsidePath().isEmpty());
    EXPECT_FALSE(store.setString(u"k"_s, u"v"_s));
    EXPECT_FALSE(store.remove(u"k"_s));
    EXPECT_EQ(contentsOf(m_path), newer);
    EXPECT_FALSE(store.reload());
    EXPECT_TRUE(writeContents(m_path, "{\"version\": 1, \"values\": {\"k\": \"v\"}}"));
    // The refusal is not permanent: once a version 1 file is in place, a reload succeeds and its
    // values can be read.
    EXPECT_TRUE(store.reload());
    EXPECT_EQ(store.string(u"k"_s), u"v"_s);
}

TEST_F(PreferencesStoreTest, WritesAFileOnlyItsOwnerReads)
{
    // Even over a file that others could read.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(m_path).absolutePath()));
    ASSERT_TRUE(writeContents(m_path, "{\"version\": 1, \"values\": {}}"));
    // This is mode 0644. The save must narrow it to 0600 and not carry over the mode of the file
    // it replaces.
    ASSERT_TRUE(QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ReadGroup | QFileDevice::ReadOther));
    PreferencesStore store(m_path);
    ASSERT_TRUE(store.setString(u"k"_s, u"v"_s));
    EXPECT_EQ(modeOf(m_path), 0600u);
}

} // namespace
