// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/communication_sequence.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>

namespace parlima {

class CommunicationViewModel;

/**
 * @brief The own sounds of the board cards in the message, and the message spoken with them.
 *
 * A card that brings a sound of its own into the message is heard with that sound when it is chosen
 * and when the message is spoken: the wording the person confirmed is said by the voice up to the
 * card's text, the card's sound plays in place of its text, and the voice goes on with the rest; one
 * part starts only after the previous one ended, so nothing overlaps. A card whose text the wording
 * does not hold (it was edited away) brings no sound: the voice says the wording as it stands. A stop, a
 * pause, a failure or a change of the message ends it between parts (a change also cuts off the sound that
 * plays). The sounds are kept by element id, for the elements still reachable through the message, undo and
 * redo.
 */
class MessageSounds : public QObject
{
    Q_OBJECT
public:
    /** Sounds kept at most; the oldest go first (an element that long gone is not undone to). */
    static constexpr qsizetype maxKept = 40;

    /** @brief One part of a spoken message: a text the voice says, or a card's own sound. */
    struct Part
    {
        QString text;
        QByteArray sound;
        [[nodiscard]] bool isSound() const { return !sound.isEmpty(); }
        bool operator==(const Part &) const = default;
    };

    explicit MessageSounds(CommunicationViewModel &communication);

    /** The element @p elementId (just put into the message) is heard as @p sound. */
    void attach(const QString &elementId, QByteArray sound);
    /** Whether an element of @p message has a sound of its own. */
    [[nodiscard]] bool hasSounds(const CommunicationSequence &message) const;
    /** The confirmed @p wording of @p message as the parts it is heard in. */
    [[nodiscard]] QList<Part> partsOf(const QString &wording, const CommunicationSequence &message) const;

    /** Plays a card's own sound as it is chosen. */
    [[nodiscard]] QCoro::Task<> playChosen(QByteArray sound);
    /** Speaks @p wording of the current message part by part; completes when it was all heard or was ended.
     */
    [[nodiscard]] QCoro::Task<> speakMessage(QString wording);
    /** Ends a message being heard, between parts (the voice was stopped). */
    void stop();
    /** Whether a message is being heard part by part (also while a card's sound plays, between voices). */
    [[nodiscard]] bool speaking() const { return m_speaking; }

Q_SIGNALS:
    void speakingChanged();

private:
    void onMessageChanged();
    void setSpeaking(bool speaking);

    CommunicationViewModel &m_communication;
    QHash<QString, QByteArray> m_sounds;
    QList<QString> m_order;
    quint64 m_generation = 0;
    bool m_speaking = false;
    bool m_playingSound = false;
};

} // namespace parlima
