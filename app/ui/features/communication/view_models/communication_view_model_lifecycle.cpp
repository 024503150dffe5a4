// SPDX-License-Identifier: GPL-3.0-or-later
// Loading, the screen's lifecycle, leaving the profile, saving preferences, the voice-settings dialog
// and the in-memory side of erasing private data.
#include "communication_view_model.h"

#include "app/core/errors/app_errors.h"
#include "app/core/localization/communication_strings.h"
#include "app/core/localization/home_strings.h"

#include <QMetaObject>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

QCoro::Task<> nothingToDo()
{
    // The co_return alone makes this a coroutine that finishes at once. Queued behind other
    // operations, it serves as a marker: when it has run, everything queued before it has ended.
    co_return;
}

/** The stored preferences; none when they cannot be read (a damaged record), any other failure passed on. */
QCoro::Task<std::optional<UserProfile>> storedPreferences(std::shared_ptr<ProfileRepository> repository)
{
    try {
        // The call sits inside the try together with the await, so a failure on either side is
        // handled the same way.
        auto loading = repository->load();
        co_return co_await std::move(loading);
    } catch (const ProfileDataUnavailable &) {
        // Only a damaged record becomes "none". initialize() then goes on with a default profile,
        // while any other failure makes the whole load fail.
        co_return std::nullopt;
    }
}

/**
 * Applies @p change to the preferences as stored and stores the result. Once begun it runs to the end
 * even if the screen closes meanwhile: the change belongs to this profile, and the barrier makes a
 * switch or an erasure wait for it.
 */
QCoro::Task<UserProfile> storeProfileChange(std::shared_ptr<ProfileRepository> repository,
                                            std::function<UserProfile(const UserProfile &)> change)
{
    // Reads the stored record afresh instead of taking the view model's copy, so a new voice rate
    // keeps a text scale saved just before it. If the read fails, the exception leaves here before
    // save() and nothing is overwritten.
    auto loading = repository->load();
    const UserProfile stored = co_await std::move(loading);
    const UserProfile next = change(stored);
    auto saving = repository->save(next);
    co_await std::move(saving);
    co_return next;
}

/** Waits for @p task and says whether it ended without an error. */
QCoro::Task<bool> succeeded(QCoro::Task<> task)
{
    // Swallows every exception, so several tasks can be awaited one after another without the
    // first failure skipping the rest.
    try {
        co_await std::move(task);
        co_return true;
    } catch (...) {
        co_return false;
    }
}

} // namespace

// ---- Loading ------------------------------------------------------------------------------------

QCoro::Task<> CommunicationViewModel::waitForSaves()
{
    // Holds a shared reference in the coroutine frame, so the view model outlives each suspension
    // even if its owner lets go meanwhile. The other coroutine methods do the same.
    auto self = shared_from_this();
    // Both queues run an operation only after the earlier ones finished, whatever their outcome.
    std::function<QCoro::Task<>()> quiet = nothingToDo;
    // The empty operation ends only after the saves queued so far. The vocabulary queue is then
    // waited for in the same way; a profile save queued during that second wait is not covered.
    auto saves = m_profileSaves.run(quiet);
    co_await std::move(saves);
    auto vocabulary = m_vocabularyWrites.run(quiet);
    co_await std::move(vocabulary);
}

QCoro::Task<> CommunicationViewModel::initialize(bool showLoading)
{
    auto self = shared_from_this();
    if (!isActive()) {
        co_return;
    }
    const qint64 generation = ++m_loadGeneration;
    m_loading = showLoading;
    m_loadFailed = false;
    m_errorMessage.reset();
    notify(touchedLoadState | touchedError);
    auto saves = waitForSaves();
    co_await std::move(saves);
    const auto current = [this, generation]() { return isActive() && generation == m_loadGeneration; };
    if (!current()) {
        co_return;
    }
    try {
        // The three reads run side by side.
        auto readingSymbols = m_dependencies.personalSymbols->all();
        auto readingPreferences = storedPreferences(m_dependencies.preferences);
        auto readingSaved = m_dependencies.personalSymbols->savedPictograms();
        QList<AacSymbol> symbols = co_await std::move(readingSymbols);
        const std::optional<UserProfile> stored = co_await std::move(readingPreferences);
        QList<SavedPictogram> saved = co_await std::move(readingSaved);
        if (!current()) {
            co_return;
        }
        replaceVocabulary(std::move(symbols));
        if (!m_vocabulary.categories().contains(m_selectedCategory)) {
            m_selectedCategory = QString::fromUtf16(SymbolVocabulary::startPage);
        }
        m_preferencesUnreadable = !stored.has_value();
        if (m_preferencesUnreadable) {
            m_errorMessage = CommunicationStrings().preferencesUnreadable();
        }
        replaceProfile(stored.value_or(UserProfile()));
        m_savedPictograms = std::move(saved);
        m_loading = false;
        notify();
        scheduleRecommendations(true);
        if (m_dependencies.libraryStore && isActive()) {
            try {
                auto pruning = loadLibrary();
                (void)co_await std::move(pruning);
            } catch (...) {
                // The history is pruned again at the next load.
            }
        }
        co_return;
    } catch (...) {
        // Reported below, if the load still matters.
    }
    if (!current()) {
        co_return;
    }
    m_loading = false;
    m_loadFailed = showLoading || m_vocabulary.symbols().isEmpty();
    m_errorMessage = HomeStrings().localDataFailed();
    notify(touchedLoadState | touchedError);
}

void CommunicationViewModel::requestInitialize(bool showLoading)
{
    // A QCoro task starts running when it is called and goes on after its handle is dropped, so
    // nothing needs to keep this one. ignoreErrors() takes the place of a caller that would catch.
    auto loading = ignoreErrors(initialize(showLoading));
    Q_UNUSED(loading);
}

void CommunicationViewModel::replaceProfile(UserProfile profile)
{
    m_profile = std::move(profile);
    // Lets loadAvailableVoices() notice that the profile was replaced while it was reading the
    // stored one. Assigning m_profile without this step would let an older read win.
    ++m_profileRevision;
}

// ---- The screen's lifecycle ---------------------------------------------------------------------

void CommunicationViewModel::openScreen()
{
    if (m_disposed || m_screenOpen) {
        return;
    }
    m_screenOpen = true;
    // Remembers which opening this is. With open, close and open again before the event loop
    // turns, the first queued call finds the token one higher and does nothing, so only the second
    // opening loads.
    const qint64 screen = m_screenToken;
    notify(touchedLoadState);
    const std::weak_ptr<CommunicationViewModel> weak = weak_from_this();
    // Queued, so the load begins on a later turn of the event loop and not inside the caller. The
    // weak pointer keeps the queued call from extending the view model's life.
    QMetaObject::invokeMethod(
        this,
        [weak, screen]() {
            const auto viewModel = weak.lock();
            if (viewModel && viewModel->isActive() && viewModel->m_screenToken == screen) {
                viewModel->requestInitialize();
            }
        },
        Qt::QueuedConnection);
}

void CommunicationViewModel::closeScreen()
{
    if (!m_screenOpen) {
        return;
    }
    m_screenOpen = false;
    if (playbackHeld()) {
        // A held utterance is let go with the screen, as a playing one is.
        auto stopping = m_playback->stopDeviceSpeech();
        Q_UNUSED(stopping);
    }
    ++m_screenToken;
    ++m_loadGeneration;
    ++m_contextToken;
    m_playback->reset();
    m_suggestions->cancelRefresh();
    m_voiceSettings->closeVoiceSettings();
}

void CommunicationViewModel::suspendScreen()
{
    // A draft of the review does not outlast the application being hidden.
    m_review->forgetDraft();
    if (m_disposed || !m_screenOpen) {
        return;
    }
    closeScreen();
    notify();
}

void CommunicationViewModel::resumeScreen()
{
    // While a profile is being left, the screen stays closed even if the app returns to the
    // foreground. leaveProfile() clears the flag before it calls this after a failure.
    if (m_disposed || m_screenOpen || m_leavingProfile) {
        return;
    }
    // closeScreen() leaves m_loading and m_loadFailed as they were, so a load that was cut short
    // or had failed is repeated below with its loading state visible.
    m_screenOpen = true;
    // A screen that was showing cards reloads them behind the board.
    requestInitialize(m_loading || m_loadFailed);
}

void CommunicationViewModel::dispose()
{
    if (m_disposed) {
        return;
    }
    closeScreen();
    m_disposed = true;
    m_dependencies.activity->dispose();
    m_referenceCache.clear();
    m_referenceOrder.clear();
}

QCoro::Task<> CommunicationViewModel::leaveProfile(std::function<QCoro::Task<>()> action)
{
    auto self = shared_from_this();
    if (!isActive() || m_dependencies.barrier->exclusiveActive()) {
        throw StateError(CommunicationStrings().profileBusy());
    }
    m_leavingProfile = true;
    closeScreen();
    notify(touchedLoadState | touchedPlayback);
    std::function<QCoro::Task<>()> quietly = [self, action]() { return self->quietThen(action); };
    try {
        auto leaving = m_dependencies.barrier->exclusive(std::move(quietly));
        co_await std::move(leaving);
    } catch (...) {
        m_leavingProfile = false;
        if (!m_disposed) {
            resumeScreen();
        }
        throw;
    }
}

QCoro::Task<> CommunicationViewModel::quietThen(std::function<QCoro::Task<>()> action)
{
    auto self = shared_from_this();
    // Speech, listening and the card sound stop side by side. One that cannot be stopped does not
    // keep the person in the profile they are leaving: it ends with the session.
    auto speech = succeeded(m_dependencies.speech->stopSpeaking());
    auto listening = succeeded(m_dependencies.speech->cancelListening());
    auto sound = succeeded(stopCardAudio());
    auto recording = succeeded(stopRecording());
    (void)co_await std::move(speech);
    (void)co_await std::move(listening);
    (void)co_await std::move(sound);
    (void)co_await std::move(recording);
    auto acting = action();
    co_await std::move(acting);
}

// ---- Preferences --------------------------------------------------------------------------------

QCoro::Task<bool> CommunicationViewModel::saveProfile(ProfileChange change,
                                                      std::optional<qint64> voiceSession)
{
    auto self = shared_from_this();
    if (!isActive()) {
        co_return false;
    }
    if (editingLocked()) {
        // Voice, accessibility and speaking settings are the caregiver's.
        if (voiceSession) {
            m_voiceSettings->showVoiceError(EditLock::lockedMessage());
        } else {
            m_errorMessage = EditLock::lockedMessage();
        }
        notify(touchedError | touchedVoices);
        co_return false;
    }
    const qint64 screen = m_screenToken;
    const auto current = [this, screen, voiceSession]() {
        return isActive() && screen == m_screenToken &&
               (!voiceSession || *voiceSession == m_voiceSettings->voiceSession());
    };
    // The chain runs each save once the earlier ones finished, so each applies its change to the
    // profile as the previous one stored it.
    std::function<QCoro::Task<std::optional<UserProfile>>()> queued = [self, change, current]() {
        return self->saveProfileInTurn(change, current);
    };
    try {
        auto saving = m_profileSaves.run(std::move(queued));
        const std::optional<UserProfile> saved = co_await std::move(saving);
        if (!saved || !current()) {
            co_return false;
        }
        replaceProfile(*saved);
        if (voiceSession) {
            m_voiceSettings->voiceSaved();
        }
        notify(touchedProfile | touchedVoices | touchedSuggestions);
        co_return true;
    } catch (...) {
        // Reported below, if the save still matters.
    }
    if (current()) {
        if (voiceSession) {
            m_voiceSettings->voiceSaveFailed();
        } else {
            m_errorMessage = CommunicationStrings().preferencesNotSaved();
        }
        notify(touchedError | touchedVoices);
    }
    co_return false;
}

QCoro::Task<std::optional<UserProfile>>
CommunicationViewModel::saveProfileInTurn(ProfileChange change, std::function<bool()> current)
{
    auto self = shared_from_this();
    // Asked when the turn comes, not when the save was requested, so a save still waiting when its
    // screen closes is dropped. Past this point it runs to the end.
    if (!current()) {
        co_return std::nullopt;
    }
    const std::shared_ptr<ProfileRepository> repository = m_dependencies.preferences;
    // Captures the repository and the change but not the view model, so the write depends on
    // nothing the screen may change meanwhile.
    std::function<QCoro::Task<UserProfile>()> write = [repository, change]() {
        return storeProfileChange(repository, change);
    };
    auto writing = m_dependencies.barrier->write(std::move(write));
    co_return co_await std::move(writing);
}

// ---- What the voice settings work with -----------------------------------------------------------

std::shared_ptr<void> CommunicationViewModel::keepAlive()
{
    return shared_from_this();
}

QCoro::Task<> CommunicationViewModel::waitForProfileSaves()
{
    auto self = shared_from_this();
    std::function<QCoro::Task<>()> quiet = nothingToDo;
    auto saves = m_profileSaves.run(quiet);
    co_await std::move(saves);
}

void CommunicationViewModel::adoptStoredProfile(UserProfile profile)
{
    replaceProfile(std::move(profile));
}

void CommunicationViewModel::abandonUtterance()
{
    m_playback->abandonUtterance();
}

void CommunicationViewModel::discardPausedMessage()
{
    if (playbackStatus() == PlaybackStatus::paused || playbackStatus() == PlaybackStatus::pausing) {
        requestStopSpeaking();
    }
}

void CommunicationViewModel::voicesTouched(bool profile, bool playback)
{
    notify(touchedVoices | (profile ? touchedProfile : 0U) | (playback ? touchedPlayback : 0U));
}

// ---- Private data -------------------------------------------------------------------------------

bool CommunicationViewModel::exclusiveOperationRuns() const
{
    return m_dependencies.barrier->exclusiveActive();
}

bool CommunicationViewModel::refusedWhileLocked()
{
    if (!editingLocked()) {
        return false;
    }
    m_errorMessage = EditLock::lockedMessage();
    notify(touchedError);
    return true;
}

QCoro::Task<bool> CommunicationViewModel::confirmStop()
{
    auto self = shared_from_this();
    // Both stops run side by side; each counts when it ends without an error.
    auto listening = succeeded(m_dependencies.speech->cancelListening());
    auto speaking = succeeded(m_dependencies.speech->stopSpeaking());
    // Both results are awaited into variables before they are combined, so a failed first stop
    // does not skip waiting for the second.
    const bool listeningStopped = co_await std::move(listening);
    const bool speechStopped = co_await std::move(speaking);
    co_return listeningStopped &&speechStopped;
}

void CommunicationViewModel::beginErasure(const QList<PrivateDataArea> &areas)
{
    ++m_screenToken;
    ++m_loadGeneration;
    ++m_contextToken;
    m_voiceSettings->closeVoiceSettings();
    m_suggestions->cancelRefresh();
    m_playback->reset();
    m_suggestions->forgetEngineAnswer();
    m_errorMessage.reset();
    if (areas.contains(PrivateDataArea::llm) && m_dependencies.invalidateLlmSettings) {
        m_dependencies.invalidateLlmSettings();
    }
    if (areas.contains(PrivateDataArea::message)) {
        m_composed->erase();
        m_suggestions->forgetSpokenContext();
    }
    notify();
}

void CommunicationViewModel::applyErasure(const PrivateDataDeletionResult &result)
{
    if (result.erasedAreas().contains(PrivateDataArea::preferences)) {
        replaceProfile(UserProfile());
    }
    if (result.erasedAreas().contains(PrivateDataArea::vocabulary)) {
        QSet<QString> personal;
        for (const SavedPictogram &entry : m_savedPictograms) {
            personal.insert(entry.catalogId());
        }
        QList<AacSymbol> kept;
        for (const AacSymbol &symbol : m_vocabulary.symbols()) {
            if (!personal.contains(symbol.symbolId())) {
                kept << symbol;
            }
        }
        replaceVocabulary(std::move(kept));
        m_savedPictograms.clear();
        m_selectedCategory = QString::fromUtf16(SymbolVocabulary::startPage);
    }
    if (result.erasedAreas().contains(PrivateDataArea::saved) ||
        result.erasedAreas().contains(PrivateDataArea::history)) {
        m_library.reset();
    }
    if (result.erasedAreas().contains(PrivateDataArea::activity)) {
        m_dependencies.activity->erased();
    }
}

QCoro::Task<> CommunicationViewModel::afterErasure()
{
    auto self = shared_from_this();
    if (!m_disposed && m_screenOpen && !m_leavingProfile) {
        notify();
        auto reloading = initialize(false);
        co_await std::move(reloading);
    }
}

} // namespace parlima
