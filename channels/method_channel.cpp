// SPDX-License-Identifier: GPL-3.0-or-later
#include "method_channel.h"

#include <coroutine>
#include <exception>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Carries method calls over binary messages in both directions. The calling side encodes a call,
// sends it and suspends a coroutine until the reply arrives, then turns the envelope into a result
// or an exception. The receiving side decodes the message and passes the handler a MethodResult,
// whose copies share this state: the first answer is forwarded, later ones are ignored, and
// destroying the last copy unanswered sends an empty reply.
struct MethodResult::Once
{
    BinaryReply reply;

    void answer(std::optional<QByteArray> bytes)
    {
        if (!reply) {
            return;
        }
        // Emptied before the call, so an answer made from within the callback finds nothing left
        // to send.
        BinaryReply taken = std::move(reply);
        reply = nullptr;
        taken(std::move(bytes));
    }
    ~Once() { answer(std::nullopt); }
};

MethodResult::MethodResult(BinaryReply reply)
    : m_once(std::make_shared<Once>())
{
    m_once->reply = std::move(reply);
}

void MethodResult::success(const EncodableValue &result) const
{
    m_once->answer(StandardMethodCodec::encodeSuccessEnvelope(result));
}

void MethodResult::error(const QString &code, const QString &message, const EncodableValue &details) const
{
    m_once->answer(StandardMethodCodec::encodeErrorEnvelope(MethodError{code, message, details}));
}

// Sends the same empty reply as a channel without a handler, so the caller gets
// MethodNotImplemented in both cases.
void MethodResult::notImplemented() const
{
    m_once->answer(std::nullopt);
}

namespace {

/** Suspends a coroutine until the messenger delivers the reply. */
class ReplyAwaiter
{
public:
    // Shared by the awaiter and the reply callback, so it stays valid whichever of them is
    // destroyed first.
    struct State
    {
        bool done = false;
        std::optional<QByteArray> reply;
        std::coroutine_handle<> waiter;
    };

    ReplyAwaiter(BinaryMessenger &messenger, const QString &channel, const QByteArray &message)
        : m_state(std::make_shared<State>())
    {
        // The message leaves on construction, before the coroutine suspends. The done flag covers
        // a reply that arrives before there is a waiter to resume.
        messenger.send(channel, message, [state = m_state](std::optional<QByteArray> reply) {
            state->reply = std::move(reply);
            state->done = true;
            if (state->waiter) {
                // The handle is cleared before resuming, because the coroutine may run to its end
                // and destroy its frame inside this call.
                std::exchange(state->waiter, nullptr).resume();
            }
        });
    }

    bool await_ready() const noexcept { return m_state->done; }
    void await_suspend(std::coroutine_handle<> waiter) noexcept { m_state->waiter = waiter; }
    std::optional<QByteArray> await_resume() { return std::move(m_state->reply); }

private:
    std::shared_ptr<State> m_state;
};

} // namespace

MethodChannel::MethodChannel(BinaryMessenger &messenger, QString name)
    : m_messenger(messenger)
    , m_name(std::move(name))
{
}

QCoro::Task<EncodableValue> MethodChannel::invokeMethod(QString method, EncodableValue arguments) const
{
    // A local copy, so the code after the suspension uses no member of the channel object.
    const QString channel = m_name;
    const QByteArray message =
        StandardMethodCodec::encodeMethodCall(MethodCall{method, std::move(arguments)});
    std::optional<QByteArray> reply = co_await ReplyAwaiter(m_messenger, channel, message);
    if (!reply) {
        throw MethodNotImplemented(channel, method);
    }
    MethodEnvelope envelope = StandardMethodCodec::decodeEnvelope(*reply);
    if (auto *failure = std::get_if<MethodError>(&envelope)) {
        throw PlatformException(failure->code, failure->message, failure->details);
    }
    co_return std::get<EncodableValue>(std::move(envelope));
}

void MethodChannel::setMethodCallHandler(MethodCallHandler handler) const
{
    if (!handler) {
        m_messenger.setMessageHandler(m_name, nullptr);
        return;
    }
    m_messenger.setMessageHandler(
        m_name, [handler = std::move(handler)](const QByteArray &message, BinaryReply reply) {
            // Created before decoding, so that a malformed message can be answered with an error
            // too.
            MethodResult result(std::move(reply));
            MethodCall call;
            try {
                call = StandardMethodCodec::decodeMethodCall(message);
            } catch (const CodecError &error) {
                result.error(u"malformed_call"_s, QString::fromUtf8(error.what()));
                return;
            }
            try {
                // The handler receives a copy of the result and may keep it to answer after
                // returning. If it answers and then throws, the error below is ignored.
                handler(call, result);
            } catch (const std::exception &error) {
                // A handler fault must not escape into the event loop; the caller still gets an answer.
                result.error(u"handler_failure"_s, QString::fromUtf8(error.what()));
            }
        });
}

} // namespace parlima
