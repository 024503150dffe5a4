// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up of a profile session over the real vault, keyring, preferences file, built catalog,
// realiser and eSpeak NG, and switching between profiles.
#include "app/core/errors/app_errors.h"
#include "app/data/repositories/preferences_access_settings_repository.h"
#include "app/data/repositories/preferences_profile_repository.h"
#include "app/data/services/bundled_spanish_morphology.h"
#include "app/main/parlima_bootstrap.h"
#include "app/main/profile_session.h"
#include "host/linux/espeak_engine.h"
#include "tests/support/error_message.h"
#include "tests/support/qt_printers.h"
#include "tests/support/run_task.h"
#include "tests/support/startup_fixture.h"

#include <QAudioDevice>
#include <QDir>
#include <QFile>
#include <QMediaDevices>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::messageOf;
using parlima::testing::runTask;
using parlima::testing::waitUntil;

namespace {

// Keeps the order and any duplicates, so comparing the result with a QStringList checks the
// sequence as well as the membership.
QStringList idsOf(const QList<AacSymbol> &symbols)
{
    QStringList ids;
    for (const AacSymbol &symbol : symbols) {
        ids << symbol.symbolId();
    }
    return ids;
}

QStringList idsOf(const QList<Recommendation> &recommendations)
{
    QStringList ids;
    for (const Recommendation &recommendation : recommendations) {
        ids << recommendation.symbol().symbolId();
    }
    return ids;
}

// A reference from viewModel() belongs to the session it was taken from. After createProfile() or
// selectProfile() has moved to another profile, the tests take it again, because the earlier view
// model is disposed or already freed.
class ProfileSessionTest : public parlima::testing::StartupFixture
{
protected:
    /** A catalog pictogram found by @p query in the built catalog. */
    AacSymbol catalogPictogram(const QString &query)
    {
        const PictogramSearchPage page =
            runTask(bootstrap().services().catalog->search(query, std::nullopt, 0));
        // Throws instead of using ASSERT_TRUE, because GoogleTest's fatal assertions only work in
        // functions that return void. It also keeps first() from being called on an empty list.
        if (page.symbols.isEmpty()) {
            throw std::runtime_error("the built catalog has no such pictogram");
        }
        return page.symbols.first();
    }

    /** Creates a profile named @p name (unlocking editing for it) and waits for its session. */
    void createProfile(const QString &name)
    {
        // Creating a profile is refused while editing is locked. The state is checked first
        // because toggling a session that is already unlocked would lock it.
        if (viewModel().editingLocked()) {
            viewModel().toggleEditLock();
        }
        // create() gives back a changed directory and saveProfiles() puts it into effect. The new
        // profile is also the selected one, so session() answers with a different session
        // afterwards.
        runTask(session()->saveProfiles(session()->profiles().create(name)));
        // A fatal failure here returns from this helper only; the calling test carries on with its
        // next statement.
        ASSERT_TRUE(waitUntilLoaded());
    }

    // Needs no unlocking, since choosing another profile is allowed while editing is locked.
    void selectProfile(const QString &id)
    {
        runTask(session()->saveProfiles(session()->profiles().select(id)));
        ASSERT_TRUE(waitUntilLoaded());
    }

    // Both an audio output and a working eSpeak NG are needed. Where either is missing, only the
    // playback checks are left out and the rest of the test still runs.
    static bool speechAvailable()
    {
        return !QMediaDevices::defaultAudioOutput().isNull() && EspeakEngine::shared()->isAvailable();
    }
};

// Fills the first profile, creates a second, and then goes back and forth, so each profile's data
// is checked after the other has been in use. Image cache clears are counted along the way: one
// for each move to another profile, none for start-up or a rename.
TEST_F(ProfileSessionTest, AFreshStartReachesALiveSessionThatTalksAndKeepsEachProfilesData)
{
    ASSERT_TRUE(start());
    ASSERT_TRUE(session());
    EXPECT_TRUE(bootstrap().storageAvailable());
    CommunicationViewModel &first = viewModel();
    EXPECT_FALSE(first.loadFailed());
    EXPECT_FALSE(first.preferencesUnreadable());
    EXPECT_TRUE(first.hasLibraryStore());
    EXPECT_TRUE(first.editingLocked());
    ASSERT_TRUE(unlockEditing());
    EXPECT_EQ(session()->profileName(), u"Perfil principal"_s);
    EXPECT_TRUE(idsOf(first.symbols()).contains(u"symbol_yes"_s));
    EXPECT_EQ(first.quickAccessSymbols().size(), 36);

    // A catalog pictogram becomes one of the profile's cards, in its own group.
    const AacSymbol house = catalogPictogram(u"casa"_s);
    // Nothing has been saved yet, so this shows that a catalog id resolves to its symbol before it
    // becomes one of the profile's cards.
    EXPECT_EQ(runTask(first.findPersonalReference(house.symbolId())), house);
    ASSERT_TRUE(runTask(first.savePictogram(house, u" Mis lugares "_s, u"MI CASA"_s, u"noun"_s)));
    // The group was given as " Mis lugares " with a blank at each end; it is stored trimmed, and
    // saving also selects it.
    EXPECT_EQ(first.selectedCategory(), u"Mis lugares"_s);
    EXPECT_EQ(idsOf(first.personalSymbols()), QStringList{house.symbolId()});
    EXPECT_EQ(first.selectedCategorySymbols()->count(), 1);

    // A message built by verbs, realised and spoken.
    first.addSymbol(u"symbol_me"_s);
    first.addSymbol(u"symbol_want"_s);
    first.addSymbol(u"symbol_eat"_s);
    EXPECT_EQ(first.messageElements()->count(), 3);
    const std::optional<QStringList> options = runTask(first.realizeOptionsForReview());
    ASSERT_TRUE(options.has_value());
    // Three symbols (me, want, eat) become one sentence: the first verb is conjugated and the
    // second stays an infinitive.
    EXPECT_EQ(options->first(), u"Yo quiero comer."_s);
    if (speechAvailable()) {
        // The states are collected from the signal because runTask() returns only when speaking
        // has ended; reading playback() then would show Idle and miss the two states before it.
        QList<CommunicationViewModel::Playback> statuses;
        const QMetaObject::Connection watching = QObject::connect(
            &first, &CommunicationViewModel::playbackChanged, [&]() { statuses << first.playback(); });
        runTask(first.speak(options->first()));
        // The lambda holds a reference to statuses, which dies with this block, so the connection
        // has to end before it does.
        QObject::disconnect(watching);
        EXPECT_EQ(statuses,
                  (QList<CommunicationViewModel::Playback>{CommunicationViewModel::Playback::Starting,
                                                           CommunicationViewModel::Playback::Speaking,
                                                           CommunicationViewModel::Playback::Idle}));
    }
    ASSERT_TRUE(runTask(first.saveAccessibility(AccessibilityPreferences(1.2, true, false, 500))));

    // A second profile starts clean, in a new session; the old view model is gone for good.
    const QString firstId = session()->profileId();
    // A weak pointer lets the test look at the old view model later without being what keeps it
    // alive. After the switch it may be gone or still held elsewhere, but in the second case it
    // must be disposed.
    const std::weak_ptr<CommunicationViewModel> firstViewModel = session()->communicationViewModel();
    createProfile(u"Beto"_s);
    EXPECT_NE(session()->profileId(), firstId);
    EXPECT_EQ(session()->profileName(), u"Beto"_s);
    EXPECT_EQ(imageCacheClears, 1);
    if (const auto old = firstViewModel.lock()) {
        EXPECT_TRUE(old->disposed());
    }
    CommunicationViewModel &second = viewModel();
    EXPECT_TRUE(second.message().isEmpty());
    EXPECT_TRUE(second.personalSymbols().isEmpty());
    EXPECT_EQ(second.textScale(), 1.0);
    EXPECT_TRUE(second.editingLocked());
    runTask(second.setFavorite(*second.vocabulary().find(u"symbol_yes"_s), true));

    // Renaming keeps the session; switching back finds the first profile's data as it was left.
    second.toggleEditLock();
    // Kept only to compare addresses: a rename must leave the very same session object in place,
    // where a switch replaces it.
    const ProfileSession *secondSession = session().get();
    runTask(session()->saveProfiles(session()->profiles().rename(session()->profileId(), u"Roberto"_s)));
    EXPECT_EQ(session().get(), secondSession);
    EXPECT_EQ(session()->profileName(), u"Roberto"_s);
    const QString secondId = session()->profileId();
    selectProfile(firstId);
    CommunicationViewModel &again = viewModel();
    EXPECT_EQ(idsOf(again.personalSymbols()), QStringList{house.symbolId()});
    EXPECT_EQ(again.textScale(), 1.2);
    EXPECT_TRUE(again.highContrast());
    EXPECT_EQ(again.holdMilliseconds(), 500);
    // The library is read before the question is asked, so the negative answer about the other
    // profile's favourite rests on what is stored.
    runTask(again.loadLibrary());
    EXPECT_FALSE(again.isFavorite(u"symbol_yes"_s));
    EXPECT_EQ(imageCacheClears, 2);

    selectProfile(secondId);
    runTask(viewModel().loadLibrary());
    EXPECT_TRUE(viewModel().isFavorite(u"symbol_yes"_s));
    EXPECT_TRUE(viewModel().personalSymbols().isEmpty());
}

// Starts several tasks without waiting for them, switches profile while they are in flight, and
// only then collects their results. Both profiles are created beforehand so that the switch in the
// middle is a plain selection.
TEST_F(ProfileSessionTest, ASwitchInTheMiddleOfWorkAppliesNothingLateToTheNewProfileAndLosesNothingOfTheOld)
{
    ASSERT_TRUE(start());
    const QString firstId = session()->profileId();
    createProfile(u"Beto"_s);
    const QString secondId = session()->profileId();
    selectProfile(firstId);
    CommunicationViewModel &first = viewModel();
    ASSERT_TRUE(unlockEditing());

    // A realisation (held on its lexicon), a preference save and a suggestion refresh are under way.
    holdLexicon();
    first.addSymbol(u"symbol_me"_s);
    first.addSymbol(u"symbol_expanded_5465_estar"_s);
    first.addSymbol(u"symbol_expanded_7271_tener"_s);
    // The refresh timer runs only when the test fires it. Firing it here puts the first profile's
    // suggestion refresh under way before the switch.
    ASSERT_TRUE(clock.latest().fire());
    // The task is kept rather than run to its end, so it is still waiting for the lexicon when the
    // profile changes. The save on the next line is left in flight in the same way.
    auto realizing = first.realizeOptionsForReview();
    auto saving = first.saveAccessibility(AccessibilityPreferences(1.3, false, true, 700));
    // This waits until the second session has loaded while the lexicon is still held. Releasing it
    // only afterwards makes the realisation finish late, when its profile is no longer shown.
    selectProfile(secondId);
    releaseLexicon();

    EXPECT_EQ(runTask(std::move(realizing)), std::nullopt);
    // False here does not mean the data was lost: the view model that asked has been left, yet the
    // text scale of 1.3 is found when the first profile is opened again.
    EXPECT_FALSE(runTask(std::move(saving)));
    CommunicationViewModel &second = viewModel();
    EXPECT_TRUE(second.message().isEmpty());
    EXPECT_EQ(second.playbackStatus(), PlaybackStatus::idle);
    // The second profile's own refresh timer has not been fired, so an entry here could only have
    // come from the first profile's late refresh.
    EXPECT_TRUE(second.recommendations().isEmpty());
    EXPECT_EQ(second.textScale(), 1.0);
    EXPECT_FALSE(second.reduceMotion());
    EXPECT_EQ(second.errorMessage(), std::nullopt);

    // The save had started before the switch: the first profile kept it.
    selectProfile(firstId);
    EXPECT_EQ(viewModel().textScale(), 1.3);
    EXPECT_TRUE(viewModel().reduceMotion());
    EXPECT_EQ(viewModel().holdMilliseconds(), 700);

    // While a deletion runs the profile cannot be left; once it ends the switch goes through.
    ASSERT_TRUE(unlockEditing());
    // Left running on purpose, so that the switch below is tried while the deletion is in
    // progress.
    auto deleting = viewModel().deletePrivateData({PrivateDataArea::preferences, PrivateDataArea::message});
    EXPECT_EQ(messageOf<StateError>(
                  [&]() { runTask(session()->saveProfiles(session()->profiles().select(secondId))); }),
              u"El perfil está ocupado."_s);
    EXPECT_TRUE(runTask(std::move(deleting)));
    // The refused switch is not queued: when the deletion ends the first profile is still open,
    // with its text scale back from 1.3 to 1.0, and the switch has to be asked for again.
    EXPECT_EQ(session()->profileId(), firstId);
    EXPECT_EQ(viewModel().textScale(), 1.0);
    selectProfile(secondId);
    EXPECT_EQ(session()->profileId(), secondId);
}

TEST_F(ProfileSessionTest, UnreadablePreferencesLeaveTheBoardUsableUntilTheyAreErased)
{
    // This is well-formed JSON, so the reading fails on the content of the record and not on its
    // syntax.
    const QString damaged = u"{\"schemaVersion\": 2, \"voiceName\": 7}"_s;
    // Written before start(), because the preferences are read during start-up. "primary" is the
    // id of the profile that a fresh start opens.
    runTask(snapshotsOf(u"primary"_s)->save(PreferencesProfileRepository::recordName(), damaged));
    ASSERT_TRUE(start());
    ASSERT_TRUE(unlockEditing());
    CommunicationViewModel &subject = viewModel();
    EXPECT_TRUE(subject.preferencesUnreadable());
    EXPECT_FALSE(subject.loadFailed());
    EXPECT_GT(subject.symbolCount(), 100);
    EXPECT_EQ(subject.errorMessage(),
              u"No se pudieron leer las preferencias guardadas. El tablero sigue disponible."_s);
    EXPECT_EQ(subject.profile(), UserProfile());

    // A save never overwrites what could not be read.
    EXPECT_FALSE(runTask(subject.saveAccessibility(AccessibilityPreferences(1.1, false, false, 0))));
    EXPECT_EQ(subject.errorMessage(), u"No se pudieron guardar las preferencias. Volvé a intentar."_s);
    // Reads the record straight from the store, past the view model, to show that the refused save
    // left the damaged text exactly as it was.
    EXPECT_EQ(runTask(snapshotsOf(u"primary"_s)->load(PreferencesProfileRepository::recordName())), damaged);

    // Erasing the record is what ends the refusal: the same save that failed above is accepted
    // afterwards.
    ASSERT_TRUE(runTask(subject.deletePrivateData({PrivateDataArea::preferences})));
    EXPECT_FALSE(subject.preferencesUnreadable());
    EXPECT_EQ(subject.errorMessage(), std::nullopt);
    EXPECT_TRUE(runTask(subject.saveAccessibility(AccessibilityPreferences(1.1, false, false, 0))));
}

TEST_F(ProfileSessionTest, TheEditLockRefusesEveryStructuralEditButNotSelecting)
{
    ASSERT_TRUE(start());
    createProfile(u"Beto"_s);
    const QString secondId = session()->profileId();
    // Each attempt below is built from this one copy, and the stored directory is compared with it
    // at the end, so a refused change that was written all the same would show.
    const LocalProfiles directory = session()->profiles();
    const QString firstId = directory.profiles().first().id();
    CommunicationViewModel &subject = viewModel();
    ASSERT_TRUE(subject.editingLocked());

    const QString locked = u"La edición del perfil está bloqueada."_s;
    EXPECT_EQ(messageOf<StateError>([&]() { runTask(session()->saveProfiles(directory.create(u"Caro"_s))); }),
              locked);
    EXPECT_EQ(messageOf<StateError>(
                  [&]() { runTask(session()->saveProfiles(directory.rename(secondId, u"Roberto"_s))); }),
              locked);
    EXPECT_EQ(messageOf<StateError>(
                  [&]() { runTask(session()->saveProfiles(directory.remove(firstId), firstId)); }),
              locked);
    // The change returns the boards as they are, so the refusal comes from the lock and not from
    // what the change would do. The view model answers with its own message, different from the
    // session's.
    EXPECT_EQ(messageOf<StateError>([&]() {
                  CommunicationViewModel::BoardsChange add = [](const PersonalBoards &boards) {
                      return boards;
                  };
                  runTask(subject.updateBoards(std::move(add)));
              }),
              u"La edición está bloqueada. Para cambiar esto, elegí «Desbloquear edición» en el Menú."_s);
    EXPECT_EQ(runTask(bootstrap().services().directoryStore->load()), directory);

    // Cards, favourites and personal pictograms are not structural.
    subject.addSymbol(u"symbol_yes"_s);
    runTask(subject.setFavorite(*subject.vocabulary().find(u"symbol_yes"_s), true));
    EXPECT_TRUE(subject.isFavorite(u"symbol_yes"_s));
    selectProfile(firstId);
    EXPECT_EQ(session()->profileId(), firstId);
}

// Gives both profiles access settings in the same preferences file, told apart by profile id, then
// removes one profile from within the other.
TEST_F(ProfileSessionTest, RemovingAProfileForgetsItsAccessSettingsAndKeepsTheOthers)
{
    ASSERT_TRUE(start());
    const QString firstId = session()->profileId();
    createProfile(u"Beto"_s);
    const QString secondId = session()->profileId();
    PreferencesAccessSettingsRepository first(m_preferences, firstId);
    PreferencesAccessSettingsRepository second(m_preferences, secondId);
    first.save(AccessSettings());
    second.save(AccessSettings());
    // Without this check, the same question after the removal could be answered yes merely because
    // nothing had ever been saved.
    ASSERT_FALSE(second.isErased());

    selectProfile(firstId);
    if (viewModel().editingLocked()) {
        viewModel().toggleEditLock();
    }
    // The removal is passed in two forms: the directory without the profile, and the id of the
    // profile whose data is to be forgotten.
    runTask(session()->saveProfiles(session()->profiles().remove(secondId), secondId));
    EXPECT_TRUE(second.isErased());
    EXPECT_FALSE(first.isErased());
}

TEST_F(ProfileSessionTest, ABurstOfChangesAsksForSuggestionsOnceAfterTheLastOne)
{
    ASSERT_TRUE(start());
    ASSERT_TRUE(unlockEditing());
    CommunicationViewModel &subject = viewModel();
    parlima::testing::ManualRefreshClock::Timer &timer = clock.latest();
    ASSERT_TRUE(timer.fire()); // the load's immediate refresh
    EXPECT_EQ(timer.lastDelay, std::chrono::milliseconds(0));

    // The timer has already been started by the load, so the starts are counted from here.
    const int before = timer.starts;
    subject.addSymbol(u"symbol_me"_s);
    subject.addSymbol(u"symbol_want"_s);
    subject.selectCategory(u"Acciones"_s);
    subject.addSymbol(u"symbol_go"_s);
    // Three added symbols and one category change restart the timer four times, each with the full
    // 280 ms delay. Because they share one timer, only one firing is left pending: the first
    // fire() succeeds and the second finds nothing.
    EXPECT_EQ(timer.starts, before + 4);
    EXPECT_EQ(timer.lastDelay, std::chrono::milliseconds(280));
    ASSERT_TRUE(timer.fire());
    EXPECT_FALSE(timer.fire());
    // Firing the timer only begins the refresh; the suggestions arrive later and have to be waited
    // for.
    ASSERT_TRUE(waitUntil([&]() { return subject.recommendations().size() > 0; }));
    // After "ir" the particle "al" is offered first among the function words.
    const QStringList shown = idsOf(subject.recommendations());
    EXPECT_TRUE(std::any_of(shown.cbegin(), shown.cend(), [](const QString &id) {
        return id.endsWith(u"_al"_s);
    })) << shown.join(u' ').toStdString();
    EXPECT_LE(subject.boardRecommendations().size(), 24);

    // With suggestions switched off nothing is shown and nothing is asked for.
    ASSERT_TRUE(runTask(subject.saveProfile([](const UserProfile &profile) {
        return profile.copyWith({.recommendationMode = RecommendationMode::disabled});
    })));
    subject.addSymbol(u"symbol_eat"_s);
    // The added symbol does not start the timer at all in this mode. The suggestions shown earlier
    // are cleared too, not just left without a refresh.
    EXPECT_FALSE(timer.pending());
    EXPECT_TRUE(subject.recommendations().isEmpty());
    EXPECT_TRUE(subject.boardRecommendations().isEmpty());
    EXPECT_EQ(subject.suggestions()->recommendationsModel()->count(), 0);
}

// Puts something into the vocabulary, preferences, library, boards and message first, so that the
// empty results after the deletion mean something. The same view model is used throughout, since
// erasing does not replace the session.
TEST_F(ProfileSessionTest, ErasingEveryAreaWhileTheScreenIsOpenLeavesAFreshProfile)
{
    ASSERT_TRUE(start());
    CommunicationViewModel &subject = viewModel();
    subject.toggleEditLock();
    const AacSymbol house = catalogPictogram(u"casa"_s);
    ASSERT_TRUE(runTask(subject.savePictogram(house, u"Lugares"_s, u"CASA"_s, u"noun"_s)));
    ASSERT_TRUE(runTask(subject.saveAccessibility(AccessibilityPreferences(1.3, true, true, 300))));
    runTask(subject.setFavorite(*subject.vocabulary().find(u"symbol_yes"_s), true));
    runTask(subject.updateLibrary([](const ProfileLibrary &library) {
        // History is switched on first in the chain, so that record() acts on a library whose
        // history is enabled.
        return library.copyWith({.historyEnabled = true})
            .record(u"Hola."_s, utcNow())
            .addPhrase(u"Hola"_s, u"Hola."_s);
    }));
    runTask(subject.updateBoards([](const PersonalBoards &boards) {
        return boards.save(PersonalBoard(LocalProfile::newId(), u"Casa"_s));
    }));
    subject.addSymbol(house.symbolId());
    subject.addText(u"grande"_s);
    EXPECT_EQ(subject.selectedCategory(), u"Lugares"_s);

    const QList<PrivateDataArea> every = subject.deletableAreas();
    EXPECT_EQ(every, allPrivateDataAreas());
    ASSERT_TRUE(runTask(subject.deletePrivateData(every)));
    EXPECT_EQ(subject.erasure()->lastDeletion()->erasedAreas().size(), every.size());
    EXPECT_TRUE(subject.erasure()->lastStopVerified());
    EXPECT_TRUE(subject.message().isEmpty());
    EXPECT_FALSE(subject.canUndo());
    EXPECT_EQ(subject.messageErasureVersion(), 1);
    EXPECT_EQ(subject.profile(), UserProfile());
    EXPECT_TRUE(subject.personalSymbols().isEmpty());
    // The selected group "Lugares" existed only through the erased pictogram, so the selection
    // falls back to the home category.
    EXPECT_EQ(subject.selectedCategory(), u"Inicio"_s);
    EXPECT_FALSE(subject.isFavorite(u"symbol_yes"_s));
    EXPECT_FALSE(subject.deletingPrivateData());
    EXPECT_FALSE(subject.loading());
    EXPECT_TRUE(subject.isActive());
    // The built-in symbols are not private data and stay on the board.
    EXPECT_GT(subject.symbolCount(), 100);
    const ProfileLibrary library = runTask(subject.loadLibrary());
    EXPECT_TRUE(library.favorites().isEmpty());
    EXPECT_TRUE(library.phrases().isEmpty());
    EXPECT_TRUE(library.recent().isEmpty());
    EXPECT_FALSE(library.historyEnabled());
    EXPECT_TRUE(runTask(subject.loadBoards()).boards().isEmpty());
}

TEST_F(ProfileSessionTest, WithoutStorageTheSessionKeepsNothingUntilTheProfilesAreReloaded)
{
    QFile store(m_scratch.filePath(u"vault/profiles-v1.dpapi"_s));
    // QFile creates a missing file but not a missing folder, so the folder has to be made before
    // the store is opened for writing.
    ASSERT_TRUE(QDir().mkpath(m_scratch.filePath(u"vault"_s)));
    ASSERT_TRUE(store.open(QIODevice::WriteOnly));
    store.write("not a sealed store");
    // Closing flushes the bytes to disk, so start-up finds the unreadable store and not an empty
    // file.
    store.close();
    ASSERT_TRUE(start());
    EXPECT_FALSE(session()->storageAvailable());
    EXPECT_EQ(session()->profileName(), u"Tablero básico"_s);
    CommunicationViewModel &subject = viewModel();
    EXPECT_FALSE(subject.hasLibraryStore());
    EXPECT_FALSE(subject.hasBoardsStore());
    EXPECT_EQ(
        subject.deletableAreas(),
        (QList<PrivateDataArea>{PrivateDataArea::preferences, PrivateDataArea::vocabulary,
                                PrivateDataArea::learning, PrivateDataArea::llm, PrivateDataArea::message}));
    // Even the unchanged directory is refused, so the refusal depends on the missing storage and
    // not on what is being saved.
    EXPECT_EQ(messageOf<StateError>([&]() { runTask(session()->saveProfiles(session()->profiles())); }),
              u"Perfiles no disponibles."_s);
    // Areas without an eraser here are refused before anything changes.
    subject.addSymbol(u"symbol_yes"_s);
    EXPECT_FALSE(runTask(subject.deletePrivateData({PrivateDataArea::message, PrivateDataArea::boards})));
    // The message could have been erased by itself, but the request also named the boards. It is
    // refused as a whole, so the one symbol stays and no deletion result is recorded.
    EXPECT_EQ(subject.messageLength(), 1);
    EXPECT_FALSE(subject.erasure()->hasDeletionResult());
    int unavailable = 0;
    QObject::connect(session().get(), &ProfileSessionViewModel::profilesUnavailable,
                     [&]() { ++unavailable; });
    session()->openProfiles();
    EXPECT_EQ(unavailable, 1);

    // "Reintentar perfiles" once the store is readable again: a new session, with storage.
    ASSERT_TRUE(QFile::remove(store.fileName()));
    const ProfileSession *fallback = session().get();
    session()->reloadProfiles();
    // The fallback session has already loaded, so waitUntilLoaded() alone could be satisfied by
    // it. Waiting first for a different session makes sure the checks below look at the new one.
    ASSERT_TRUE(waitUntil([&]() { return session().get() != fallback; }));
    ASSERT_TRUE(waitUntilLoaded());
    EXPECT_TRUE(session()->storageAvailable());
    // With the damaged file removed there is no store at all, which counts as a first start:
    // storage is available and the initial profile is opened.
    EXPECT_EQ(session()->profileId(), u"primary"_s);
    EXPECT_TRUE(viewModel().hasLibraryStore());
}

} // namespace
