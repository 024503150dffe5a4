// SPDX-License-Identifier: GPL-3.0-or-later
// The application's profile stores over the real vault handler, keyring and files.
#include "app/core/errors/app_errors.h"
#include "app/data/repositories/encrypted_local_profiles_repository.h"
#include "app/data/repositories/preferences_profile_repository.h"
#include "app/data/services/encrypted_local_snapshots.h"
#include "app/data/services/encrypted_profile_data_store.h"
#include "app/data/services/local_content_codec.h"
#include "channels/snapshot_vault_channel.h"
#include "host/linux/snapshot_vault_handler.h"
#include "tests/support/error_message.h"
#include "tests/support/file_contents.h"
#include "tests/support/run_task.h"
#include "tests/support/vault_test_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using parlima::testing::contentsOf;
using parlima::testing::errorOf;
using parlima::testing::writeContents;
using namespace parlima;
using parlima::testing::runTask;

namespace {

// Exercises profile storage end to end: old preferences moving into the vault, damaged data
// blocking saves, cached updates, profile removal, directory checks and the order of operations.
// The tests write through a repository, a data store or the snapshots, then look at the result by
// another route: stored() asks the vault channel directly and preferencesOnDisk() opens the
// preferences file again. The fixture supplies the messenger, scratch directory and preferences
// store they share, while the namespace passed to snapshots() decides whose records are touched.
// Within a test the order of steps matters, since later checks build on what earlier ones left on
// disk.
const QString profileA = u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"_s;
const QString snapshotName = u"profile.snapshot.v2"_s;
const QString vocabularyName = u"vocabulary.personal.v1"_s;

class EncryptedProfileStorageTest : public parlima::testing::VaultTestFixture
{
protected:
    // With unavailable set, the instance stands for a session that could not load its directory:
    // repository loads then give defaults and saves fail.
    std::shared_ptr<EncryptedLocalSnapshots> snapshots(const QString &namespaceId, bool unavailable = false)
    {
        return snapshotsOf(namespaceId, unavailable);
    }

    /** What a fresh instance reads from the vault, without any migration. */
    std::optional<QString> stored(const QString &namespaceId, const QString &name)
    {
        // The id is derived from namespace and name by the function the snapshots class itself
        // provides, so this raw read addresses the record that class writes.
        const QString id = EncryptedLocalSnapshots::recordId(namespaceId, name);
        MethodChannel channel(m_messenger.appSide(), channels::vault::name.toString());
        const EncodableValue value = runTask(channel.invokeMethod(
            u"read"_s, EncodableValue(EncodableMap{{EncodableValue(u"id"_s), EncodableValue(id)}})));
        // A reply that holds no string becomes nullopt. Tests rely on this to tell a deleted
        // record from one that holds text.
        const QString *text = value.getIf<QString>();
        return text == nullptr ? std::nullopt : std::optional<QString>(*text);
    }

    [[nodiscard]] QString storePath() const { return m_scratch.filePath(u"vault/profiles-v1.dpapi"_s); }
    // Opens a second store on the same file, so the checks see what reached the disk and not what
    // m_preferences holds in memory.
    [[nodiscard]] PreferencesStore preferencesOnDisk() const
    {
        return PreferencesStore(m_preferences->filePath());
    }
};

// The first load of the primary profile copies the old snapshot text unchanged into the vault and
// deletes the old profile keys. The vocabulary and keys that do not belong to the profile stay
// until something else claims them.
TEST_F(EncryptedProfileStorageTest, MovesThePrimaryProfilesOldPreferencesIntoTheVaultOnce)
{
    // The snapshot names the voice Sabina while the loose voiceName key below says Vieja. Loading
    // must give Sabina, which proves that the snapshot outranks the loose keys.
    const QString old = u"{\"schemaVersion\": 2, \"voiceName\": \"Sabina\", \"voiceRate\": 0.6}"_s;
    ASSERT_TRUE(m_preferences->setString(snapshotName, old));
    ASSERT_TRUE(m_preferences->setString(u"voiceName"_s, u"Vieja"_s));
    ASSERT_TRUE(m_preferences->setBool(u"microphoneConsent"_s, true));
    ASSERT_TRUE(m_preferences->setString(vocabularyName, u"{\"version\":1}"_s));
    // This key is not part of the profile, so it has to survive both migrations below.
    ASSERT_TRUE(m_preferences->setString(u"llm.configuration.v1"_s, u"{}"_s));

    // Another profile never looks at the preferences store.
    const QByteArray before = contentsOf(m_preferences->filePath());
    // Runs before the primary load, while there is still something to migrate. Defaults and an
    // unchanged file show that a namespace other than "primary" neither reads nor retires the old
    // keys.
    PreferencesProfileRepository other(snapshots(profileA));
    EXPECT_EQ(runTask(other.load()), UserProfile());
    EXPECT_EQ(contentsOf(m_preferences->filePath()), before);

    PreferencesProfileRepository primary(snapshots(u"primary"_s));
    const UserProfile loaded = runTask(primary.load());
    EXPECT_EQ(loaded.voiceName(), u"Sabina"_s);
    EXPECT_EQ(loaded.voiceRate(), 0.6);
    EXPECT_EQ(stored(u"primary"_s, snapshotName), old);
    // The snapshot, voiceName and microphoneConsent are gone. The vocabulary is still there
    // because loading the profile does not read that record.
    EXPECT_EQ(preferencesOnDisk().keys(), (QStringList{u"llm.configuration.v1"_s, vocabularyName}));

    // The vocabulary moves when its record is first read, and only then.
    EXPECT_EQ(runTask(snapshots(u"primary"_s)->load(vocabularyName)), u"{\"version\":1}"_s);
    EXPECT_EQ(preferencesOnDisk().keys(), QStringList{u"llm.configuration.v1"_s});
    EXPECT_EQ(stored(u"primary"_s, vocabularyName), u"{\"version\":1}"_s);

    // A key that reappears in the old store is retired, and the vault's value wins.
    ASSERT_TRUE(m_preferences->setString(snapshotName, u"{\"schemaVersion\": 2}"_s));
    // The text just put back in the old store has no voiceName, so getting Sabina again can only
    // come from the vault.
    EXPECT_EQ(runTask(primary.load()).voiceName(), u"Sabina"_s);
    EXPECT_FALSE(preferencesOnDisk().contains(snapshotName));
}

// A snapshot the repository cannot decode must not be overwritten by a later save, because that
// would destroy data a different reader might still understand. Clearing private data is the step
// that lifts the block.
TEST_F(EncryptedProfileStorageTest, ADamagedSnapshotBlocksSavesUntilPrivateDataIsCleared)
{
    auto profile = snapshots(profileA);
    // The snapshots layer stores text without decoding it, which lets the test plant schema
    // version 3. The version is judged later, by the repository.
    runTask(profile->save(snapshotName, u"{\"schemaVersion\": 3}"_s));
    PreferencesProfileRepository repository(profile);
    EXPECT_THROW((void)runTask(repository.load()), ProfileDataUnavailable);

    const UserProfile chosen = UserProfile().copyWith({.voicePitch = 0.4});
    // The load reports ProfileDataUnavailable, but the save reports the decoding error itself, and
    // the next line checks that the stored text was left alone.
    EXPECT_EQ(errorOf<FormatError>(repository.save(chosen)), u"Versión de perfil desconocida."_s);
    EXPECT_EQ(stored(profileA, snapshotName), u"{\"schemaVersion\": 3}"_s);

    runTask(repository.clearPrivateData());
    EXPECT_EQ(runTask(repository.load()), UserProfile());
    runTask(repository.save(chosen));
    EXPECT_EQ(runTask(repository.load()), chosen);

    // A session whose directory could not be loaded reads defaults and saves nothing.
    PreferencesProfileRepository offline(snapshots(profileA, true));
    EXPECT_EQ(runTask(offline.load()), UserProfile());
    EXPECT_EQ(errorOf<StateError>(offline.save(chosen)), u"El almacenamiento del perfil está inaccesible."_s);
}

// Follows one store through an unchanged update, a refused value and a failed write, checking
// after each what the cache and the sealed file hold.
TEST_F(EncryptedProfileStorageTest, ADataStoreWritesOnlyChangedValuesThatReadBack)
{
    using LibraryStore = EncryptedProfileDataStore<ProfileLibrary>;
    auto profile = snapshots(profileA);
    // Each call builds another store over the same snapshots. Loading through a new one shows what
    // was written, not what the first store has cached.
    const auto makeStore = [&profile]() {
        return LibraryStore::create(
            profile, u"library.v1"_s, ProfileLibrary(),
            [](const nlohmann::ordered_json &value) { return decodeLibrary(value); },
            [](const ProfileLibrary &library) { return encodeLibrary(library); });
    };
    auto store = makeStore();
    const LibraryStore::Value empty = runTask(store->load());
    EXPECT_EQ(*empty, ProfileLibrary());
    // Loading an absent record returns the initial value without writing it, so no vault file
    // exists yet.
    EXPECT_FALSE(QFile::exists(storePath()));

    // Returns an update function that replaces the favourites with count distinct ones, symbol_0
    // upwards. It builds a new object each time, so the store sees a change.
    const auto withFavorites = [](qsizetype count) {
        return [count](LibraryStore::Value current) {
            QList<FavoritePictogram> favorites;
            for (qsizetype index = 0; index < count; ++index) {
                favorites.append(FavoritePictogram(u"symbol_"_s + QString::number(index), u"carta"_s));
            }
            return std::make_shared<const ProfileLibrary>(current->copyWith({.favorites = favorites}));
        };
    };
    const LibraryStore::Value saved = runTask(store->update(withFavorites(2)));
    EXPECT_EQ(saved->favorites().size(), 2);
    EXPECT_EQ(*runTask(makeStore()->load()), *saved);

    // The same object back means no change: the vault is not called (a write would re-seal the file).
    const QByteArray sealed = contentsOf(storePath());
    // These are shared pointers, so the comparison is by identity: the store must hand back the
    // very object it had cached.
    EXPECT_EQ(runTask(store->update([](LibraryStore::Value current) { return current; })), saved);
    EXPECT_EQ(contentsOf(storePath()), sealed);

    // A value the reader would refuse is never written, and the cache keeps the stored value.
    EXPECT_EQ(errorOf<FormatError>(store->update(withFavorites(101))), u"Cantidad de elementos inválida."_s);
    EXPECT_EQ(contentsOf(storePath()), sealed);
    // Pointer equality again: after the refusal the store still returns the object with two
    // favourites, not the one with 101.
    EXPECT_EQ(runTask(store->load()), saved);

    // A failed write forgets the cache, so the next read shows what the vault really holds.
    QFile damaged(storePath());
    // Overwrites the vault file behind the store's back, so that the next access to it fails.
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("not sealed");
    damaged.close();
    EXPECT_EQ(errorOf<PlatformException>(store->update(withFavorites(3))),
              u"No se pudo acceder a los datos locales."_s);
    // Had the cache survived the failed write, this load would return the two favourites instead
    // of failing.
    EXPECT_EQ(errorOf<PlatformException>(store->load()), u"No se pudo acceder a los datos locales."_s);
}

TEST_F(EncryptedProfileStorageTest, TheDirectoryAddsAndRemovesProfilesWithTheirRecords)
{
    EncryptedLocalProfilesRepository repository(snapshots(u"primary"_s));
    EXPECT_EQ(runTask(repository.load()), LocalProfiles::initial());

    // A restored profile arrives with its records in the same write.
    const LocalProfiles restored = LocalProfiles::initial().create(u"Perfil principal"_s, profileA);
    // Creating a profile also makes it the active one, so restored describes a directory already
    // switched to profileA.
    ASSERT_EQ(restored.activeId(), profileA);
    runTask(
        repository.restore(restored, {{u"library.v1"_s, u"{\"l\":1}"_s}, {u"boards.v1"_s, u"{\"b\":1}"_s}}));
    const LocalProfiles loaded = runTask(repository.load());
    EXPECT_EQ(loaded, restored);
    // The requested name was already taken by the initial profile, so the new one gets the suffix
    // " (2)".
    EXPECT_EQ(loaded.profiles().at(1).name(), u"Perfil principal (2)"_s);
    EXPECT_EQ(stored(profileA, u"boards.v1"_s), u"{\"b\":1}"_s);

    // Removing a profile removes its records; removing "primary" also its old preference keys.
    ASSERT_TRUE(m_preferences->setString(vocabularyName, u"viejo"_s));
    ASSERT_TRUE(m_preferences->setReal(u"voicePitch"_s, 0.2));
    runTask(snapshots(u"primary"_s)->save(u"library.v1"_s, u"{}"_s));
    // The second argument names the profile whose records go together with the directory change.
    // The checks below show that primary's record and old preferences are untouched by removing
    // profileA.
    runTask(repository.save(loaded.remove(profileA), profileA));
    EXPECT_EQ(stored(profileA, u"library.v1"_s), std::nullopt);
    EXPECT_EQ(stored(u"primary"_s, u"library.v1"_s), u"{}"_s);
    EXPECT_TRUE(preferencesOnDisk().contains(vocabularyName));
    const LocalProfiles withoutPrimary = runTask(repository.load()).remove(u"primary"_s);
    runTask(repository.save(withoutPrimary, u"primary"_s));
    EXPECT_EQ(stored(u"primary"_s, u"library.v1"_s), std::nullopt);
    // Both old keys, the vocabulary and voicePitch, are gone. Left behind, they could be migrated
    // again by a later primary profile.
    EXPECT_TRUE(preferencesOnDisk().keys().isEmpty());
    EXPECT_EQ(runTask(repository.load()), withoutPrimary);
}

TEST_F(EncryptedProfileStorageTest, AStoredDirectoryIsCheckedWhenRead)
{
    auto directory = snapshots(u"primary"_s);
    EncryptedLocalProfilesRepository repository(directory);
    // Once trimmed and compared without case, "  ana " equals "Ana". The reader repairs the clash
    // to "ana (2)" instead of refusing the directory.
    const QString clash = uR"({"version":1,"active":"primary","profiles":[{"id":"primary","name":"Ana"},)"
                          uR"({"id":"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa","name":"  ana "}]})"_s;
    runTask(directory->commitDirectory(clash));
    EXPECT_EQ(runTask(repository.load()).profiles().at(1).name(), u"ana (2)"_s);

    // Wrong version, a root that is not an object, a wrongly typed active id or name, and an
    // active id missing from the list. The first two count as an unknown version, the others as an
    // invalid list.
    const struct
    {
        QString text;
        const char *message;
    } refused[] = {
        {uR"({"version":2,"active":"primary","profiles":[{"id":"primary","name":"Ana"}]})"_s,
         "Versión de perfiles desconocida."},
        {u"[]"_s, "Versión de perfiles desconocida."},
        {uR"({"version":1,"active":1,"profiles":[{"id":"primary","name":"Ana"}]})"_s,
         "Lista de perfiles inválida."},
        {uR"({"version":1,"active":"primary","profiles":[{"id":"primary","name":7}]})"_s,
         "Lista de perfiles inválida."},
        {uR"({"version":1,"active":"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb","profiles":[{"id":"primary","name":"Ana"}]})"_s,
         "Lista de perfiles inválida."},
    };
    for (const auto &item : refused) {
        // commitDirectory stores the text unchecked and replaces the previous case, so each load
        // sees just its own document.
        runTask(directory->commitDirectory(item.text));
        EXPECT_EQ(errorOf<FormatError>(repository.load()), QString::fromUtf8(item.message))
            << item.text.toStdString();
    }
}

// All three operations are started before any is waited for. The read must return 1 although the
// second save has already been requested, so the order of the calls decides, not the order of the
// waits.
TEST_F(EncryptedProfileStorageTest, EachInstanceRunsItsOperationsInCallOrder)
{
    auto profile = snapshots(profileA);
    auto first = profile->save(u"library.v1"_s, u"1"_s);
    auto read = profile->load(u"library.v1"_s);
    auto second = profile->save(u"library.v1"_s, u"2"_s);
    runTask(std::move(first));
    EXPECT_EQ(runTask(std::move(read)), u"1"_s);
    runTask(std::move(second));
    EXPECT_EQ(runTask(profile->load(u"library.v1"_s)), u"2"_s);
}

} // namespace
