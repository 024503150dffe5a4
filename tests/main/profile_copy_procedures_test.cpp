// SPDX-License-Identifier: GPL-3.0-or-later
// Exporting a profile and importing the copy, over real vaults, the keyring and the host's documents
// handler, with the user's file dialogs scripted.
#include "app/data/services/activity_record_codec.h"
#include "app/main/profile_copy_procedures.h"
#include "channels/snapshot_vault_channel.h"

#include "app/core/errors/app_errors.h"
#include "app/data/repositories/encrypted_local_profiles_repository.h"
#include "app/data/repositories/local_pictogram_catalog_repository.h"
#include "app/data/repositories/local_symbol_repository.h"
#include "app/data/repositories/personal_symbol_repository.h"
#include "app/data/repositories/preferences_profile_repository.h"
#include "app/data/services/asset_bundle.h"
#include "app/data/services/encrypted_local_snapshots.h"
#include "app/data/services/local_content_codec.h"
#include "app/data/services/local_document_service.h"
#include "app/data/services/local_symbol_provider.h"
#include "app/data/services/offline_pictogram_catalog_service.h"
#include "app/data/services/preferences_personal_vocabulary_store.h"
#include "app/data/services/preferences_store.h"
#include "app/domain/use_cases/data_mutation_barrier.h"
#include "channels/binary_messenger.h"
#include "host/linux/local_documents_handler.h"
#include "host/linux/snapshot_vault_handler.h"
#include "tests/support/keyring_test_support.h"
#include "tests/support/media_fixtures.h"
#include "tests/support/run_task.h"
#include "tests/support/scripted_file_dialogs.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::runTask;
using parlima::testing::ScriptedFileDialogs;

namespace {

using LibraryStore = EncryptedProfileDataStore<ProfileLibrary>;
using ActivityStore = EncryptedProfileDataStore<ActivityRecord>;
using BoardsStore = EncryptedProfileDataStore<PersonalBoards>;

// A plain single-colour picture, so equal sizes give equal bytes within a run. The refused-import
// test depends on this: it encodes the 64 by 48 picture again to find it inside an exported copy.
QByteArray jpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

/** The sentence of the error @p task fails with; empty when it does not fail. */
template <typename T>
QString failureOf(QCoro::Task<T> task)
{
    // Only AppError is turned into text; another exception passes through and fails the test. The
    // task's result is discarded, so a task that succeeds gives an empty string, which does not
    // match an expected sentence.
    try {
        (void)runTask(std::move(task));
    } catch (const AppError &error) {
        return error.message();
    }
    return {};
}

/**
 * @brief One data folder as a running Parlima has it: its vault, its preferences file, the documents
 * handler with scripted dialogs, and the stores and copy procedures of its active profile.
 */
class DataFolder
{
public:
    // Order matters: both host handlers are put on the messenger before the app side makes its
    // first call, and the directory is loaded before openSession(), which needs the active id to
    // choose the profile's snapshots. Each folder takes its own keyring entry, so two folders in
    // one test do not share one.
    DataFolder()
        : m_entry(parlima::testing::freshKeyringEntry())
    {
        m_vault = std::make_unique<SnapshotVaultHandler>(m_messenger.hostSide(),
                                                         m_folder.filePath(u"vault"_s), m_entry);
        // The handler gets the same script object that the tests hold, so answers pushed later
        // reach the dialogs and the requests made can be counted.
        m_documentsHandler = std::make_unique<LocalDocumentsHandler>(
            m_messenger.hostSide(), std::make_unique<ScriptedFileDialogs>(dialogs));
        m_preferences = std::make_shared<PreferencesStore>(m_folder.filePath(u"preferences.json"_s));
        documents = LocalDocumentService::create(m_messenger.appSide());
        // The directory lives under the primary namespace, while openSession() opens the other
        // stores under the active profile's id. Switching profile therefore leaves this store as
        // it is.
        directoryStore = std::make_shared<EncryptedLocalProfilesRepository>(EncryptedLocalSnapshots::create(
            m_messenger.appSide(), m_preferences, channels::vault::primaryNamespace.toString()));
        profiles = runTask(directoryStore->load());
        openSession();
    }

    // The handlers are dropped before the keyring entry they work with is removed. The temporary
    // folder is a member, so it is deleted only after this body has run.
    ~DataFolder()
    {
        m_documentsHandler.reset();
        m_vault.reset();
        parlima::testing::removeKeyringEntry(m_entry);
    }

    // The procedures hold lambdas that capture this, and the destructor removes the keyring entry,
    // so a copy would leave two owners of one entry. Deleting the copies also means that no move
    // is generated.
    DataFolder(const DataFolder &) = delete;
    DataFolder &operator=(const DataFolder &) = delete;

    /** The active profile's stores and procedures, built afresh as a new session does. */
    void openSession()
    {
        // Every profile store below is built on these snapshots, so the active id at this moment
        // decides whose data they read and write. After changing profiles, call openSession()
        // again or the stores keep pointing at the previous profile.
        auto snapshots =
            EncryptedLocalSnapshots::create(m_messenger.appSide(), m_preferences, profiles.activeId());
        barrier = std::make_shared<DataMutationBarrier>();
        preferences = std::make_shared<PreferencesProfileRepository>(snapshots);
        vocabulary = std::make_shared<PersonalSymbolRepository>(
            std::make_shared<LocalSymbolRepository>(std::make_shared<LocalSymbolProvider>()),
            std::make_shared<LocalPictogramCatalogRepository>(
                std::make_shared<OfflinePictogramCatalogService>(
                    std::make_shared<FileAssetBundle>(QStringLiteral(PARLIMA_FIXTURES_DIR "/catalog")),
                    u"assets/arasaac/catalog/es.compact.tsv"_s)),
            std::make_shared<PreferencesPersonalVocabularyStore>(snapshots));
        // Each store gets its snapshots, a record name, a starting value and a decode and encode
        // pair. The names differ, so the three stores can share one set of snapshots.
        library = LibraryStore::create(
            snapshots, u"library.v1"_s, ProfileLibrary(),
            [](const nlohmann::ordered_json &value) { return decodeLibrary(value); },
            [](const ProfileLibrary &value) { return encodeLibrary(value); });
        boards = BoardsStore::create(
            snapshots, u"boards.v1"_s, PersonalBoards(),
            [](const nlohmann::ordered_json &value) { return decodeBoards(value); },
            [](const PersonalBoards &value) { return encodeBoards(value); });
        activity = ActivityStore::create(
            snapshots, activityRecordName(), ActivityRecord(),
            [](const nlohmann::ordered_json &value) { return decodeActivityRecord(value); },
            [](const ActivityRecord &value) { return encodeActivityRecord(value); });

        // The lambdas below capture this copy and not the member. Procedures built for one session
        // thus keep that session's barrier even after openSession() has replaced the member.
        std::shared_ptr<DataMutationBarrier> sessionBarrier = barrier;
        ProfileCopyProcedures::Dependencies dependencies;
        dependencies.documents = documents;
        dependencies.directoryStore = directoryStore;
        dependencies.preferences = preferences;
        dependencies.vocabulary = vocabulary;
        dependencies.boardsStore = boards;
        dependencies.libraryStore = library;
        dependencies.activityStore = activity;
        // These three read the folder's fields at the time of the call, not when the procedures
        // are built. A test can therefore change profiles, sessionAlive or editingLocked between
        // chooseImport() and apply(), and apply() sees the new value.
        dependencies.currentProfiles = [this] { return profiles; };
        dependencies.sessionAlive = [this] { return sessionAlive; };
        dependencies.editingLocked = [this] { return editingLocked; };
        dependencies.exclusiveRead = [sessionBarrier](std::function<QCoro::Task<PortableProfile>()> read) {
            return sessionBarrier->exclusive(std::move(read));
        };
        // Counts the request before running the work under the barrier, so leaves stays 0 only if
        // an import never got as far as leaving the profile.
        dependencies.leaveProfile = [this, sessionBarrier](std::function<QCoro::Task<>()> work) {
            ++leaves;
            return sessionBarrier->exclusive(std::move(work));
        };
        // Only records the directory handed over; nothing is reopened until the test calls
        // switchProfiles(). This lets a test see that a refused import handed over nothing.
        dependencies.profilesChanged = [this](LocalProfiles next) { switchedTo = std::move(next); };
        procedures = ProfileCopyProcedures::create(std::move(dependencies));
    }

    /** Follows the directory the procedures handed over, as the start-up does. */
    void switchProfiles()
    {
        // A fatal assertion ends only this method, so on failure the folder stays on its old
        // profile and the test goes on.
        ASSERT_TRUE(switchedTo.has_value());
        // Taking the value also empties switchedTo, so a second call needs a new hand-over to
        // succeed.
        profiles = *std::exchange(switchedTo, std::nullopt);
        openSession();
    }

    QString pathOf(const QString &name) const { return m_folder.filePath(name); }

    // Answers are queued here before the call that opens a dialog, and the dialogs opened are
    // listed in its requests.
    std::shared_ptr<ScriptedFileDialogs::Script> dialogs = std::make_shared<ScriptedFileDialogs::Script>();
    std::shared_ptr<LocalDocumentService> documents;
    std::shared_ptr<EncryptedLocalProfilesRepository> directoryStore;
    LocalProfiles profiles = LocalProfiles::initial();
    // Empty until a procedure hands over a new directory, and empty again once switchProfiles()
    // has taken it.
    std::optional<LocalProfiles> switchedTo;
    bool sessionAlive = true;
    bool editingLocked = false;
    int leaves = 0;

    std::shared_ptr<DataMutationBarrier> barrier;
    std::shared_ptr<PreferencesProfileRepository> preferences;
    std::shared_ptr<PersonalSymbolRepository> vocabulary;
    std::shared_ptr<LibraryStore> library;
    std::shared_ptr<BoardsStore> boards;
    std::shared_ptr<ActivityStore> activity;
    std::shared_ptr<ProfileCopyProcedures> procedures;

private:
    // Declared before the messenger and the handlers, so it is destroyed after them and the files
    // outlast the objects that use them.
    QTemporaryDir m_folder;
    KeyringEntry m_entry;
    InProcessMessenger m_messenger;
    std::unique_ptr<SnapshotVaultHandler> m_vault;
    std::unique_ptr<LocalDocumentsHandler> m_documentsHandler;
    // One preferences store serves both the directory's snapshots and each session's, as all of
    // them belong to the same data folder.
    std::shared_ptr<PreferencesStore> m_preferences;
};

// Holds the source folder that copies are exported from; tests that import elsewhere build a
// second DataFolder of their own. Exports and imports both pass through real files in those
// folders, with the dialog answers queued beforehand.
class ProfileCopyProceduresTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The skip returns from SetUp before the folder is built, since building it already loads
        // the directory through the vault. GoogleTest then leaves out the test body, so source is
        // not used while null.
        if (!parlima::testing::keyringAnswers()) {
            GTEST_SKIP() << "No Secret Service keyring answers on the session bus; run the tests under "
                            "tests/run-tests.sh, which starts one.";
        }
        source = std::make_unique<DataFolder>();
    }

    /** A profile "Ana" with something in every group, history on, microphone and services allowed. */
    void fillSourceProfile()
    {
        DataFolder &folder = *source;
        // create() gives a directory with the new profile active. It is saved and the session
        // reopened before anything is stored; otherwise the data below would land in the profile
        // that was active before.
        folder.profiles = folder.profiles.create(u"Ana"_s);
        runTask(folder.directoryStore->save(folder.profiles));
        folder.openSession();

        // Both permissions and the full recommendation mode are set on purpose, so that the import
        // test can tell a reset value from one that was merely never set.
        runTask(folder.preferences->save(
            UserProfile().copyWith({.accessibility = AccessibilityPreferences(1.2, true, false, 500),
                                    .externalServicesEnabled = true,
                                    .microphoneConsent = true,
                                    .recommendationMode = RecommendationMode::full,
                                    .voiceName = u"roa/es-419"_s,
                                    .voiceRate = 0.7})));
        runTask(folder.vocabulary->savePictogram(
            SavedPictogram(u"arasaac:7"_s, u"Mi casa"_s, u"Lugares"_s, u"noun"_s, 0)));
        // One card carries its own picture and sound, the other points to a symbol. That is where
        // the summary's figures come from: 1 board, 2 cards, 1 image and 1 audio.
        const PersonalBoards withCards({PersonalBoard(
            LocalProfile::newId(), u"Escuela"_s,
            {BoardCard({.id = LocalProfile::newId(),
                        .label = u"Mochila"_s,
                        .color = 2,
                        .media = CardMedia(jpeg(64, 48), parlima::testing::wavBytes(88))}),
             BoardCard({.id = LocalProfile::newId(), .label = u"Recreo"_s, .symbol = u"arasaac:7"_s})})});
        // The transform ignores the stored value and puts the prepared one in its place, so the
        // outcome does not depend on what was there.
        const BoardsStore::Transform storeBoards = [withCards](BoardsStore::Value) {
            return std::make_shared<const PersonalBoards>(withCards);
        };
        (void)runTask(folder.boards->update(storeBoards));
        // One favourite, one recent phrase, history on, and one saved phrase added afterwards. The
        // recent phrase and the history switch are there to be missing after an import.
        const ProfileLibrary library = ProfileLibrary({FavoritePictogram(u"symbol_yes"_s, u"sí"_s)}, {},
                                                      {RecentPhrase(u"Quiero agua"_s, utcNow())}, true)
                                           .addPhrase(u"Saludo"_s, u"Hola, ¿cómo estás?"_s);
        const LibraryStore::Transform storeLibrary = [library](LibraryStore::Value) {
            return std::make_shared<const ProfileLibrary>(library);
        };
        (void)runTask(folder.library->update(storeLibrary));
    }

    /** Exports the source's active profile to a file in its folder and gives the file's bytes. */
    QByteArray exportSource(const ProfileCopySections &sections = allProfileCopySections())
    {
        // The answer has to be queued before the export opens its dialog. The checks are EXPECT
        // and not ASSERT because a fatal assertion can only be used in a function returning void.
        const QString path = source->pathOf(u"Parlima-perfil.json"_s);
        source->dialogs->answers.push_back(FileDialogChoice::chosen(path));
        EXPECT_TRUE(runTask(source->procedures->exportProfile(sections)));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    /** Offers @p bytes as the file the user opens in @p folder's dialog. */
    static void offerCopy(DataFolder &folder, const QByteArray &bytes)
    {
        // The name is fixed, so a second offer in the same folder replaces the first file;
        // Truncate keeps no old bytes behind a shorter copy. The file is closed before its path is
        // queued, so the import reads all of it.
        const QString path = folder.pathOf(u"abierta.json"_s);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        folder.dialogs->answers.push_back(FileDialogChoice::chosen(path));
    }

    std::unique_ptr<DataFolder> source;
};

TEST_F(ProfileCopyProceduresTest, AnExportedProfileImportsIntoAFreshFolderWithNothingLost)
{
    fillSourceProfile();
    const QByteArray exported = exportSource();
    ASSERT_FALSE(exported.isEmpty());

    DataFolder fresh;
    offerCopy(fresh, exported);
    // Importing takes two steps: chooseImport() reads the file and returns a summary, and the
    // summary's apply() does the storing. The counts checked next come from fillSourceProfile().
    const auto summary = runTask(fresh.procedures->chooseImport());
    ASSERT_TRUE(summary.has_value());
    EXPECT_EQ(summary->name, u"Ana"_s);
    // The fresh folder has no "Ana", so the name is kept without a number.
    EXPECT_EQ(summary->destinationName, u"Ana"_s);
    EXPECT_EQ(summary->sections, allProfileCopySections());
    EXPECT_EQ(summary->vocabularyCount, 1);
    EXPECT_EQ(summary->boardCount, 1);
    EXPECT_EQ(summary->boardCardCount, 2);
    EXPECT_EQ(summary->images, 1);
    EXPECT_EQ(summary->audios, 1);
    EXPECT_EQ(summary->favorites, 1);
    EXPECT_EQ(summary->phrases, 1);
    EXPECT_EQ(fresh.profiles.profiles().size(), 1) << "nothing is stored before apply";

    runTask(summary->apply());
    EXPECT_EQ(fresh.leaves, 1);
    fresh.switchProfiles();
    EXPECT_EQ(fresh.profiles.profiles().size(), 2);
    EXPECT_EQ(fresh.profiles.active().id(), source->profiles.active().id()) << "a free random id is kept";
    // Reads the directory back from the store, which shows that the import saved it and did not
    // merely hand it over in memory.
    EXPECT_EQ(runTask(fresh.directoryStore->load()), fresh.profiles);

    // What the new profile holds, read from its own vault, exports to the very same copy.
    const UserProfile imported = runTask(fresh.preferences->load());
    // Consent and access to services do not travel: the source had both on and the import has them
    // off, with recommendations back to local only. The accessibility values do arrive unchanged.
    EXPECT_FALSE(imported.microphoneConsent());
    EXPECT_FALSE(imported.externalServicesEnabled());
    EXPECT_EQ(imported.recommendationMode(), RecommendationMode::localOnly);
    EXPECT_EQ(imported.accessibility(), AccessibilityPreferences(1.2, true, false, 500));
    const LibraryStore::Value library = runTask(fresh.library->load());
    EXPECT_FALSE(library->historyEnabled());
    EXPECT_TRUE(library->recent().isEmpty());
    ASSERT_EQ(library->phrases().size(), 1);
    EXPECT_EQ(library->phrases().front().text(), u"Hola, ¿cómo estás?"_s);

    const QString again = fresh.pathOf(u"otra.json"_s);
    fresh.dialogs->answers.push_back(FileDialogChoice::chosen(again));
    ASSERT_TRUE(runTask(fresh.procedures->exportProfile(allProfileCopySections())));
    QFile file(again);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The imported profile has no permissions and no recent phrases, yet its copy equals the
    // source's byte for byte. Those differences therefore leave no trace in an exported file, and
    // writing the same content twice gives the same bytes.
    EXPECT_EQ(file.readAll(), exported);
}

TEST_F(ProfileCopyProceduresTest, ACopyOfAnExistingProfileBecomesASecondProfileUnderANewId)
{
    fillSourceProfile();
    // Noted before the import, because switchProfiles() replaces the directory it is read from.
    const QString originalId = source->profiles.activeId();
    const QByteArray exported = exportSource({ProfileCopySection::boards});

    offerCopy(*source, exported);
    const auto summary = runTask(source->procedures->chooseImport());
    ASSERT_TRUE(summary.has_value());
    // "Ana" is already taken in this folder, so the copy gets a number.
    EXPECT_EQ(summary->destinationName, u"Ana (2)"_s);
    EXPECT_EQ(summary->sections, ProfileCopySections{ProfileCopySection::boards});
    EXPECT_EQ(summary->vocabularyCount, 0);
    EXPECT_EQ(summary->phrases, 0);
    runTask(summary->apply());
    source->switchProfiles();

    // The initial profile, the original Ana and the imported copy make 3.
    EXPECT_EQ(source->profiles.profiles().size(), 3);
    EXPECT_NE(source->profiles.activeId(), originalId);
    EXPECT_EQ(runTask(source->boards->load())->boards().size(), 1);
    // The source's vocabulary has one saved symbol, so an empty list shows both that the group was
    // left out of the copy and that the stores now read the new profile.
    EXPECT_TRUE(runTask(source->vocabulary->savedPictograms()).isEmpty());
    EXPECT_EQ(runTask(source->preferences->load()), UserProfile()) << "preferences were not chosen";
}

TEST_F(ProfileCopyProceduresTest, CancelledDialogsStoreNothingAndSayNothing)
{
    source->dialogs->answers.push_back(FileDialogChoice::cancelled());
    // Cancelling is an ordinary result and not an error: the export gives false and the import an
    // empty optional. An exception from either task would fail the test here.
    EXPECT_FALSE(runTask(source->procedures->exportProfile(allProfileCopySections())));
    source->dialogs->answers.push_back(FileDialogChoice::cancelled());
    EXPECT_FALSE(runTask(source->procedures->chooseImport()).has_value());
    EXPECT_EQ(runTask(source->directoryStore->load()), LocalProfiles::initial());
}

TEST_F(ProfileCopyProceduresTest, RefusedImportsNameTheirReasonAndStoreNothing)
{
    fillSourceProfile();
    const QByteArray good = exportSource();
    QByteArray otherVersion = good;
    // Edits the exported text directly, so the pattern has to match the exporter's spacing between
    // key and number.
    otherVersion.replace("\"version\": 1", "\"version\": 2");
    // Swaps the card's picture inside the JSON for one 600 by 20, working on a copy so that good
    // stays usable. The check that follows guards the search: if the encoded picture were not
    // found, both texts would be equal and the case would test nothing.
    const QByteArray largePicture =
        QByteArray(good).replace(jpeg(64, 48).toBase64(), jpeg(600, 20).toBase64());
    ASSERT_NE(largePicture, good);

    // One refused import. An empty error means that the sentence is not checked, only that the
    // import fails and with which kind of error.
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool locked;
        QString error;
        bool formatError; // the profiles dialog calls the file damaged
    };
    const bool damaged = true;
    const bool other = false;
    const std::vector<Case> cases = {
        {"editing locked", good, true,
         u"La edición está bloqueada. Para cambiar esto, elegí «Desbloquear edición» en el Menú."_s, other},
        {"not JSON", "{\"format\":", false, {}, damaged},
        {"a newer version", otherVersion, false, u"La copia es de una versión más nueva de Parlima."_s,
         damaged},
        {"a picture the host refuses", largePicture, false, u"La copia contiene una imagen inválida."_s,
         damaged},
    };
    for (const Case &c : cases) {
        // A new folder for each case, so the request count and the stored directory reflect that
        // case alone.
        DataFolder fresh;
        fresh.editingLocked = c.locked;
        offerCopy(fresh, c.bytes);
        // The exception is kept so that it can be rethrown twice, once to compare its sentence and
        // once to find its type. A single chain of handlers would stop at the first match.
        std::exception_ptr failure;
        try {
            (void)runTask(fresh.procedures->chooseImport());
        } catch (...) {
            failure = std::current_exception();
        }
        ASSERT_TRUE(failure) << c.name;
        if (!c.error.isEmpty()) {
            try {
                std::rethrow_exception(failure);
            } catch (const AppError &error) {
                EXPECT_EQ(error.message(), c.error) << c.name;
            } catch (...) {
                ADD_FAILURE() << c.name;
            }
        }
        bool isFormatError = false;
        try {
            // Kept apart from the sentence check because the damaged cases with a sentence must
            // pass both: they are caught above as AppError and here as FormatError.
            std::rethrow_exception(failure);
        } catch (const FormatError &) {
            isFormatError = true;
        } catch (...) {
        }
        EXPECT_EQ(isFormatError, c.formatError) << c.name;
        // The lock is tested before the dialog opens, so the locked case makes no request and its
        // queued answer stays unused. The other cases need the file first, hence one request.
        EXPECT_EQ(fresh.dialogs->requests.size(), c.locked ? 0U : 1U) << c.name;
        EXPECT_EQ(runTask(fresh.directoryStore->load()), LocalProfiles::initial()) << c.name;
    }
}

TEST_F(ProfileCopyProceduresTest, ApplyRefusesWhenTheDirectoryOrTheLockChangedMeanwhile)
{
    fillSourceProfile();
    const QByteArray exported = exportSource();
    const QString changed = u"Cambió la lista de perfiles. Volvé a abrir la copia."_s;

    DataFolder fresh;
    offerCopy(fresh, exported);
    auto summary = runTask(fresh.procedures->chooseImport());
    ASSERT_TRUE(summary.has_value());
    // Changes only the directory in memory, after the summary was made. Nothing is saved, which is
    // why the stored directory can still be compared with the initial one at the end.
    fresh.profiles = fresh.profiles.create(u"Otro"_s);
    EXPECT_EQ(failureOf(summary->apply()), changed);

    // A new summary is made against the changed directory, so the next refusal can only come from
    // the lock.
    offerCopy(fresh, exported);
    summary = runTask(fresh.procedures->chooseImport());
    ASSERT_TRUE(summary.has_value());
    fresh.editingLocked = true;
    EXPECT_EQ(failureOf(summary->apply()), changed);
    // The lock is lifted again so that the ended session is the sole reason left. The same summary
    // serves for both attempts, as a refused apply() does not use it up.
    fresh.editingLocked = false;
    fresh.sessionAlive = false;
    EXPECT_EQ(failureOf(summary->apply()), changed);

    // All three refusals came before the profile was left, so there was no hand-over and no write.
    EXPECT_EQ(fresh.leaves, 0);
    EXPECT_FALSE(fresh.switchedTo.has_value());
    EXPECT_EQ(runTask(fresh.directoryStore->load()), LocalProfiles::initial());
}

} // namespace

TEST_F(ProfileCopyProceduresTest, TheActivityRecordTravelsOnlyWhenTickedAndArrivesSwitchedOff)
{
    // Recorded as switched on and with one event, so that the import can be seen to keep the event
    // and change the switch.
    const ActivityRecord recorded(true, {ActivityEvent::utterance(1772453702000, -180, u"Agua."_s, 1, 2000)});
    const ActivityStore::Transform store = [recorded](ActivityStore::Value) {
        return std::make_shared<const ActivityRecord>(recorded);
    };
    (void)runTask(source->activity->update(store));

    // The default sections leave activity out although a record exists, so it has to be added by
    // hand below.
    EXPECT_FALSE(exportSource().contains("\"activity\""));

    ProfileCopySections ticked = allProfileCopySections();
    ticked.insert(ProfileCopySection::activity);
    DataFolder fresh;
    offerCopy(fresh, exportSource(ticked));
    const auto summary = runTask(fresh.procedures->chooseImport());
    ASSERT_TRUE(summary.has_value());
    EXPECT_EQ(summary->activityEvents, 1);
    runTask(summary->apply());
    fresh.switchProfiles();
    const ActivityStore::Value imported = runTask(fresh.activity->load());
    // Compares the whole record: the event must be the same as in the source, and the switch is
    // the one difference allowed.
    EXPECT_EQ(*imported, recorded.withEnabled(false));
}
