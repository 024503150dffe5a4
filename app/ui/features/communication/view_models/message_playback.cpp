// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_playback.h"

#include "app/core/diagnostics/log_categories.h"
#include "app/core/localization/communication_strings.h"
#include "app/core/localization/voice_strings.h"
#include "app/ui/features/activity/view_models/activity_recorder.h"

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

/** What the banner says when the built-in voice speaks instead of the chosen one. */
QString fallbackNotice(SpeechFallback reason)
{
    const VoiceStrings texts;
    switch (reason) {
    case SpeechFallback::voiceMissing:
        return texts.voiceMissingNotice();
    case SpeechFallback::serviceUnavailable:
        return texts.serviceUnavailableNotice();
    case SpeechFallback::moduleFailed:
        return texts.moduleFailedNotice();
    case SpeechFallback::serviceSilent:
        return texts.serviceSilentNotice();
    case SpeechFallback::serviceLost:
        return texts.serviceLostNotice();
    }
    // The switch has no default, so a value outside the listed cases ends up here with the same
    // notice as a missing voice.
    return texts.voiceMissingNotice();
}

} // namespace

// The session is kept as a reference and has to outlive this object; the coroutines below hold its
// keepAlive() guard across their waits for that reason.
MessagePlayback::MessagePlayback(PlayingSession &session, std::shared_ptr<SentenceRealizer> realizer,
                                 std::shared_ptr<SpeechRepository> speech,
                                 std::shared_ptr<ActivityRecorder> activity, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_realizer(std::move(realizer))
    , m_speech(std::move(speech))
    , m_activity(std::move(activity))
{
}

bool MessagePlayback::playbackActive() const
{
    return m_status == PlaybackStatus::starting || m_status == PlaybackStatus::speaking ||
           m_status == PlaybackStatus::pausing;
}

bool MessagePlayback::playbackHeld() const
{
    // Comparing tokens lets a hold lapse by itself: with 5 held, the next increment to 6 makes
    // this false although nobody cleared the held token. A pause made by stopping the voice is not
    // held either, because interrupt() records no hold.
    return m_status == PlaybackStatus::paused && m_heldSpeechToken == m_speechToken;
}

bool MessagePlayback::playbackControlsShown() const
{
    return playbackActive() || m_status == PlaybackStatus::paused || m_session.messageSoundsSpeaking();
}

MessagePlayback::Status MessagePlayback::status() const
{
    switch (m_status) {
    case PlaybackStatus::idle:
        return Status::Idle;
    case PlaybackStatus::realizing:
        return Status::Realizing;
    case PlaybackStatus::starting:
        return Status::Starting;
    case PlaybackStatus::speaking:
        return Status::Speaking;
    case PlaybackStatus::pausing:
        return Status::Pausing;
    case PlaybackStatus::paused:
        return Status::Paused;
    case PlaybackStatus::error:
        return Status::Error;
    }
    return Status::Idle;
}

QCoro::Task<std::optional<QStringList>> MessagePlayback::realizeOptionsForReview()
{
    auto self = m_session.keepAlive();
    // Paused counts as busy too, so a review is refused while an utterance waits to be resumed and
    // cannot overwrite its status.
    const bool busy = m_status != PlaybackStatus::idle && m_status != PlaybackStatus::error;
    if (!m_session.isActive() || m_session.message().isEmpty() || busy) {
        co_return std::nullopt;
    }
    m_status = PlaybackStatus::realizing;
    m_session.setBanner(std::nullopt);
    // Taken before the first wait, so a caller that reads reviewRevision() right after the call
    // gets the number of this realisation. A refused call returns above and leaves the counter
    // alone.
    const qint64 revision = ++m_reviewRevision;
    // A copy is needed because message() returns a reference and the message may change during the
    // wait; the fingerprints compared below detect that.
    const CommunicationSequence message = m_session.message();
    const QString fingerprint = message.fingerprint();
    m_session.playbackTouched(true, false);

    std::optional<RealizedSentence> sentence;
    try {
        auto realizing = m_realizer->realize(message, m_session.profile());
        sentence = co_await std::move(realizing);
    } catch (...) {
        // Handled below, once it is clear that the result still matters.
        qCDebug(lcSentence) << "realising the message failed:" << failureKind(std::current_exception());
    }
    // Whoever advanced the revision (a cancel, a message change, a reset or a newer realisation)
    // has already set the status, so a late result must not touch it.
    if (revision != m_reviewRevision || !m_session.isActive()) {
        co_return std::nullopt;
    }
    // Speaking may have started meanwhile (typed text is spoken without review); its status stays.
    const bool stillRealizing = m_status == PlaybackStatus::realizing;
    const QString current = m_session.message().fingerprint();
    // A failure is reported only while the message is still the one that was realised. After a
    // change it falls through to the quiet return to idle at the end.
    if (!sentence && fingerprint == current) {
        if (stillRealizing) {
            m_status = PlaybackStatus::error;
            m_session.setBanner(CommunicationStrings().realizationFailed());
            m_session.playbackTouched(true, false);
        }
        co_return std::nullopt;
    }
    // The sentence must match the message both as it was at the start and as it is now; otherwise
    // the wordings offered would describe other cards.
    if (sentence && sentence->fingerprint() == current && fingerprint == current) {
        if (stillRealizing) {
            m_status = PlaybackStatus::idle;
            m_session.playbackTouched(false, false);
        }
        // The wordings are returned even when an utterance has taken over the status meanwhile;
        // only the status change above depends on it.
        co_return sentence->options();
    }
    if (stillRealizing) {
        m_status = PlaybackStatus::idle;
        m_session.playbackTouched(false, false);
    }
    co_return std::nullopt;
}

bool MessagePlayback::isReviewCurrent(qint64 revision) const
{
    return m_session.isActive() && m_reviewRevision == revision;
}

void MessagePlayback::cancelPendingReview()
{
    if (!m_session.isActive()) {
        return;
    }
    // Advanced even when nothing is being realised, so a review already presented lapses as well:
    // after 7 becomes 8, isReviewCurrent(7) is false.
    ++m_reviewRevision;
    if (m_status == PlaybackStatus::realizing) {
        m_status = PlaybackStatus::idle;
    }
    m_session.playbackTouched(false, false);
}

QCoro::Task<> MessagePlayback::speak(QString text, bool recordHistory, std::optional<double> volume)
{
    auto self = m_session.keepAlive();
    const QString trimmed = text.trimmed();
    // While a pause is settling, its coroutine still decides the status, so a new utterance is
    // refused. From paused it is accepted and replaces the paused one.
    if (!m_session.isActive() || trimmed.isEmpty() || m_status == PlaybackStatus::pausing) {
        co_return;
    }
    m_speakingText = trimmed;
    // Shared between this coroutine and the event handler, so both see the same finished flag and
    // the handler can still read it after the coroutine has ended.
    auto utterance = std::make_shared<Utterance>();
    // The new token makes the previous utterance stale: its later events, its own completion and
    // any pause or stop still waiting find a different number and do nothing.
    utterance->token = ++m_speechToken;
    utterance->text = trimmed;
    utterance->recordHistory = recordHistory;
    m_session.endVoicePreview();
    m_status = PlaybackStatus::starting;
    m_session.setBanner(std::nullopt);
    m_session.playbackTouched(true, true);

    // The owner keeps this part alive; while it lives, so does the part.
    const std::weak_ptr<void> owner = self;
    // The handler holds the owner weakly, so a handler that is still stored somewhere does not
    // keep a closed screen alive; an event that comes too late is dropped.
    SpeechEventHandler onEvent = [owner, this, utterance](const SpeechPlaybackEvent &event) {
        if (const auto alive = owner.lock()) {
            onPlaybackEvent(*utterance, event);
        }
    };
    bool failed = false;
    try {
        const UserProfile &profile = m_session.profile();
        auto speaking =
            m_speech->speak(u"es-AR"_s, std::move(onEvent), trimmed, profile.voiceEngine(),
                            profile.voiceName(), profile.voicePitch(), profile.voiceRate(), volume);
        co_await std::move(speaking);
    } catch (...) {
        qCDebug(lcSpeech) << "speaking failed:" << failureKind(std::current_exception());
        failed = true;
    }
    // A completed, cancelled or error event may already have finished this utterance. Returning
    // here keeps that outcome; otherwise an error reported by event would be overwritten with idle
    // when the task ends normally.
    if (!isUtteranceCurrent(*utterance)) {
        co_return;
    }
    utterance->finished = true;
    if (failed) {
        setPlaybackError();
    } else {
        m_speakingText.reset();
        m_status = PlaybackStatus::idle;
    }
    m_session.playbackTouched(true, false);
}

QCoro::Task<> MessagePlayback::stopSpeaking()
{
    auto self = m_session.keepAlive();
    if (!m_session.isActive()) {
        co_return;
    }
    m_session.stopMessageSounds();
    m_speakingText.reset();
    // Paused without a hold means interrupt() has already stopped the voice, so forgetting the
    // text is enough and the device is not asked again.
    if (m_status == PlaybackStatus::paused && !playbackHeld()) {
        m_status = PlaybackStatus::idle;
        m_session.playbackTouched(false, false);
        co_return;
    }
    auto stopping = interrupt(false);
    co_await std::move(stopping);
}

QCoro::Task<> MessagePlayback::pauseSpeaking()
{
    auto self = m_session.keepAlive();
    // Only a voice that has started can be paused; a request during starting is ignored.
    if (!m_session.isActive() || m_status != PlaybackStatus::speaking || !m_speakingText) {
        co_return;
    }
    m_status = PlaybackStatus::pausing;
    m_session.playbackTouched(false, false);
    // The voice holds its place where it can; otherwise it is stopped and resuming starts it again.
    const qint64 token = m_speechToken;
    bool held = false;
    try {
        auto holding = m_speech->pauseSpeaking();
        held = co_await std::move(holding);
    } catch (...) {
        qCDebug(lcSpeech) << "pausing the voice failed:" << failureKind(std::current_exception());
    }
    if (token != m_speechToken || !m_session.isActive() || m_status != PlaybackStatus::pausing) {
        co_return;
    }
    if (held) {
        // The token stays the same, so later events of the held utterance are still accepted once
        // it goes on.
        m_heldSpeechToken = token;
        m_status = PlaybackStatus::paused;
        m_session.playbackTouched(false, false);
        co_return;
    }
    // The voice could not hold its place. interrupt() advances the token before stopping, say from
    // 5 to 6, so a cancelled event of utterance 5 is ignored and cannot erase the text needed for
    // resuming.
    auto pausing = interrupt(true);
    co_await std::move(pausing);
}

QCoro::Task<> MessagePlayback::resumeSpeaking()
{
    auto self = m_session.keepAlive();
    if (m_status != PlaybackStatus::paused || !m_speakingText) {
        co_return;
    }
    if (playbackHeld()) {
        const qint64 token = m_speechToken;
        // The hold is used up before the wait, and the status set to speaking, so a second resume
        // request meanwhile finds nothing paused.
        m_heldSpeechToken.reset();
        m_status = PlaybackStatus::speaking;
        m_session.playbackTouched(false, false);
        bool resumed = false;
        try {
            auto resuming = m_speech->resumeSpeaking();
            resumed = co_await std::move(resuming);
        } catch (...) {
            qCDebug(lcSpeech) << "resuming the voice failed:" << failureKind(std::current_exception());
        }
        // Gone on from where it stopped, or ended (or replaced) meanwhile: its own events tell.
        if (resumed || token != m_speechToken || m_status != PlaybackStatus::speaking || !m_speakingText) {
            co_return;
        }
    }
    // The paused sentence is already in the history.
    auto speaking = speak(*m_speakingText, false);
    co_await std::move(speaking);
}

QCoro::Task<> MessagePlayback::discardPausedSpeech()
{
    auto self = m_session.keepAlive();
    // Pausing is included because the pause may not have settled yet. Stopping advances the token,
    // so the waiting pause gives up instead of setting paused afterwards.
    if (m_status == PlaybackStatus::paused || m_status == PlaybackStatus::pausing) {
        auto stopping = stopSpeaking();
        co_await std::move(stopping);
    }
}

QCoro::Task<> MessagePlayback::speakAside(QString text, std::optional<double> volume)
{
    auto self = m_session.keepAlive();
    const QString trimmed = text.trimmed();
    if (!m_session.isActive() || trimmed.isEmpty()) {
        co_return;
    }
    // The host cuts off whatever it was saying when the next utterance starts, so a label said for an
    // earlier card never runs on over the next one.
    try {
        // With an empty handler, no event of the label reaches onPlaybackEvent(), and no token is
        // taken, so the message's utterance remains the current one.
        SpeechEventHandler unheard;
        const UserProfile &profile = m_session.profile();
        auto saying = m_speech->speak(u"es-AR"_s, std::move(unheard), trimmed, profile.voiceEngine(),
                                      profile.voiceName(), profile.voicePitch(), profile.voiceRate(), volume);
        co_await std::move(saying);
    } catch (...) {
        // A label that could not be said loses nothing: the message and its controls are untouched.
        qCDebug(lcSpeech) << "a label was not said:" << failureKind(std::current_exception());
    }
}

// Neither the token nor the status changes here. A caller that has finished with the utterance
// drops it first, for example with dropForMessageChange(), so that late events of the voice are
// ignored.
QCoro::Task<> MessagePlayback::stopDeviceSpeech()
{
    auto self = m_session.keepAlive();
    try {
        auto stopping = m_speech->stopSpeaking();
        co_await std::move(stopping);
    } catch (...) {
        // The message already moved on; a voice that did not stop ends by itself.
        qCDebug(lcSpeech) << "stopping the voice failed:" << failureKind(std::current_exception());
    }
}

void MessagePlayback::requestSpeak(const QString &text, bool recordHistory)
{
    // The activity is noted at the request, whereas the history waits for the voice's started
    // event. resumeSpeaking() calls speak() directly, so resuming is not noted a second time.
    if (recordHistory && m_session.isActive() && m_status != PlaybackStatus::pausing) {
        m_activity->spoken(text);
    }
    // The task object is dropped at the end of this method, but the coroutine runs on; its
    // keepAlive() guard keeps the owner alive until it ends. The other request methods work the
    // same way.
    auto speaking = ignoreErrors(speak(text, recordHistory));
    Q_UNUSED(speaking);
}

void MessagePlayback::requestStopSpeaking()
{
    auto stopping = ignoreErrors(stopSpeaking());
    Q_UNUSED(stopping);
}

void MessagePlayback::requestPauseSpeaking()
{
    auto pausing = ignoreErrors(pauseSpeaking());
    Q_UNUSED(pausing);
}

void MessagePlayback::requestResumeSpeaking()
{
    auto resuming = ignoreErrors(resumeSpeaking());
    Q_UNUSED(resuming);
}

void MessagePlayback::requestDiscardPausedSpeech()
{
    auto discarding = ignoreErrors(discardPausedSpeech());
    Q_UNUSED(discarding);
}

bool MessagePlayback::dropForMessageChange()
{
    // Read before the status is reset, since both answers depend on it. A pause that had already
    // stopped the voice gives false: there is nothing left to silence.
    const bool wasPlaying = playbackActive() || playbackHeld();
    m_speakingText.reset();
    if (wasPlaying || m_status == PlaybackStatus::paused || m_status == PlaybackStatus::realizing ||
        m_status == PlaybackStatus::error) {
        m_status = PlaybackStatus::idle;
    }
    // Both counters advance whatever the status was, so a presented review and any waiting
    // coroutine lapse together with the old message.
    ++m_reviewRevision;
    ++m_speechToken;
    return wasPlaying;
}

void MessagePlayback::reset()
{
    // As in the other state-dropping methods here, the voice is not stopped and nobody is
    // notified; both are left to the caller.
    ++m_reviewRevision;
    ++m_speechToken;
    m_status = PlaybackStatus::idle;
    m_speakingText.reset();
}

void MessagePlayback::abandonUtterance()
{
    ++m_speechToken;
    // Unless card sounds are being heard, this leaves a realisation or an error as it is, because
    // neither belongs to the utterance given up.
    if (playbackControlsShown()) {
        m_status = PlaybackStatus::idle;
    }
    m_speakingText.reset();
}

void MessagePlayback::clearErrorStatus()
{
    if (m_status == PlaybackStatus::error) {
        m_status = PlaybackStatus::idle;
    }
}

bool MessagePlayback::isUtteranceCurrent(const Utterance &utterance) const
{
    // The finished flag is needed besides the token: an utterance that ended keeps the latest
    // token until the next one starts, and a second ending must not be applied.
    return m_session.isActive() && utterance.token == m_speechToken && !utterance.finished;
}

void MessagePlayback::onPlaybackEvent(Utterance &utterance, const SpeechPlaybackEvent &event)
{
    if (!isUtteranceCurrent(utterance)) {
        return;
    }
    switch (event.phase()) {
    case SpeechPlaybackPhase::started:
        m_status = PlaybackStatus::speaking;
        if (utterance.recordHistory && m_session.hasLibraryStore() && !utterance.historyRecorded) {
            // Set before recording begins, so a repeated started event cannot add the same
            // sentence to the history twice.
            utterance.historyRecorded = true;
            auto recording = m_session.recordSpoken(utterance.text);
            Q_UNUSED(recording);
        }
        break;
    case SpeechPlaybackPhase::completed:
    case SpeechPlaybackPhase::cancelled:
        // Marks the ending as handled, so speak() returns without applying its own result when its
        // wait is over.
        utterance.finished = true;
        m_speakingText.reset();
        m_status = PlaybackStatus::idle;
        break;
    case SpeechPlaybackPhase::error:
        utterance.finished = true;
        setPlaybackError();
        break;
    case SpeechPlaybackPhase::fallback:
        // The built-in voice speaks the message instead; the banner says why.
        m_session.setBanner(fallbackNotice(event.fallback().value_or(SpeechFallback::voiceMissing)));
        break;
    }
    m_session.playbackTouched(true, false);
}

void MessagePlayback::setPlaybackError()
{
    // Without its text a failed utterance cannot be resumed. This method does not notify; both
    // callers do so afterwards, with the banner included.
    m_speakingText.reset();
    m_status = PlaybackStatus::error;
    m_session.setBanner(CommunicationStrings().playbackFailed());
}

QCoro::Task<> MessagePlayback::interrupt(bool pause)
{
    auto self = m_session.keepAlive();
    // Advanced before the device is asked, so events caused by the stop itself are already stale
    // when they arrive.
    const qint64 token = ++m_speechToken;
    m_session.endVoicePreview();
    // A pause shows its intermediate state at once. For a plain stop the status remains what it
    // was until the device has answered.
    if (pause) {
        m_session.playbackTouched(false, true);
    }
    bool failed = false;
    try {
        auto stopping = m_speech->stopSpeaking();
        co_await std::move(stopping);
    } catch (...) {
        qCDebug(lcSpeech) << "stopping the voice failed:" << failureKind(std::current_exception());
        failed = true;
    }
    // A newer utterance or stop request has taken over during the wait and sets the status itself.
    if (token != m_speechToken || !m_session.isActive()) {
        co_return;
    }
    if (failed) {
        // Even a failed pause loses its text: the status becomes error, and resuming is possible
        // only from paused.
        m_speakingText.reset();
        m_status = PlaybackStatus::error;
        m_session.setBanner(CommunicationStrings().stopFailed());
    } else {
        // The text stays, so a paused utterance can be resumed.
        m_status = pause ? PlaybackStatus::paused : PlaybackStatus::idle;
    }
    m_session.playbackTouched(true, true);
}

// The task is taken by value, so this coroutine owns it until it has finished.
QCoro::Task<> MessagePlayback::ignoreErrors(QCoro::Task<> task)
{
    auto self = m_session.keepAlive();
    try {
        co_await std::move(task);
    } catch (...) {
        // Started from QML: the operation reports its failures as state.
    }
}

} // namespace parlima
