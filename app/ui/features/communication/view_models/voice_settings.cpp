// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice_settings.h"

#include "app/core/localization/voice_strings.h"
#include "app/ui/core/platform/host_platform.h"

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

// Loads the voices that work offline, plays samples of them and saves the chosen voice, rate and
// pitch to the profile. The work runs in coroutines that change the shared state and report it
// through the profile's voicesTouched(). Because the dialog may close or a newer operation may
// start while one is suspended, each takes a copy of a session, list or preview number beforehand
// and compares it on resuming; a mismatch means its result is dropped. Closing advances all three
// numbers. The request methods start these coroutines for QML without waiting for them.
const QString voiceListFailedMessage =
    u"No se pudieron consultar las voces. Esperá un momento y volvé a intentar."_s;
const QString networkVoiceMessage = u"Esta voz requiere conexión. Elegí una voz local."_s;
const QString previewFailedMessage = u"No se pudo reproducir esta voz."_s;
const QString previewStopFailedMessage = u"No se pudo detener la prueba de voz. Volvé a intentar."_s;
const QString voiceSaveFailedMessage = u"No se pudo guardar la voz. Volvé a intentar."_s;
const QString settingsFailedMessage =
    u"No se pudieron abrir los ajustes. Abrí la configuración de voz del dispositivo y volvé a intentar."_s;
const QString missingVoiceMessage =
    u"La voz guardada ya no está disponible en el motor actual. Elegí otra voz "
    u"sin conexión. El mensaje se conserva."_s;
const QString sampleSentence = u"Hola. Esta es mi voz para comunicarme."_s;

/** Waits for @p task and drops its failure: started from QML, the operation reports it as state. */
QCoro::Task<> ignoringErrors(QCoro::Task<> task)
{
    // The failure surfaces at the co_await, so that has to be inside the try.
    try {
        co_await std::move(task);
    } catch (...) {
        // Reported as state.
    }
}

// The same for operations that return whether they saved; that answer is dropped too, as nobody
// awaits it.
QCoro::Task<> ignoringOutcome(QCoro::Task<bool> task)
{
    try {
        (void)co_await std::move(task);
    } catch (...) {
        // Reported as state.
    }
}

} // namespace

// The voice model gets this object as its parent, so Qt deletes it along with this object.
VoiceSettings::VoiceSettings(VoicedProfile &profile, std::shared_ptr<ProfileRepository> preferences,
                             std::shared_ptr<SpeechRepository> speech, QObject *parent)
    : QObject(parent)
    , m_profile(profile)
    , m_preferences(std::move(preferences))
    , m_speech(std::move(speech))
    , m_voices(new VoiceListModel(this))
{
}

// Tells a resumed coroutine whether the dialog session it started in is still open;
// closeVoiceSettings() advances the number.
bool VoiceSettings::isCurrent(qint64 session) const
{
    return m_profile.isActive() && session == m_voiceSession;
}

bool VoiceSettings::isSelectedVoice(const SpeechVoice &voice) const
{
    const UserProfile &profile = m_profile.profile();
    // A profile without a saved engine matches by id alone. With engine "A" saved, a voice with
    // the same id from engine "B" is not the selected one.
    return profile.voiceName() == voice.id() &&
           (!profile.voiceEngine() || voice.engine() == profile.voiceEngine());
}

std::optional<QString> VoiceSettings::voiceAvailabilityMessage() const
{
    // Until a list has loaded, a missing voice proves nothing, so no message is given. A profile
    // that names no voice has nothing to miss.
    if (!m_voicesLoaded || !m_profile.profile().voiceName()) {
        return std::nullopt;
    }
    for (const SpeechVoice &voice : m_availableVoices) {
        if (isSelectedVoice(voice)) {
            return std::nullopt;
        }
    }
    return missingVoiceMessage;
}

QString VoiceSettings::voiceAvailabilityMessageOrEmpty() const
{
    return voiceAvailabilityMessage().value_or(QString());
}

std::optional<SpeechVoice> VoiceSettings::listedVoice(const QString &voiceId) const
{
    for (const SpeechVoice &voice : m_availableVoices) {
        if (voice.id() == voiceId) {
            return voice;
        }
    }
    return std::nullopt;
}

// Builds one flag per available voice in the same order, since the model matches flags to voices
// by row.
void VoiceSettings::refreshModel()
{
    std::vector<bool> selected;
    selected.reserve(m_availableVoices.size());
    for (const SpeechVoice &voice : m_availableVoices) {
        selected.push_back(isSelectedVoice(voice));
    }
    m_voices->setVoices(m_availableVoices, std::move(selected), m_previewingVoiceId.value_or(QString()));
}

QCoro::Task<> VoiceSettings::stopQuietly()
{
    // This local copy keeps the repository alive while the coroutine is suspended:
    // closeVoiceSettings() starts it without waiting, and it holds no keepAlive() of its own.
    const std::shared_ptr<SpeechRepository> speech = m_speech;
    try {
        auto stopping = speech->stopSpeaking();
        co_await std::move(stopping);
    } catch (...) {
        // A sample that did not stop ends by itself.
    }
}

QCoro::Task<> VoiceSettings::loadAvailableVoices()
{
    // Held until the coroutine ends, and so across every suspension below.
    auto alive = m_profile.keepAlive();
    // A request made during a load is ignored; the load already running delivers the list.
    if (!m_profile.isActive() || m_loadingVoices) {
        co_return;
    }
    const qint64 session = m_voiceSession;
    const qint64 generation = ++m_voiceListGeneration;
    // Read before the reset below, which would lose the fact that there is a sample to stop.
    const bool samplePlaying = m_previewingVoiceId.has_value();
    // Makes a suspended previewVoice() see itself as outdated, so that stopping its sample here
    // does not show up as a preview error.
    ++m_previewToken;
    m_previewingVoiceId.reset();
    m_loadingVoices = true;
    m_voicesLoaded = false;
    m_availableVoices.clear();
    m_voiceError.reset();
    m_profile.voicesTouched();
    const auto current = [this, session, generation]() {
        return isCurrent(session) && generation == m_voiceListGeneration;
    };
    if (samplePlaying) {
        auto stopping = stopQuietly();
        co_await std::move(stopping);
    }
    // Pending saves finish first; otherwise the load below could read a profile that lacks them.
    auto saves = m_profile.waitForProfileSaves();
    co_await std::move(saves);
    if (!current()) {
        co_return;
    }
    // Detects changes made while the stored profile is being read. If the revision is 7 here and 8
    // afterwards, the profile in memory is newer and the stored copy is dropped.
    const qint64 revision = m_profile.profileRevision();
    try {
        auto loading = m_preferences->load();
        UserProfile stored = co_await std::move(loading);
        if (current() && revision == m_profile.profileRevision()) {
            m_profile.adoptStoredProfile(std::move(stored));
        }
    } catch (...) {
        // The profile in memory stays; the list is still worth showing.
    }
    // Checked again because the dialog may have closed during the load, whether that succeeded or
    // failed.
    if (!current()) {
        co_return;
    }
    try {
        auto listing = m_speech->listVoices(u"es-AR"_s);
        const std::vector<SpeechVoice> voices = co_await std::move(listing);
        if (!current()) {
            co_return;
        }
        for (const SpeechVoice &voice : voices) {
            if (!voice.requiresNetwork()) {
                m_availableVoices.push_back(voice);
            }
        }
        // Set only once a listing succeeds, even an empty one. After a failure it stays false, so
        // voiceAvailabilityMessage() does not call the saved voice missing.
        m_voicesLoaded = true;
        if (m_availableVoices.empty()) {
            m_voiceError = VoiceStrings().noVoices(HostPlatform::current());
        }
    } catch (...) {
        // A failure that arrives after the dialog closed must not put its error into a later
        // session.
        if (!current()) {
            co_return;
        }
        m_voiceError = voiceListFailedMessage;
    }
    // Only the current load may clear the loading flag, which could by now belong to a newer one.
    if (current()) {
        m_loadingVoices = false;
        m_profile.voicesTouched(true);
    }
}

QCoro::Task<> VoiceSettings::previewVoice(SpeechVoice voice)
{
    auto alive = m_profile.keepAlive();
    if (!m_profile.isActive()) {
        co_return;
    }
    // Refused before the preview number advances, so a sample that is already playing keeps its
    // state.
    if (voice.requiresNetwork()) {
        m_voiceError = networkVoiceMessage;
        m_profile.voicesTouched();
        co_return;
    }
    // Any utterance of the message is abandoned for the sample.
    m_profile.abandonUtterance();
    const qint64 session = m_voiceSession;
    // The latest preview owns the state. If one voice starts with token 4 and another with 5, the
    // end of the first finds 4 against 5 and leaves the second marked as playing.
    const qint64 token = ++m_previewToken;
    m_previewingVoiceId = voice.id();
    m_voiceError.reset();
    m_profile.voicesTouched(false, true);
    const auto current = [this, session, token]() { return isCurrent(session) && token == m_previewToken; };
    try {
        const UserProfile &profile = m_profile.profile();
        auto previewing =
            m_speech->previewVoice(sampleSentence, voice, profile.voicePitch(), profile.voiceRate());
        co_await std::move(previewing);
    } catch (...) {
        if (current()) {
            m_voiceError = previewFailedMessage;
        }
    }
    // Reached after success and failure alike, so the mark is removed in both cases.
    if (current()) {
        m_previewingVoiceId.reset();
        m_profile.voicesTouched();
    }
}

QCoro::Task<> VoiceSettings::stopVoicePreview()
{
    auto alive = m_profile.keepAlive();
    if (!m_profile.isActive()) {
        co_return;
    }
    // The number advances and the mark goes before the wait, so the dialog shows the sample as
    // stopped at once and the suspended previewVoice() leaves the state alone.
    const qint64 token = ++m_previewToken;
    m_previewingVoiceId.reset();
    m_profile.voicesTouched();
    try {
        auto stopping = m_speech->stopSpeaking();
        co_await std::move(stopping);
    } catch (...) {
        // A failed stop is reported only if nothing has started, stopped or closed since. The
        // session needs no check of its own, because closing advances the preview number too.
        if (m_profile.isActive() && token == m_previewToken) {
            m_voiceError = previewStopFailedMessage;
            m_profile.voicesTouched();
        }
    }
}

QCoro::Task<bool> VoiceSettings::saveVoiceSettings(VoicedProfile::ProfileChange change)
{
    auto alive = m_profile.keepAlive();
    if (!m_profile.isActive()) {
        co_return false;
    }
    const qint64 session = m_voiceSession;
    // A count instead of a flag, because saves can overlap: the first to finish must not hide that
    // another is pending.
    ++m_pendingVoiceSaves;
    m_profile.voicesTouched();
    // The failure is kept and rethrown at the end, so that the count below is reduced on that path
    // as well.
    std::exception_ptr failure;
    bool saved = false;
    try {
        auto saving = m_profile.saveProfile(std::move(change), session);
        saved = co_await std::move(saving);
    } catch (...) {
        failure = std::current_exception();
    }
    // Closing sets the count to 0. A save from the closed session that still subtracted itself
    // would take it to -1, or cancel out a save of the next session.
    if (isCurrent(session)) {
        --m_pendingVoiceSaves;
        m_profile.voicesTouched();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return saved;
}

QCoro::Task<bool> VoiceSettings::selectVoice(SpeechVoice voice)
{
    auto alive = m_profile.keepAlive();
    if (voice.requiresNetwork() || !m_profile.isActive()) {
        co_return false;
    }
    // The voice is captured by value because the change may be applied after this call has
    // suspended. It is a function of the profile it receives, so it does not carry over an older
    // copy of the other settings.
    VoicedProfile::ProfileChange change = [voice](const UserProfile &profile) {
        // Id and engine are saved together because isSelectedVoice() compares both.
        return profile.copyWith({.voiceEngine = voice.engine(), .voiceName = voice.id()});
    };
    auto saving = saveVoiceSettings(std::move(change));
    co_return co_await std::move(saving);
}

QCoro::Task<bool> VoiceSettings::setVoiceRate(double rate)
{
    auto alive = m_profile.keepAlive();
    VoicedProfile::ProfileChange change = [rate](const UserProfile &profile) {
        return profile.copyWith({.voiceRate = rate});
    };
    // The check for an active profile is left to saveVoiceSettings(), which answers false without
    // one.
    auto saving = saveVoiceSettings(std::move(change));
    co_return co_await std::move(saving);
}

QCoro::Task<bool> VoiceSettings::setMasculineVoiceTone(bool masculine)
{
    auto alive = m_profile.keepAlive();
    // The choice is stored as one of two fixed pitches; previewVoice() takes the pitch from the
    // profile.
    const double pitch = masculine ? masculinePitch : neutralPitch;
    VoicedProfile::ProfileChange change = [pitch](const UserProfile &profile) {
        return profile.copyWith({.voicePitch = pitch});
    };
    auto saving = saveVoiceSettings(std::move(change));
    co_return co_await std::move(saving);
}

QCoro::Task<> VoiceSettings::openSystemVoiceSettings()
{
    auto alive = m_profile.keepAlive();
    if (!m_profile.isActive()) {
        co_return;
    }
    const qint64 session = m_voiceSession;
    try {
        auto opening = m_speech->openTtsSettings();
        co_await std::move(opening);
    } catch (...) {
        // If the dialog closed in the meantime, the error has nowhere to appear and is dropped.
        if (isCurrent(session)) {
            m_voiceError = settingsFailedMessage;
            m_profile.voicesTouched();
        }
    }
}

void VoiceSettings::closeVoiceSettings()
{
    m_profile.discardPausedMessage();
    // The numbers advance before the sample is stopped, so coroutines that resume because of it
    // already find themselves outdated. As they then leave the state untouched, the flags they
    // would have cleared are reset here.
    ++m_voiceSession;
    ++m_voiceListGeneration;
    ++m_previewToken;
    m_loadingVoices = false;
    m_voicesLoaded = false;
    m_pendingVoiceSaves = 0;
    m_previewingVoiceId.reset();
    // Not awaited: discarding a QCoro task does not cancel it, so the stop carries on after this
    // method returns.
    auto stopping = stopQuietly();
    Q_UNUSED(stopping);
    m_profile.voicesTouched();
}

// Changes the state only: it neither stops the sound nor calls voicesTouched().
void VoiceSettings::endVoicePreview()
{
    // With no sample marked, the number stays as it is, so a stopVoicePreview() still waiting can
    // report its failure.
    if (!m_previewingVoiceId) {
        return;
    }
    ++m_previewToken;
    m_previewingVoiceId.reset();
}

// Clears whatever error is showing, not just one from an earlier save.
void VoiceSettings::voiceSaved()
{
    m_voiceError.reset();
}

void VoiceSettings::voiceSaveFailed()
{
    m_voiceError = voiceSaveFailedMessage;
}

void VoiceSettings::requestLoadAvailableVoices()
{
    // The task object is dropped at the end of this method while the coroutine runs on; its
    // outcome reaches QML through the state.
    auto loading = ignoringErrors(loadAvailableVoices());
    Q_UNUSED(loading);
}

void VoiceSettings::requestPreviewVoice(const QString &voiceId)
{
    // An id that is no longer listed is ignored, as happens when a reload has just emptied the
    // list.
    if (const std::optional<SpeechVoice> voice = listedVoice(voiceId)) {
        auto previewing = ignoringErrors(previewVoice(*voice));
        Q_UNUSED(previewing);
    }
}

void VoiceSettings::requestStopVoicePreview()
{
    auto stopping = ignoringErrors(stopVoicePreview());
    Q_UNUSED(stopping);
}

void VoiceSettings::requestSelectVoice(const QString &voiceId)
{
    // Resolves the id against the current list, so that the engine is saved along with it.
    if (const std::optional<SpeechVoice> voice = listedVoice(voiceId)) {
        auto selecting = ignoringOutcome(selectVoice(*voice));
        Q_UNUSED(selecting);
    }
}

void VoiceSettings::requestVoiceRate(double rate)
{
    auto saving = ignoringOutcome(setVoiceRate(rate));
    Q_UNUSED(saving);
}

void VoiceSettings::requestMasculineVoiceTone(bool masculine)
{
    auto saving = ignoringOutcome(setMasculineVoiceTone(masculine));
    Q_UNUSED(saving);
}

void VoiceSettings::requestOpenVoiceSettings()
{
    auto opening = ignoringErrors(openSystemVoiceSettings());
    Q_UNUSED(opening);
}

} // namespace parlima
