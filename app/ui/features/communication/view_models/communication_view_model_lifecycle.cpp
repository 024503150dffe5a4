// SPDX-License-Identifier: GPL-3.0-or-later
// Loading, the screen's lifecycle, leaving the profile, saving preferences, the voice-settings dialog
// and the in-memory side of erasing private data.
#include "communication_view_model.h"

#include "app/core/async/shared_load.h"
#include "app/core/errors/app_errors.h"
#include "app/core/localization/voice_strings.h"
#include "app/ui/core/platform/host_platform.h"

#include <QMetaObject>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

const QString loadFailedMessage = u"No se pudieron cargar los datos locales."_s;
const QString preferencesUnreadableMessage =
    u"No se pudieron leer las preferencias guardadas. El tablero sigue disponible."_s;
const QString saveFailedMessage = u"No se pudieron guardar las preferencias. Volvé a intentar."_s;
const QString voiceSaveFailedMessage = u"No se pudo guardar la voz. Volvé a intentar."_s;
const QString voiceListFailedMessage =
    u"No se pudieron consultar las voces. Esperá un momento y volvé a intentar."_s;
const QString networkVoiceMessage = u"Esta voz requiere conexión. Elegí una voz local."_s;
const QString previewFailedMessage = u"No se pudo reproducir esta voz."_s;
const QString previewStopFailedMessage = u"No se pudo detener la prueba de voz. Volvé a intentar."_s;
const QString settingsFailedMessage =
    u"No se pudieron abrir los ajustes. Abrí la configuración de voz del dispositivo y volvé a intentar."_s;
const QString missingVoiceMessage =
    u"La voz guardada ya no está disponible en el motor actual. Elegí otra voz "
    u"sin conexión. El mensaje se conserva."_s;
const QString profileBusyMessage = u"El perfil está ocupado."_s;
const QString sampleSentence = u"Hola. Esta es mi voz para comunicarme."_s;

constexpr double masculinePitch = 0.78;
constexpr double neutralPitch = 1.0;

QCoro::Task<> nothingToDo()
{
    co_return;
}

/** The stored preferences; none when they cannot be read (a damaged record), any other failure passed on. */
QCoro::Task<std::optional<UserProfile>> storedPreferences(std::shared_ptr<ProfileRepository> repository)
{
    try {
        auto loading = repository->load();
        co_return co_await std::move(loading);
    } catch (const ProfileDataUnavailable &) {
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
    auto self = shared_from_this();
    // Both queues run an operation only after the earlier ones finished, whatever their outcome.
    std::function<QCoro::Task<>()> quiet = nothingToDo;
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
        // The board is shown once the lock knows whether unlocking needs the PIN.
        auto lockReady = m_editLock->ready();
        co_await std::move(lockReady);
        if (!current()) {
            co_return;
        }
        replaceVocabulary(std::move(symbols));
        if (!m_vocabulary.categories().contains(m_selectedCategory)) {
            m_selectedCategory = QString::fromUtf16(SymbolVocabulary::startPage);
        }
        m_preferencesUnreadable = !stored.has_value();
        if (m_preferencesUnreadable) {
            m_errorMessage = preferencesUnreadableMessage;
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
    m_errorMessage = loadFailedMessage;
    notify(touchedLoadState | touchedError);
}

void CommunicationViewModel::requestInitialize(bool showLoading)
{
    auto loading = ignoreErrors(initialize(showLoading));
    Q_UNUSED(loading);
}

void CommunicationViewModel::replaceProfile(UserProfile profile)
{
    m_profile = std::move(profile);
    ++m_profileRevision;
}

// ---- The screen's lifecycle ---------------------------------------------------------------------

void CommunicationViewModel::openScreen()
{
    if (m_disposed || m_screenOpen) {
        return;
    }
    m_screenOpen = true;
    const qint64 screen = m_screenToken;
    notify(touchedLoadState);
    const std::weak_ptr<CommunicationViewModel> weak = weak_from_this();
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
    ++m_screenToken;
    ++m_loadGeneration;
    ++m_contextToken;
    ++m_reviewRevision;
    ++m_speechToken;
    m_playbackStatus = PlaybackStatus::idle;
    m_speakingText.reset();
    m_refreshTimer->cancel();
    closeVoiceSettings();
}

void CommunicationViewModel::suspendScreen()
{
    if (m_disposed || !m_screenOpen) {
        return;
    }
    closeScreen();
    notify();
}

void CommunicationViewModel::resumeScreen()
{
    if (m_disposed || m_screenOpen || m_leavingProfile) {
        return;
    }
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
    m_referenceCache.clear();
    m_referenceOrder.clear();
}

QCoro::Task<> CommunicationViewModel::leaveProfile(std::function<QCoro::Task<>()> action)
{
    auto self = shared_from_this();
    if (!isActive() || m_dependencies.barrier->exclusiveActive()) {
        throw StateError(profileBusyMessage);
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
    (void)co_await std::move(speech);
    (void)co_await std::move(listening);
    (void)co_await std::move(sound);
    auto acting = action();
    co_await std::move(acting);
}

// ---- Preferences --------------------------------------------------------------------------------

bool CommunicationViewModel::masculineVoiceTone() const
{
    // Any pitch nearer the masculine tone than the neutral one counts as masculine.
    return m_profile.voicePitch() < (masculinePitch + neutralPitch) / 2;
}

QCoro::Task<bool> CommunicationViewModel::saveProfile(ProfileChange change,
                                                      std::optional<qint64> voiceSession)
{
    auto self = shared_from_this();
    if (!isActive()) {
        co_return false;
    }
    if (editingLocked()) {
        // Voice, accessibility and speaking settings are the caregiver's.
        (voiceSession ? m_voiceError : m_errorMessage) = EditLock::lockedMessage();
        notify(touchedError | touchedVoices);
        co_return false;
    }
    const qint64 screen = m_screenToken;
    const auto current = [this, screen, voiceSession]() {
        return isActive() && screen == m_screenToken && (!voiceSession || *voiceSession == m_voiceSession);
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
            m_voiceError.reset();
        }
        notify(touchedProfile | touchedVoices | touchedSuggestions);
        co_return true;
    } catch (...) {
        // Reported below, if the save still matters.
    }
    if (current()) {
        if (voiceSession) {
            m_voiceError = voiceSaveFailedMessage;
        } else {
            m_errorMessage = saveFailedMessage;
        }
        notify(touchedError | touchedVoices);
    }
    co_return false;
}

QCoro::Task<std::optional<UserProfile>>
CommunicationViewModel::saveProfileInTurn(ProfileChange change, std::function<bool()> current)
{
    auto self = shared_from_this();
    if (!current()) {
        co_return std::nullopt;
    }
    const std::shared_ptr<ProfileRepository> repository = m_dependencies.preferences;
    std::function<QCoro::Task<UserProfile>()> write = [repository, change]() {
        return storeProfileChange(repository, change);
    };
    auto writing = m_dependencies.barrier->write(std::move(write));
    co_return co_await std::move(writing);
}

QCoro::Task<bool> CommunicationViewModel::saveAccessibility(AccessibilityPreferences preferences)
{
    auto self = shared_from_this();
    ProfileChange change = [preferences](const UserProfile &profile) {
        return profile.copyWith({.accessibility = preferences});
    };
    auto saving = saveProfile(std::move(change));
    co_return co_await std::move(saving);
}

void CommunicationViewModel::requestSaveAccessibility(double textScale, bool highContrast, bool reduceMotion,
                                                      int holdMilliseconds)
{
    auto saving = boolForQml(
        saveAccessibility(AccessibilityPreferences(textScale, highContrast, reduceMotion, holdMilliseconds)),
        &CommunicationViewModel::profileSaved);
    Q_UNUSED(saving);
}

QCoro::Task<bool> CommunicationViewModel::saveSettings(AccessibilityPreferences accessibility,
                                                       SpeakingPreferences speaking)
{
    auto self = shared_from_this();
    ProfileChange change = [accessibility, speaking](const UserProfile &profile) {
        return profile.copyWith({.accessibility = accessibility, .speaking = speaking});
    };
    auto saving = saveProfile(std::move(change));
    co_return co_await std::move(saving);
}

void CommunicationViewModel::requestSaveSettings(double textScale, bool highContrast, bool reduceMotion,
                                                 int holdMilliseconds, bool reviewBeforeSpeaking,
                                                 bool speakEachCard)
{
    auto saving = boolForQml(
        saveSettings(AccessibilityPreferences(textScale, highContrast, reduceMotion, holdMilliseconds),
                     SpeakingPreferences(reviewBeforeSpeaking, speakEachCard)),
        &CommunicationViewModel::profileSaved);
    Q_UNUSED(saving);
}

QCoro::Task<> CommunicationViewModel::boolForQml(QCoro::Task<bool> task,
                                                 void (CommunicationViewModel::*signal)(bool))
{
    auto self = shared_from_this();
    bool outcome = false;
    try {
        outcome = co_await std::move(task);
    } catch (...) {
        outcome = false;
    }
    if (!m_disposed && signal != nullptr) {
        Q_EMIT(this->*signal)(outcome);
    }
}

// ---- Voices -------------------------------------------------------------------------------------

bool CommunicationViewModel::isSelectedVoice(const SpeechVoice &voice) const
{
    return m_profile.voiceName() == voice.id() &&
           (!m_profile.voiceEngine() || voice.engine() == m_profile.voiceEngine());
}

std::optional<QString> CommunicationViewModel::voiceAvailabilityMessage() const
{
    if (!m_voicesLoaded || !m_profile.voiceName()) {
        return std::nullopt;
    }
    for (const SpeechVoice &voice : m_availableVoices) {
        if (isSelectedVoice(voice)) {
            return std::nullopt;
        }
    }
    return missingVoiceMessage;
}

QString CommunicationViewModel::voiceAvailabilityMessageOrEmpty() const
{
    return voiceAvailabilityMessage().value_or(QString());
}

std::optional<SpeechVoice> CommunicationViewModel::listedVoice(const QString &voiceId) const
{
    for (const SpeechVoice &voice : m_availableVoices) {
        if (voice.id() == voiceId) {
            return voice;
        }
    }
    return std::nullopt;
}

QCoro::Task<> CommunicationViewModel::loadAvailableVoices()
{
    auto self = shared_from_this();
    if (!isActive() || m_loadingVoices) {
        co_return;
    }
    const qint64 session = m_voiceSession;
    const qint64 generation = ++m_voiceListGeneration;
    const bool samplePlaying = m_previewingVoiceId.has_value();
    ++m_previewToken;
    m_previewingVoiceId.reset();
    m_loadingVoices = true;
    m_voicesLoaded = false;
    m_availableVoices.clear();
    m_voiceError.reset();
    notify(touchedVoices);
    const auto current = [this, session, generation]() {
        return isActive() && session == m_voiceSession && generation == m_voiceListGeneration;
    };
    if (samplePlaying) {
        auto stopping = stopDeviceSpeech();
        co_await std::move(stopping);
    }
    std::function<QCoro::Task<>()> quiet = nothingToDo;
    auto saves = m_profileSaves.run(quiet);
    co_await std::move(saves);
    if (!current()) {
        co_return;
    }
    const qint64 revision = m_profileRevision;
    try {
        auto loading = m_dependencies.preferences->load();
        UserProfile stored = co_await std::move(loading);
        if (current() && revision == m_profileRevision) {
            replaceProfile(std::move(stored));
        }
    } catch (...) {
        // The profile in memory stays; the list is still worth showing.
    }
    if (!current()) {
        co_return;
    }
    try {
        auto listing = m_dependencies.speech->listVoices(u"es-AR"_s);
        const std::vector<SpeechVoice> voices = co_await std::move(listing);
        if (!current()) {
            co_return;
        }
        for (const SpeechVoice &voice : voices) {
            if (!voice.requiresNetwork()) {
                m_availableVoices.push_back(voice);
            }
        }
        m_voicesLoaded = true;
        if (m_availableVoices.empty()) {
            m_voiceError = VoiceStrings().noVoices(HostPlatform::current());
        }
    } catch (...) {
        if (!current()) {
            co_return;
        }
        m_voiceError = voiceListFailedMessage;
    }
    if (current()) {
        m_loadingVoices = false;
        notify(touchedVoices | touchedProfile);
    }
}

QCoro::Task<> CommunicationViewModel::previewVoice(SpeechVoice voice)
{
    auto self = shared_from_this();
    if (!isActive()) {
        co_return;
    }
    if (voice.requiresNetwork()) {
        m_voiceError = networkVoiceMessage;
        notify(touchedVoices);
        co_return;
    }
    // Any utterance of the message is abandoned for the sample.
    ++m_speechToken;
    if (playbackControlsShown()) {
        m_playbackStatus = PlaybackStatus::idle;
    }
    m_speakingText.reset();
    const qint64 session = m_voiceSession;
    const qint64 token = ++m_previewToken;
    m_previewingVoiceId = voice.id();
    m_voiceError.reset();
    notify(touchedPlayback | touchedVoices);
    const auto current = [this, session, token]() {
        return isActive() && session == m_voiceSession && token == m_previewToken;
    };
    try {
        auto previewing = m_dependencies.speech->previewVoice(sampleSentence, voice, m_profile.voicePitch(),
                                                              m_profile.voiceRate());
        co_await std::move(previewing);
    } catch (...) {
        if (current()) {
            m_voiceError = previewFailedMessage;
        }
    }
    if (current()) {
        m_previewingVoiceId.reset();
        notify(touchedVoices);
    }
}

QCoro::Task<> CommunicationViewModel::stopVoicePreview()
{
    auto self = shared_from_this();
    if (!isActive()) {
        co_return;
    }
    const qint64 token = ++m_previewToken;
    m_previewingVoiceId.reset();
    notify(touchedVoices);
    try {
        auto stopping = m_dependencies.speech->stopSpeaking();
        co_await std::move(stopping);
    } catch (...) {
        if (isActive() && token == m_previewToken) {
            m_voiceError = previewStopFailedMessage;
            notify(touchedVoices);
        }
    }
}

QCoro::Task<bool> CommunicationViewModel::saveVoiceSettings(ProfileChange change)
{
    auto self = shared_from_this();
    if (!isActive()) {
        co_return false;
    }
    const qint64 session = m_voiceSession;
    ++m_pendingVoiceSaves;
    notify(touchedVoices);
    std::exception_ptr failure;
    bool saved = false;
    try {
        auto saving = saveProfile(std::move(change), session);
        saved = co_await std::move(saving);
    } catch (...) {
        failure = std::current_exception();
    }
    if (isActive() && session == m_voiceSession) {
        --m_pendingVoiceSaves;
        notify(touchedVoices);
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return saved;
}

QCoro::Task<bool> CommunicationViewModel::selectVoice(SpeechVoice voice)
{
    auto self = shared_from_this();
    if (voice.requiresNetwork() || !isActive()) {
        co_return false;
    }
    ProfileChange change = [voice](const UserProfile &profile) {
        return profile.copyWith({.voiceEngine = voice.engine(), .voiceName = voice.id()});
    };
    auto saving = saveVoiceSettings(std::move(change));
    co_return co_await std::move(saving);
}

QCoro::Task<bool> CommunicationViewModel::setVoiceRate(double rate)
{
    auto self = shared_from_this();
    ProfileChange change = [rate](const UserProfile &profile) {
        return profile.copyWith({.voiceRate = rate});
    };
    auto saving = saveVoiceSettings(std::move(change));
    co_return co_await std::move(saving);
}

QCoro::Task<bool> CommunicationViewModel::setMasculineVoiceTone(bool masculine)
{
    auto self = shared_from_this();
    const double pitch = masculine ? masculinePitch : neutralPitch;
    ProfileChange change = [pitch](const UserProfile &profile) {
        return profile.copyWith({.voicePitch = pitch});
    };
    auto saving = saveVoiceSettings(std::move(change));
    co_return co_await std::move(saving);
}

QCoro::Task<> CommunicationViewModel::openSystemVoiceSettings()
{
    auto self = shared_from_this();
    if (!isActive()) {
        co_return;
    }
    const qint64 session = m_voiceSession;
    try {
        auto opening = m_dependencies.speech->openTtsSettings();
        co_await std::move(opening);
    } catch (...) {
        if (isActive() && session == m_voiceSession) {
            m_voiceError = settingsFailedMessage;
            notify(touchedVoices);
        }
    }
}

void CommunicationViewModel::closeVoiceSettings()
{
    if (m_playbackStatus == PlaybackStatus::paused || m_playbackStatus == PlaybackStatus::pausing) {
        requestStopSpeaking();
    }
    ++m_voiceSession;
    ++m_voiceListGeneration;
    ++m_previewToken;
    m_loadingVoices = false;
    m_voicesLoaded = false;
    m_pendingVoiceSaves = 0;
    m_previewingVoiceId.reset();
    auto stopping = stopDeviceSpeech();
    Q_UNUSED(stopping);
    notify(touchedVoices);
}

void CommunicationViewModel::requestLoadAvailableVoices()
{
    auto loading = ignoreErrors(loadAvailableVoices());
    Q_UNUSED(loading);
}

void CommunicationViewModel::requestPreviewVoice(const QString &voiceId)
{
    if (const std::optional<SpeechVoice> voice = listedVoice(voiceId)) {
        auto previewing = ignoreErrors(previewVoice(*voice));
        Q_UNUSED(previewing);
    }
}

void CommunicationViewModel::requestStopVoicePreview()
{
    auto stopping = ignoreErrors(stopVoicePreview());
    Q_UNUSED(stopping);
}

void CommunicationViewModel::requestSelectVoice(const QString &voiceId)
{
    if (const std::optional<SpeechVoice> voice = listedVoice(voiceId)) {
        auto selecting = boolForQml(selectVoice(*voice), nullptr);
        Q_UNUSED(selecting);
    }
}

void CommunicationViewModel::requestVoiceRate(double rate)
{
    auto saving = boolForQml(setVoiceRate(rate), nullptr);
    Q_UNUSED(saving);
}

void CommunicationViewModel::requestMasculineVoiceTone(bool masculine)
{
    auto saving = boolForQml(setMasculineVoiceTone(masculine), nullptr);
    Q_UNUSED(saving);
}

void CommunicationViewModel::requestOpenVoiceSettings()
{
    auto opening = ignoreErrors(openSystemVoiceSettings());
    Q_UNUSED(opening);
}

// ---- Private data -------------------------------------------------------------------------------

QList<PrivateDataArea> CommunicationViewModel::deletableAreas() const
{
    QList<PrivateDataArea> offered = m_dependencies.deletePrivateData
                                         ? m_dependencies.deletePrivateData->availableAreas()
                                         : QList<PrivateDataArea>();
    QList<PrivateDataArea> ordered;
    for (const PrivateDataArea area : allPrivateDataAreas()) {
        if (area == PrivateDataArea::message || offered.contains(area)) {
            ordered << area;
        }
    }
    return ordered;
}

QVariantList CommunicationViewModel::lastErasedAreas() const
{
    QVariantList areas;
    if (m_lastDeletion) {
        for (const PrivateDataArea area : m_lastDeletion->erasedAreas()) {
            areas << static_cast<int>(area);
        }
    }
    return areas;
}

QVariantList CommunicationViewModel::lastFailedAreas() const
{
    QVariantList areas;
    if (m_lastDeletion) {
        for (const PrivateDataArea area : m_lastDeletion->failedAreas()) {
            areas << static_cast<int>(area);
        }
    }
    return areas;
}

QCoro::Task<bool> CommunicationViewModel::confirmStop()
{
    auto self = shared_from_this();
    // Both stops run side by side; each counts when it ends without an error.
    auto listening = succeeded(m_dependencies.speech->cancelListening());
    auto speaking = succeeded(m_dependencies.speech->stopSpeaking());
    const bool listeningStopped = co_await std::move(listening);
    const bool speechStopped = co_await std::move(speaking);
    co_return listeningStopped &&speechStopped;
}

QCoro::Task<bool> CommunicationViewModel::deletePrivateData(QList<PrivateDataArea> areas)
{
    auto self = shared_from_this();
    const QList<PrivateDataArea> deletable = deletableAreas();
    const bool allDeletable = std::all_of(areas.cbegin(), areas.cend(), [&deletable](PrivateDataArea area) {
        return deletable.contains(area);
    });
    if (!isActive() || m_dependencies.barrier->exclusiveActive() || !allDeletable) {
        co_return false;
    }
    if (editingLocked()) {
        m_errorMessage = EditLock::lockedMessage();
        notify(touchedError);
        co_return false;
    }
    m_deletingPrivateData = true;
    m_lastDeletion.reset();
    ++m_screenToken;
    ++m_loadGeneration;
    ++m_contextToken;
    ++m_reviewRevision;
    ++m_speechToken;
    closeVoiceSettings();
    m_refreshTimer->cancel();
    m_playbackStatus = PlaybackStatus::idle;
    m_speakingText.reset();
    m_engineRecommendations.clear();
    m_errorMessage.reset();
    if (areas.contains(PrivateDataArea::llm) && m_dependencies.invalidateLlmSettings) {
        m_dependencies.invalidateLlmSettings();
    }
    const bool eraseMessage = areas.contains(PrivateDataArea::message);
    if (eraseMessage) {
        m_message = CommunicationSequence();
        ++m_compositionRevision;
        m_undo.clear();
        m_redo.clear();
        ++m_messageErasureVersion;
        m_spokenContext.clear();
    }
    notify();

    // The stop confirmation starts now; the deletion waits for it, and a failed call still reads it.
    SharedLoad<bool> stop;
    std::function<QCoro::Task<bool>()> stopping = [self]() { return self->confirmStop(); };
    auto started = stop.get(stopping);
    QList<PrivateDataArea> stored = areas;
    stored.removeAll(PrivateDataArea::message);
    std::optional<PrivateDataDeletionResult> result;
    try {
        if (!m_dependencies.deletePrivateData) {
            throw StateError(u"Almacén no disponible."_s);
        }
        auto erasing = m_dependencies.deletePrivateData->call(stored, stop.get(stopping));
        const PrivateDataDeletionResult erased = co_await std::move(erasing);
        QList<PrivateDataArea> erasedAreas = erased.erasedAreas();
        if (eraseMessage) {
            erasedAreas << PrivateDataArea::message;
        }
        result.emplace(erasedAreas, erased.failedAreas(), erased.stopVerified(),
                       erased.earlierCopiesSealed());
    } catch (...) {
        // Reported as a deletion in which nothing was erased.
    }
    if (!result) {
        auto confirming = stop.get(stopping);
        const bool stopVerified = co_await std::move(confirming);
        result.emplace(QList<PrivateDataArea>(), areas, stopVerified);
    }
    (void)started;

    if (result->erasedAreas().contains(PrivateDataArea::preferences)) {
        replaceProfile(UserProfile());
    }
    if (result->erasedAreas().contains(PrivateDataArea::vocabulary)) {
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
    if (result->erasedAreas().contains(PrivateDataArea::saved) ||
        result->erasedAreas().contains(PrivateDataArea::history)) {
        m_library.reset();
    }
    m_lastDeletion = result;
    m_deletingPrivateData = false;
    if (!m_disposed && m_screenOpen && !m_leavingProfile) {
        notify();
        auto reloading = initialize(false);
        co_await std::move(reloading);
    }
    co_return result->successful();
}

void CommunicationViewModel::requestDeletePrivateData(const QVariantList &areas)
{
    QList<PrivateDataArea> chosen;
    for (const QVariant &area : areas) {
        bool ok = false;
        const int value = area.toInt(&ok);
        if (!ok || value < 0 || value > static_cast<int>(PrivateDataArea::history)) {
            Q_EMIT deletionFinished(false);
            return;
        }
        chosen << static_cast<PrivateDataArea>(value);
    }
    auto deleting = boolForQml(deletePrivateData(chosen), &CommunicationViewModel::deletionFinished);
    Q_UNUSED(deleting);
}

} // namespace parlima
