// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile_session.h"

#include "app/data/models/pictogram_assets.h"
#include "app/data/services/asset_bundle.h"

#include "app/core/diagnostics/log_categories.h"
#include "app/core/errors/app_errors.h"
#include "app/core/localization/communication_strings.h"
#include "app/data/repositories/configurable_recommendation_repository.h"
#include "app/data/repositories/configurable_sentence_realizer.h"
#include "app/data/repositories/device_speech_repository.h"
#include "app/data/repositories/llm_configuration_eraser.h"
#include "app/data/repositories/local_recommendation_repository.h"
#include "app/data/repositories/local_symbol_repository.h"
#include "app/data/repositories/personal_symbol_repository.h"
#include "app/data/repositories/personal_vocabulary_eraser.h"
#include "app/data/repositories/preferences_access_settings_repository.h"
#include "app/data/repositories/preferences_profile_repository.h"
#include "app/data/repositories/profile_preferences_eraser.h"
#include "app/data/repositories/secure_edit_pin_repository.h"
#include "app/data/repositories/secure_llm_configuration_repository.h"
#include "app/data/services/activity_record_codec.h"
#include "app/data/services/bundled_spanish_morphology.h"
#include "app/data/services/device_speech_service.h"
#include "app/data/services/encrypted_local_snapshots.h"
#include "app/data/services/encrypted_profile_data_store.h"
#include "app/data/services/local_content_codec.h"
#include "app/data/services/local_document_service.h"
#include "app/data/services/local_symbol_provider.h"
#include "app/data/services/prediction_preference_store.h"
#include "app/data/services/preferences_personal_vocabulary_store.h"
#include "app/data/services/vault_passphrase.h"
#include "app/domain/use_cases/data_mutation_barrier.h"
#include "app/domain/use_cases/delete_private_data.h"
#include "app/domain/use_cases/erase_profile_collection.h"
#include "app/domain/use_cases/get_recommendations.h"
#include "app/domain/use_cases/local_sentence_realizer.h"
#include "app/main/profile_copy_procedures.h"
#include "app/ui/features/communication/view_models/communication_view_model.h"
#include "app/ui/features/settings/view_models/llm_settings_view_model.h"
#include "channels/snapshot_vault_channel.h"

#include <QQmlEngine>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

// Builds and owns the objects that one open profile works with: its vault stores, view models,
// private data deletion, pictogram catalog and copy procedures, joined mostly by lambdas. create()
// makes the object first and wires it in build(), which needs a weak pointer to it. Directory
// changes go in a loop: saveProfiles() or an import stores the new directory, directoryStored()
// hands it to the owner's callback, and updateProfiles() takes in a directory whose active id is
// still this session's. dispose() closes the session, after which directory updates and callbacks
// are dropped.
const QString profilesUnavailableMessage = u"Perfiles no disponibles."_s;
const QString profileEditingLockedMessage = u"La edición del perfil está bloqueada."_s;

/** Whether @p next adds, removes or renames a profile of @p current (selecting another is none of these). */
bool changesEntries(const LocalProfiles &current, const LocalProfiles &next)
{
    // Equal sizes do not prove equal entries, since one profile may replace another. With Ana and
    // Leo stored, a list of Ana and Lea has size 2 as well, but Lea finds no match and the result
    // is true. Order and active id are not compared.
    if (current.profiles().size() != next.profiles().size()) {
        return true;
    }
    for (const LocalProfile &entry : next.profiles()) {
        const bool known = std::any_of(
            current.profiles().cbegin(), current.profiles().cend(), [&entry](const LocalProfile &existing) {
                return existing.id() == entry.id() && existing.name() == entry.name();
            });
        if (!known) {
            return true;
        }
    }
    return false;
}

QCoro::Task<> saveDirectory(std::shared_ptr<LocalProfilesRepository> store, LocalProfiles profiles,
                            std::optional<QString> removeProfile)
{
    // The parameters are taken by value so that the coroutine frame owns them until the save ends;
    // references could dangle at the first suspension.
    auto saving = store->save(std::move(profiles), std::move(removeProfile));
    co_await std::move(saving);
}

/** The stored 300-pixel picture of an ARASAAC pictogram, or none. */
QCoro::Task<std::optional<QByteArray>> catalogPictureFrom(std::shared_ptr<AssetBundle> assets,
                                                          QString symbolId)
{
    bool number = false;
    // The prefix is eight characters long, so "arasaac:2349" leaves "2349" and gives 2349. Without
    // the prefix number stays false, and "arasaac:abc" fails to parse; "arasaac:-5" parses but is
    // turned away by the test for a positive id.
    const qint64 pictogram = symbolId.startsWith(u"arasaac:"_s) ? symbolId.mid(8).toLongLong(&number) : 0;
    if (!assets || !number || pictogram <= 0) {
        co_return std::nullopt;
    }
    std::optional<QByteArray> bytes;
    // A picture the bundle does not have is an ordinary answer and becomes none. Other failures
    // pass on to the caller.
    try {
        auto loading = assets->loadBytes(pictogramImageAsset(pictogram), false);
        bytes = co_await std::move(loading);
    } catch (const AssetNotFound &) {
        bytes.reset();
    }
    co_return bytes;
}

/** The board file chosen through the documents channel, as the view model takes it. */
QCoro::Task<std::optional<CommunicationViewModel::BoardFileChoice>>
openBoardFileWith(std::shared_ptr<LocalDocumentService> service)
{
    auto opening = service->openBoards();
    const std::optional<LocalDocumentService::BoardFile> file = co_await std::move(opening);
    if (!file) {
        co_return std::nullopt;
    }
    // The service's own file type ends here, so the view model needs to know only its own
    // BoardFileChoice.
    CommunicationViewModel::BoardFileChoice choice{file->name, file->contents};
    co_return choice;
}

} // namespace

std::shared_ptr<ProfileSession> ProfileSession::create(Services services, LocalProfiles profiles,
                                                       bool storageAvailable, Callbacks callbacks)
{
    // build() must wait until a shared_ptr owns the session: it calls weak_from_this(), which
    // would give an empty pointer inside the constructor.
    std::shared_ptr<ProfileSession> session(
        new ProfileSession(std::move(services), std::move(profiles), storageAvailable, std::move(callbacks)));
    // The QML engine may take ownership of a parentless object that an invokable returns and
    // delete it on garbage collection. This keeps the lifetime with the shared_ptr; the view
    // models below need the same.
    QQmlEngine::setObjectOwnership(session.get(), QQmlEngine::CppOwnership);
    session->build();
    return session;
}

// The id is read from m_profiles because the parameter has been moved from by then, so m_profiles
// must be declared before m_profileId. The methods here never change the id: another active
// profile means another session.
ProfileSession::ProfileSession(Services services, LocalProfiles profiles, bool storageAvailable,
                               Callbacks callbacks)
    : m_services(std::move(services))
    , m_profiles(std::move(profiles))
    , m_profileId(m_profiles.activeId())
    , m_storageAvailable(storageAvailable)
    , m_callbacks(std::move(callbacks))
{
}

ProfileSession::~ProfileSession()
{
    // Has no effect if the session was already disposed of by hand.
    dispose();
}

// The order follows the dependencies: the barrier and the vault come first, then the repositories
// and stores over them, then the deletion and the communication view model, and last the copies
// and the catalog, which both need that view model.
void ProfileSession::build()
{
    BinaryMessenger &messenger = *m_services.messenger;

    m_barrier = std::make_shared<DataMutationBarrier>();
    // Where a passphrase opens the store, or may protect it.
    auto vaultPassphrase = VaultPassphrase::create(messenger);
    // Both lambdas share ownership of vaultPassphrase, so it lives as long as m_passphrase keeps
    // them.
    m_passphrase = StoragePassphrase::create(
        [vaultPassphrase](QString passphrase) { return vaultPassphrase->unlock(std::move(passphrase)); },
        [vaultPassphrase](QString passphrase) { return vaultPassphrase->protect(std::move(passphrase)); });
    QQmlEngine::setObjectOwnership(m_passphrase.get(), QQmlEngine::CppOwnership);
    m_snapshots =
        EncryptedLocalSnapshots::create(messenger, m_services.preferences, m_profileId, !m_storageAvailable);

    auto preferences = std::make_shared<PreferencesProfileRepository>(m_snapshots);
    m_preferences = preferences;
    auto counts = std::make_shared<PreferencesPredictionPreferenceStore>(m_snapshots);
    auto vocabularyStore = std::make_shared<PreferencesPersonalVocabularyStore>(m_snapshots);

    auto builtIn = std::make_shared<LocalSymbolRepository>(std::make_shared<const LocalSymbolProvider>());
    // This one object supplies the engine's symbols, the communication view model's personal
    // symbols and the vocabulary that copies read, and the vocabulary eraser gets it too, so they
    // work on the same state.
    auto personal = std::make_shared<PersonalSymbolRepository>(builtIn, m_services.catalog, vocabularyStore);
    m_personalSymbols = personal;

    // counts goes to the engine here and to the learning eraser below, so erasing works on the
    // very store the engine was given.
    auto engine =
        std::make_shared<LocalRecommendationRepository>(personal, PredictionGraph::curated(), counts);

    // One lock over every caregiver's function of the session; its PIN is the computer user's.
    const auto editLock =
        EditLock::create(std::make_shared<SecureEditPinRepository>(
                             m_services.preferences, SecureKeyValueStore(m_services.secretsService)),
                         m_services.unlockAttempts);

    auto llmRepository = SecureLlmConfigurationRepository::create(
        m_services.preferences, SecureKeyValueStore(m_services.secretsService));
    m_llm = LlmSettingsViewModel::create(llmRepository, m_barrier);
    m_llm->setEditLock(editLock);
    QQmlEngine::setObjectOwnership(m_llm.get(), QQmlEngine::CppOwnership);
    // Nothing awaits this task. A QCoro coroutine starts when it is called and goes on after its
    // Task is destroyed, so build() returns without waiting for the settings to load.
    [[maybe_unused]] auto llmLoading = m_llm->initialize();

    using LibraryStore = CommunicationViewModel::LibraryStore;
    using BoardsStore = CommunicationViewModel::BoardsStore;
    // The library, boards and activity stores are created even without storage. Their users get
    // null in that case, so a new user of one of them has to make the same choice on
    // m_storageAvailable.
    m_library = LibraryStore::create(
        m_snapshots, channels::vault::record::library.toString(), ProfileLibrary(),
        [](const nlohmann::ordered_json &value) { return decodeLibrary(value); },
        [](const ProfileLibrary &value) { return encodeLibrary(value); });
    m_boards = BoardsStore::create(
        m_snapshots, channels::vault::record::boards.toString(), PersonalBoards(),
        [](const nlohmann::ordered_json &value) { return decodeBoards(value); },
        [](const PersonalBoards &value) { return encodeBoards(value); });

    // The access settings live in the preferences file under the profile's own key, beside its vault.
    auto access = std::make_shared<PreferencesAccessSettingsRepository>(m_services.preferences, m_profileId);
    m_access = std::make_shared<AccessSettingsViewModel>();
    QQmlEngine::setObjectOwnership(m_access.get(), QQmlEngine::CppOwnership);
    // The preferences eraser below receives this same repository, so the view model and the eraser
    // share one way to the access settings.
    m_access->setRepository(access);
    m_access->setEditLock(editLock);

    m_activityStore = ActivityRecorder::Store::create(
        m_snapshots, activityRecordName(), ActivityRecord(),
        [](const nlohmann::ordered_json &value) { return decodeActivityRecord(value); },
        [](const ActivityRecord &value) { return encodeActivityRecord(value); });
    // The recorder is created in either case, so m_activity can be used without a null check; only
    // its store depends on storage.
    m_activity = ActivityRecorder::create(m_storageAvailable ? m_activityStore : nullptr, m_barrier);
    [[maybe_unused]] auto activityLoading = m_activity->load();

    DeletePrivateData::Erasers erasers{
        {PrivateDataArea::preferences,
         std::make_shared<ProfilePreferencesEraser>(preferences, access, m_services.preferences)},
        {PrivateDataArea::vocabulary, std::make_shared<PersonalVocabularyEraser>(personal, vocabularyStore)},
        {PrivateDataArea::learning, counts},
        {PrivateDataArea::llm, std::make_shared<LlmConfigurationEraser>(llmRepository)},
    };
    // These areas rest on stores that are in use only with storage. Saved items and history are
    // separate areas to delete, yet both erasers work on the one library store.
    if (m_storageAvailable) {
        erasers.append({PrivateDataArea::boards, boardsEraser(m_boards)});
        erasers.append({PrivateDataArea::saved, savedItemsEraser(m_library)});
        erasers.append({PrivateDataArea::history, historyEraser(m_library)});
        erasers.append({PrivateDataArea::activity, activityEraser(m_activityStore)});
    }
    // A local copy of the pointer lets the lambda own the vault without capturing this, which
    // would tie the deletion to the session's lifetime.
    const std::shared_ptr<EncryptedLocalSnapshots> vault = m_snapshots;
    m_deletion =
        DeletePrivateData::create(m_barrier, std::move(erasers), [vault]() { return vault->rotateKey(); });

    // The realiser shares the process's one load of the morphology lexicon and of the verbs.
    const std::shared_ptr<BundledSpanishMorphology> morphology = m_services.morphology;
    // The lexicon and the verbs are passed as functions rather than as loaded data, so build()
    // does not have to wait for them.
    auto realizer = std::make_shared<ConfigurableSentenceRealizer>(std::make_shared<LocalSentenceRealizer>(
        [morphology]() { return morphology->load(); }, [morphology]() { return morphology->loadVerbs(); }));
    auto recommendations =
        std::make_shared<GetRecommendations>(std::make_shared<ConfigurableRecommendationRepository>(engine));

    m_documents = LocalDocumentService::create(messenger);
    // The recorder's saver owns the documents service through its capture, so saving an activity
    // file does not depend on the session's own pointer.
    m_activity->setFileSaver([documents = m_documents](QString name, QByteArray contents) {
        return documents->saveActivity(std::move(name), std::move(contents));
    });
    const std::weak_ptr<LocalDocumentService> documents = m_documents;
    const std::shared_ptr<PictogramCatalogRepository> catalog = m_services.catalog;
    const std::weak_ptr<LlmSettingsViewModel> llm = m_llm;
    const std::shared_ptr<LocalDocumentService> service = m_documents;

    // Designated initialisers must follow the order in which Dependencies declares its fields, so
    // a new entry has to go in its declared place.
    m_communication = CommunicationViewModel::create(CommunicationViewModel::Dependencies{
        .libraryStore = m_storageAvailable ? m_library : nullptr,
        .boardsStore = m_storageAvailable ? m_boards : nullptr,
        .recommendations = recommendations,
        .selections = engine,
        .realizer = realizer,
        .personalSymbols = personal,
        .preferences = preferences,
        .deletePrivateData = m_deletion,
        .barrier = m_barrier,
        .speech = std::make_shared<DeviceSpeechRepository>(DeviceSpeechService::create(messenger)),
        .findCatalogSymbol = [catalog](QString symbolId) { return catalog->findById(std::move(symbolId)); },
        .pickImage = [service]() { return service->pickImage(); },
        .pickAudio = [service]() { return service->pickAudio(); },
        .playCardAudio = [service](QByteArray bytes) { return service->playCardAudio(std::move(bytes)); },
        .stopCardAudio = [service]() { return service->stopCardAudio(); },
        .recordCardAudio =
            [service](std::function<void(double)> onLevel) {
                return service->recordCardAudio(std::move(onLevel));
            },
        .stopRecording = [service]() { return service->stopRecording(); },
        .openBoardFile = [service]() { return openBoardFileWith(service); },
        .saveBoardFile =
            [service](QString name, QByteArray contents) {
                return service->saveBoards(std::move(name), std::move(contents));
            },
        .convertPictures =
            [service](QList<QByteArray> files) { return service->cardPictures(std::move(files)); },
        .catalogPicture = [assets = m_services.assets](
                              QString symbolId) { return catalogPictureFrom(assets, std::move(symbolId)); },
        .invalidateLlmSettings =
            [llm]() {
                // The settings are held weakly, so the communication view model does not keep them
                // alive. Once they are gone there is nothing left to invalidate.
                if (const auto settings = llm.lock()) {
                    settings->invalidatePrivateData();
                }
            },
        .makeRefreshTimer = m_services.makeRefreshTimer,
        .activity = m_activity,
        .editLock = editLock,
    });
    m_communication->requestInitialize();

    // Auditory scanning says each label with the profile's voice, cutting off the label before it but
    // never the message itself.
    const std::weak_ptr<CommunicationViewModel> speaker = m_communication;
    // Held by shared pointer because the announcer needs the last label from one call to the next,
    // and because copies of the function must share it.
    auto lastLabel = std::make_shared<QString>();
    m_access->setAnnouncer([speaker, lastLabel](const QString &label) {
        const auto communication = speaker.lock();
        if (!communication || communication->disposed()) {
            return;
        }
        // Speech under way that is not the last label counts as the message. While "Quiero agua"
        // is spoken and the last label was "Casa", the new label is dropped; while "Casa" itself
        // is spoken, the new label goes ahead.
        if (communication->playbackControlsShown() && communication->speakingTextOrEmpty() != *lastLabel) {
            return;
        }
        *lastLabel = label.trimmed();
        // lastLabel is set before this request, so that when the next label arrives the test above
        // can tell this speech from the message. It is stored trimmed, so the test relies on the
        // spoken text having no blanks at its ends.
        communication->requestSpeakAtVolume(label, AccessSettings::labelVolume);
    });

    // The session owns m_copies, so a strong pointer in its lambdas would form a cycle and neither
    // would ever be destroyed.
    const std::weak_ptr<ProfileSession> session = weak_from_this();
    // Held strongly, unlike the session, so an export or import under way can still ask for the
    // edit lock and use the barrier after the session has gone.
    const std::shared_ptr<CommunicationViewModel> communication = m_communication;
    m_copies = ProfileCopyProcedures::create(ProfileCopyProcedures::Dependencies{
        .documents = m_documents,
        .directoryStore = m_services.directoryStore,
        .preferences = preferences,
        .vocabulary = personal,
        .boardsStore = m_storageAvailable ? m_boards : nullptr,
        .libraryStore = m_storageAvailable ? m_library : nullptr,
        .currentProfiles =
            [session, fallback = m_profiles]() {
                // Without a session the directory from build time is returned, which may be out of
                // date. applyImport() does not rely on it, because sessionAlive() is false by
                // then.
                const auto current = session.lock();
                return current ? current->m_profiles : fallback;
            },
        .sessionAlive =
            [session]() {
                const auto current = session.lock();
                // A disposed session can still be held by a running coroutine, so a successful
                // lock() alone does not mean that it is open.
                return current && !current->m_disposed;
            },
        .editingLocked = [communication]() { return communication->editingLocked(); },
        .exclusiveRead =
            [communication](std::function<QCoro::Task<PortableProfile>()> read) {
                return communication->readProfileData<PortableProfile>(std::move(read));
            },
        .leaveProfile =
            [communication](std::function<QCoro::Task<>()> work) {
                return communication->leaveProfile(std::move(work));
            },
        .profilesChanged =
            [session](LocalProfiles profiles) {
                if (const auto current = session.lock()) {
                    current->directoryStored(std::move(profiles));
                }
            },
        .accessSettingsOf = [preferences = m_services.preferences](
                                const QString &profileId) -> std::shared_ptr<AccessSettingsRepository> {
            // A repository is made for the id asked for, since an import saves under the new
            // profile's id while the one above is bound to this session's profile.
            return std::make_shared<PreferencesAccessSettingsRepository>(preferences, profileId);
        },
        .activityStore = m_storageAvailable ? m_activityStore : nullptr,
    });
    buildCatalog();
}

void ProfileSession::buildCatalog()
{
    // The catalog is shared by every session; the personal vocabulary and favourites it edits are
    // this profile's, through the communication view model, which serialises and shows the changes.
    const std::weak_ptr<CommunicationViewModel> weak = m_communication;
    PersonalVocabularyAccess vocabulary;
    vocabulary.savePictogram = [weak](AacSymbol symbol, QString category, QString label, QString partOfSpeech,
                                      std::optional<qint64> position) -> QCoro::Task<bool> {
        // The captures of a lambda coroutine live in the lambda object, not in the coroutine
        // frame, so weak is read before the first suspension. The parameters and the locked
        // pointer are in the frame and last until the save ends.
        const auto communication = weak.lock();
        if (!communication) {
            co_return false;
        }
        co_return co_await communication->savePictogram(std::move(symbol), std::move(category),
                                                        std::move(label), std::move(partOfSpeech), position);
    };
    // Without a library store readFavorite and setFavorite are left unset, and only saving a
    // pictogram is offered.
    if (m_communication->hasLibraryStore()) {
        vocabulary.readFavorite = [weak](QString symbolId) -> QCoro::Task<bool> {
            const auto communication = weak.lock();
            if (!communication) {
                // This throws where savePictogram returns false: here false would mean that the
                // pictogram is not a favourite, which is not known.
                throw StateError(CommunicationStrings().profileUnavailable());
            }
            const ProfileLibrary library = co_await communication->loadLibrary();
            co_return std::any_of(
                library.favorites().cbegin(), library.favorites().cend(),
                [&symbolId](const FavoritePictogram &favorite) { return favorite.id() == symbolId; });
        };
        vocabulary.setFavorite = [weak](AacSymbol symbol, bool favorite) -> QCoro::Task<> {
            const auto communication = weak.lock();
            if (!communication) {
                throw StateError(CommunicationStrings().profileUnavailable());
            }
            co_await communication->setFavorite(std::move(symbol), favorite);
        };
    }
    m_catalog = PictogramCatalogViewModel::create(PictogramCatalogViewModel::Dependencies{
        .catalog = m_services.catalog,
        .vocabulary = std::move(vocabulary),
        .addToMessage =
            [weak](const AacSymbol &symbol) {
                if (const auto communication = weak.lock()) {
                    // The source is noted first so that it is already set when addSymbol() runs.
                    communication->activity()->noteSource(ActivityRecorder::Source::Search);
                    communication->addSymbol(symbol);
                }
            },
        .currentMessage =
            [weak]() {
                const auto communication = weak.lock();
                return communication ? communication->message() : CommunicationSequence();
            },
        .makeTimer = {},
    });
    QQmlEngine::setObjectOwnership(m_catalog.get(), QQmlEngine::CppOwnership);
    // Ownership is set for each object separately, so marking the catalog does not cover the
    // editor and the results, which it hands out as objects of their own.
    QQmlEngine::setObjectOwnership(m_catalog->editor(), QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(m_catalog->results(), QQmlEngine::CppOwnership);
    const std::weak_ptr<PictogramCatalogViewModel> catalog = m_catalog;
    // The connection below keeps this lambda for as long as the communication view model exists. A
    // strong pointer to that model in it would keep the model alive through its own connection.
    const auto showVocabulary = [weak, catalog]() {
        const auto communication = weak.lock();
        const auto model = catalog.lock();
        if (communication && model) {
            model->setVocabulary(communication->savedPictograms(), communication->categories());
        }
    };
    connect(m_communication.get(), &CommunicationViewModel::vocabularyChanged, this, showVocabulary);
    // The signal tells only of later changes, so this first call fills the catalog with the
    // vocabulary as it stands.
    showVocabulary();
}

QObject *ProfileSession::catalog() const
{
    return m_catalog.get();
}

CommunicationViewModel *ProfileSession::communication() const
{
    return m_communication.get();
}

LlmSettingsViewModel *ProfileSession::llmSettings() const
{
    return m_llm.get();
}

QString ProfileSession::profileName() const
{
    return m_profiles.active().name();
}

void ProfileSession::updateProfiles(LocalProfiles profiles)
{
    // A directory with another active id belongs to a different session. Taking it in would make
    // profileName() show a profile whose data this session does not hold.
    if (m_disposed || profiles.activeId() != m_profileId) {
        return;
    }
    // Both comparisons need the old directory, so they come before the move into m_profiles.
    const bool renamed = profiles.active().name() != m_profiles.active().name();
    const bool changed = !(profiles == m_profiles);
    m_profiles = std::move(profiles);
    if (changed || renamed) {
        Q_EMIT directoryChanged();
    }
}

QCoro::Task<> ProfileSession::saveProfiles(LocalProfiles profiles, std::optional<QString> removeProfile)
{
    auto self = shared_from_this();
    if (!m_storageAvailable) {
        throw StateError(profilesUnavailableMessage);
    }
    // Only adding, removing or renaming needs the lock open. Choosing another profile leaves the
    // entries alike, so it works while editing is locked.
    if ((removeProfile || changesEntries(m_profiles, profiles)) && m_communication->editingLocked()) {
        throw StateError(profileEditingLockedMessage);
    }
    const std::shared_ptr<LocalProfilesRepository> store = m_services.directoryStore;
    // A save that switches profile runs as the work of leaveProfile(). One that keeps the active
    // profile is stored directly, with the session still in use.
    if (profiles.activeId() != m_profileId) {
        std::function<QCoro::Task<>()> save = [store, profiles, removeProfile]() {
            return saveDirectory(store, profiles, removeProfile);
        };
        auto leaving = m_communication->leaveProfile(std::move(save));
        co_await std::move(leaving);
    } else {
        auto saving = saveDirectory(store, profiles, removeProfile);
        co_await std::move(saving);
    }
    if (removeProfile) {
        // Reached only after the directory was stored. Done earlier, a failed save would leave a
        // profile that still exists without its access settings.
        forgetAccessSettings(*removeProfile);
    }
    directoryStored(std::move(profiles));
}

void ProfileSession::forgetAccessSettings(const QString &removedId) const
{
    // A removed profile's access settings live in the preferences file, outside the vault's records,
    // so they go here. The profile itself is gone already: a failure is logged, not reported.
    try {
        PreferencesAccessSettingsRepository(m_services.preferences, removedId).erase();
    } catch (...) {
        // Only the kind of failure goes to the log, without the profile's id or name.
        qCDebug(lcSession) << "the access settings of a removed profile stay:"
                           << failureKind(std::current_exception());
    }
}

void ProfileSession::directoryStored(LocalProfiles profiles)
{
    // A save that ends after dispose() stays stored, but the closed session no longer reports it.
    if (!m_disposed && m_callbacks.profilesChanged) {
        m_callbacks.profilesChanged(std::move(profiles));
    }
}

QCoro::Task<bool> ProfileSession::exportProfile(ProfileCopySections sections)
{
    // self keeps the session alive during the export, and with it the weak pointers that the
    // lambdas of m_copies lock.
    auto self = shared_from_this();
    auto exporting = m_copies->exportProfile(std::move(sections));
    co_return co_await std::move(exporting);
}

QCoro::Task<std::optional<ProfileImportSummary>> ProfileSession::chooseImport()
{
    auto self = shared_from_this();
    auto choosing = m_copies->chooseImport();
    co_return co_await std::move(choosing);
}

bool ProfileSession::preferencesSetAside() const
{
    return m_services.preferences && !m_services.preferences->setAsidePath().isEmpty();
}

void ProfileSession::setStorageProblem(const QString &problem)
{
    // The passphrase object is told on each call, even when the text is the same; the session's
    // own signal goes out only on a change.
    if (m_passphrase) {
        m_passphrase->setStorageProblem(problem);
    }
    if (problem != m_storageProblem) {
        m_storageProblem = problem;
        Q_EMIT storageProblemChanged();
    }
}

void ProfileSession::reloadProfiles()
{
    if (!m_disposed && m_callbacks.reloadProfiles) {
        m_callbacks.reloadProfiles();
    }
}

QCoro::Task<> ProfileSession::leaveProfile(std::function<QCoro::Task<>()> work)
{
    auto self = shared_from_this();
    // work runs under the same rules as a profile switch in saveProfiles(), since both go through
    // the communication view model.
    auto leaving = m_communication->leaveProfile(std::move(work));
    co_await std::move(leaving);
}

void ProfileSession::dispose()
{
    if (m_disposed) {
        return;
    }
    // Set before the view models are closed, so that anything they set off on the way already
    // finds the session closed.
    m_disposed = true;
    // The communication view model first: nothing it does may reach the next profile.
    if (m_communication) {
        m_communication->dispose();
    }
    if (m_llm) {
        m_llm->dispose();
    }
    // The view models are disposed of but not reset, so pointers handed out by the getters stay
    // valid until the session is destroyed. Weak pointers can still be locked too, which is why
    // the announcer also asks disposed().
    if (m_catalog) {
        m_catalog->dispose();
    }
}

} // namespace parlima
