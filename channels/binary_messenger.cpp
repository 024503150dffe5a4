// SPDX-License-Identifier: GPL-3.0-or-later
#include "binary_messenger.h"

#include <QMetaObject>

namespace parlima {

namespace {

/**
 * Holds the caller's callback until the message is answered. The answer is posted to the event
 * loop; if every copy of the reply is dropped unanswered, "no handler" is posted instead.
 */
class PendingReply
{
public:
    PendingReply(QPointer<QObject> context, BinaryReply callback)
        : m_context(std::move(context))
        , m_callback(std::move(callback))
    {
    }
    // A copy would carry its own callback and answer a second time from its destructor, so owners
    // share one object instead.
    PendingReply(const PendingReply &) = delete;
    PendingReply &operator=(const PendingReply &) = delete;
    // Does nothing after a real answer, because answering empties the callback.
    ~PendingReply() { answer(std::nullopt); }

    void answer(std::optional<QByteArray> reply)
    {
        if (!m_callback) {
            return;
        }
        // A moved-from std::function has an unspecified state, so it is cleared explicitly; the
        // check above relies on an empty callback to ignore later answers.
        BinaryReply callback = std::move(m_callback);
        m_callback = nullptr;
        // With the messenger gone there is no context to post to, and the callback is dropped
        // without being called.
        if (!m_context) {
            return;
        }
        // Queued even on the same thread, so the caller's callback does not run inside the handler
        // that answers.
        QMetaObject::invokeMethod(
            m_context.data(),
            [callback = std::move(callback), reply = std::move(reply)]() { callback(reply); },
            Qt::QueuedConnection);
    }

private:
    QPointer<QObject> m_context;
    BinaryReply m_callback;
};

} // namespace

// One end of the connection. It stores the handlers for messages arriving at this end, while its
// own messages go to the handlers of the other.
class InProcessMessenger::Side : public BinaryMessenger
{
public:
    Side(InProcessMessenger &owner, int index)
        : m_owner(owner)
        , m_index(index)
    {
    }

    void send(const QString &channel, const QByteArray &message, BinaryReply reply) override
    {
        // Picks the opposite end: 1 - 0 = 1 and 1 - 1 = 0.
        m_owner.deliver(1 - m_index, channel, message, std::move(reply));
    }

    void setMessageHandler(const QString &channel, BinaryMessageHandler handler) override
    {
        if (handler) {
            m_handlers.insert(channel, std::move(handler));
        } else {
            m_handlers.remove(channel);
        }
    }

    // Returns a copy, so a handler that removes or replaces itself while running stays alive until
    // it returns. An unknown channel gives an empty function.
    [[nodiscard]] BinaryMessageHandler handler(const QString &channel) const
    {
        return m_handlers.value(channel);
    }

private:
    InProcessMessenger &m_owner;
    int m_index;
    QHash<QString, BinaryMessageHandler> m_handlers;
};

InProcessMessenger::InProcessMessenger(QObject *parent)
    : QObject(parent)
    , m_sides{std::make_unique<Side>(*this, 0), std::make_unique<Side>(*this, 1)}
{
}

// Defaulted here because destroying the unique_ptr members needs the complete Side type.
InProcessMessenger::~InProcessMessenger() = default;

BinaryMessenger &InProcessMessenger::appSide()
{
    return *m_sides[0];
}

BinaryMessenger &InProcessMessenger::hostSide()
{
    return *m_sides[1];
}

void InProcessMessenger::deliver(int toSide, const QString &channel, const QByteArray &message,
                                 BinaryReply reply)
{
    // Shared because the closures below are copied into std::function objects, which need copyable
    // captures; the last copy to go triggers the fallback answer.
    auto pending = std::make_shared<PendingReply>(QPointer<QObject>(this), std::move(reply));
    QMetaObject::invokeMethod(
        this,
        [this, toSide, channel, message, pending]() {
            // The handler is looked up on delivery, so one removed in the meantime answers "no handler".
            const BinaryMessageHandler handler = m_sides[toSide]->handler(channel);
            if (!handler) {
                pending->answer(std::nullopt);
                return;
            }
            handler(message,
                    [pending](std::optional<QByteArray> answer) { pending->answer(std::move(answer)); });
        },
        Qt::QueuedConnection);
}

} // namespace parlima
