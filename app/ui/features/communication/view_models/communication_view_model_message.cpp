// SPDX-License-Identifier: GPL-3.0-or-later
// What follows an edit of the message and what its playback works with, the spoken history and saving
// a reviewed phrase.
#include "communication_view_model.h"

#include "app/ui/features/communication/view_models/message_sounds.h"

#include "app/core/diagnostics/log_categories.h"
#include "app/core/errors/app_errors.h"
#include "app/core/localization/communication_strings.h"
#include "app/domain/models/utc_instant.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

/** The first @p count code points of @p text; a surrogate pair counts as one. */
QString firstCodePoints(const QString &text, qsizetype count)
{
    qsizetype end = 0;
    for (qsizetype taken = 0; taken < count && end < text.size(); ++taken) {
        // With count 2, a text of one letter, an emoji stored as a surrogate pair and another
        // letter moves end from 0 to 1 and then to 3, so the emoji is kept whole. A surrogate
        // without its partner counts as one, and a text shorter than count is returned unchanged.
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
    // Only one full stop goes: "Da." and "da" compare equal, while "Da.." becomes "da." and stays
    // different.
    if (plain.endsWith(u'.')) {
        plain.chop(1);
    }
    return plain;
}

} // namespace

// Says whether the literal text is worth offering beside the options: it must not be empty, and no
// option may equal it once both are normalised by comparable(), so a difference in capitals,
// spacing or one final full stop does not make a second choice.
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

// Follows the adding of a card: the transition from the previous card is recorded, then the card
// is heard once, through its own sound if it has one, otherwise as its spoken label when
// speakEachCard() asks for it. None of this is waited for.
void CommunicationViewModel::cardAdded(std::optional<QString> previous, const AacSymbol &symbol,
                                       const QString &elementId, const std::optional<QByteArray> &sound)
{
    // The learned transition is a side note: its failure never reaches the message.
    auto learning = learnSelection(std::move(previous), symbol.symbolId());
    // A QCoro task starts at once and keeps running after its Task object is destroyed, so
    // dropping it here does not cancel the write.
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

// The order matters: the old playback is dropped and the old engine answer forgotten before
// observers are notified, and new recommendations are scheduled last, when only the new message is
// left to work from.
void CommunicationViewModel::messageEdited()
{
    // Pending suggestions, a pending realisation and any utterance belong to the old message.
    const bool wasPlaying = m_playback->dropForMessageChange();
    // closeScreen() and beginErasure() advance the same counter, so an edit, a closed screen and
    // an erasure all outdate a token taken earlier.
    ++m_contextToken;
    m_errorMessage.reset();
    m_suggestions->forgetEngineAnswer();
    notify(touchedMessage | touchedPlayback | touchedError | touchedSuggestions);
    if (wasPlaying) {
        auto stopping = m_playback->stopDeviceSpeech();
        Q_UNUSED(stopping);
    }
    scheduleRecommendations();
}

QCoro::Task<> CommunicationViewModel::learnSelection(std::optional<QString> previous, QString chosen)
{
    // Held in the coroutine frame so that the view model outlives each suspension, even if its
    // owner lets go meanwhile. The arguments are taken by value for the same reason.
    auto self = shared_from_this();
    if (!m_dependencies.selections || !m_dependencies.barrier) {
        co_return;
    }
    try {
        std::function<QCoro::Task<>()> write = [selections = m_dependencies.selections, previous, chosen]() {
            return selections->recordSelection(previous, chosen);
        };
        // Going through the barrier orders this write against leaveProfile(), which takes the same
        // barrier exclusively.
        auto recording = m_dependencies.barrier->write(std::move(write));
        co_await std::move(recording);
    } catch (...) {
        // A refused or failed write only loses one learned transition.
        qCDebug(lcPrediction) << "a learned transition was not recorded:"
                              << failureKind(std::current_exception());
    }
}

void CommunicationViewModel::requestSpeakMessage(const QString &text)
{
    // The test looks at the composed message, not at the text passed in: one attached sound is
    // enough to send the whole utterance through the message sounds instead of the ordinary speech
    // path.
    if (m_messageSounds->hasSounds(message())) {
        auto speaking = ignoreErrors(m_messageSounds->speakMessage(text));
        Q_UNUSED(speaking);
        return;
    }
    requestSpeak(text, true);
}

void CommunicationViewModel::requestSpeakAtVolume(const QString &text, double volume)
{
    auto speaking = speakAside(text, volume);
    Q_UNUSED(speaking);
}

void CommunicationViewModel::endVoicePreview()
{
    m_voiceSettings->endVoicePreview();
}

bool CommunicationViewModel::messageSoundsSpeaking() const
{
    return m_messageSounds->speaking();
}

void CommunicationViewModel::stopMessageSounds()
{
    m_messageSounds->stop();
}

void CommunicationViewModel::setBanner(std::optional<QString> text)
{
    m_errorMessage = std::move(text);
}

void CommunicationViewModel::playbackTouched(bool banner, bool voices)
{
    notify(touchedPlayback | (banner ? touchedError : 0U) | (voices ? touchedVoices : 0U));
}

void CommunicationViewModel::clearError()
{
    m_errorMessage.reset();
    m_playback->clearErrorStatus();
    notify(touchedPlayback | touchedError);
}

// Stores the trimmed text as a phrase, with its opening as the label and the symbols of the
// current message. A failure passes to the caller; savePhraseForQml() turns it into a signal.
QCoro::Task<> CommunicationViewModel::saveReviewedPhrase(QString text)
{
    auto self = shared_from_this();
    const QString trimmed = text.trimmed();
    const QString label = firstCodePoints(trimmed, savedPhraseLabelLength);
    QStringList symbolIds;
    for (const AacSymbol &symbol : messageSymbols()) {
        // Tested before appending, so a longer message keeps its first maxPhraseSymbols symbols
        // and the phrase is still saved.
        if (symbolIds.size() == ProfileLibrary::maxPhraseSymbols) {
            break;
        }
        symbolIds << symbol.symbolId();
    }
    // Captures copies, because the change runs later, against the library as stored at that
    // moment; edits to the message meanwhile do not alter the phrase.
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
    // The view model may have been disposed during the wait; it still exists through self, but
    // then reports nothing.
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
    // isActive() alone would miss a screen closed and reopened during the wait. If 4 is remembered
    // here, closeScreen() makes it 5 and resumeScreen() leaves it there, so the sound is dropped
    // although the screen is active again.
    const qint64 screen = m_screenToken;
    // The voice gives way to the sound; a message heard with card sounds plays its own in turn.
    if (playbackActive() || playbackStatus() == PlaybackStatus::paused) {
        auto stopping = stopSpeaking();
        co_await std::move(stopping);
    }
    if (!isActive() || screen != m_screenToken || !m_dependencies.playCardAudio) {
        co_return;
    }
    auto playing = m_dependencies.playCardAudio(std::move(bytes));
    co_await std::move(playing);
}

// The common path for library changes: the change runs inside the store's update, behind the
// barrier, and the result is remembered in memory only once the write has succeeded. Throws
// StateError when the screen is inactive or there is no library store.
QCoro::Task<ProfileLibrary> CommunicationViewModel::updateLibrary(LibraryChange change)
{
    auto self = shared_from_this();
    if (!isActive() || !m_dependencies.libraryStore) {
        throw StateError(CommunicationStrings().profileUnavailable());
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

// Loading is an update whose change is the pruning, so the read library reaches memory already
// pruned, and nothing is written when no entry was due to go.
QCoro::Task<ProfileLibrary> CommunicationViewModel::loadLibrary()
{
    auto self = shared_from_this();
    const UtcInstant now = utcNow();
    LibraryChange prune = [now](const ProfileLibrary &library) { return library.prune(now); };
    auto loading = updateLibrary(std::move(prune));
    co_return co_await std::move(loading);
}

QCoro::Task<> CommunicationViewModel::recordSpoken(QString text)
{
    auto self = shared_from_this();
    try {
        // Taken before the write is queued, so the entry carries the time of this call even if the
        // barrier delays it.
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

// The task is already running when it arrives here; this only waits for its end, keeping the view
// model alive, and absorbs the exception.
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
