// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_sounds.h"

#include "app/domain/models/communication_element.h"
#include "app/ui/features/communication/view_models/communication_view_model.h"
#include "app/ui/features/communication/view_models/message_playback.h"

#include <algorithm>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

MessageSounds::MessageSounds(CommunicationViewModel &communication)
    : QObject(&communication)
    , m_communication(communication)
{
    connect(&communication, &CommunicationViewModel::messageChanged, this, &MessageSounds::onMessageChanged);
    // The playback controls (the stop button) show while a message is heard, its card sounds too.
    connect(this, &MessageSounds::speakingChanged, communication.messagePlayback(),
            &MessagePlayback::changed);
}

void MessageSounds::setSpeaking(bool speaking)
{
    if (std::exchange(m_speaking, speaking) != speaking) {
        Q_EMIT speakingChanged();
    }
}

void MessageSounds::attach(const QString &elementId, QByteArray sound)
{
    if (sound.isEmpty()) {
        return;
    }
    m_order.removeAll(elementId);
    m_order.append(elementId);
    m_sounds.insert(elementId, std::move(sound));
    while (m_order.size() > maxKept) {
        m_sounds.remove(m_order.takeFirst());
    }
}

bool MessageSounds::hasSounds(const CommunicationSequence &message) const
{
    for (const ElementPtr &element : message.elements()) {
        if (m_sounds.contains(element->id())) {
            return true;
        }
    }
    return false;
}

namespace {

/** Whether @p text holds something to say (not only spaces and punctuation). */
bool sayable(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetterOrNumber(); });
}

/** Where @p word stands in @p text from @p from as a whole word, ignoring case; -1 when it does not. */
qsizetype wordAt(const QString &text, const QString &word, qsizetype from)
{
    for (qsizetype at = text.indexOf(word, from, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(word, at + 1, Qt::CaseInsensitive)) {
        const qsizetype after = at + word.size();
        const bool starts = at == 0 || !text.at(at - 1).isLetterOrNumber();
        const bool ends = after == text.size() || !text.at(after).isLetterOrNumber();
        if (starts && ends) {
            return at;
        }
    }
    return -1;
}

} // namespace

QList<MessageSounds::Part> MessageSounds::partsOf(const QString &wording,
                                                  const CommunicationSequence &message) const
{
    QList<Part> parts;
    const auto say = [&parts](const QString &text) {
        if (sayable(text)) {
            parts.append(Part{text.trimmed(), {}});
        }
    };
    qsizetype position = 0;
    for (const ElementPtr &element : message.elements()) {
        const QByteArray sound = m_sounds.value(element->id());
        const QString text = element->displayText().trimmed();
        const qsizetype at = sound.isEmpty() || text.isEmpty() ? -1 : wordAt(wording, text, position);
        if (at < 0) {
            continue;
        }
        say(wording.mid(position, at - position));
        parts.append(Part{text, sound});
        position = at + text.size();
    }
    say(wording.mid(position));
    return parts;
}

QCoro::Task<> MessageSounds::playChosen(QByteArray sound)
{
    auto self = m_communication.shared_from_this();
    try {
        auto playing = m_communication.playPersonalAudio(std::move(sound));
        co_await std::move(playing);
    } catch (...) {
        // A card that could not be heard as it was chosen is still in the message.
    }
}

QCoro::Task<> MessageSounds::speakMessage(QString wording)
{
    auto self = m_communication.shared_from_this();
    const QList<Part> parts = partsOf(wording, m_communication.message());
    if (std::none_of(parts.cbegin(), parts.cend(), [](const Part &part) { return part.isSound(); })) {
        // No card's sound has its place in the wording: it is said as any message is.
        auto speaking = m_communication.speak(wording, true);
        co_await std::move(speaking);
        co_return;
    }
    const quint64 generation = ++m_generation;
    const qint64 composition = m_communication.compositionRevision();
    setSpeaking(true);
    // The message as confirmed goes into the history once, as it begins to be heard.
    if (m_communication.hasLibraryStore()) {
        auto recording = m_communication.recordSpoken(wording);
        Q_UNUSED(recording);
    }
    const auto current = [this, generation, composition] {
        return generation == m_generation && composition == m_communication.compositionRevision() &&
               m_communication.isActive();
    };
    for (const Part &part : parts) {
        if (!current()) {
            break;
        }
        QString voiced = part.text;
        if (part.isSound()) {
            m_playingSound = true;
            bool heard = true;
            try {
                auto playing = m_communication.playPersonalAudio(part.sound);
                co_await std::move(playing);
            } catch (...) {
                heard = false;
            }
            if (generation == m_generation) {
                m_playingSound = false;
            }
            if (heard || !current()) {
                continue;
            }
            // A sound that cannot be played is said by the voice: the card's words are not lost.
            voiced = part.text;
        }
        auto speaking = m_communication.speak(voiced, false);
        co_await std::move(speaking);
        // Paused, stopped or failed: the rest is not said.
        if (m_communication.playbackStatus() != PlaybackStatus::idle) {
            break;
        }
    }
    if (generation == m_generation) {
        setSpeaking(false);
    }
}

void MessageSounds::stop()
{
    if (!m_speaking) {
        return;
    }
    ++m_generation;
    setSpeaking(false);
    if (std::exchange(m_playingSound, false)) {
        auto stopping = [](std::shared_ptr<CommunicationViewModel> communication) -> QCoro::Task<> {
            try {
                co_await communication->stopCardAudio();
            } catch (...) {
            }
        }(m_communication.shared_from_this());
        Q_UNUSED(stopping);
    }
}

void MessageSounds::onMessageChanged()
{
    stop();
}

} // namespace parlima
