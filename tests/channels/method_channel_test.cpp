// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/method_channel.h"
#include "tests/support/run_task.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::drainEvents;
using parlima::testing::runTask;

// Pins the codec's exact bytes, then drives method channels over an in-process messenger whose
// host and app sides face each other. Messages are queued, so a test has to run a task to its end
// or drain the events before it looks at an outcome. An absent reply reaches a method channel's
// caller as MethodNotImplemented, while an error envelope arrives as PlatformException. Several
// tests use the raw messenger to produce replies or bytes that a method channel would not send by
// itself.
TEST(StandardMethodCodec, EncodesCallsAndEnvelopes)
{
    const QByteArray call = StandardMethodCodec::encodeMethodCall({u"read"_s, EncodableValue(2.0)});
    // The name, then the float64 aligned from the start of the whole message (offset 8).
    EXPECT_EQ(call.toHex(' '), QByteArray("07 04 72 65 61 64 06 00 00 00 00 00 00 00 00 40"));
    const MethodCall decoded = StandardMethodCodec::decodeMethodCall(call);
    EXPECT_EQ(decoded.method, u"read"_s);
    EXPECT_EQ(decoded.arguments, EncodableValue(2.0));

    // The envelope's leading 00 counts towards alignment: the float tag 06 sits at offset 1, so
    // six zero bytes fill offsets 2 to 7 and the number starts at 8.
    const QByteArray success = StandardMethodCodec::encodeSuccessEnvelope(EncodableValue(1.0));
    EXPECT_EQ(success.toHex(' '), QByteArray("00 06 00 00 00 00 00 00 00 00 00 00 00 00 f0 3f"));
    EXPECT_EQ(std::get<EncodableValue>(StandardMethodCodec::decodeEnvelope(success)), EncodableValue(1.0));

    const QByteArray error =
        StandardMethodCodec::encodeErrorEnvelope({u"c"_s, QString(), EncodableValue(true)});
    // 01 marks an error, 07 01 63 is the one-letter code, 00 the null message and the last 01 the
    // value true. A null QString travels as null, not as an empty string, so it can come back
    // null.
    EXPECT_EQ(error.toHex(' '), QByteArray("01 07 01 63 00 01"));
    const auto failure = std::get<MethodError>(StandardMethodCodec::decodeEnvelope(error));
    EXPECT_EQ(failure.code, u"c"_s);
    EXPECT_TRUE(failure.message.isNull());
    EXPECT_EQ(failure.details, EncodableValue(true));

    // In order: no bytes at all, an unknown leading byte, a success with a byte left over, an
    // error whose code is an integer, and an error that stops after a null code. The explicit
    // lengths keep the zero bytes that would otherwise end the literals.
    for (const QByteArray &bad :
         {QByteArray(), QByteArray("\x02\x00", 2), QByteArray("\x00\x00\x00", 3),
          QByteArray("\x01\x03\x01\x00\x00\x00\x00\x00", 8), QByteArray("\x01\x00", 2)}) {
        EXPECT_THROW((void)StandardMethodCodec::decodeEnvelope(bad), CodecError) << bad.toHex().toStdString();
    }
    // The first call has null where its name should be; the second is complete after its null
    // arguments but carries one more byte.
    EXPECT_THROW((void)StandardMethodCodec::decodeMethodCall(QByteArray("\x00\x00", 2)), CodecError);
    EXPECT_THROW((void)StandardMethodCodec::decodeMethodCall(QByteArray("\x07\x01r\x00\x00", 5)), CodecError);
}

TEST(MethodChannel, CallsTheOtherSideAndReturnsItsResult)
{
    // Declared before both channels so that it is destroyed after them.
    InProcessMessenger messenger;
    MethodChannel host(messenger.hostSide(), u"app.kivora/test"_s);
    MethodChannel app(messenger.appSide(), u"app.kivora/test"_s);
    host.setMethodCallHandler([](const MethodCall &call, MethodResult result) {
        if (call.method == u"echo"_s) {
            result.success(call.arguments);
        } else if (call.method == u"fail"_s) {
            result.error(u"snapshot_unavailable"_s, u"No se pudo acceder a los datos locales."_s,
                         EncodableValue(std::int32_t(3)));
        } else {
            result.notImplemented();
        }
    });

    EXPECT_EQ(runTask(app.invokeMethod(u"echo"_s, EncodableValue(u"hola"_s))), EncodableValue(u"hola"_s));
    try {
        runTask(app.invokeMethod(u"fail"_s));
        // Without this line the test would pass silently if the call returned normally.
        ADD_FAILURE() << "expected an error";
    } catch (const PlatformException &error) {
        EXPECT_EQ(error.code(), u"snapshot_unavailable"_s);
        EXPECT_EQ(error.message(), u"No se pudo acceder a los datos locales."_s);
        EXPECT_EQ(error.details(), EncodableValue(std::int32_t(3)));
    }
    EXPECT_THROW(runTask(app.invokeMethod(u"other"_s)), MethodNotImplemented);
}

TEST(MethodChannel, DeliversHandlerCallsAndRepliesLaterNeverInsideTheCaller)
{
    InProcessMessenger messenger;
    bool handled = false;
    messenger.hostSide().setMessageHandler(u"c"_s, [&handled](const QByteArray &message, BinaryReply reply) {
        handled = true;
        reply(message);
    });
    std::optional<QByteArray> received;
    bool replied = false;
    messenger.appSide().send(u"c"_s, QByteArray("x"), [&](std::optional<QByteArray> reply) {
        replied = true;
        received = reply;
    });
    // A messenger that called the handler directly from send would already have set these flags;
    // both must wait for the event loop.
    EXPECT_FALSE(handled);
    EXPECT_FALSE(replied);
    // One drain has to carry the message to the host and the reply back.
    drainEvents();
    EXPECT_TRUE(handled);
    EXPECT_TRUE(replied);
    EXPECT_EQ(received, QByteArray("x"));
}

TEST(MethodChannel, RepliesExactlyOnce)
{
    InProcessMessenger messenger;
    // A handler that answers twice: only the first answer counts.
    messenger.hostSide().setMessageHandler(u"twice"_s, [](const QByteArray &, BinaryReply reply) {
        reply(QByteArray("first"));
        reply(QByteArray("second"));
    });
    // A handler that drops the reply: the caller hears "no handler" instead of waiting forever.
    messenger.hostSide().setMessageHandler(u"dropped"_s, [](const QByteArray &, BinaryReply) {});
    int twiceCount = 0;
    std::optional<QByteArray> twiceReply;
    messenger.appSide().send(u"twice"_s, {}, [&](std::optional<QByteArray> reply) {
        ++twiceCount;
        twiceReply = reply;
    });
    int droppedCount = 0;
    // Starts with a value so that a reply of nothing can be told from a callback that never ran.
    std::optional<QByteArray> droppedReply = QByteArray("unset");
    messenger.appSide().send(u"dropped"_s, {}, [&](std::optional<QByteArray> reply) {
        ++droppedCount;
        droppedReply = reply;
    });
    drainEvents();
    EXPECT_EQ(twiceCount, 1);
    EXPECT_EQ(twiceReply, QByteArray("first"));
    EXPECT_EQ(droppedCount, 1);
    EXPECT_EQ(droppedReply, std::nullopt);
}

TEST(MethodChannel, HandlersCanBeReplacedAndRemovedAndWorkBothWays)
{
    InProcessMessenger messenger;
    MethodChannel host(messenger.hostSide(), u"app.kivora/assistive_speech"_s);
    MethodChannel app(messenger.appSide(), u"app.kivora/assistive_speech"_s);

    // No handler is registered yet, so the absent reply becomes this exception.
    EXPECT_THROW(runTask(app.invokeMethod(u"speak"_s)), MethodNotImplemented);

    host.setMethodCallHandler(
        [](const MethodCall &, MethodResult result) { result.success(std::int32_t(1)); });
    EXPECT_EQ(runTask(app.invokeMethod(u"speak"_s)), EncodableValue(std::int32_t(1)));
    // Set over the first handler without clearing it; the 2 below shows that the newer one alone
    // answers.
    host.setMethodCallHandler(
        [](const MethodCall &, MethodResult result) { result.success(std::int32_t(2)); });
    EXPECT_EQ(runTask(app.invokeMethod(u"speak"_s)), EncodableValue(std::int32_t(2)));

    // The host calls the app on the same channel name (speech events).
    QString event;
    app.setMethodCallHandler([&event](const MethodCall &call, MethodResult result) {
        event = *call.arguments.getIf<QString>();
        result.success();
    });
    // A success without a value decodes as a null value, which differs from no reply at all: that
    // would throw.
    EXPECT_TRUE(runTask(host.invokeMethod(u"ttsEvent"_s, EncodableValue(u"started"_s))).isNull());
    EXPECT_EQ(event, u"started"_s);

    // A null handler unregisters the channel and brings back the state the test began with.
    host.setMethodCallHandler(nullptr);
    EXPECT_THROW(runTask(app.invokeMethod(u"speak"_s)), MethodNotImplemented);
}

TEST(MethodChannel, MalformedCallsAndThrowingHandlersStillGetAnAnswer)
{
    InProcessMessenger messenger;
    MethodChannel host(messenger.hostSide(), u"c"_s);
    // Throws before using its result, so the error the caller sees has to come from the channel
    // itself.
    host.setMethodCallHandler([](const MethodCall &, MethodResult) { throw std::runtime_error("boom"); });
    MethodChannel app(messenger.appSide(), u"c"_s);
    try {
        runTask(app.invokeMethod(u"x"_s));
        ADD_FAILURE() << "expected an error";
    } catch (const PlatformException &error) {
        EXPECT_EQ(error.code(), u"handler_failure"_s);
    }

    std::optional<QByteArray> reply;
    // Sent through the raw messenger because invokeMethod encodes a proper call. The byte 0x63 is
    // no string tag, so decoding fails before the throwing handler runs, and the code is
    // malformed_call instead of handler_failure.
    messenger.appSide().send(u"c"_s, QByteArray("\x63", 1), [&](std::optional<QByteArray> r) { reply = r; });
    drainEvents();
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(std::get<MethodError>(StandardMethodCodec::decodeEnvelope(*reply)).code, u"malformed_call"_s);
}

TEST(MethodChannel, ClosingTheMessengerAnswersEveryCallerStillWaiting)
{
    // The host keeps the reply of a slow call (a worker still busy) when the messenger closes: the
    // waiting coroutine must hear "no handler" then, not stay suspended with everything it holds.
    BinaryReply kept;
    // These flags and the kept reply live outside the block because they are read or used after
    // the messenger is destroyed at its end.
    bool finished = false;
    bool notImplemented = false;
    {
        InProcessMessenger messenger;
        // Moving the reply out matters: if it were dropped when the handler returns, the caller
        // would be answered at once and nothing would be left waiting.
        messenger.hostSide().setMessageHandler(
            u"slow"_s, [&kept](const QByteArray &, BinaryReply reply) { kept = std::move(reply); });
        MethodChannel app(messenger.appSide(), u"slow"_s);
        auto waiting = [&]() -> QCoro::Task<> {
            try {
                co_await app.invokeMethod(u"listVoices"_s);
            } catch (const MethodNotImplemented &) {
                notImplemented = true;
            }
            finished = true;
        }();
        // Takes the call as far as the host; with the reply held back, the coroutine must still be
        // suspended.
        drainEvents();
        ASSERT_TRUE(kept);
        EXPECT_FALSE(finished);
    }
    // No events are drained after the block, so the answer must have come while the messenger was
    // being destroyed.
    EXPECT_TRUE(finished);
    EXPECT_TRUE(notImplemented);
    // The worker's late answer reaches no one.
    kept(QByteArray("late"));
    // Dropping a reply can itself produce an answer, as the dropped handler above shows, so this
    // runs that path with the messenger already gone.
    kept = nullptr;
}
