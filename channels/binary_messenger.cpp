// SPDX-License-Identifier: GPL-3.0-or-later
#include "binary_messenger.h"

#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>

#include <unordered_map>

namespace parlima {

/** The callbacks of the messages not yet answered; a reply may be dropped on another thread. */
namespace detail {

struct OwedReplies
{
    QMutex mutex;
    std::unordered_map<const void *, BinaryReply> callbacks;

    void add(const void *owner, BinaryReply callback)
    {
        const QMutexLocker locker(&mutex);
        callbacks.emplace(owner, std::move(callback));
    }

    /** The callback owed for @p owner, once; empty when it was already taken. */
    BinaryReply take(const void *owner)
    {
        const QMutexLocker locker(&mutex);
        const auto found = callbacks.find(owner);
        if (found == callbacks.end()) {
            return {};
        }
        BinaryReply callback = std::move(found->second);
        callbacks.erase(found);
        return callback;
    }

    /** Any callback still owed; empty when none is. */
    BinaryReply takeAny()
    {
        const QMutexLocker locker(&mutex);
        if (callbacks.empty()) {
            return {};
        }
        BinaryReply callback = std::move(callbacks.begin()->second);
        callbacks.erase(callbacks.begin());
        return callback;
    }
};

} // namespace detail

namespace {

/**
 * Holds the caller's callback until the message is answered. The answer is posted to the event
 * loop; if every copy of the reply is dropped unanswered, "no handler" is posted instead.
 */
class PendingReply
{
public:
    PendingReply(QPointer<QObject> context, std::shared_ptr<detail::OwedReplies> owed, BinaryReply callback)
        : m_context(std::move(context))
        , m_owed(std::move(owed))
    {
        m_owed->add(this, std::move(callback));
    }
    PendingReply(const PendingReply &) = delete;
    PendingReply &operator=(const PendingReply &) = delete;
    ~PendingReply() { answer(std::nullopt); }

    void answer(std::optional<QByteArray> reply)
    {
        BinaryReply callback = m_owed->take(this);
        if (!callback || !m_context) {
            return;
        }
        QMetaObject::invokeMethod(
            m_context.data(),
            [callback = std::move(callback), reply = std::move(reply)]() { callback(reply); },
            Qt::QueuedConnection);
    }

private:
    QPointer<QObject> m_context;
    std::shared_ptr<detail::OwedReplies> m_owed;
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
    , m_owed(std::make_shared<detail::OwedReplies>())
{
}

InProcessMessenger::~InProcessMessenger()
{
    // Posted answers are never delivered to a closed messenger: every caller still waiting hears
    // "no handler" now, here on the messenger's thread, instead of staying suspended for good. A
    // caller that sends again while it unwinds is answered by the same loop.
    while (const BinaryReply callback = m_owed->takeAny()) {
        callback(std::nullopt);
    }
}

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
    auto pending = std::make_shared<PendingReply>(QPointer<QObject>(this), m_owed, std::move(reply));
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
