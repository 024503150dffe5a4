// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/errors/app_errors.h"
#include "app/data/services/device_speech_service.h"
#include "tests/support/run_task.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::drainEvents;
using parlima::testing::runTask;

namespace {

// Runs the speech service against a fake host on an in-process messenger and checks both
// directions: the calls the service sends, and the ttsEvent messages the host sends back while an
// utterance is under way. The fixture records each call and then hands it to a replaceable answer
// function, so a test sets the host's behaviour first, runs a service task and then reads the
// recorded calls. Events are matched to utterances by the id the service put into its call.
EncodableValue event(const QString &id, const QString &phase)
{
    return EncodableMap{{EncodableValue(u"id"_s), EncodableValue(id)},
                        {EncodableValue(u"phase"_s), EncodableValue(phase)}};
}

// Only for calls whose arguments are a map with a text under "id", such as speak and previewVoice.
// The pointers are followed unchecked, so a call without arguments, like stopSpeaking, must not be
// passed in.
QString idOf(const MethodCall &call)
{
    return *call.arguments.getIf<EncodableMap>()->find(u"id"_s)->getIf<QString>();
}

/** Sends a ttsEvent from the host without waiting for the application's answer. */
void sendEvent(BinaryMessenger &host, const EncodableValue &arguments,
               std::vector<std::string> *answers = nullptr)
{
    // Encoded by hand and sent on the raw messenger, so that the bytes of the reply can be
    // examined.
    host.send(u"app.kivora/assistive_speech"_s,
              StandardMethodCodec::encodeMethodCall(MethodCall{u"ttsEvent"_s, arguments}),
              [answers](std::optional<QByteArray> reply) {
                  if (answers != nullptr) {
                      // No reply at all means that nobody handled the call. Otherwise the bytes
                      // are compared with a success envelope around a null value, the one answer
                      // that counts as "null".
                      answers->push_back(
                          reply ? StandardMethodCodec::encodeSuccessEnvelope({}) == *reply ? "null" : "other"
                                : "not-implemented");
                  }
              });
}

} // namespace

/** The service against a fake host handler on the test messenger. */
class DeviceSpeechServiceTest : public ::testing::Test
{
protected:
    DeviceSpeechServiceTest()
    {
        // The handler looks up the answer function at each call, so a test can replace it at any
        // time, even between two calls. The call is recorded first and is therefore in the list
        // even when the answer is an error.
        host.setMethodCallHandler([this](const MethodCall &call, MethodResult result) {
            calls.push_back(call);
            answer(call, result);
        });
    }

    // Must stay the first member: the channel and the service below are built from its two sides,
    // and members are initialised in the order of their declaration.
    InProcessMessenger messenger;
    MethodChannel host{messenger.hostSide(), u"app.kivora/assistive_speech"_s};
    std::shared_ptr<DeviceSpeechService> service = DeviceSpeechService::create(messenger.appSide());
    std::vector<MethodCall> calls;
    // Unless a test replaces it, each call succeeds with no value.
    std::function<void(const MethodCall &, MethodResult)> answer =
        [](const MethodCall &, MethodResult result) { result.success(); };
};

TEST_F(DeviceSpeechServiceTest, NumbersUtterancesAndSendsTheirArguments)
{
    runTask(service->speak(u"Quiero agua."_s, std::nullopt, std::nullopt, 0.46, 0.78, nullptr));
    runTask(service->previewVoice(SpeechVoice(u"roa/es"_s, u"es-ES"_s, false, u"eSpeak NG"_s), 1.0, 1.0,
                                  nullptr));
    // Fatal, because both calls are indexed below.
    ASSERT_EQ(calls.size(), 2u);

    const QString first = idOf(calls[0]);
    const QString second = idOf(calls[1]);
    ASSERT_TRUE(first.startsWith(u"tts-"_s) && first.endsWith(u"-1"_s)) << first.toStdString();
    // Swapping the last digit for a 2 shows that the part before it is shared by both calls.
    EXPECT_EQ(second, first.chopped(1) + u"2"_s) << "same session, next counter";
    bool isNumber = false;
    // Cuts off "tts-" in front and "-1" behind: "tts-k3f-1" would leave "k3f".
    first.mid(4).chopped(2).toLongLong(&isNumber, 36);
    EXPECT_TRUE(isNumber) << "the session is a base-36 number";

    const auto entry = [](const char16_t *key, EncodableValue value) {
        return EncodableEntry{EncodableValue(QString::fromUtf16(key)), std::move(value)};
    };
    EXPECT_EQ(calls[0].method, u"speak"_s);
    // With no voice chosen, the name and engine are sent as null values rather than left out, and
    // the locale is es-AR.
    EXPECT_EQ(calls[0].arguments, EncodableValue(EncodableMap{
                                      entry(u"text", u"Quiero agua."_s),
                                      entry(u"locale", u"es-AR"_s),
                                      entry(u"rate", 0.46),
                                      entry(u"pitch", 0.78),
                                      entry(u"voiceName", EncodableValue()),
                                      entry(u"voiceEngine", EncodableValue()),
                                      entry(u"id", first),
                                  }));
    EXPECT_EQ(calls[1].method, u"previewVoice"_s);
    // The preview speaks a fixed sentence and takes the locale from the voice, here es-ES instead
    // of es-AR.
    EXPECT_EQ(calls[1].arguments, EncodableValue(EncodableMap{
                                      entry(u"voiceName", u"roa/es"_s),
                                      entry(u"voiceEngine", u"eSpeak NG"_s),
                                      entry(u"locale", u"es-ES"_s),
                                      entry(u"text", u"Hola. Esta es mi voz para comunicarme."_s),
                                      entry(u"rate", 1.0),
                                      entry(u"pitch", 1.0),
                                      entry(u"id", second),
                                  }));
}

TEST_F(DeviceSpeechServiceTest, SendsAVolumeOnlyWhenOneIsGiven)
{
    runTask(service->speak(u"Agua"_s, std::nullopt, std::nullopt, 0.46, 0.78, nullptr, 0.5));
    ASSERT_EQ(calls.size(), 1u);
    const auto *arguments = calls[0].arguments.getIf<EncodableMap>();
    // Fatal, as the pointer is followed right after; the same goes for the entry looked up next.
    ASSERT_NE(arguments, nullptr);
    ASSERT_NE(arguments->find(u"volume"_s), nullptr);
    EXPECT_EQ(*arguments->find(u"volume"_s), EncodableValue(0.5));
    // Without one (the message's speech) the arguments are the ones checked above, without "volume".
}

TEST_F(DeviceSpeechServiceTest, RoutesEachEventToItsOwnUtteranceUntilTheAnswer)
{
    std::vector<std::string> answers;
    // The host reports the utterance, sends events nobody asked for, answers, then sends a late one.
    answer = [&](const MethodCall &call, MethodResult result) {
        BinaryMessenger &side = messenger.hostSide();
        const QString id = idOf(call);
        sendEvent(side, event(id, u"started"_s), &answers);
        sendEvent(side, event(u"tts-someone-else"_s, u"completed"_s), &answers);
        // Right id, but the phase is a number instead of a text: ignored, yet answered.
        sendEvent(side,
                  EncodableMap{{EncodableValue(u"id"_s), EncodableValue(id)},
                               {EncodableValue(u"phase"_s), EncodableValue(std::int32_t(1))}},
                  &answers);
        // The arguments are a plain text instead of a map, so there is no id to match.
        sendEvent(side, EncodableValue(u"started"_s), &answers);
        sendEvent(side,
                  EncodableMap{{EncodableValue(u"id"_s), EncodableValue(id)},
                               {EncodableValue(u"phase"_s), EncodableValue(u"fallback"_s)},
                               {EncodableValue(u"reason"_s), EncodableValue(u"service_lost"_s)}},
                  &answers);
        sendEvent(side, event(id, u"completed"_s), &answers);
        // Answering the call ends the utterance. The error event sent after it carries the right
        // id and must still not reach the listener.
        result.success();
        sendEvent(side, event(id, u"error"_s), &answers);
    };
    std::vector<std::string> received;
    runTask(service->speak(u"Hola"_s, u"roa/es"_s, u"eSpeak NG"_s, 0.46, 0.78,
                           [&](const QString &id, const QString &phase, const QString &reason) {
                               received.push_back(id.toStdString() + " " + phase.toStdString() +
                                                  (reason.isEmpty() ? "" : " " + reason.toStdString()));
                           }));
    const std::string id = idOf(calls.at(0)).toStdString();
    // Lets whatever is still queued arrive, so an event that was wrongly passed on would be seen
    // below.
    drainEvents();
    EXPECT_EQ(received,
              (std::vector<std::string>{id + " started", id + " fallback service_lost", id + " completed"}));
    // Every incoming call is answered with no value, ignored or not.
    EXPECT_EQ(answers, std::vector<std::string>(7, "null"));

    // A failed utterance is no longer routed either, and its failure reaches the caller.
    received.clear();
    answer = [&](const MethodCall &, MethodResult result) {
        result.error(u"tts_unavailable"_s, u"Instalá una voz local en español."_s);
    };
    try {
        runTask(service->speak(u"Hola"_s, std::nullopt, std::nullopt, 0.46, 0.78,
                               [&](const QString &, const QString &phase, const QString &) {
                                   received.push_back(phase.toStdString());
                               }));
        // Reached only when speak returns normally, which would mean that the host's error was
        // lost.
        ADD_FAILURE() << "expected tts_unavailable";
    } catch (const PlatformException &error) {
        EXPECT_EQ(error.code(), u"tts_unavailable"_s);
    }
    // Uses the id of the failed call, the second one recorded, to show that the failure ended its
    // routing as well.
    sendEvent(messenger.hostSide(), event(idOf(calls.at(1)), u"started"_s));
    drainEvents();
    EXPECT_TRUE(received.empty());
}

TEST_F(DeviceSpeechServiceTest, ReadsTheOtherAnswersAndTheirMissingValues)
{
    EncodableValue reply;
    // Captures the reply by reference, so assigning a new value below is enough to change what the
    // host answers next. It starts as null.
    answer = [&](const MethodCall &, MethodResult result) { result.success(reply); };

    // A null answer reads as the empty value of each method: no voices, permission not granted, no
    // text heard.
    EXPECT_TRUE(runTask(service->listVoices()).empty());
    EXPECT_FALSE(runTask(service->requestMicrophonePermission()));
    EXPECT_EQ(runTask(service->listen()), QString());
    EXPECT_EQ(calls.at(0).arguments,
              EncodableValue(EncodableMap{{EncodableValue(u"locale"_s), EncodableValue(u"es-AR"_s)}}));
    // Call 0 is listVoices and call 2 is listen; both send just the locale. Call 1, the permission
    // request, lies between them.
    EXPECT_EQ(calls.at(2).arguments, calls.at(0).arguments);

    // The second key is the number 7, to see what becomes of a key that is not a text.
    reply = EncodableList{EncodableMap{{EncodableValue(u"id"_s), EncodableValue(u"v"_s)},
                                       {EncodableValue(std::int32_t(7)), EncodableValue(true)}}};
    const auto entries = runTask(service->listVoices());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].at(u"id"_s), EncodableValue(u"v"_s));
    EXPECT_EQ(entries[0].at(u"7"_s), EncodableValue(true)) << "keys take their string form";

    reply = true;
    EXPECT_TRUE(runTask(service->requestMicrophonePermission()));
    reply = u"hola"_s;
    EXPECT_EQ(runTask(service->listen()), u"hola"_s);
    // Answers of the wrong kind are refused, not guessed at.
    EXPECT_THROW(runTask(service->listVoices()), FormatError);
    // A list this time, but its item is a text where a map is expected.
    reply = EncodableList{EncodableValue(u"roa/es"_s)};
    EXPECT_THROW(runTask(service->listVoices()), FormatError);

    // Starts the recording afresh, so the three calls below are at positions 0 to 2.
    calls.clear();
    runTask(service->stopSpeaking());
    runTask(service->cancelListening());
    runTask(service->openTtsSettings());
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].method, u"stopSpeaking"_s);
    EXPECT_EQ(calls[1].method, u"cancelListening"_s);
    EXPECT_EQ(calls[2].method, u"openTtsSettings"_s);
    // A call without arguments sends null, not an empty map.
    EXPECT_TRUE(calls[0].arguments.isNull());
}
