// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/communication_sequence.h"
#include "app/domain/models/speech_playback_event.h"
#include "app/domain/models/speech_status.h"
#include "app/domain/models/user_profile.h"
#include "app/domain/repositories/speech_repository.h"
#include "app/domain/use_cases/sentence_realizer.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace parlima {

class ActivityRecorder;

/**
 * @brief What the message's playback needs of its owner: the guard, the message and the profile's
 * voice, the screen's banner, the spoken history and the notification. The communication view model is
 * the one implementation.
 */
class PlayingSession
{
public:
    virtual ~PlayingSession() = default;

    /** Keeps the owner (and so its playback) alive while a coroutine of theirs waits. */
    [[nodiscard]] virtual std::shared_ptr<void> keepAlive() = 0;
    [[nodiscard]] virtual bool isActive() const = 0;
    [[nodiscard]] virtual const CommunicationSequence &message() const = 0;
    [[nodiscard]] virtual const UserProfile &profile() const = 0;
    [[nodiscard]] virtual bool hasLibraryStore() const = 0;
    /** Keeps @p text in the history of spoken sentences; a failure is dropped. */
    virtual QCoro::Task<> recordSpoken(QString text) = 0;
    /** A voice preview of the voice dialog ends: the message's voice takes over. */
    virtual void endVoicePreview() = 0;
    /** Stops the cards' own sounds of the message. */
    virtual void stopMessageSounds() = 0;
    /** Whether a message is being heard with its cards' own sounds (also while a sound plays). */
    [[nodiscard]] virtual bool messageSoundsSpeaking() const = 0;
    /** Shows @p text in the screen's banner; none clears it. */
    virtual void setBanner(std::optional<QString> text) = 0;
    /** The playback changed (with the banner and the voice dialog's state when said): the owner notifies. */
    virtual void playbackTouched(bool banner, bool voices) = 0;
};

/**
 * @brief Realising the message for review and speaking it: the playback status, the text of the
 * current or paused utterance, and pause, resume and stop.
 *
 * Two counters that only grow turn late results into no-ops: `reviewRevision` (one realisation for
 * review) and the speech token (one utterance). Every asynchronous step checks them, and the owner's
 * guard, before it applies its result.
 */
class MessagePlayback : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The communication view model plays its message.")

    // NOTIFY changed: emitted by the owner after every change of the playback.
    Q_PROPERTY(parlima::MessagePlayback::Status playbackStatus READ status NOTIFY changed FINAL)
    /** The status is Starting, Speaking or Pausing. */
    Q_PROPERTY(bool playbackActive READ playbackActive NOTIFY changed FINAL)
    /**
     * The pause-or-resume and stop controls are shown: Starting, Speaking, Pausing or Paused, or a message
     * heard with card sounds (also while a sound plays).
     */
    Q_PROPERTY(bool playbackControlsShown READ playbackControlsShown NOTIFY changed FINAL)
    /** Paused where the voice stopped: resuming goes on from there instead of starting again. */
    Q_PROPERTY(bool resumeContinues READ playbackHeld NOTIFY changed FINAL)
    /** The text of the current or paused utterance; empty when none. */
    Q_PROPERTY(QString speakingText READ speakingTextOrEmpty NOTIFY changed FINAL)
    Q_PROPERTY(qint64 reviewRevision READ reviewRevision NOTIFY changed FINAL)

public:
    /** @brief The playback status, named for QML. */
    enum class Status {
        Idle,      /**< nothing runs */
        Realizing, /**< the sentence is being realised for review */
        Starting,  /**< speech was asked for */
        Speaking,  /**< the voice speaks */
        Pausing,   /**< a pause was asked for */
        Paused,    /**< stopped with its text kept; resume says it again from the start */
        Error,     /**< the last realisation or utterance failed (see the banner) */
    };
    Q_ENUM(Status)

    MessagePlayback(PlayingSession &session, std::shared_ptr<SentenceRealizer> realizer,
                    std::shared_ptr<SpeechRepository> speech, std::shared_ptr<ActivityRecorder> activity,
                    QObject *parent = nullptr);

    [[nodiscard]] PlaybackStatus playbackStatus() const { return m_status; }
    [[nodiscard]] Status status() const;
    /** The status is `starting`, `speaking` or `pausing`. */
    [[nodiscard]] bool playbackActive() const;
    [[nodiscard]] bool playbackControlsShown() const;
    /** Paused, with the host holding the utterance where it stopped (not stopped to say it again). */
    [[nodiscard]] bool playbackHeld() const;
    /** The text of the current or paused utterance, or none. */
    [[nodiscard]] const std::optional<QString> &speakingText() const { return m_speakingText; }
    [[nodiscard]] QString speakingTextOrEmpty() const { return m_speakingText.value_or(QString()); }
    [[nodiscard]] qint64 reviewRevision() const { return m_reviewRevision; }

    /**
     * The candidate sentences of the message (the main one first), or none when busy, the message is
     * empty, the realisation failed or the message changed meanwhile.
     */
    [[nodiscard]] QCoro::Task<std::optional<QStringList>> realizeOptionsForReview();
    /** Whether the owner is active and no realisation has started or been dropped since @p revision. */
    Q_INVOKABLE [[nodiscard]] bool isReviewCurrent(qint64 revision) const;
    /** Drops the realisation in progress, if any. The screen calls it before opening any dialog. */
    Q_INVOKABLE void cancelPendingReview();

    /**
     * Speaks @p text (trimmed) with the profile's voice; completes when the utterance has ended. A
     * @p volume (0 to 1) makes it quieter than the voice's normal loudness.
     */
    [[nodiscard]] QCoro::Task<> speak(QString text, bool recordHistory = true,
                                      std::optional<double> volume = std::nullopt);
    [[nodiscard]] QCoro::Task<> stopSpeaking();
    /** Pauses the voice where it can; otherwise stops it and keeps the text, to say it again. */
    [[nodiscard]] QCoro::Task<> pauseSpeaking();
    [[nodiscard]] QCoro::Task<> resumeSpeaking();
    /** Forgets a paused utterance (the phrase composer's text changed). */
    [[nodiscard]] QCoro::Task<> discardPausedSpeech();
    /**
     * Says @p text (a card's or a scanning label) beside the message: the status, the history and the
     * message's controls are left alone. The next utterance of any kind cuts it off; a failure is
     * dropped.
     */
    [[nodiscard]] QCoro::Task<> speakAside(QString text, std::optional<double> volume = std::nullopt);
    /** Asks the device to stop speaking; a failure is dropped. */
    [[nodiscard]] QCoro::Task<> stopDeviceSpeech();

    /** Starts speak() and notes a recorded utterance as spoken in the activity record. */
    Q_INVOKABLE void requestSpeak(const QString &text, bool recordHistory = true);
    Q_INVOKABLE void requestStopSpeaking();
    Q_INVOKABLE void requestPauseSpeaking();
    Q_INVOKABLE void requestResumeSpeaking();
    Q_INVOKABLE void requestDiscardPausedSpeech();

    /**
     * Drops what belonged to the old message: the realisation in progress and the utterance, whose
     * text is forgotten; the status becomes `idle`. True when the voice was playing or held paused (the
     * owner stops it after notifying).
     */
    bool dropForMessageChange();
    /** Drops the realisation and the utterance for closing the screen or erasing the data: `idle`. */
    void reset();
    /** Lets the current utterance go without stopping the voice (the voice dialog took it over). */
    void abandonUtterance();
    /** An `error` status becomes `idle` (the banner was cleared). */
    void clearErrorStatus();

Q_SIGNALS:
    void changed();

private:
    /** @brief One call of speak(): its token, its text and the two flags it keeps for itself. */
    struct Utterance
    {
        qint64 token = 0;
        QString text;
        bool recordHistory = true;
        bool finished = false;
        bool historyRecorded = false;
    };

    [[nodiscard]] bool isUtteranceCurrent(const Utterance &utterance) const;
    void onPlaybackEvent(Utterance &utterance, const SpeechPlaybackEvent &event);
    void setPlaybackError();
    QCoro::Task<> interrupt(bool pause);
    QCoro::Task<> ignoreErrors(QCoro::Task<> task);

    PlayingSession &m_session;
    std::shared_ptr<SentenceRealizer> m_realizer;
    std::shared_ptr<SpeechRepository> m_speech;
    std::shared_ptr<ActivityRecorder> m_activity;
    PlaybackStatus m_status = PlaybackStatus::idle;
    std::optional<QString> m_speakingText;
    qint64 m_reviewRevision = 0;
    qint64 m_speechToken = 0;
    /** The speech token of the utterance the host holds paused; any newer token lets it go. */
    std::optional<qint64> m_heldSpeechToken;
};

} // namespace parlima
