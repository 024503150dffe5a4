// SPDX-License-Identifier: GPL-3.0-or-later
// What follows an edit of the message, realising it for review, speaking it, the spoken history and
// saving a reviewed phrase.
#include "communication_view_model.h"

#include "app/ui/features/communication/view_models/message_sounds.h"

#include "app/core/diagnostics/log_categories.h"
#include "app/core/errors/app_errors.h"
#include "app/core/localization/voice_strings.h"
#include "app/domain/models/utc_instant.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

const QString realizationFailedMessage = u"No se pudo generar la oración. Podés seguir usando el tablero."_s;
const QString playbackFailedMessage =
    u"No se pudo reproducir la voz. Abrí Elegir voz para revisar el motor TTS y elegir una voz instalada; "
    u"luego volvé a intentar. Podés seguir usando el tablero y el texto."_s;
const QString stopFailedMessage = u"No se pudo detener la voz del dispositivo. Volvé a intentar."_s;
const QString profileUnavailableMessage = u"El perfil no está disponible."_s;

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
    return texts.voiceMissingNotice();
}

/** The first @p count code points of @p text; a surrogate pair counts as one. */
QString firstCodePoints(const QString &text, qsizetype count)
{
    qsizetype end = 0;
    for (qsizetype taken = 0; taken < count && end < text.size(); ++taken) {
        const bool pair =
            text.at(end).isHighSurrogate() && end + 1 < text.size() && text.at(end + 1).isLowSurrogate();
        end += pair ? 2 : 1;
    }
    return text.left(end);
}

/** A sentence as the review compares it: lower case, trimmed, single spaces, no final ".". */
QString comparable(const QString &text)
{
    static const QRegularExpression spaces(u"\\s+"_s);
    QString plain = text.toLower().trimmed();
    plain.replace(spaces, u" "_s);
    if (plain.endsWith(u'.')) {
        plain.chop(1);
    }
    return plain;
}

} // namespace

bool CommunicationViewModel::playbackActive() const
{
    return m_playbackStatus == PlaybackStatus::starting || m_playbackStatus == PlaybackStatus::speaking ||
           m_playbackStatus == PlaybackStatus::pausing;
}

bool CommunicationViewModel::playbackHeld() const
{
    return m_playbackStatus == PlaybackStatus::paused && m_heldSpeechToken == m_speechToken;
}

bool CommunicationViewModel::playbackControlsShown() const
{
    return playbackActive() || m_playbackStatus == PlaybackStatus::paused || m_messageSounds->speaking();
}

CommunicationViewModel::Playback CommunicationViewModel::playback() const
{
    switch (m_playbackStatus) {
    case PlaybackStatus::idle:
        return Playback::Idle;
    case PlaybackStatus::realizing:
        return Playback::Realizing;
    case PlaybackStatus::starting:
        return Playback::Starting;
    case PlaybackStatus::speaking:
        return Playback::Speaking;
    case PlaybackStatus::pausing:
        return Playback::Pausing;
    case PlaybackStatus::paused:
        return Playback::Paused;
    case PlaybackStatus::error:
        return Playback::Error;
    }
    return Playback::Idle;
}

bool CommunicationViewModel::offersLiteralText(const QStringList &options) const
{
    const QString literal = literalText();
    if (literal.isEmpty()) {
        return false;
    }
    const QString plain = comparable(literal);
    for (const QString &option : options) {
        if (comparable(option) == plain) {
            return false;
        }
    }
    return true;
}

void CommunicationViewModel::addSuggestedSymbol(const AacSymbol &symbol)
{
    m_dependencies.activity->noteSource(ActivityRecorder::Source::Suggestion);
    addSymbol(symbol);
}

void CommunicationViewModel::cardAdded(std::optional<QString> previous, const AacSymbol &symbol,
                                       const QString &elementId, const std::optional<QByteArray> &sound)
{
    // The learned transition is a side note: its failure never reaches the message.
    auto learning = learnSelection(std::move(previous), symbol.symbolId());
    Q_UNUSED(learning);
    if (sound && isActive()) {
        m_messageSounds->attach(elementId, *sound);
        auto playing = m_messageSounds->playChosen(*sound);
        Q_UNUSED(playing);
    } else if (speakEachCard() && isActive()) {
        // Said in lower case: a synthesiser may spell a short word written in capitals.
        auto saying = speakAside(symbol.label().toLower());
        Q_UNUSED(saying);
    }
}

void CommunicationViewModel::soundedTextAdded(const QString &elementId, const QByteArray &sound)
{
    m_messageSounds->attach(elementId, sound);
    auto playing = m_messageSounds->playChosen(sound);
    Q_UNUSED(playing);
}

void CommunicationViewModel::messageEdited()
{
    const bool wasPlaying = playbackActive() || playbackHeld();
    m_speakingText.reset();
    if (wasPlaying || m_playbackStatus == PlaybackStatus::paused ||
        m_playbackStatus == PlaybackStatus::realizing || m_playbackStatus == PlaybackStatus::error) {
        m_playbackStatus = PlaybackStatus::idle;
    }
    // Pending suggestions, a pending realisation and any utterance belong to the old message.
    ++m_contextToken;
    ++m_reviewRevision;
    ++m_speechToken;
    m_errorMessage.reset();
    m_suggestions->forgetEngineAnswer();
    notify(touchedMessage | touchedPlayback | touchedError | touchedSuggestions);
    if (wasPlaying) {
        auto stopping = stopDeviceSpeech();
        Q_UNUSED(stopping);
    }
    scheduleRecommendations();
}

QCoro::Task<> CommunicationViewModel::learnSelection(std::optional<QString> previous, QString chosen)
{
    auto self = shared_from_this();
    if (!m_dependencies.selections || !m_dependencies.barrier) {
        co_return;
    }
    try {
        std::function<QCoro::Task<>()> write = [selections = m_dependencies.selections, previous, chosen]() {
            return selections->recordSelection(previous, chosen);
        };
        auto recording = m_dependencies.barrier->write(std::move(write));
        co_await std::move(recording);
    } catch (...) {
        // A refused or failed write only loses one learned transition.
        qCDebug(lcPrediction) << "a learned transition was not recorded:"
                              << failureKind(std::current_exception());
    }
}

QCoro::Task<std::optional<QStringList>> CommunicationViewModel::realizeOptionsForReview()
{
    auto self = shared_from_this();
    const bool busy = m_playbackStatus != PlaybackStatus::idle && m_playbackStatus != PlaybackStatus::error;
    if (!isActive() || message().isEmpty() || busy) {
        co_return std::nullopt;
    }
    m_playbackStatus = PlaybackStatus::realizing;
    m_errorMessage.reset();
    const qint64 revision = ++m_reviewRevision;
    const QString fingerprint = message().fingerprint();
    notify(touchedPlayback | touchedError);

    std::optional<RealizedSentence> sentence;
    try {
        auto realizing = m_dependencies.realizer->realize(message(), m_profile);
        sentence = co_await std::move(realizing);
    } catch (...) {
        // Handled below, once it is clear that the result still matters.
        qCDebug(lcSentence) << "realising the message failed:" << failureKind(std::current_exception());
    }
    if (revision != m_reviewRevision || !isActive()) {
        co_return std::nullopt;
    }
    // Speaking may have started meanwhile (typed text is spoken without review); its status stays.
    const bool stillRealizing = m_playbackStatus == PlaybackStatus::realizing;
    const QString current = message().fingerprint();
    if (!sentence && fingerprint == current) {
        if (stillRealizing) {
            m_playbackStatus = PlaybackStatus::error;
            m_errorMessage = realizationFailedMessage;
            notify(touchedPlayback | touchedError);
        }
        co_return std::nullopt;
    }
    if (sentence && sentence->fingerprint() == current && fingerprint == current) {
        if (stillRealizing) {
            m_playbackStatus = PlaybackStatus::idle;
            notify(touchedPlayback);
        }
        co_return sentence->options();
    }
    if (stillRealizing) {
        m_playbackStatus = PlaybackStatus::idle;
        notify(touchedPlayback);
    }
    co_return std::nullopt;
}

bool CommunicationViewModel::isReviewCurrent(qint64 revision) const
{
    return isActive() && m_reviewRevision == revision;
}

void CommunicationViewModel::cancelPendingReview()
{
    if (!isActive()) {
        return;
    }
    ++m_reviewRevision;
    if (m_playbackStatus == PlaybackStatus::realizing) {
        m_playbackStatus = PlaybackStatus::idle;
    }
    notify(touchedPlayback);
}

QCoro::Task<> CommunicationViewModel::speak(QString text, bool recordHistory, std::optional<double> volume)
{
    auto self = shared_from_this();
    const QString trimmed = text.trimmed();
    if (!isActive() || trimmed.isEmpty() || m_playbackStatus == PlaybackStatus::pausing) {
        co_return;
    }
    m_speakingText = trimmed;
    auto utterance = std::make_shared<Utterance>();
    utterance->token = ++m_speechToken;
    utterance->text = trimmed;
    utterance->recordHistory = recordHistory;
    m_voiceSettings->endVoicePreview();
    m_playbackStatus = PlaybackStatus::starting;
    m_errorMessage.reset();
    notify(touchedPlayback | touchedError | touchedVoices);

    const std::weak_ptr<CommunicationViewModel> weak = self;
    SpeechEventHandler onEvent = [weak, utterance](const SpeechPlaybackEvent &event) {
        if (const auto viewModel = weak.lock()) {
            viewModel->onPlaybackEvent(*utterance, event);
        }
    };
    bool failed = false;
    try {
        auto speaking = m_dependencies.speech->speak(u"es-AR"_s, std::move(onEvent), trimmed,
                                                     m_profile.voiceEngine(), m_profile.voiceName(),
                                                     m_profile.voicePitch(), m_profile.voiceRate(), volume);
        co_await std::move(speaking);
    } catch (...) {
        qCDebug(lcSpeech) << "speaking failed:" << failureKind(std::current_exception());
        failed = true;
    }
    if (!isUtteranceCurrent(*utterance)) {
        co_return;
    }
    utterance->finished = true;
    if (failed) {
        setPlaybackError();
    } else {
        m_speakingText.reset();
        m_playbackStatus = PlaybackStatus::idle;
    }
    notify(touchedPlayback | touchedError);
}

QCoro::Task<> CommunicationViewModel::stopSpeaking()
{
    auto self = shared_from_this();
    if (!isActive()) {
        co_return;
    }
    m_messageSounds->stop();
    m_speakingText.reset();
    if (m_playbackStatus == PlaybackStatus::paused && !playbackHeld()) {
        m_playbackStatus = PlaybackStatus::idle;
        notify(touchedPlayback);
        co_return;
    }
    auto stopping = interrupt(false);
    co_await std::move(stopping);
}

QCoro::Task<> CommunicationViewModel::pauseSpeaking()
{
    auto self = shared_from_this();
    if (!isActive() || m_playbackStatus != PlaybackStatus::speaking || !m_speakingText) {
        co_return;
    }
    m_playbackStatus = PlaybackStatus::pausing;
    notify(touchedPlayback);
    // The voice holds its place where it can; otherwise it is stopped and resuming starts it again.
    const qint64 token = m_speechToken;
    bool held = false;
    try {
        auto holding = m_dependencies.speech->pauseSpeaking();
        held = co_await std::move(holding);
    } catch (...) {
        qCDebug(lcSpeech) << "pausing the voice failed:" << failureKind(std::current_exception());
    }
    if (token != m_speechToken || !isActive() || m_playbackStatus != PlaybackStatus::pausing) {
        co_return;
    }
    if (held) {
        m_heldSpeechToken = token;
        m_playbackStatus = PlaybackStatus::paused;
        notify(touchedPlayback);
        co_return;
    }
    auto pausing = interrupt(true);
    co_await std::move(pausing);
}

QCoro::Task<> CommunicationViewModel::resumeSpeaking()
{
    auto self = shared_from_this();
    if (m_playbackStatus != PlaybackStatus::paused || !m_speakingText) {
        co_return;
    }
    if (playbackHeld()) {
        const qint64 token = m_speechToken;
        m_heldSpeechToken.reset();
        m_playbackStatus = PlaybackStatus::speaking;
        notify(touchedPlayback);
        bool resumed = false;
        try {
            auto resuming = m_dependencies.speech->resumeSpeaking();
            resumed = co_await std::move(resuming);
        } catch (...) {
            qCDebug(lcSpeech) << "resuming the voice failed:" << failureKind(std::current_exception());
        }
        // Gone on from where it stopped, or ended (or replaced) meanwhile: its own events tell.
        if (resumed || token != m_speechToken || m_playbackStatus != PlaybackStatus::speaking ||
            !m_speakingText) {
            co_return;
        }
    }
    // The paused sentence is already in the history.
    auto speaking = speak(*m_speakingText, false);
    co_await std::move(speaking);
}

QCoro::Task<> CommunicationViewModel::discardPausedSpeech()
{
    auto self = shared_from_this();
    if (m_playbackStatus == PlaybackStatus::paused || m_playbackStatus == PlaybackStatus::pausing) {
        auto stopping = stopSpeaking();
        co_await std::move(stopping);
    }
}

void CommunicationViewModel::requestSpeak(const QString &text, bool recordHistory)
{
    if (recordHistory && isActive() && m_playbackStatus != PlaybackStatus::pausing) {
        m_dependencies.activity->spoken(text);
    }
    auto speaking = ignoreErrors(speak(text, recordHistory));
    Q_UNUSED(speaking);
}

void CommunicationViewModel::requestSpeakMessage(const QString &text)
{
    if (m_messageSounds->hasSounds(message())) {
        auto speaking = ignoreErrors(m_messageSounds->speakMessage(text));
        Q_UNUSED(speaking);
        return;
    }
    requestSpeak(text, true);
}

QCoro::Task<> CommunicationViewModel::speakAside(QString text, std::optional<double> volume)
{
    auto self = shared_from_this();
    const QString trimmed = text.trimmed();
    if (!isActive() || trimmed.isEmpty()) {
        co_return;
    }
    // The host cuts off whatever it was saying when the next utterance starts, so a label said for an
    // earlier card never runs on over the next one.
    try {
        SpeechEventHandler unheard;
        auto saying = m_dependencies.speech->speak(u"es-AR"_s, std::move(unheard), trimmed,
                                                   m_profile.voiceEngine(), m_profile.voiceName(),
                                                   m_profile.voicePitch(), m_profile.voiceRate(), volume);
        co_await std::move(saying);
    } catch (...) {
        // A label that could not be said loses nothing: the message and its controls are untouched.
        qCDebug(lcSpeech) << "a label was not said:" << failureKind(std::current_exception());
    }
}

void CommunicationViewModel::requestSpeakAtVolume(const QString &text, double volume)
{
    auto speaking = speakAside(text, volume);
    Q_UNUSED(speaking);
}

void CommunicationViewModel::requestStopSpeaking()
{
    auto stopping = ignoreErrors(stopSpeaking());
    Q_UNUSED(stopping);
}

void CommunicationViewModel::requestPauseSpeaking()
{
    auto pausing = ignoreErrors(pauseSpeaking());
    Q_UNUSED(pausing);
}

void CommunicationViewModel::requestResumeSpeaking()
{
    auto resuming = ignoreErrors(resumeSpeaking());
    Q_UNUSED(resuming);
}

void CommunicationViewModel::requestDiscardPausedSpeech()
{
    auto discarding = ignoreErrors(discardPausedSpeech());
    Q_UNUSED(discarding);
}

void CommunicationViewModel::clearError()
{
    m_errorMessage.reset();
    if (m_playbackStatus == PlaybackStatus::error) {
        m_playbackStatus = PlaybackStatus::idle;
    }
    notify(touchedPlayback | touchedError);
}

QCoro::Task<> CommunicationViewModel::saveReviewedPhrase(QString text)
{
    auto self = shared_from_this();
    const QString trimmed = text.trimmed();
    const QString label = firstCodePoints(trimmed, savedPhraseLabelLength);
    QStringList symbolIds;
    for (const AacSymbol &symbol : messageSymbols()) {
        if (symbolIds.size() == ProfileLibrary::maxPhraseSymbols) {
            break;
        }
        symbolIds << symbol.symbolId();
    }
    LibraryChange change = [label, trimmed, symbolIds](const ProfileLibrary &library) {
        return library.addPhrase(label, trimmed, symbolIds);
    };
    auto saving = updateLibrary(std::move(change));
    co_await std::move(saving);
}

void CommunicationViewModel::requestSaveReviewedPhrase(const QString &text)
{
    auto saving = savePhraseForQml(text);
    Q_UNUSED(saving);
}

QCoro::Task<> CommunicationViewModel::savePhraseForQml(QString text)
{
    auto self = shared_from_this();
    bool saved = true;
    try {
        auto saving = saveReviewedPhrase(std::move(text));
        co_await std::move(saving);
    } catch (...) {
        saved = false;
    }
    if (!m_disposed) {
        Q_EMIT phraseSaved(saved);
    }
}

QCoro::Task<> CommunicationViewModel::playPersonalAudio(QByteArray bytes)
{
    auto self = shared_from_this();
    if (!isActive()) {
        co_return;
    }
    const qint64 screen = m_screenToken;
    if (playbackActive() || m_playbackStatus == PlaybackStatus::paused) {
        auto stopping = stopSpeaking();
        co_await std::move(stopping);
    }
    if (!isActive() || screen != m_screenToken || !m_dependencies.playCardAudio) {
        co_return;
    }
    auto playing = m_dependencies.playCardAudio(std::move(bytes));
    co_await std::move(playing);
}

QCoro::Task<ProfileLibrary> CommunicationViewModel::updateLibrary(LibraryChange change)
{
    auto self = shared_from_this();
    if (!isActive() || !m_dependencies.libraryStore) {
        throw StateError(profileUnavailableMessage);
    }
    // An unchanged library is handed back as the very value read, so the store writes nothing.
    LibraryStore::Transform transform = [change](LibraryStore::Value stored) -> LibraryStore::Value {
        ProfileLibrary next = change(*stored);
        if (next == *stored) {
            return stored;
        }
        return std::make_shared<const ProfileLibrary>(std::move(next));
    };
    std::function<QCoro::Task<LibraryStore::Value>()> write =
        [store = m_dependencies.libraryStore, transform]() { return store->update(transform); };
    auto writing = m_dependencies.barrier->write(std::move(write));
    const LibraryStore::Value stored = co_await std::move(writing);
    rememberLibrary(*stored);
    co_return ProfileLibrary(*stored);
}

QCoro::Task<ProfileLibrary> CommunicationViewModel::loadLibrary()
{
    auto self = shared_from_this();
    const UtcInstant now = utcNow();
    LibraryChange prune = [now](const ProfileLibrary &library) { return library.prune(now); };
    auto loading = updateLibrary(std::move(prune));
    co_return co_await std::move(loading);
}

bool CommunicationViewModel::isUtteranceCurrent(const Utterance &utterance) const
{
    return isActive() && utterance.token == m_speechToken && !utterance.finished;
}

void CommunicationViewModel::onPlaybackEvent(Utterance &utterance, const SpeechPlaybackEvent &event)
{
    if (!isUtteranceCurrent(utterance)) {
        return;
    }
    switch (event.phase()) {
    case SpeechPlaybackPhase::started:
        m_playbackStatus = PlaybackStatus::speaking;
        if (utterance.recordHistory && m_dependencies.libraryStore && !utterance.historyRecorded) {
            utterance.historyRecorded = true;
            auto recording = recordSpoken(utterance.text);
            Q_UNUSED(recording);
        }
        break;
    case SpeechPlaybackPhase::completed:
    case SpeechPlaybackPhase::cancelled:
        utterance.finished = true;
        m_speakingText.reset();
        m_playbackStatus = PlaybackStatus::idle;
        break;
    case SpeechPlaybackPhase::error:
        utterance.finished = true;
        setPlaybackError();
        break;
    case SpeechPlaybackPhase::fallback:
        // The built-in voice speaks the message instead; the banner says why.
        m_errorMessage = fallbackNotice(event.fallback().value_or(SpeechFallback::voiceMissing));
        break;
    }
    notify(touchedPlayback | touchedError);
}

void CommunicationViewModel::setPlaybackError()
{
    m_speakingText.reset();
    m_playbackStatus = PlaybackStatus::error;
    m_errorMessage = playbackFailedMessage;
}

QCoro::Task<> CommunicationViewModel::interrupt(bool pause)
{
    auto self = shared_from_this();
    const qint64 token = ++m_speechToken;
    m_voiceSettings->endVoicePreview();
    if (pause) {
        notify(touchedPlayback | touchedVoices);
    }
    bool failed = false;
    try {
        auto stopping = m_dependencies.speech->stopSpeaking();
        co_await std::move(stopping);
    } catch (...) {
        qCDebug(lcSpeech) << "stopping the voice failed:" << failureKind(std::current_exception());
        failed = true;
    }
    if (token != m_speechToken || !isActive()) {
        co_return;
    }
    if (failed) {
        m_speakingText.reset();
        m_playbackStatus = PlaybackStatus::error;
        m_errorMessage = stopFailedMessage;
    } else {
        // The text stays, so a paused utterance can be resumed.
        m_playbackStatus = pause ? PlaybackStatus::paused : PlaybackStatus::idle;
    }
    notify(touchedPlayback | touchedError | touchedVoices);
}

QCoro::Task<> CommunicationViewModel::stopDeviceSpeech()
{
    auto self = shared_from_this();
    try {
        auto stopping = m_dependencies.speech->stopSpeaking();
        co_await std::move(stopping);
    } catch (...) {
        // The message already moved on; a voice that did not stop ends by itself.
        qCDebug(lcSpeech) << "stopping the voice failed:" << failureKind(std::current_exception());
    }
}

QCoro::Task<> CommunicationViewModel::recordSpoken(QString text)
{
    auto self = shared_from_this();
    try {
        const UtcInstant now = utcNow();
        LibraryChange change = [text, now](const ProfileLibrary &library) {
            return library.record(text, now);
        };
        auto recording = updateLibrary(std::move(change));
        co_await std::move(recording);
    } catch (...) {
        // The history is a convenience; the utterance goes on without it.
        qCDebug(lcSession) << "the spoken message was not kept in the history:"
                           << failureKind(std::current_exception());
    }
}

QCoro::Task<> CommunicationViewModel::ignoreErrors(QCoro::Task<> task)
{
    auto self = shared_from_this();
    try {
        co_await std::move(task);
    } catch (...) {
        // Started from QML: the operation reports its failures as state.
    }
}

} // namespace parlima
