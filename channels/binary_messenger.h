// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace parlima {

/** Receives the reply to one message; std::nullopt means nobody handles the channel. */
using BinaryReply = std::function<void(std::optional<QByteArray> reply)>;
/** Handles one incoming message and answers it through the reply, now or later. */
using BinaryMessageHandler = std::function<void(const QByteArray &message, BinaryReply reply)>;

/**
 * @brief One side of a connection that carries encoded messages on named channels.
 *
 * Every message gets exactly one reply. Replies and handler calls are never made inside the call
 * that sent the message: they arrive later on the receiving thread's event loop.
 */
class BinaryMessenger
{
public:
    virtual ~BinaryMessenger() = default;

    virtual void send(const QString &channel, const QByteArray &message, BinaryReply reply) = 0;
    /** Installs, replaces or (with an empty handler) removes the handler of @p channel. */
    virtual void setMessageHandler(const QString &channel, BinaryMessageHandler handler) = 0;
};

namespace detail {
struct OwedReplies;
} // namespace detail

/**
 * @brief Connects the application and the host inside one process, on one thread.
 *
 * Messages sent on one side reach the handler registered under the same channel name on the other
 * side. A reply that a handler drops without answering is delivered as "no handler", so a caller
 * never waits forever; a second answer to the same message is ignored. Closing the messenger tells
 * every caller still waiting "no handler" at once, so no waiting coroutine is left suspended.
 */
class InProcessMessenger : public QObject
{
    Q_OBJECT
public:
    explicit InProcessMessenger(QObject *parent = nullptr);
    ~InProcessMessenger() override;

    [[nodiscard]] BinaryMessenger &appSide();
    [[nodiscard]] BinaryMessenger &hostSide();

private:
    class Side;
    friend class Side;

    void deliver(int toSide, const QString &channel, const QByteArray &message, BinaryReply reply);

    std::unique_ptr<Side> m_sides[2];
    std::shared_ptr<detail::OwedReplies> m_owed;
};

} // namespace parlima
