// SPDX-License-Identifier: GPL-3.0-or-later
// Erasing each group of private data over the real vault, keyring and preferences file.
#include "app/data/repositories/llm_configuration_eraser.h"
#include "app/data/repositories/local_pictogram_catalog_repository.h"
#include "app/data/repositories/local_symbol_repository.h"
#include "app/data/repositories/personal_symbol_repository.h"
#include "app/data/repositories/personal_vocabulary_eraser.h"
#include "app/data/repositories/preferences_access_settings_repository.h"
#include "app/data/repositories/preferences_profile_repository.h"
#include "app/data/repositories/profile_preferences_eraser.h"
#include "app/data/repositories/secure_llm_configuration_repository.h"
#include "app/data/services/encrypted_profile_data_store.h"
#include "app/data/services/local_content_codec.h"
#include "app/data/services/prediction_preference_store.h"
#include "app/data/services/preferences_personal_vocabulary_store.h"
#include "app/domain/use_cases/delete_private_data.h"
#include "app/domain/use_cases/erase_profile_collection.h"
#include "tests/support/run_task.h"
#include "tests/support/vault_test_fixture.h"

#include <QFile>
#include <QUuid>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::runTask;

namespace {

// Fills the real stores with one person's data, erases chosen areas through DeletePrivateData, and
// reads the outcome through newly built stores. session() opens the repositories of one namespace
// and deletion() ties each area to the eraser working on them. Profile, vocabulary, counts,
// library and boards share one snapshot store, while access settings and the model configuration
// go through the preferences file and the API keys through the keyring. Saved items and history
// live in the same library record, so either eraser must leave the other's half in place.
const QString profileA = u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"_s;
using Areas = QList<PrivateDataArea>;
using LibraryStore = EncryptedProfileDataStore<ProfileLibrary>;
using BoardsStore = EncryptedProfileDataStore<PersonalBoards>;

// Stands for the confirmation that DeletePrivateData::call takes as its second argument, and
// answers true at once. A QCoro task can be moved but not copied, so each call gets a task of its
// own.
QCoro::Task<bool> stopConfirmed()
{
    co_return true;
}

/** Favourites, a saved phrase and a history that is on. */
ProfileLibrary fullLibrary()
{
    // The recent phrase carries the current time, so two calls give libraries that differ. A test
    // that compares must store and expect the same object.
    return ProfileLibrary({FavoritePictogram(u"symbol_yes"_s, u"sí"_s)}, {},
                          {RecentPhrase(u"Quiero agua"_s, utcNow())}, true)
        .addPhrase(u"Saludo"_s, u"Hola, ¿cómo estás?"_s);
}

class PrivateDataErasersTest : public parlima::testing::VaultTestFixture
{
protected:
    // Keyring entries outlive the process, unlike the test's objects, so the keys of all providers
    // are removed here. GoogleTest also runs TearDown after a SetUp that stopped early, hence the
    // check of m_vault. The inner catch lets the loop go on to the next provider and the base
    // TearDown still run when one removal fails.
    void TearDown() override
    {
        if (m_vault) {
            for (const LlmProviderType provider : allLlmProviders()) {
                try {
                    runTask(m_secrets.remove(SecureLlmConfigurationRepository::apiKeyName(provider)));
                } catch (const std::exception &) {
                }
            }
        }
        VaultTestFixture::TearDown();
    }

    /** A fresh session's stores over the same vault, so what they read is what is stored. */
    struct Session
    {
        std::shared_ptr<PreferencesProfileRepository> profile;
        std::shared_ptr<PreferencesAccessSettingsRepository> access;
        // Kept beside the repository built on it, because PersonalVocabularyEraser is given both.
        std::shared_ptr<PreferencesPersonalVocabularyStore> vocabularyStore;
        std::shared_ptr<PersonalSymbolRepository> vocabulary;
        // Goes into deletion() as it is: this store is its own eraser, with no wrapper.
        std::shared_ptr<PreferencesPredictionPreferenceStore> counts;
        std::shared_ptr<SecureLlmConfigurationRepository> llm;
        std::shared_ptr<LibraryStore> library;
        std::shared_ptr<BoardsStore> boards;
    };

    // The namespace decides whose data is opened. Calling this again builds new objects over the
    // same vault and preferences, so values cached by an earlier session do not reach the checks.
    Session session(const QString &namespaceId = profileA)
    {
        auto snapshots = snapshotsOf(namespaceId);
        Session opened;
        opened.profile = std::make_shared<PreferencesProfileRepository>(snapshots);
        // Access settings are kept in the preferences file and not in the snapshots, so this
        // repository needs the namespace handed to it directly.
        opened.access = std::make_shared<PreferencesAccessSettingsRepository>(m_preferences, namespaceId);
        opened.vocabularyStore = std::make_shared<PreferencesPersonalVocabularyStore>(snapshots);
        // The repository is built over symbols, a catalogue from the test fixtures and the
        // personal store; the erasing tests store their words in the last of these.
        opened.vocabulary = std::make_shared<PersonalSymbolRepository>(
            std::make_shared<LocalSymbolRepository>(std::make_shared<LocalSymbolProvider>()),
            std::make_shared<LocalPictogramCatalogRepository>(
                std::make_shared<OfflinePictogramCatalogService>(
                    std::make_shared<FileAssetBundle>(QStringLiteral(PARLIMA_FIXTURES_DIR "/catalog")),
                    u"assets/arasaac/catalog/es.compact.tsv"_s)),
            opened.vocabularyStore);
        opened.counts = std::make_shared<PreferencesPredictionPreferenceStore>(snapshots);
        // Takes no namespace, so sessions of different profiles in one test share the model
        // configuration and its keys.
        opened.llm = SecureLlmConfigurationRepository::create(m_preferences, m_secrets);
        // The store gets a record name, an empty value and a pair of functions to decode and
        // encode. The name must stay equal to the one the damaged-record test writes by hand, or
        // that test would damage a record nobody reads.
        opened.library = LibraryStore::create(
            snapshots, u"library.v1"_s, ProfileLibrary(),
            [](const nlohmann::ordered_json &value) { return decodeLibrary(value); },
            [](const ProfileLibrary &library) { return encodeLibrary(library); });
        opened.boards = BoardsStore::create(
            snapshots, u"boards.v1"_s, PersonalBoards(),
            [](const nlohmann::ordered_json &value) { return decodeBoards(value); },
            [](const PersonalBoards &boards) { return encodeBoards(boards); });
        return opened;
    }

    // The areas are registered in the order that availableAreas() is expected to return. Saved
    // items and history get different erasers over one library store, and all deletions of a test
    // share m_barrier.
    std::shared_ptr<DeletePrivateData> deletion(const Session &opened)
    {
        return DeletePrivateData::create(
            m_barrier,
            {{PrivateDataArea::preferences,
              std::make_shared<ProfilePreferencesEraser>(opened.profile, opened.access, m_preferences)},
             {PrivateDataArea::vocabulary,
              std::make_shared<PersonalVocabularyEraser>(opened.vocabulary, opened.vocabularyStore)},
             {PrivateDataArea::learning, opened.counts},
             {PrivateDataArea::llm, std::make_shared<LlmConfigurationEraser>(opened.llm)},
             {PrivateDataArea::boards, boardsEraser(opened.boards)},
             {PrivateDataArea::saved, savedItemsEraser(opened.library)},
             {PrivateDataArea::history, historyEraser(opened.library)}});
    }

    void storeLibrary(const ProfileLibrary &library)
    {
        // The transform ignores the current value and returns the captured library, so whatever an
        // earlier step stored is replaced as a whole.
        const LibraryStore::Transform replace = [library](LibraryStore::Value) {
            return std::make_shared<const ProfileLibrary>(library);
        };
        (void)runTask(session().library->update(replace));
    }

    // A new UUID in the service name keeps these keys apart from those of the installed program
    // and of other test runs.
    const SecureKeyValueStore m_secrets{u"Parlima tests "_s + QUuid::createUuid().toString(QUuid::Id128)};
    const std::shared_ptr<DataMutationBarrier> m_barrier = std::make_shared<DataMutationBarrier>();
};

TEST_F(PrivateDataErasersTest, EveryAreaIsErasedAndReadsBackEmptyInAFreshSession)
{
    const Session before = session();
    runTask(before.profile->save(
        UserProfile().copyWith({.accessibility = AccessibilityPreferences(1.4, true, true, 600),
                                .microphoneConsent = true,
                                .recommendationMode = RecommendationMode::full,
                                .voiceName = u"es-la"_s,
                                .voicePitch = 0.3})));
    const AccessSettings scanning = AccessSettings().copyWith({.method = AccessMethod::switchScanning});
    before.access->save(scanning);
    // The same settings under a second profile are the control: they have to survive the erasure
    // of profile A.
    session(u"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"_s).access->save(scanning);
    runTask(before.vocabulary->savePictogram(
        SavedPictogram(u"arasaac:7"_s, u"Casa"_s, u"Mis cosas"_s, u"noun"_s, 0)));
    runTask(before.counts->incrementTransition(u"__root__>symbol_yes"_s));
    // Two saves under different providers leave two keys in the keyring but one configuration, so
    // erasing only the key of the current provider would not be enough.
    runTask(before.llm->save(LlmConfiguration::forProvider(LlmProviderType::groq), u"gsk-1"_s));
    runTask(before.llm->save(LlmConfiguration::forProvider(LlmProviderType::gemini), u"gemini-key"_s));
    storeLibrary(fullLibrary());
    const BoardsStore::Transform oneBoard = [](BoardsStore::Value) {
        return std::make_shared<const PersonalBoards>(
            QList<PersonalBoard>{PersonalBoard(u"0123456789abcdef0123456789abcdef"_s, u"Casa"_s)});
    };
    (void)runTask(before.boards->update(oneBoard));

    // Erasing runs in a session that did not write the data, so it cannot lean on values that
    // `before` still holds in memory.
    const auto useCase = deletion(session());
    const Areas everything = useCase->availableAreas();
    EXPECT_EQ(everything, (Areas{PrivateDataArea::preferences, PrivateDataArea::vocabulary,
                                 PrivateDataArea::learning, PrivateDataArea::llm, PrivateDataArea::boards,
                                 PrivateDataArea::saved, PrivateDataArea::history}));
    const PrivateDataDeletionResult result = runTask(useCase->call(everything, stopConfirmed()));
    // The lists are compared in order, so an area that was left out or reported twice would show.
    EXPECT_EQ(result.erasedAreas(), everything);
    EXPECT_TRUE(result.successful());

    const Session after = session();
    EXPECT_EQ(runTask(after.profile->load()), UserProfile());
    // Read from the file again: only the erased profile's access settings are gone.
    const auto reread = std::make_shared<PreferencesStore>(m_preferences->filePath());
    EXPECT_EQ(PreferencesAccessSettingsRepository(reread, profileA).load(), AccessSettings());
    EXPECT_EQ(PreferencesAccessSettingsRepository(reread, u"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"_s).load(),
              scanning);
    EXPECT_TRUE(runTask(after.vocabularyStore->load()).isEmpty());
    EXPECT_TRUE(runTask(after.counts->isPrivateDataErased()));
    EXPECT_TRUE(runTask(after.llm->isPrivateDataErased()));
    // Equality with a default library also covers the history switch, which fullLibrary() had
    // turned on.
    EXPECT_EQ(*runTask(after.library->load()), ProfileLibrary());
    EXPECT_TRUE(runTask(after.boards->load())->boards().isEmpty());
}

TEST_F(PrivateDataErasersTest, SavedItemsAndHistoryAreErasedEachWithoutTheOther)
{
    // One object serves for storing and for expecting; a second fullLibrary() would carry another
    // time in its recent phrase and not compare equal.
    const ProfileLibrary full = fullLibrary();
    // Erasing saved items empties favourites and phrases but keeps the recent phrases and leaves
    // history on. Erasing history removes the recent phrases and also turns it off, while
    // favourites and phrases stay.
    const struct
    {
        PrivateDataArea area;
        ProfileLibrary expected;
    } cases[] = {
        {PrivateDataArea::saved, ProfileLibrary({}, {}, full.recent(), true)},
        {PrivateDataArea::history, ProfileLibrary(full.favorites(), full.phrases(), {}, false)},
    };
    for (const auto &erasing : cases) {
        SCOPED_TRACE(privateDataAreaLabel(erasing.area).toStdString());
        // Stored again for each row, since the row before has erased half of the record.
        storeLibrary(full);
        const PrivateDataDeletionResult result =
            runTask(deletion(session())->call({erasing.area}, stopConfirmed()));
        EXPECT_EQ(result, PrivateDataDeletionResult({erasing.area}, {}, true));
        EXPECT_EQ(*runTask(session().library->load()), erasing.expected);
    }
}

TEST_F(PrivateDataErasersTest, ADamagedRecordBlocksOnlyItsOwnArea)
{
    // Damaged preferences are replaced without being read; a damaged library is never overwritten.
    auto snapshots = snapshotsOf(profileA);
    // Written straight to the snapshot store, past the encoders of the repositories: an unknown
    // profile version, an unknown library version and an array in place of the vocabulary.
    runTask(snapshots->save(PreferencesProfileRepository::recordName(), u"{\"schemaVersion\": 3}"_s));
    runTask(snapshots->save(u"library.v1"_s, u"{\"version\": 7}"_s));
    runTask(snapshots->save(personalVocabularyRecordName(), u"[]"_s));

    const PrivateDataDeletionResult result =
        runTask(deletion(session())->call({PrivateDataArea::saved, PrivateDataArea::preferences,
                                           PrivateDataArea::history, PrivateDataArea::vocabulary},
                                          stopConfirmed()));
    EXPECT_EQ(result.erasedAreas(), (Areas{PrivateDataArea::preferences, PrivateDataArea::vocabulary}));
    // One damaged record fails two areas, because both erasers have to read the library to keep
    // the other half. The other two areas are still erased, although a failing area comes first in
    // the request.
    EXPECT_EQ(result.failedAreas(), (Areas{PrivateDataArea::saved, PrivateDataArea::history}));
    EXPECT_FALSE(result.successful());
    // The raw text is read back, so a record rewritten as an empty library would be noticed.
    EXPECT_EQ(runTask(snapshots->load(u"library.v1"_s)), u"{\"version\": 7}"_s);
    EXPECT_EQ(runTask(session().profile->load()), UserProfile());
}

TEST_F(PrivateDataErasersTest, PreferencesLeftFromBeforeTheVaultDoNotComeBackAfterErasing)
{
    // Single values in the preferences file, the layout used before profiles were kept as
    // snapshots in the vault.
    ASSERT_TRUE(m_preferences->setReal(u"voicePitch"_s, 0.2));
    ASSERT_TRUE(m_preferences->setBool(u"microphoneConsent"_s, true));
    const Session primary = session(u"primary"_s);
    // Makes sure that the "primary" profile does pick up the old values; without that, finding
    // defaults after the erasure would prove nothing.
    ASSERT_NE(runTask(primary.profile->load()), UserProfile());

    // The eraser gets the profile repository alone, without access settings or preferences, so
    // removing the old single values has to be the work of that repository.
    const PrivateDataDeletionResult result = runTask(
        DeletePrivateData::create(m_barrier, {{PrivateDataArea::preferences,
                                               std::make_shared<ProfilePreferencesEraser>(primary.profile)}})
            ->call({PrivateDataArea::preferences}, stopConfirmed()));
    EXPECT_TRUE(result.successful());
    EXPECT_EQ(runTask(session(u"primary"_s).profile->load()), UserProfile());
    // Reads the file again, so the two checks below speak of what is on disk and not of the cache.
    m_preferences->reload();
    EXPECT_FALSE(m_preferences->contains(u"voicePitch"_s));
    EXPECT_FALSE(m_preferences->contains(u"microphoneConsent"_s));
}

TEST_F(PrivateDataErasersTest, DamagedPreferencesSetAsideAreErasedWithThePreferences)
{
    // A damaged file is kept aside at start-up; it may hold this person's old settings.
    const QString path = m_preferences->filePath();
    // Each pass overwrites the file and reloads, and each reload sets the damaged text aside. Two
    // passes must leave two copies, so the second may not replace the first.
    for (const char *damaged : {"{ not json", "[1, 2"}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(damaged);
        // Closing writes out the buffered bytes; a reload before it could read an incomplete file.
        file.close();
        m_preferences->reload();
    }
    ASSERT_EQ(m_preferences->setAsideCopies().size(), 2);

    // Erasing another area first shows that the copies are tied to the preferences area and not to
    // just any deletion.
    const PrivateDataDeletionResult kept =
        runTask(deletion(session())->call({PrivateDataArea::saved}, stopConfirmed()));
    EXPECT_TRUE(kept.successful());
    EXPECT_EQ(m_preferences->setAsideCopies().size(), 2);

    const PrivateDataDeletionResult erased =
        runTask(deletion(session())->call({PrivateDataArea::preferences}, stopConfirmed()));
    EXPECT_EQ(erased, PrivateDataDeletionResult({PrivateDataArea::preferences}, {}, true));
    EXPECT_TRUE(m_preferences->setAsideCopies().isEmpty());
    EXPECT_TRUE(m_preferences->setAsidePath().isEmpty());
}

} // namespace
