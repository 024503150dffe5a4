// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/data/services/device_speech_service.h"
#include "app/data/services/encrypted_profile_data_store.h"
#include "app/domain/models/aac_symbol.h"
#include "app/domain/models/communication_sequence.h"
#include "app/domain/models/profile_library.h"
#include "app/domain/models/speech_playback_event.h"
#include "app/domain/models/speech_status.h"
#include "app/domain/models/user_profile.h"
#include "app/domain/repositories/prediction_feedback_repository.h"
#include "app/domain/repositories/speech_repository.h"
#include "app/domain/use_cases/data_mutation_barrier.h"
#include "app/domain/use_cases/sentence_realizer.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace parlima {

/**
 * @brief The one state holder of a profile's main screen: the message being composed, its undo and
 * redo history, its realisation for review, speaking it, the spoken-phrase history and the counters
 * that turn late asynchronous results into no-ops.
 *
 * Every visible change of state is followed by exactly one `changed()` notification. The object is
 * owned by std::shared_ptr: its coroutines keep it alive while they are suspended, and dispose()
 * turns it inert without freeing anything under them.
 */
class CommunicationViewModel : public QObject, public std::enable_shared_from_this<CommunicationViewModel>
{
    Q_OBJECT

public:
    /** Undo entries kept; the oldest is dropped first. */
    static constexpr qsizetype maxUndoEntries = 50;
    /** Code points of a reviewed sentence kept as its saved phrase's label. */
    static constexpr qsizetype savedPhraseLabelLength = 40;

    using LibraryStore = EncryptedProfileDataStore<ProfileLibrary>;
    /** A change of the saved-items library: the library as stored, to the library to store. */
    using LibraryChange = std::function<ProfileLibrary(const ProfileLibrary &library)>;
    /** Plays a card's own recording; completes when it has been played. */
    using CardAudioPlayer = std::function<QCoro::Task<>(QByteArray bytes)>;

    /** @brief What the view model works with, given at construction and held for its lifetime. */
    struct Dependencies
    {
        /** The profile's saved-items library; none when the session runs without storage. */
        std::shared_ptr<LibraryStore> libraryStore{};
        /** Learns which card followed which. */
        std::shared_ptr<PredictionFeedbackRepository> selections{};
        /** The session's barrier: every write of profile data runs through it. */
        std::shared_ptr<DataMutationBarrier> barrier{};
        /** Turns the message into candidate sentences. */
        std::shared_ptr<SentenceRealizer> realizer{};
        /** The application's speech client; the view model speaks through its own repository over it. */
        std::shared_ptr<DeviceSpeechService> speechService{};
        /** None when the session has no documents service. */
        CardAudioPlayer playCardAudio{};
    };

    [[nodiscard]] static std::shared_ptr<CommunicationViewModel> create(Dependencies dependencies);

    CommunicationViewModel(const CommunicationViewModel &) = delete;
    CommunicationViewModel &operator=(const CommunicationViewModel &) = delete;

    /** Not disposed, screen open, no private-data deletion running and the profile not being left. */
    [[nodiscard]] bool isActive() const;
    /** Ends the view model's life: every pending result is dropped and no operation changes it again. */
    void dispose();

    // The message.
    [[nodiscard]] const CommunicationSequence &message() const { return m_message; }
    [[nodiscard]] bool canUndo() const { return !m_undo.isEmpty(); }
    [[nodiscard]] bool canRedo() const { return !m_redo.isEmpty(); }
    /** The distinct symbols of the message, by symbol id, in order of first appearance. */
    [[nodiscard]] QList<AacSymbol> messageSymbols() const;
    [[nodiscard]] std::int64_t compositionRevision() const { return m_compositionRevision; }
    [[nodiscard]] std::int64_t contextToken() const { return m_contextToken; }
    [[nodiscard]] std::int64_t reviewRevision() const { return m_reviewRevision; }

    [[nodiscard]] PlaybackStatus playbackStatus() const { return m_playbackStatus; }
    /** The status is `starting`, `speaking` or `pausing`. */
    [[nodiscard]] bool playbackActive() const;
    /** The text of the current or paused utterance, or none. */
    [[nodiscard]] const std::optional<QString> &speakingText() const { return m_speakingText; }
    /** The sentence of the screen's banner, or none. */
    [[nodiscard]] const std::optional<QString> &errorMessage() const { return m_errorMessage; }
    [[nodiscard]] const UserProfile &profile() const { return m_profile; }

    /** Appends a card and learns it as following the message's last card. */
    void addSymbol(const AacSymbol &symbol);
    /** Appends typed text; blank text is ignored. */
    void addText(const QString &text);
    /** Makes the message one text element; ignored for blank text or while inactive. */
    void replaceMessageWith(const QString &text);
    void removeElement(const QString &id);
    /** Ignored for an index outside the message. */
    void removeAt(qsizetype index);
    void removeLast();
    void clear();
    /** Moves an element as CommunicationSequence::reorder does; ignored for positions outside the message. */
    void reorder(qsizetype from, qsizetype to);
    /**
     * Accepts a reordered copy of the message: same elements (by identity), none twice, in another
     * order. Anything else is ignored.
     */
    void applyReviewOrder(const CommunicationSequence &sequence);
    void undo();
    void redo();

    /**
     * The candidate sentences of the message (the main one first), or none when the view model is
     * busy, the message is empty, the realisation failed or the message changed meanwhile.
     */
    [[nodiscard]] QCoro::Task<std::optional<QStringList>> realizeOptionsForReview();
    /** Whether the view model is active and no realisation has started or been dropped since @p revision. */
    [[nodiscard]] bool isReviewCurrent(std::int64_t revision) const;
    /** Drops the realisation in progress, if any. */
    void cancelPendingReview();

    /** Speaks @p text (trimmed) with the profile's voice; completes when the utterance has ended. */
    [[nodiscard]] QCoro::Task<> speak(QString text, bool recordHistory = true);
    [[nodiscard]] QCoro::Task<> stopSpeaking();
    /** Stops the voice but keeps the text, so that resumeSpeaking() says it again from its start. */
    [[nodiscard]] QCoro::Task<> pauseSpeaking();
    [[nodiscard]] QCoro::Task<> resumeSpeaking();
    /** Forgets a paused utterance (the phrase composer's text changed). */
    [[nodiscard]] QCoro::Task<> discardPausedSpeech();
    void clearError();

    /** Stores the reviewed sentence as a saved phrase of the message's cards; errors reach the caller. */
    [[nodiscard]] QCoro::Task<> saveReviewedPhrase(QString text);
    /** Plays a card's own recording, after stopping the voice. */
    [[nodiscard]] QCoro::Task<> playPersonalAudio(QByteArray bytes);

    /**
     * Applies @p change to the stored library as one barrier write and gives the library as stored.
     * StateError "El perfil no está disponible." while inactive or without a library store.
     */
    [[nodiscard]] QCoro::Task<ProfileLibrary> updateLibrary(LibraryChange change);
    /** The stored library with its history pruned by the current time (written only when that removed
     * something). */
    [[nodiscard]] QCoro::Task<ProfileLibrary> loadLibrary();

Q_SIGNALS:
    /** The visible state changed; screens rebuild from the current state. */
    void changed();

private:
    /** @brief One call of speak(): its token, its text and the two flags it keeps for itself. */
    struct Utterance
    {
        std::int64_t token = 0;
        QString text;
        bool recordHistory = true;
        bool finished = false;
        bool historyRecorded = false;
    };

    explicit CommunicationViewModel(Dependencies dependencies);

    ElementPtr nextSymbolElement(const AacSymbol &symbol);
    ElementPtr nextTextElement(const QString &trimmedText);
    void recordChange(CommunicationSequence next);
    void afterMessageChange();
    QCoro::Task<> learnSelection(std::optional<QString> previous, QString chosen);
    [[nodiscard]] bool isUtteranceCurrent(const Utterance &utterance) const;
    void onPlaybackEvent(Utterance &utterance, const SpeechPlaybackEvent &event);
    void setPlaybackError();
    QCoro::Task<> interrupt(bool pause);
    QCoro::Task<> stopDeviceSpeech();
    QCoro::Task<> recordSpoken(QString text);
    void notify();

    Dependencies m_dependencies;
    std::shared_ptr<SpeechRepository> m_speech;

    bool m_disposed = false;
    bool m_screenOpen = true;
    bool m_deletingPrivateData = false;
    bool m_leavingProfile = false;

    std::int64_t m_elementCounter = 0;
    std::int64_t m_contextToken = 0;
    std::int64_t m_reviewRevision = 0;
    std::int64_t m_speechToken = 0;
    std::int64_t m_screenToken = 0;
    std::int64_t m_compositionRevision = 0;

    CommunicationSequence m_message;
    QList<CommunicationSequence> m_undo;
    QList<CommunicationSequence> m_redo;
    PlaybackStatus m_playbackStatus = PlaybackStatus::idle;
    std::optional<QString> m_speakingText;
    std::optional<QString> m_errorMessage;
    UserProfile m_profile;
};

} // namespace parlima
