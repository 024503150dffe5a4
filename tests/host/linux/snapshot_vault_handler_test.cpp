// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/snapshot_vault_channel.h"
#include "host/linux/sealed_store_file.h"
#include "host/linux/snapshot_vault_handler.h"
#include "host/vault_store.h"
#include "tests/host/linux/vault_test_payload.h"
#include "tests/support/file_contents.h"
#include "tests/support/keyring_test_support.h"
#include "tests/support/run_task.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;
using parlima::testing::contentsOf;
using parlima::testing::writeContents;
using namespace parlima;
using parlima::testing::runTask;

namespace {

// The child helper builds this same id for itself, so a record written in one process can be read
// back from the other.
const QString directoryId = u"local.directory.v1"_s;
const QString primaryLibrary = u"local.primary.v1.library.v1"_s;
const QString primarySnapshot = u"local.primary.v1.profile.snapshot.v2"_s;
// The refused ids in NamesOnlyKnownRecordsAndMethods are made from this one, by upper-casing it
// and by cutting it to 31 characters. It therefore has to consist of lower-case letters and be
// exactly as long as a valid profile id.
const QString profileA = u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"_s;
const QString profileB = u"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"_s;

// Joins the parts as "local.<profile>.v1.<name>". With "primary" and "library.v1" the result
// equals primaryLibrary, which lets the removal test treat the primary profile like the two
// generated ones.
QString recordOf(const QString &profile, const QString &name)
{
    return u"local."_s + profile + u".v1."_s + name;
}

EncodableMap idArguments(const QString &id)
{
    return EncodableMap{{EncodableValue(u"id"_s), EncodableValue(id)}};
}

EncodableMap writeArguments(const QString &id, const QString &value)
{
    return EncodableMap{{EncodableValue(u"id"_s), EncodableValue(id)},
                        {EncodableValue(u"value"_s), EncodableValue(value)}};
}

// Takes the map by value and hands it back, so calls can be nested to add several keys and the
// caller's own map stays as it was. Passing a null EncodableValue stores the key with a null
// value, which is not the same as leaving the key out.
EncodableMap with(EncodableMap arguments, const QString &key, EncodableValue value)
{
    arguments.set(EncodableValue(key), std::move(value));
    return arguments;
}

// Runs one vault handler at a time against a scratch folder and a keyring entry made for the test.
// A test plays a restart of the program with closeHandler() and then any call: the next handler
// starts from the file and the keyring alone. Changes to m_entry or to the files on disk are
// therefore made while no handler exists.
class SnapshotVaultTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // These tests talk to a real keyring. Without one the test counts as skipped, not failed,
        // and TearDown then finds m_entries still empty.
        if (!parlima::testing::keyringAnswers()) {
            GTEST_SKIP() << parlima::testing::noKeyring;
        }
        ASSERT_TRUE(m_scratch.isValid());
        // Two levels below the scratch folder and not created here, so the handler has to make the
        // path itself. The tests that need the folder to exist beforehand create it on their own.
        m_folder = m_scratch.filePath(u"data/Parlima"_s);
        m_entry = parlima::testing::freshKeyringEntry();
        m_entries.push_back(m_entry);
        // A key change parks the new key under nextKey() for a while. Listing that entry too means
        // a test that stops half-way through a rotation leaves nothing behind in the user's
        // keyring.
        m_entries.push_back(m_entry.nextKey());
    }

    void TearDown() override
    {
        // The handler goes first, so that none is still working with a key while the entries are
        // removed.
        m_handler.reset();
        for (const KeyringEntry &entry : m_entries) {
            parlima::testing::removeKeyringEntry(entry);
        }
    }

    /** The handler of this test's folder and key, created on first use. */
    SnapshotVaultHandler &handler()
    {
        // Made as late as the first call, because a test may first prepare the folder, the store
        // file or another m_entry. Once the handler exists, a change to m_entry has no effect
        // until closeHandler() has run.
        if (!m_handler) {
            m_handler = std::make_unique<SnapshotVaultHandler>(m_messenger.hostSide(), m_folder, m_entry);
        }
        return *m_handler;
    }

    // Stands for the end of the program: it gives up the lock on the folder, which a second
    // handler or the child process needs before it can get in, and drops whatever the handler held
    // in memory.
    void closeHandler() { m_handler.reset(); }

    /** The outcome of one call: "ok" or the error code. */
    QString call(const QString &method, EncodableMap arguments, EncodableValue *result = nullptr)
    {
        (void)handler();
        // Turns a refusal into its code, so that tests can compare plain strings. Another
        // exception, such as MethodNotImplemented, is not caught here and fails the test. On "ok"
        // m_lastProblem keeps its earlier value, so it is worth checking only straight after a
        // refused call.
        try {
            EncodableValue value = runTask(m_app.invokeMethod(method, EncodableValue(std::move(arguments))));
            if (result != nullptr) {
                *result = std::move(value);
            }
            return u"ok"_s;
        } catch (const PlatformException &error) {
            // The details carry the machine-readable reason, for example "store_damaged" next to
            // the code "snapshot_unavailable". When they hold no string, the reason is recorded as
            // a null QString.
            const QString *problem = error.details().getIf<QString>();
            m_lastProblem = problem == nullptr ? QString() : *problem;
            // The message texts are checked on each refusal that passes through here, so no single
            // test has to repeat them. Other codes, such as "snapshot_passphrase", pass without a
            // check of their text.
            if (error.code() == u"snapshot_unavailable"_s) {
                EXPECT_EQ(error.message(), u"No se pudo acceder a los datos locales."_s);
            } else if (error.code() == u"snapshot_id"_s) {
                EXPECT_EQ(error.message(), u"Registro local desconocido."_s);
            }
            return error.code();
        }
    }

    QString write(const QString &id, const QString &value)
    {
        return call(u"write"_s, writeArguments(id, value));
    }

    /** The stored text, or a null QString when the record is absent; fails the test on an error. */
    QString read(const QString &id)
    {
        EncodableValue value;
        EXPECT_EQ(call(u"read"_s, idArguments(id), &value), u"ok"_s) << id.toStdString();
        // An absent record is a successful read whose value is not a string. Tests tell it apart
        // with isNull().
        const QString *text = value.getIf<QString>();
        return text == nullptr ? QString() : *text;
    }

    [[nodiscard]] QString storePath() const { return QDir(m_folder).filePath(u"profiles-v1.dpapi"_s); }
    // Where a write puts its data before it becomes the store. A file found here after a kill
    // shows that the kill fell inside a write.
    [[nodiscard]] QString pendingPath() const { return QDir(m_folder).filePath(u"profiles-v1.pending"_s); }

    /** The store as the file holds it, opened with this test's key. */
    std::map<QByteArray, QByteArray> decryptedStore()
    {
        // Looked up each time: removing a profile replaces the key.
        m_key = parlima::testing::lookUpKey(m_entry).key;
        if (!m_key) {
            ADD_FAILURE() << "the vault key is not in the keyring";
            return {};
        }
        // Goes round the handler: the file is opened with the key from the keyring and then
        // parsed. If either step fails, a test failure is recorded and an empty map returned, so a
        // caller that goes on compares against nothing instead of dereferencing an empty optional.
        std::optional<WipedBytes> plain = SealedStoreFile::open(contentsOf(storePath()), *m_key);
        std::optional<VaultStore> store = plain ? VaultStore::fromPlainForm(*plain) : std::nullopt;
        if (!store) {
            ADD_FAILURE() << "the store does not open with its key";
            return {};
        }
        return store->entries();
    }

    QTemporaryDir m_scratch;
    QString m_folder;
    KeyringEntry m_entry;
    std::vector<KeyringEntry> m_entries;
    // Declared before m_app and m_handler because both are built on its two sides. Members are
    // destroyed in reverse order, so the messenger outlives them.
    InProcessMessenger m_messenger;
    MethodChannel m_app{m_messenger.appSide(), channels::vault::name.toString()};
    std::unique_ptr<SnapshotVaultHandler> m_handler;
    std::optional<VaultKey> m_key;
    /** The reason the last refused call gave. */
    QString m_lastProblem;
};

// A read alone must leave no trace beyond the folder and its lock file. A key made this early
// would sit in the keyring with no store to open.
TEST_F(SnapshotVaultTest, FirstReadMakesThePrivateFolderAndTheLockButNoStoreAndNoKey)
{
    EXPECT_TRUE(read(directoryId).isNull());
    struct stat status
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(m_folder).constData(), &status), 0);
    // The mask drops the file type bits from st_mode. What remains must be access for the owner
    // and nothing for group or others.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_TRUE(QFile::exists(QDir(m_folder).filePath(u"profiles.lock"_s)));
    EXPECT_FALSE(QFile::exists(storePath()));
    EXPECT_EQ(parlima::testing::lookUpKey(m_entry).status, KeyringVaultKey::Status::missing);
}

TEST_F(SnapshotVaultTest, AFolderOpenToOthersBecomesPrivate)
{
    ASSERT_TRUE(QDir().mkpath(m_folder));
    // Set explicitly, since the mode mkpath gives depends on the umask of the process running the
    // test. With 0755 in place, the 0700 found later can only come from the handler.
    ASSERT_EQ(::chmod(QFile::encodeName(m_folder).constData(), 0755), 0);
    EXPECT_TRUE(read(directoryId).isNull());
    struct stat status
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(m_folder).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

// Checks which ids and methods are accepted, not what is stored: the store is empty throughout, so
// "ok" here means a well-formed id whose record is absent.
TEST_F(SnapshotVaultTest, NamesOnlyKnownRecordsAndMethods)
{
    struct Case
    {
        const char *what;
        EncodableValue arguments;
        const char *expected;
    };
    // The refused ids each differ from a valid one in a single respect: the record name, the
    // letter case, one character too many, one too few. A check that matched loosely, for instance
    // by prefix, would let "trailing text" through.
    const Case cases[] = {
        {"directory", EncodableValue(idArguments(directoryId)), "ok"},
        {"profile record", EncodableValue(idArguments(recordOf(profileA, u"boards.v1"_s))), "ok"},
        {"every record name",
         EncodableValue(idArguments(u"local.primary.v1.prediction.transitionCounts.v1"_s)), "ok"},
        {"arguments not a map", EncodableValue(directoryId), "snapshot_id"},
        {"no id", EncodableValue(EncodableMap{}), "snapshot_id"},
        {"id not a string", EncodableValue(EncodableMap{{EncodableValue(u"id"_s), EncodableValue(true)}}),
         "snapshot_id"},
        {"unknown record name", EncodableValue(idArguments(u"local.primary.v1.notes.v1"_s)), "snapshot_id"},
        {"upper-case profile id", EncodableValue(idArguments(recordOf(profileA.toUpper(), u"library.v1"_s))),
         "snapshot_id"},
        {"trailing text", EncodableValue(idArguments(primaryLibrary + u"x"_s)), "snapshot_id"},
        {"short profile id", EncodableValue(idArguments(recordOf(profileA.left(31), u"library.v1"_s))),
         "snapshot_id"},
    };
    // Calls the channel directly instead of through call(), which takes a map and so could not
    // send the case whose arguments are a plain string.
    for (const Case &item : cases) {
        (void)handler();
        QString outcome;
        try {
            (void)runTask(m_app.invokeMethod(u"read"_s, item.arguments));
            outcome = u"ok"_s;
        } catch (const PlatformException &error) {
            outcome = error.code();
        }
        EXPECT_EQ(outcome, QString::fromLatin1(item.expected)) << item.what;
    }
    // An unknown method is reported with an exception type of its own, not as a PlatformException
    // with a code, even though the id it carries is valid.
    EXPECT_THROW((void)runTask(m_app.invokeMethod(u"delete"_s, EncodableValue(idArguments(directoryId)))),
                 MethodNotImplemented);
}

TEST_F(SnapshotVaultTest, KeepsRecordsSealedAndReadsThemBack)
{
    // Mixes ASCII, accented letters and an emoji outside the basic plane, which takes two UTF-16
    // units but four UTF-8 bytes. A mistake in either conversion would show in the text read back.
    const QString marker = u"secreto-ñandú-🙂-4711"_s;
    ASSERT_EQ(write(primaryLibrary, marker), u"ok"_s);
    ASSERT_EQ(write(recordOf(profileA, u"boards.v1"_s), u"{}"_s), u"ok"_s);
    ASSERT_EQ(write(directoryId, u"d1"_s), u"ok"_s);
    // Writing the same id twice must replace the record. The count of three entries further down
    // would be four if the second write had added one.
    ASSERT_EQ(write(directoryId, u"d2"_s), u"ok"_s);
    EXPECT_EQ(read(primaryLibrary), marker);
    EXPECT_EQ(read(directoryId), u"d2"_s);
    EXPECT_TRUE(read(primarySnapshot).isNull());

    // The key went to the keyring, not to the folder, and no record is readable in the file.
    EXPECT_EQ(QDir(m_folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{u"profiles-v1.dpapi"_s, u"profiles.lock"_s}));
    const QByteArray file = contentsOf(storePath());
    // The file starts with four letters and a version byte, five bytes in all. The damage test
    // relies on this layout when it flips the byte at offset 4 to get another format version.
    EXPECT_TRUE(file.startsWith(QByteArray("PLVS\x01", 5)));
    EXPECT_FALSE(file.contains(marker.toUtf8()));
    EXPECT_FALSE(file.contains("local.directory.v1"));

    // The plain form is the channel's map encoding, entries in byte order of their keys.
    const std::map<QByteArray, QByteArray> entries = decryptedStore();
    // The std::map walks its keys in byte order, and append() keeps that order: "local.aaaa…"
    // comes before "local.directory…", which comes before "local.primary…". The encoding depends
    // on the order of the entries, so the comparison below would fail if the store wrote them
    // differently.
    EncodableMap expected;
    for (const auto &[key, value] : entries) {
        expected.append(EncodableValue(QString::fromUtf8(key)), EncodableValue(QString::fromUtf8(value)));
    }
    ASSERT_EQ(expected.size(), 3u);
    EXPECT_EQ(expected.entries()[0].key, EncodableValue(recordOf(profileA, u"boards.v1"_s)));
    EXPECT_EQ(expected.entries()[2].key, EncodableValue(primaryLibrary));
    KeyringVaultKey::Lookup key = parlima::testing::lookUpKey(m_entry);
    ASSERT_TRUE(key.key);
    const std::optional<WipedBytes> plain = SealedStoreFile::open(file, *key.key);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->bytes(), StandardMessageCodec::encode(EncodableValue(expected)));

    // Every write seals with a fresh nonce.
    ASSERT_EQ(write(directoryId, u"d2"_s), u"ok"_s);
    // The nonce takes the 24 bytes after the five-byte header, offsets 5 to 28. The write repeats
    // the value already stored under the same key, so nothing but a fresh nonce can make these
    // bytes differ.
    EXPECT_NE(contentsOf(storePath()).mid(5, 24), file.mid(5, 24));
}

TEST_F(SnapshotVaultTest, HandlesCallsOneAtATimeInArrivalOrder)
{
    // Sent together before the key is known: each call still sees the writes sent before it.
    (void)handler();
    // None of the four calls is awaited before the last one has been sent. Run out of order, the
    // read could return nothing, "1" or "3". The answer "2" shows that it ran after the second
    // write and before the third.
    auto first = m_app.invokeMethod(u"write"_s, EncodableValue(writeArguments(directoryId, u"1"_s)));
    auto second = m_app.invokeMethod(u"write"_s, EncodableValue(writeArguments(directoryId, u"2"_s)));
    auto seen = m_app.invokeMethod(u"read"_s, EncodableValue(idArguments(directoryId)));
    auto third = m_app.invokeMethod(u"write"_s, EncodableValue(writeArguments(directoryId, u"3"_s)));
    (void)runTask(std::move(first));
    (void)runTask(std::move(second));
    EXPECT_EQ(runTask(std::move(seen)), EncodableValue(u"2"_s));
    (void)runTask(std::move(third));
    EXPECT_EQ(read(directoryId), u"3"_s);
}

// The limit counts UTF-8 bytes, not the characters a QString reports, and holds for the main value
// and for a text inside "records" alike.
TEST_F(SnapshotVaultTest, LimitsEachTextToItsUtf8Size)
{
    constexpr qsizetype limit = 5'242'880;
    struct Case
    {
        const char *what;
        QString value;
        const char *expected;
    };
    // With the limit at 5,242,880 bytes, 2,621,440 letters "ñ" of two bytes each fill it exactly,
    // and one more "a" makes 5,242,881. By QString length the last case is only about half the
    // limit, so a check on size() would wrongly accept it.
    const Case cases[] = {
        {"at the limit", QString(limit, u'a'), "ok"},
        {"one byte over", QString(limit + 1, u'a'), "snapshot_unavailable"},
        {"two-byte letters at the limit", QString(limit / 2, u'ñ'), "ok"},
        {"two-byte letters one over", QString(limit / 2, u'ñ') + u'a', "snapshot_unavailable"},
    };
    for (const Case &item : cases) {
        EXPECT_EQ(write(primaryLibrary, item.value), QString::fromLatin1(item.expected)) << item.what;
        // Sends the long text as a profile record next to a short directory value, so a refusal
        // here can come only from the check on the records.
        EXPECT_EQ(call(u"write"_s,
                       with(writeArguments(directoryId, u"d"_s), u"records"_s,
                            EncodableValue(EncodableMap{{EncodableValue(recordOf(profileA, u"library.v1"_s)),
                                                         EncodableValue(item.value)}}))),
                  QString::fromLatin1(item.expected))
            << item.what << " (as a profile record)";
    }
    // The last accepted value was the one of 2,621,440 two-byte letters. Finding its length here
    // shows that the refused write after it did not replace it.
    EXPECT_EQ(read(primaryLibrary).size(), limit / 2);
}

// Removal travels with a write of the directory, so the list of profiles and their records change
// in one step. The three profiles hold the same record names, which would expose a removal that
// matched by name instead of by profile.
TEST_F(SnapshotVaultTest, RemovesExactlyOneProfilesRecordsWithTheDirectory)
{
    for (const QString &profile : {u"primary"_s, profileA, profileB}) {
        ASSERT_EQ(write(recordOf(profile, u"library.v1"_s), profile), u"ok"_s);
        ASSERT_EQ(write(recordOf(profile, u"boards.v1"_s), profile), u"ok"_s);
    }
    const QByteArray before = contentsOf(storePath());
    // Three reasons for refusal in turn: the write is not to the directory, the profile id is
    // malformed, the profile id is not a string.
    EXPECT_EQ(call(u"write"_s, with(writeArguments(primaryLibrary, u"x"_s), u"removeProfile"_s,
                                    EncodableValue(profileA))),
              u"snapshot_unavailable"_s);
    EXPECT_EQ(call(u"write"_s, with(writeArguments(directoryId, u"x"_s), u"removeProfile"_s,
                                    EncodableValue(profileA.toUpper()))),
              u"snapshot_unavailable"_s);
    EXPECT_EQ(call(u"write"_s, with(writeArguments(directoryId, u"x"_s), u"removeProfile"_s,
                                    EncodableValue(std::int32_t(1)))),
              u"snapshot_unavailable"_s);
    // Since a write seals with a fresh nonce, even one that stored the same records would change
    // the file. Equal bytes therefore show that no write took place, which the tests below rely on
    // as well.
    EXPECT_EQ(contentsOf(storePath()), before);

    ASSERT_EQ(call(u"write"_s, with(writeArguments(directoryId, u"sin A"_s), u"removeProfile"_s,
                                    EncodableValue(profileA))),
              u"ok"_s);
    EXPECT_TRUE(read(recordOf(profileA, u"library.v1"_s)).isNull());
    EXPECT_TRUE(read(recordOf(profileA, u"boards.v1"_s)).isNull());
    EXPECT_EQ(read(recordOf(profileB, u"boards.v1"_s)), profileB);
    EXPECT_EQ(read(primaryLibrary), u"primary"_s);
    EXPECT_EQ(read(directoryId), u"sin A"_s);

    // The primary profile can be removed by its plain name, although its id does not have the form
    // of the generated ones.
    ASSERT_EQ(call(u"write"_s, with(writeArguments(directoryId, u"sin primary"_s), u"removeProfile"_s,
                                    EncodableValue(u"primary"_s))),
              u"ok"_s);
    EXPECT_EQ(decryptedStore().size(), 3u); // the directory and the two records of B
}

TEST_F(SnapshotVaultTest, RemovingAProfileOrAskingSealsTheStoreUnderANewKeySoNoEarlierCopyOpens)
{
    ASSERT_EQ(write(recordOf(profileA, u"library.v1"_s), u"de A"_s), u"ok"_s);
    ASSERT_EQ(write(recordOf(profileB, u"library.v1"_s), u"de B"_s), u"ok"_s);
    const auto keyNow = [this]() { return parlima::testing::lookUpKey(m_entry).key; };
    // Answers false when there is no key at all, as well as when the key does not fit the file.
    const auto opens = [](const QByteArray &file, const std::optional<VaultKey> &key) {
        return key && SealedStoreFile::open(file, *key).has_value();
    };
    // The order matters: the rotation on request keeps the records of both profiles, and the
    // removal then drops those of A. The reads at the end expect the result of the second step.
    const struct
    {
        const char *what;
        QString method;
        EncodableMap arguments;
    } rotations[] = {
        {"asked", u"rotateKey"_s, {}},
        {"a profile removed", u"write"_s,
         with(writeArguments(directoryId, u"sin A"_s), u"removeProfile"_s, EncodableValue(profileA))},
    };
    for (const auto &rotation : rotations) {
        const QByteArray earlier = contentsOf(storePath());
        const std::optional<VaultKey> before = keyNow();
        // Shows that the earlier copy does open with the key of its time. Without this, the
        // failure to open it after the rotation would prove nothing.
        ASSERT_TRUE(opens(earlier, before)) << rotation.what;

        ASSERT_EQ(call(rotation.method, rotation.arguments), u"ok"_s) << rotation.what;
        const std::optional<VaultKey> after = keyNow();
        EXPECT_FALSE(opens(earlier, after)) << rotation.what;
        EXPECT_TRUE(opens(contentsOf(storePath()), after)) << rotation.what;
        // After a completed rotation the new key sits in the main entry and the waiting entry is
        // empty again.
        EXPECT_EQ(parlima::testing::lookUpKey(m_entry.nextKey()).status, KeyringVaultKey::Status::missing)
            << rotation.what;
        // The old key is gone: nothing it opens remains in the keyring.
        EXPECT_FALSE(opens(contentsOf(storePath()), before)) << rotation.what;
    }
    // A running handler could answer from memory. A new one has to fetch the rotated key from the
    // keyring and open the file with it.
    closeHandler();
    EXPECT_TRUE(read(recordOf(profileA, u"library.v1"_s)).isNull());
    EXPECT_EQ(read(recordOf(profileB, u"library.v1"_s)), u"de B"_s);
    EXPECT_EQ(read(directoryId), u"sin A"_s);
}

TEST_F(SnapshotVaultTest, AStoreSealedUnderTheWaitingKeyOpensAndTheKeyTakesTheEntry)
{
    // A stop after the file was sealed under the new key, before the key replaced the old one.
    ASSERT_EQ(write(directoryId, u"guardado"_s), u"ok"_s);
    closeHandler();
    const std::optional<VaultKey> old = parlima::testing::lookUpKey(m_entry).key;
    ASSERT_TRUE(old);
    // The state is built by hand: the records are taken out under the old key and sealed again
    // under a new one that is stored in the waiting entry. The main entry keeps the old key, which
    // no longer opens the file.
    std::optional<WipedBytes> plain = SealedStoreFile::open(contentsOf(storePath()), *old);
    ASSERT_TRUE(plain);
    std::optional<VaultKey> waiting = VaultKey::generate();
    ASSERT_TRUE(waiting);
    ASSERT_TRUE(parlima::testing::storeKey(m_entry.nextKey(), *waiting));
    ASSERT_TRUE(writeContents(storePath(), SealedStoreFile::seal(*plain, *waiting)));

    // The first call of the new handler has to notice that the main key does not fit, try the
    // waiting one and move it into the main entry. The caller sees an ordinary successful read.
    EXPECT_EQ(read(directoryId), u"guardado"_s);
    const std::optional<VaultKey> now = parlima::testing::lookUpKey(m_entry).key;
    ASSERT_TRUE(now);
    EXPECT_TRUE(SealedStoreFile::open(contentsOf(storePath()), *now).has_value());
    EXPECT_EQ(parlima::testing::lookUpKey(m_entry.nextKey()).status, KeyringVaultKey::Status::missing);
    // Writes once more and reads through another new handler, to show that later writes are sealed
    // under the key that took over the entry.
    ASSERT_EQ(write(directoryId, u"después"_s), u"ok"_s);
    closeHandler();
    EXPECT_EQ(read(directoryId), u"después"_s);
}

// New profile records are accepted only together with the directory, for one generated profile at
// a time, and as a whole: a single bad entry refuses the directory value too.
TEST_F(SnapshotVaultTest, AddsProfileRecordsWithTheDirectoryOrRefusesTheWholeWrite)
{
    ASSERT_EQ(write(directoryId, u"antes"_s), u"ok"_s);
    const QByteArray before = contentsOf(storePath());
    const auto records = [](std::initializer_list<std::pair<QString, EncodableValue>> entries) {
        EncodableMap map;
        for (const auto &[key, value] : entries) {
            map.append(EncodableValue(key), value);
        }
        return EncodableValue(std::move(map));
    };
    const EncodableValue text(u"t"_s);
    // Built up to five records of profile A, copied as the accepted case, and then given a sixth.
    // The copy has to be taken before the sixth is appended.
    EncodableMap six;
    for (const char *name : {"profile.snapshot.v2", "vocabulary.personal.v1",
                             "prediction.transitionCounts.v1", "library.v1", "boards.v1"}) {
        six.append(EncodableValue(recordOf(profileA, QString::fromLatin1(name))), text);
    }
    EncodableMap five = six;
    six.append(EncodableValue(recordOf(profileB, u"library.v1"_s)), text);

    struct Case
    {
        const char *what;
        EncodableMap arguments;
    };
    // In each case the id itself is valid and the fault lies in what comes with it. That is why
    // the expected code is "snapshot_unavailable" and not "snapshot_id".
    const Case refused[] = {
        {"six entries", with(writeArguments(directoryId, u"n"_s), u"records"_s, EncodableValue(six))},
        {"two namespaces", with(writeArguments(directoryId, u"n"_s), u"records"_s,
                                records({{recordOf(profileA, u"library.v1"_s), text},
                                         {recordOf(profileB, u"library.v1"_s), text}}))},
        {"a primary record",
         with(writeArguments(directoryId, u"n"_s), u"records"_s, records({{primaryLibrary, text}}))},
        {"a key that is no record id",
         with(writeArguments(directoryId, u"n"_s), u"records"_s, records({{u"local.directory.v1"_s, text}}))},
        {"a value that is no string",
         with(writeArguments(directoryId, u"n"_s), u"records"_s,
              records({{recordOf(profileA, u"library.v1"_s), EncodableValue(1.5)}}))},
        {"on a profile record", with(writeArguments(recordOf(profileA, u"boards.v1"_s), u"n"_s), u"records"_s,
                                     records({{recordOf(profileA, u"library.v1"_s), text}}))},
        {"with removeProfile", with(with(writeArguments(directoryId, u"n"_s), u"records"_s,
                                         records({{recordOf(profileA, u"library.v1"_s), text}})),
                                    u"removeProfile"_s, EncodableValue(profileB))},
        {"records not a map",
         with(writeArguments(directoryId, u"n"_s), u"records"_s, EncodableValue(EncodableList{}))},
        {"no value", idArguments(directoryId)},
        {"value not a string", with(idArguments(directoryId), u"value"_s, EncodableValue(std::int32_t(3)))},
    };
    for (const Case &item : refused) {
        EXPECT_EQ(call(u"write"_s, item.arguments), u"snapshot_unavailable"_s) << item.what;
    }
    EXPECT_EQ(contentsOf(storePath()), before);

    ASSERT_EQ(
        call(u"write"_s, with(writeArguments(directoryId, u"con A"_s), u"records"_s, EncodableValue(five))),
        u"ok"_s);
    EXPECT_EQ(read(recordOf(profileA, u"prediction.transitionCounts.v1"_s)), u"t"_s);
    EXPECT_EQ(read(directoryId), u"con A"_s);
    // An empty map, and optional keys given as null, change nothing else.
    EXPECT_EQ(call(u"write"_s, with(writeArguments(primaryLibrary, u"p"_s), u"records"_s,
                                    EncodableValue(EncodableMap{}))),
              u"ok"_s);
    // An EncodableValue without a content is the channel's null. Here both optional keys are
    // present with null, a pair that would be refused if they carried real values.
    EXPECT_EQ(
        call(u"write"_s, with(with(writeArguments(primaryLibrary, u"q"_s), u"records"_s, EncodableValue()),
                              u"removeProfile"_s, EncodableValue())),
        u"ok"_s);
    EXPECT_EQ(read(primaryLibrary), u"q"_s);
    // Seven entries: the directory, five records of profile A and the primary library. The refused
    // writes added none.
    EXPECT_EQ(decryptedStore().size(), 7u);
}

TEST_F(SnapshotVaultTest, ReplacesAStalePendingFileAndKeepsTheStoreWhenAWriteFails)
{
    ASSERT_EQ(write(directoryId, u"uno"_s), u"ok"_s);
    closeHandler();
    // Written while no handler is open, as a crashed run would leave it. The next write has to
    // replace it and leave no pending file behind.
    EXPECT_TRUE(writeContents(pendingPath(), QByteArray("left by a crash")));
    ASSERT_EQ(write(directoryId, u"dos"_s), u"ok"_s);
    EXPECT_FALSE(QFile::exists(pendingPath()));

    // A pending path that cannot be removed fails the write before anything changes.
    const QByteArray before = contentsOf(storePath());
    // Puts a directory with something in it where the pending file belongs. It can be removed
    // neither as a file nor as an empty directory, so the write fails whatever rights the user
    // has.
    ASSERT_TRUE(QDir().mkpath(QDir(pendingPath()).filePath(u"inside"_s)));
    EXPECT_EQ(write(directoryId, u"tres"_s), u"snapshot_unavailable"_s);
    EXPECT_EQ(contentsOf(storePath()), before);
    ASSERT_TRUE(QDir(pendingPath()).removeRecursively());
    // The same handler is still open, so this also shows that the refused "tres" did not stay in
    // its memory. Once the obstacle is gone, it can write again without a restart.
    EXPECT_EQ(read(directoryId), u"dos"_s);
    EXPECT_EQ(write(directoryId, u"tres"_s), u"ok"_s);
}

TEST_F(SnapshotVaultTest, DamagedOrForeignStoreFailsEveryCallAndIsNeverTouched)
{
    ASSERT_EQ(write(primaryLibrary, u"datos"_s), u"ok"_s);
    ASSERT_EQ(write(directoryId, u"dir"_s), u"ok"_s);
    closeHandler();
    const QByteArray sealed = contentsOf(storePath());

    // Another key that exists in the keyring, made by a vault in another folder.
    const KeyringEntry otherKey = parlima::testing::freshKeyringEntry();
    m_entries.push_back(otherKey);
    {
        // The block ends the other handler before the cases start. What it leaves behind is a real
        // key in the keyring that belongs to a different store.
        InProcessMessenger otherMessenger;
        SnapshotVaultHandler other(otherMessenger.hostSide(), m_scratch.filePath(u"other"_s), otherKey);
        MethodChannel channel(otherMessenger.appSide(), channels::vault::name.toString());
        EXPECT_NO_THROW((void)runTask(
            channel.invokeMethod(u"write"_s, EncodableValue(writeArguments(directoryId, u"x"_s)))));
    }
    const KeyringEntry missingKey = parlima::testing::freshKeyringEntry();
    m_entries.push_back(missingKey);
    // Kept aside because the loop below overwrites m_entry with the key of each case.
    const KeyringEntry ownKey = m_entry;

    // Flipping the lowest bit changes the byte whatever its value was, so the damaged copy differs
    // from the sealed file in exactly one bit.
    const auto flipped = [&sealed](qsizetype at) {
        QByteArray bytes = sealed;
        bytes[at] = char(bytes[at] ^ 0x01);
        return bytes;
    };
    struct Case
    {
        const char *what;
        QByteArray file;
        KeyringEntry key;
        QString problem = u"store_damaged"_s;
    };
    // The offsets follow the layout of the file: 4 is the version byte, 10 lies in the nonce at 5
    // to 28, the middle is ciphertext and the last byte belongs to the tag. An empty file counts
    // as damaged, not as a store that does not exist yet; otherwise the next write would silently
    // start afresh.
    const Case cases[] = {
        {"truncated by one byte", sealed.chopped(1), ownKey},
        {"a flipped ciphertext byte", flipped(sealed.size() / 2), ownKey},
        {"a flipped nonce byte", flipped(10), ownKey},
        {"a flipped tag byte", flipped(sealed.size() - 1), ownKey},
        {"another format version", flipped(4), ownKey},
        {"a byte appended", sealed + QByteArray(1, '\0'), ownKey},
        {"empty", QByteArray(), ownKey},
        {"sealed under another key", sealed, otherKey},
        {"key missing from the keyring", sealed, missingKey, u"key_missing"_s},
    };
    for (const Case &item : cases) {
        SCOPED_TRACE(item.what);
        EXPECT_TRUE(writeContents(storePath(), item.file));
        // The file and the key are both in place before the first call makes the handler, and
        // closeHandler() at the end of the round lets the next case start the same way.
        m_entry = item.key;
        EXPECT_EQ(call(u"read"_s, idArguments(directoryId)), u"snapshot_unavailable"_s);
        EXPECT_EQ(m_lastProblem, item.problem);
        // This record was never written. On an intact store the read would succeed with no value,
        // so the error shows that damage is not passed off as an absent record.
        EXPECT_EQ(call(u"read"_s, idArguments(primarySnapshot)), u"snapshot_unavailable"_s);
        EXPECT_EQ(write(directoryId, u"nuevo"_s), u"snapshot_unavailable"_s);
        EXPECT_EQ(call(u"write"_s, with(writeArguments(directoryId, u"nuevo"_s), u"removeProfile"_s,
                                        EncodableValue(u"primary"_s))),
                  u"snapshot_unavailable"_s);
        // After two reads, a write and a removal the file is still byte for byte what the case put
        // there, so a store that cannot be opened is left for a later attempt with the right key.
        EXPECT_EQ(contentsOf(storePath()), item.file);
        EXPECT_FALSE(QFile::exists(pendingPath()));
        closeHandler();
    }
    // No key is ever made for a store that exists.
    EXPECT_EQ(parlima::testing::lookUpKey(missingKey).status, KeyringVaultKey::Status::missing);

    m_entry = ownKey;
    // Putting back the untouched bytes and the right key makes the store readable again. The
    // failures above therefore came from the damage or the key and left nothing lasting behind.
    EXPECT_TRUE(writeContents(storePath(), sealed));
    EXPECT_EQ(read(primaryLibrary), u"datos"_s);
}

TEST_F(SnapshotVaultTest, ASecondHolderIsRefusedUntilTheFirstLetsGo)
{
    ASSERT_EQ(write(directoryId, u"primero"_s), u"ok"_s);
    InProcessMessenger secondMessenger;
    MethodChannel second(secondMessenger.appSide(), channels::vault::name.toString());
    // Creating a second handler on a held folder succeeds; the refusal comes with its calls. Both
    // handlers live in one process here, so the lock has to keep apart handlers and not just
    // processes.
    SnapshotVaultHandler secondHandler(secondMessenger.hostSide(), m_folder, m_entry);
    // Asked twice, so that a first refusal cannot leave the handler in a state where the next call
    // slips through.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            (void)runTask(second.invokeMethod(u"read"_s, EncodableValue(idArguments(directoryId))));
            ADD_FAILURE() << "the second holder read the store";
        } catch (const PlatformException &error) {
            EXPECT_EQ(error.code(), u"snapshot_unavailable"_s);
            EXPECT_EQ(error.details(), EncodableValue(u"store_in_use"_s));
        }
    }
    closeHandler();
    // The handler that was refused before now gets in without being made anew, so it tries for the
    // lock again on a later call.
    EXPECT_EQ(runTask(second.invokeMethod(u"read"_s, EncodableValue(idArguments(directoryId)))),
              EncodableValue(u"primero"_s));
}

/** Starts the child helper in @p mode for this folder and key. */
void startChild(QProcess &child, const QString &mode, const QString &folder, const KeyringEntry &entry,
                const QStringList &extra = {})
{
    child.setProgram(QStringLiteral(PARLIMA_BIN_DIR "/parlima-test-vault-child"));
    // The order has to match what the child's main() reads: mode, folder, keyring service, key
    // name, then the start index in write mode. The child exits with 2 when it gets fewer than the
    // first four.
    child.setArguments(QStringList{mode, folder, entry.service, entry.key} + extra);
    // The child's error output goes straight to that of the test, which keeps it visible in the
    // log and leaves standard output to the lines nextLine() reads.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start();
}

QString nextLine(QProcess &child)
{
    // Data may arrive in pieces, so it waits until a whole line is there. If the child exits or
    // stays silent for 30 seconds, the null QString makes the caller's comparison fail instead of
    // hanging the test.
    while (!child.canReadLine()) {
        if (!child.waitForReadyRead(30'000)) {
            return QString();
        }
    }
    return QString::fromUtf8(child.readLine()).trimmed();
}

TEST_F(SnapshotVaultTest, AnotherProcessHoldingTheLockKeepsThisOneOutUntilItExits)
{
    ASSERT_EQ(write(directoryId, u"antes"_s), u"ok"_s);
    closeHandler();
    QProcess first;
    startChild(first, u"hold"_s, m_folder, m_entry);
    // The child prints "held" after its read has succeeded, so from here on it certainly has the
    // lock. Going on earlier would let the two processes race for it.
    ASSERT_EQ(nextLine(first), u"held"_s);

    const QByteArray before = contentsOf(storePath());
    EXPECT_EQ(call(u"read"_s, idArguments(directoryId)), u"snapshot_unavailable"_s);
    EXPECT_EQ(write(directoryId, u"durante"_s), u"snapshot_unavailable"_s);
    EXPECT_EQ(contentsOf(storePath()), before);

    // Closing the pipe makes the child's read() return 0, on which it leaves its event loop and
    // exits with 0. The lock is then free, and the handler refused above succeeds on its next
    // call.
    first.closeWriteChannel();
    ASSERT_TRUE(first.waitForFinished(30'000));
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_EQ(read(directoryId), u"antes"_s);
    EXPECT_EQ(write(directoryId, u"después"_s), u"ok"_s);
}

TEST_F(SnapshotVaultTest, WithoutAKeyringEveryCallFails)
{
    // A session bus that does not exist stands for a desktop without a Secret Service.
    const auto probe = [this]() {
        // Needs a process of its own, because the bus address comes from the environment and this
        // process must keep its working keyring for the rest of the test.
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, u"unix:path="_s + m_scratch.filePath(u"no-bus"_s));
        environment.remove(u"DISPLAY"_s);
        environment.remove(u"WAYLAND_DISPLAY"_s);
        child.setProcessEnvironment(environment);
        startChild(child, u"probe"_s, m_folder, m_entry);
        const QString line = nextLine(child);
        child.waitForFinished(30'000);
        return line;
    };
    // The child prints the outcome of a read, a space and the outcome of a write, each as code and
    // reason. Both must name the missing keyring.
    EXPECT_EQ(probe(), u"snapshot_unavailable:keyring_absent snapshot_unavailable:keyring_absent"_s);
    EXPECT_FALSE(QFile::exists(storePath()));

    ASSERT_EQ(write(directoryId, u"guardado"_s), u"ok"_s);
    // The lock has to be free before the second probe. Otherwise the child would be turned away
    // because the store is in use, and the missing keyring would not be reached.
    closeHandler();
    const QByteArray before = contentsOf(storePath());
    EXPECT_EQ(probe(), u"snapshot_unavailable:keyring_absent snapshot_unavailable:keyring_absent"_s);
    EXPECT_EQ(contentsOf(storePath()), before);
}

// In each run a child writes numbered states until it is killed at a random moment. The store is
// then compared with a model kept here, written to once by this process, and handed to the next
// child.
TEST_F(SnapshotVaultTest, AKillAtAnyMomentLeavesTheOldOrTheNewStore)
{
    // The fixed seed gives the same sequence of delays in each run of the test. Both values can be
    // set from the environment, to repeat a failure or to try more kills.
    const unsigned seed = qEnvironmentVariableIsSet("PARLIMA_CRASH_SEED")
                              ? qEnvironmentVariableIntValue("PARLIMA_CRASH_SEED")
                              : 20261220u;
    const int runs = qEnvironmentVariableIsSet("PARLIMA_CRASH_RUNS")
                         ? qEnvironmentVariableIntValue("PARLIMA_CRASH_RUNS")
                         : 200;
    std::mt19937 random(seed);
    RecordProperty("seed", int(seed));
    SCOPED_TRACE(::testing::Message() << "seed " << seed);

    // Gives the store a first content, so that there is something to read the model from. Closing
    // the handler then frees the lock for the child.
    ASSERT_EQ(write(primarySnapshot, u"check -1"_s), u"ok"_s);
    closeHandler();
    std::map<QByteArray, QByteArray> model = decryptedStore();
    // The state after write number index: the model with three records replaced, the directory and
    // two profile records made from the same index. A store that mixed records of two writes would
    // match no index.
    const auto expectedAfter = [&model](int index) {
        std::map<QByteArray, QByteArray> expected = model;
        expected[directoryId.toUtf8()] = QByteArray::number(index);
        expected[parlima::testing::crashTestLibraryId().toUtf8()] =
            parlima::testing::crashTestPayload(index, 1).toUtf8();
        expected[parlima::testing::crashTestBoardsId().toUtf8()] =
            parlima::testing::crashTestPayload(index, 2).toUtf8();
        return expected;
    };

    int next = 0;
    int killedMidWrite = 0;
    for (int run = 0; run < runs; ++run) {
        SCOPED_TRACE(::testing::Message() << "run " << run);
        QProcess child;
        startChild(child, u"write"_s, m_folder, m_entry, {QString::number(next)});
        // Let the first write land, then kill at a random moment of the ones that follow.
        ASSERT_EQ(nextLine(child), QString::number(next));
        int confirmed = next;
        QEventLoop wait;
        // A delay of 0 to 9 milliseconds, short enough to fall among the writes that follow one
        // another without a pause.
        QTimer::singleShot(int(random() % 10), Qt::PreciseTimer, &wait, &QEventLoop::quit);
        wait.exec();
        // The child gets no chance to finish or clean up. The wait after it makes sure that its
        // lock is gone and that the lines it printed can be read.
        child.kill();
        ASSERT_TRUE(child.waitForFinished(30'000));
        // Reads what the child still managed to print. The last number is the last write known to
        // have been answered.
        while (child.canReadLine()) {
            confirmed = QString::fromUtf8(child.readLine()).trimmed().toInt();
        }

        const std::map<QByteArray, QByteArray> found = decryptedStore();
        // Suppose the child printed 4, 5 and 6. The store must then hold state 6, or state 7 if
        // that write landed but the kill came before its number was printed. State 5 would mean
        // that an answered write was lost.
        const bool isConfirmed = found == expectedAfter(confirmed);
        const bool isFollowing = found == expectedAfter(confirmed + 1);
        ASSERT_TRUE(isConfirmed || isFollowing)
            << "the store is neither the last confirmed write nor the next";
        const int landed = isConfirmed ? confirmed : confirmed + 1;
        // Has to be counted before the write below, which clears a pending file left by the kill.
        killedMidWrite += QFile::exists(pendingPath()) ? 1 : 0;
        model = expectedAfter(landed);

        const QString check = u"check "_s + QString::number(run);
        // A write from this process shows that the store stays usable after the kill and that the
        // leftovers of the child do not block it.
        ASSERT_EQ(write(primarySnapshot, check), u"ok"_s);
        EXPECT_FALSE(QFile::exists(pendingPath()));
        closeHandler();
        model[primarySnapshot.toUtf8()] = check.toUtf8();
        // The next child starts one past the state found on disk, not past the last number
        // printed. If write 7 landed unannounced, it begins with 8.
        next = landed + 1;
    }
    // How many kills fell inside a write (after its pending file was made): a test that never does
    // would prove nothing.
    std::printf("kills that left a pending file: %d of %d\n", killedMidWrite, runs);
    EXPECT_GT(killedMidWrite, 0);
    EXPECT_EQ(decryptedStore(), model);
}

EncodableMap passphraseArguments(const QString &passphrase)
{
    return EncodableMap{{EncodableValue(u"passphrase"_s), EncodableValue(passphrase)}};
}

TEST_F(SnapshotVaultTest, APassphraseProtectsOnlyANewStoreAndEveryRunMustBeGivenIt)
{
    const QString passphrase = u"ñandú en la pampa"_s;
    // Called before anything is written, while there is no store yet. This is the only moment at
    // which a passphrase can be chosen.
    ASSERT_EQ(call(u"protectWithPassphrase"_s, passphraseArguments(passphrase)), u"ok"_s);
    ASSERT_EQ(write(directoryId, u"uno"_s), u"ok"_s);
    EXPECT_EQ(read(directoryId), u"uno"_s);
    // The keyring is neither asked nor changed while a passphrase keeps the key.
    EXPECT_EQ(parlima::testing::lookUpKey(m_entry).status, KeyringVaultKey::Status::missing);
    // Once the store exists, the passphrase cannot be set anew in this way, even by a handler that
    // has the store open.
    EXPECT_EQ(call(u"protectWithPassphrase"_s, passphraseArguments(u"otra frase más"_s)),
              u"snapshot_unavailable"_s);
    EXPECT_EQ(m_lastProblem, u"passphrase_refused"_s);

    closeHandler();
    const QByteArray before = contentsOf(storePath());
    // The new handler does not know the passphrase. Calls are refused with a reason that tells the
    // program to ask for it, distinct from that of a damaged store.
    EXPECT_EQ(call(u"read"_s, idArguments(directoryId)), u"snapshot_unavailable"_s);
    EXPECT_EQ(m_lastProblem, u"passphrase_needed"_s);
    EXPECT_EQ(write(directoryId, u"dos"_s), u"snapshot_unavailable"_s);
    // The first attempt differs from the right passphrase in a single accent. A wrong passphrase
    // has an error code of its own, and after it the same handler still accepts the right one.
    for (const QString &wrong : {u"ñandu en la pampa"_s, QString()}) {
        EXPECT_EQ(call(u"unlockWithPassphrase"_s, passphraseArguments(wrong)), u"snapshot_passphrase"_s);
    }
    EXPECT_EQ(contentsOf(storePath()), before);
    EXPECT_EQ(call(u"unlockWithPassphrase"_s, passphraseArguments(passphrase)), u"ok"_s);
    EXPECT_EQ(read(directoryId), u"uno"_s);
    EXPECT_EQ(parlima::testing::lookUpKey(m_entry).status, KeyringVaultKey::Status::missing);

    // A damaged key file is said to be damaged, not taken for a wrong passphrase.
    closeHandler();
    const QString keyPath = QDir(m_folder).filePath(u"profiles-v1.passphrase"_s);
    ASSERT_TRUE(writeContents(keyPath, contentsOf(keyPath).chopped(1)));
    EXPECT_EQ(call(u"read"_s, idArguments(directoryId)), u"snapshot_unavailable"_s);
    EXPECT_EQ(m_lastProblem, u"store_damaged"_s);
    // Even the right passphrase is answered with the damage. Reporting a wrong passphrase would
    // send the user off trying others against a key file that none can open.
    EXPECT_EQ(call(u"unlockWithPassphrase"_s, passphraseArguments(passphrase)), u"snapshot_unavailable"_s);
    EXPECT_EQ(m_lastProblem, u"store_damaged"_s);
    EXPECT_EQ(contentsOf(storePath()), before);
}

TEST_F(SnapshotVaultTest, AStoreUnderTheKeyringsKeyCannotBeSwitchedToAPassphrase)
{
    ASSERT_EQ(write(directoryId, u"con llavero"_s), u"ok"_s);
    closeHandler();
    EXPECT_EQ(call(u"protectWithPassphrase"_s, passphraseArguments(u"una frase larga"_s)),
              u"snapshot_unavailable"_s);
    EXPECT_EQ(m_lastProblem, u"passphrase_refused"_s);
    // The refused attempt must not leave a key file behind. The read below succeeds without an
    // unlock, so the store still belongs to the keyring's key.
    EXPECT_FALSE(QFile::exists(QDir(m_folder).filePath(u"profiles-v1.passphrase"_s)));
    EXPECT_EQ(read(directoryId), u"con llavero"_s);
}

TEST_F(SnapshotVaultTest, RotationUnderAPassphraseLeavesAnEarlierStoreUnopenedAndSurvivesAStopHalfWay)
{
    const QString passphrase = u"ñandú en la pampa"_s;
    const QString keyPath = QDir(m_folder).filePath(u"profiles-v1.passphrase"_s);
    const QString nextKeyPath = QDir(m_folder).filePath(u"profiles-v1.passphrase.next"_s);
    ASSERT_EQ(call(u"protectWithPassphrase"_s, passphraseArguments(passphrase)), u"ok"_s);
    ASSERT_EQ(write(directoryId, u"antes"_s), u"ok"_s);
    // Both files are kept from before and after the rotation, so that the states below can be put
    // together from them.
    const QByteArray oldStore = contentsOf(storePath());
    const QByteArray oldKey = contentsOf(keyPath);

    ASSERT_EQ(call(u"rotateKey"_s, {}), u"ok"_s);
    const QByteArray newStore = contentsOf(storePath());
    const QByteArray newKey = contentsOf(keyPath);
    // The passphrase stays the same, yet the key file has to change: the store is sealed under a
    // new key that this file now keeps.
    EXPECT_NE(newKey, oldKey);
    EXPECT_FALSE(QFile::exists(nextKeyPath));

    // The store from before the rotation no longer opens with the passphrase and today's key file.
    closeHandler();
    ASSERT_TRUE(writeContents(storePath(), oldStore));
    // The answer is a damaged store and not a wrong passphrase: the passphrase fits today's key
    // file, but the key it yields does not open the older store.
    EXPECT_EQ(call(u"unlockWithPassphrase"_s, passphraseArguments(passphrase)), u"snapshot_unavailable"_s);
    EXPECT_EQ(m_lastProblem, u"store_damaged"_s);
    EXPECT_EQ(contentsOf(storePath()), oldStore);

    // A stop after the store was sealed again but before the key file was replaced: the new key
    // waits beside the old one, and the next unlock makes it the key.
    closeHandler();
    // The store is the new one, while the main key file still holds the old key. The passphrase
    // fits both key files, so the unlock has to go by which key opens the store.
    ASSERT_TRUE(writeContents(storePath(), newStore));
    ASSERT_TRUE(writeContents(keyPath, oldKey));
    ASSERT_TRUE(writeContents(nextKeyPath, newKey));
    EXPECT_EQ(call(u"unlockWithPassphrase"_s, passphraseArguments(passphrase)), u"ok"_s);
    EXPECT_EQ(read(directoryId), u"antes"_s);
    // The waiting file has taken the place of the old one and is gone from its own path, the same
    // end state as after a rotation that was not interrupted.
    EXPECT_EQ(contentsOf(keyPath), newKey);
    EXPECT_FALSE(QFile::exists(nextKeyPath));
}

} // namespace
