// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/aac_symbol.h"
#include "app/domain/models/communication_sequence.h"
#include "app/domain/models/speech_status.h"
#include "app/domain/models/user_profile.h"
#include "app/domain/repositories/prediction_feedback_repository.h"
#include "app/domain/use_cases/data_mutation_barrier.h"

#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

namespace parlima {

/**
 * @brief The one state holder of a profile's main screen: the message being composed, its undo and
 * redo history, and the counters that turn late asynchronous results into no-ops.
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

    /** @brief What the view model works with, given at construction and held for its lifetime. */
    struct Dependencies
    {
        /** Learns which card followed which. */
        std::shared_ptr<PredictionFeedbackRepository> selections;
        /** The session's barrier: every write of profile data runs through it. */
        std::shared_ptr<DataMutationBarrier> barrier;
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

Q_SIGNALS:
    /** The visible state changed; screens rebuild from the current state. */
    void changed();

private:
    explicit CommunicationViewModel(Dependencies dependencies);

    ElementPtr nextSymbolElement(const AacSymbol &symbol);
    ElementPtr nextTextElement(const QString &trimmedText);
    void recordChange(CommunicationSequence next);
    void afterMessageChange();
    QCoro::Task<> learnSelection(std::optional<QString> previous, QString chosen);
    void notify();

    Dependencies m_dependencies;

    bool m_disposed = false;
    bool m_screenOpen = true;
    bool m_deletingPrivateData = false;
    bool m_leavingProfile = false;

    std::int64_t m_elementCounter = 0;
    std::int64_t m_contextToken = 0;
    std::int64_t m_reviewRevision = 0;
    std::int64_t m_speechToken = 0;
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
