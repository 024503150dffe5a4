// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop speech service's voices through the speech channel, against the private speech-dispatcher
// that tests/run-tests.sh starts (eSpeak NG module, null sink): listing, speaking with sound on the
// sink, stopping, and the built-in voice taking over for a voice that is not there and for a service
// that stops in the middle of an utterance.
#include "channels/speech_channel.h"
#include "host/linux/speech_handler.h"
#include "tests/support/sink_monitor.h"
#include "tests/support/wait_until.h"

#include <QAudioDevice>
#include <QDir>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::waitUntil;

namespace {

// Calls to the handler and the events it sends back both travel under this one name.
const QString channel = channels::speech::name.toString();

EncodableMap entries(std::initializer_list<std::pair<QString, EncodableValue>> fields)
{
    EncodableMap out;
    for (const auto &[key, value] : fields) {
        out.append(EncodableValue(key), value);
    }
    return out;
}

// Six copies of one sentence. Tests that stop, pause or kill need the utterance still running when
// they act after "started"; with a short text "completed" could come first and break the expected
// log.
QString longText()
{
    QString text;
    for (int i = 0; i < 6; ++i) {
        text += u"Esta frase es larga para que la voz siga hablando un buen rato. "_s;
    }
    return text;
}

/** Puts back the speech service's address of the run (none: the library's default). */
void restoreServiceAddress(const QByteArray &previous)
{
    // qgetenv gives an empty array for an unset variable and for one set to nothing, so both cases
    // end up unset here.
    if (previous.isEmpty()) {
        qunsetenv("SPEECHD_ADDRESS");
    } else {
        qputenv("SPEECHD_ADDRESS", previous);
    }
}

} // namespace

TEST(SpeechDispatcherVoices, KeepsPlainSpanishVoicesWithLatinAmericaFirst)
{
    // The module field is left empty on input; the expected voices carry "m", which comes from the
    // first argument.
    const std::vector<ServiceVoice> listed{
        {{}, u"English"_s, u"en"_s},
        {{}, u"Spanish (Spain)"_s, u"es"_s},
        {{}, u"Spanish (Spain)+f3"_s, u"es"_s},
        {{}, u"Mexicana"_s, u"es-MX"_s},
        {{}, u"Latina"_s, u"es-419"_s},
        {{}, u"Esperanto"_s, u"eo"_s},
        {{}, u""_s, u"es"_s},
    };
    // Matched to the list above by position. "f3" drops "Spanish (Spain)+f3", while the null
    // string of "Mexicana" counts as plain, just as "none" does. English and Esperanto fall out by
    // language and the last entry by its empty name, so three of the seven stay.
    const std::vector<QString> variants{u"none"_s, u"none"_s, u"f3"_s, {}, u"none"_s, u"none"_s, u"none"_s};
    // The two Latin American voices move ahead of "es" but keep their listed order between
    // themselves: es-MX, then es-419.
    EXPECT_EQ(spanishServiceVoices(u"m"_s, listed, variants),
              (std::vector<ServiceVoice>{{u"m"_s, u"Mexicana"_s, u"es-MX"_s},
                                         {u"m"_s, u"Latina"_s, u"es-419"_s},
                                         {u"m"_s, u"Spanish (Spain)"_s, u"es"_s}}));
    // A module that lists only voices with variants keeps them all.
    EXPECT_EQ(spanishServiceVoices(u"m"_s, {{{}, u"A+x"_s, u"es"_s}}, {u"x"_s}),
              (std::vector<ServiceVoice>{{u"m"_s, u"A+x"_s, u"es"_s}}));
    // The id is split at its first slash, so a voice name may contain slashes itself, as "a/b"
    // does below. The locale stays empty because the id does not hold it.
    EXPECT_EQ(serviceVoiceOf(u"espeak-ng/Spanish (Spain)"_s),
              (ServiceVoice{u"espeak-ng"_s, u"Spanish (Spain)"_s, {}}));
    EXPECT_EQ(serviceVoiceOf(u"espeak-ng/a/b"_s), (ServiceVoice{u"espeak-ng"_s, u"a/b"_s, {}}));
    // An empty module, an empty name and a missing slash each give no voice at all.
    EXPECT_EQ(serviceVoiceOf(u"/x"_s), std::nullopt);
    EXPECT_EQ(serviceVoiceOf(u"roa/"_s), std::nullopt);
    EXPECT_EQ(serviceVoiceOf(u"nothing"_s), std::nullopt);
}

/** The speech channel as the application uses it, with the run's speech service and sound server. */
class SpeechServiceChannel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so no test meets the null handler
        // that an early return leaves behind.
        if (qEnvironmentVariable("PARLIMA_TEST_SPEECH_SERVICE") != u"1"_s) {
            GTEST_SKIP() << "no speech-dispatcher of the test run (run the tests with tests/run-tests.sh)";
        }
        if (QMediaDevices::defaultAudioOutput().isNull() || !EspeakEngine::shared()->isAvailable()) {
            GTEST_SKIP() << "no sound server or no eSpeak NG voices";
        }
        // Plays the application's part: each event becomes one line, "id phase" or "id phase
        // reason", for example "cut fallback service_lost". The payload must be a map with string
        // id and phase, since both are dereferenced unchecked.
        messenger.appSide().setMessageHandler(channel, [this](const QByteArray &message, BinaryReply reply) {
            const MethodCall call = StandardMethodCodec::decodeMethodCall(message);
            const auto &payload = *call.arguments.getIf<EncodableMap>();
            std::string entry = payload.find(u"id"_s)->getIf<QString>()->toStdString() + " " +
                                payload.find(u"phase"_s)->getIf<QString>()->toStdString();
            if (const EncodableValue *reason = payload.find(u"reason"_s)) {
                entry += " " + reason->getIf<QString>()->toStdString();
            }
            log.push_back(entry);
            reply(StandardMethodCodec::encodeSuccessEnvelope({}));
        });
        // Built last, so what it sends already finds a receiver that writes to the log.
        handler = std::make_unique<SpeechHandler>(messenger.hostSide());
    }

    // Sends one method call and logs its outcome under the tag: "tag reply ok", "tag reply" with
    // the error code, or "tag reply not-implemented" when no envelope comes back. The tag is
    // captured by value because the reply may arrive after this function has returned.
    void call(const QString &method, const EncodableValue &arguments, const QString &tag)
    {
        messenger.appSide().send(channel,
                                 StandardMethodCodec::encodeMethodCall(MethodCall{method, arguments}),
                                 [this, tag](std::optional<QByteArray> reply) {
                                     std::string entry = tag.toStdString() + " reply ";
                                     if (!reply) {
                                         log.push_back(entry + "not-implemented");
                                         return;
                                     }
                                     auto envelope = StandardMethodCodec::decodeEnvelope(*reply);
                                     if (auto *error = std::get_if<MethodError>(&envelope)) {
                                         entry += error->code.toStdString();
                                     } else {
                                         entry += "ok";
                                         // Stored before the log line is written, so a test that
                                         // has seen "... reply ok" can read the value from
                                         // results.back().
                                         results.push_back(std::get<EncodableValue>(envelope));
                                     }
                                     log.push_back(entry);
                                 });
    }
    // The id doubles as the call's tag, so an utterance's events and its reply share a prefix,
    // such as "a started" and "a reply ok".
    void speak(const QString &id, const QString &text, const QString &engine, const QString &voice)
    {
        call(u"speak"_s,
             entries({{u"id"_s, id},
                      {u"text"_s, text},
                      {u"locale"_s, u"es-AR"_s},
                      {u"voiceEngine"_s, engine},
                      {u"voiceName"_s, voice}}),
             id);
    }
    // Looks for the whole entry anywhere in the log, old lines included. Clear the log before
    // reusing a tag, or an earlier "r started" satisfies the wait at once. An error reply is
    // logged under its code, so a wait for "reply ok" then runs into the timeout.
    bool waitFor(const std::string &entry, std::chrono::milliseconds timeout = std::chrono::seconds(30))
    {
        return waitUntil([&] { return std::find(log.begin(), log.end(), entry) != log.end(); }, timeout);
    }
    /** The service's Spanish voices the handler lists, by id. */
    std::vector<EncodableMap> serviceVoices()
    {
        // Results are cleared but the log is not: "voices reply ok" stays there, so callers that
        // compare the full log either clear it afterwards or expect that line.
        results.clear();
        call(u"listVoices"_s, entries({{u"locale"_s, u"es-AR"_s}}), u"voices"_s);
        EXPECT_TRUE(waitFor("voices reply ok"));
        std::vector<EncodableMap> found;
        // The failed expectation above does not leave the function, and back() on an empty vector
        // is undefined.
        if (results.empty()) {
            return found;
        }
        for (const EncodableValue &entry : *results.back().getIf<EncodableList>()) {
            const auto &map = *entry.getIf<EncodableMap>();
            if (*map.find(u"engine"_s) == EncodableValue(u"Speech Dispatcher"_s)) {
                found.push_back(map);
            }
        }
        return found;
    }

    // Declared before the handler, so it is destroyed after it: the handler is built on this
    // messenger's host side.
    InProcessMessenger messenger;
    // Held by pointer so that a test can replace it after changing the service's address.
    std::unique_ptr<SpeechHandler> handler;
    // Events and replies share one list in order of arrival, which lets tests check how they
    // interleave.
    std::vector<std::string> log;
    std::vector<EncodableValue> results;
};

const QString service = u"Speech Dispatcher"_s;
// Has the "module/name" form of a service voice's id, and is what speak sends as the voice name.
const QString latinAmerican = u"espeak-ng/Spanish (Latin America)"_s;

TEST_F(SpeechServiceChannel, ListsTheServicesSpanishVoicesAfterTheBuiltInOnes)
{
    call(u"listVoices"_s, entries({{u"locale"_s, u"es-AR"_s}}), u"voices"_s);
    ASSERT_TRUE(waitFor("voices reply ok"));
    const auto &list = *results.back().getIf<EncodableList>();
    const std::size_t builtIn = EspeakEngine::shared()->voices().size();
    // Guards the access to list[builtIn] below, the first entry after the built-in voices.
    ASSERT_GT(list.size(), builtIn);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto &entry = *list[i].getIf<EncodableMap>();
        EXPECT_EQ(*entry.find(u"engine"_s), EncodableValue(i < builtIn ? u"eSpeak NG"_s : service)) << i;
    }
    // The eSpeak NG module's plain voices only (not its hundred variants of each), Latin America first.
    const auto &first = *list[builtIn].getIf<EncodableMap>();
    // The id is the module and the name joined by a slash, so a listed id can be split back into
    // the two.
    EXPECT_EQ(first, entries({{u"id"_s, latinAmerican},
                              {u"locale"_s, u"es-419"_s},
                              {u"engine"_s, service},
                              {u"requiresNetwork"_s, false},
                              {u"quality"_s, std::int32_t(0)},
                              {u"module"_s, u"espeak-ng"_s},
                              {u"name"_s, u"Spanish (Latin America)"_s}}));
    // Exactly two service voices: with three built-in ones the list has five entries, the
    // service's at indexes 3 and 4.
    EXPECT_EQ(list.size(), builtIn + 2);
}

TEST_F(SpeechServiceChannel, SpeaksThroughTheServiceOnTheSinkAndStops)
{
    // The reply to this listing leaves a line in the log, hence the clear before speaking.
    ASSERT_FALSE(serviceVoices().empty());
    parlima::testing::SinkMonitor sink;
    ASSERT_TRUE(sink.start());
    log.clear();
    speak(u"a"_s, u"Tengo hambre. Quiero comer una manzana."_s, service, latinAmerican);
    ASSERT_TRUE(waitFor("a reply ok"));
    // The reply to speak comes after the utterance has ended, not when it is accepted. The missing
    // "fallback" line shows that the built-in voice did not step in.
    EXPECT_EQ(log, (std::vector<std::string>{"a started", "a completed", "a reply ok"}));
    // The log alone would not prove that sound reached the sink.
    EXPECT_GT(sink.loudSamples(), 5000);

    // Stopping, and a new utterance, cancel the one the service speaks.
    log.clear();
    speak(u"b"_s, longText(), service, latinAmerican);
    ASSERT_TRUE(waitFor("b started"));
    speak(u"c"_s, longText(), service, latinAmerican);
    ASSERT_TRUE(waitFor("c started"));
    call(u"stopSpeaking"_s, {}, u"stop"_s);
    ASSERT_TRUE(waitFor("stop reply ok"));
    // The old utterance is cancelled and answered before the new one starts, and a cancelled speak
    // still gets a success reply. The stop is answered last, once "c" has been closed.
    EXPECT_EQ(log, (std::vector<std::string>{"b started", "b cancelled", "b reply ok", "c started",
                                             "c cancelled", "c reply ok", "stop reply ok"}));
    EXPECT_FALSE(handler->isSpeaking());
}

TEST_F(SpeechServiceChannel, AServiceVoiceIsNotPausedAndTheServiceKeepsSpeaking)
{
    // The service's own pause would leave it silent for every client until it restarts: the handler
    // answers that the voice cannot hold its place, and the utterance goes on until it is stopped.
    ASSERT_FALSE(serviceVoices().empty());
    log.clear();
    results.clear();
    speak(u"long"_s, longText(), service, latinAmerican);
    ASSERT_TRUE(waitFor("long started"));
    call(u"pauseSpeaking"_s, {}, u"pause"_s);
    ASSERT_TRUE(waitFor("pause reply ok"));
    // A refused pause is a successful reply holding false, not an error. The long utterance has
    // not been answered yet, so the last result is the pause's.
    EXPECT_EQ(results.back(), EncodableValue(false));
    EXPECT_TRUE(handler->isSpeaking());
    call(u"stopSpeaking"_s, {}, u"stop"_s);
    ASSERT_TRUE(waitFor("stop reply ok"));
    // The service still speaks the next utterance.
    speak(u"after"_s, u"Hola."_s, service, latinAmerican);
    ASSERT_TRUE(waitFor("after reply ok"));
    EXPECT_EQ(log, (std::vector<std::string>{"long started", "pause reply ok", "long cancelled",
                                             "long reply ok", "stop reply ok", "after started",
                                             "after completed", "after reply ok"}));
}

TEST_F(SpeechServiceChannel, AVoiceThatIsNotHereIsSpokenByTheBuiltInVoiceAndToldOnce)
{
    // A voice unknown to a module the service has, one under another module name, an unknown
    // built-in voice and another platform's engine: the four must give the same "voice_missing".
    const std::vector<std::pair<QString, QString>> missing{
        {service, u"espeak-ng/Klingon"_s},
        {service, u"rhvoice/Natalia"_s},
        {u"eSpeak NG"_s, u"roa/es-xx"_s},
        {u"Windows SAPI"_s, u"Microsoft Sabina"_s},
    };
    for (const auto &[engine, voice] : missing) {
        log.clear();
        speak(u"first"_s, u"Hola."_s, engine, voice);
        ASSERT_TRUE(waitFor("first reply ok")) << voice.toStdString();
        speak(u"second"_s, u"Hola."_s, engine, voice);
        ASSERT_TRUE(waitFor("second reply ok")) << voice.toStdString();
        // The same voice asked for twice reports its fallback the first time alone. The handler
        // lives through the whole loop, so the next missing voice is reported anew.
        EXPECT_EQ(log, (std::vector<std::string>{"first fallback voice_missing", "first started",
                                                 "first completed", "first reply ok", "second started",
                                                 "second completed", "second reply ok"}))
            << voice.toStdString();
    }
}

TEST_F(SpeechServiceChannel, AServiceThatStopsMidwayIsReplacedByTheBuiltInVoice)
{
    // A service of this test alone, on its own socket, so stopping it leaves the run's one alone.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString socket = folder.filePath(u"speechd.sock"_s);
    QProcess server;
    server.setProcessChannelMode(QProcess::ForwardedChannels);
    // The -s option keeps the service in the foreground, so the process held here is the service
    // itself and kill() reaches it. Its socket and pid file go in the temporary folder, apart from
    // those of the run.
    server.start(u"speech-dispatcher"_s, {u"-s"_s, u"-t"_s, u"0"_s, u"-C"_s,
                                          qEnvironmentVariable("XDG_CONFIG_HOME") + u"/speech-dispatcher"_s,
                                          u"-S"_s, socket, u"-P"_s, folder.filePath(u"speechd.pid"_s)});
    ASSERT_TRUE(server.waitForStarted());
    // A started process may not be listening yet; the socket file shows that it has got that far.
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(socket).exists(); }));
    const QByteArray previous = qgetenv("SPEECHD_ADDRESS");
    qputenv("SPEECHD_ADDRESS", "unix_socket:" + socket.toUtf8());
    // The handler of SetUp goes first: it leaves the channel when it is destroyed.
    handler.reset();
    // Assigning without the reset would build the new handler first and destroy the old one
    // afterwards, which would then leave the channel the new one had just taken.
    handler = std::make_unique<SpeechHandler>(messenger.hostSide());
    // Kept in a variable so the address is restored before the assertion, which could leave the
    // test early and pass this address on to later tests.
    const bool listed = !serviceVoices().empty();
    restoreServiceAddress(previous);
    ASSERT_TRUE(listed);

    log.clear();
    speak(u"cut"_s, longText(), service, latinAmerican);
    ASSERT_TRUE(waitFor("cut started"));
    // On Linux this is SIGKILL, so the service gets no chance to finish the utterance or close in
    // order.
    server.kill();
    ASSERT_TRUE(server.waitForFinished());
    // A shorter limit than the default thirty seconds: the loss has to be noticed soon.
    ASSERT_TRUE(waitFor("cut fallback service_lost", std::chrono::seconds(5)));
    // The built-in voice says the text again; the utterance goes on until it is stopped.
    ASSERT_TRUE(waitUntil([&] { return handler->audioOutput().isPlaying(); }));
    EXPECT_TRUE(handler->isSpeaking());
    call(u"stopSpeaking"_s, {}, u"stop"_s);
    ASSERT_TRUE(waitFor("stop reply ok"));
    // There is no second "cut started": the built-in voice carries on the same utterance, which is
    // cancelled and answered once.
    EXPECT_EQ(log, (std::vector<std::string>{"cut started", "cut fallback service_lost", "cut cancelled",
                                             "cut reply ok", "stop reply ok"}));
}

TEST_F(SpeechServiceChannel, AServiceThatCannotBeReachedIsReplacedByTheBuiltInVoice)
{
    // A socket no service can listen on: the library cannot connect nor start one there.
    const QByteArray previous = qgetenv("SPEECHD_ADDRESS");
    qputenv("SPEECHD_ADDRESS", "unix_socket:/nonexistent-parlima-folder/speechd.sock");
    handler.reset();
    handler = std::make_unique<SpeechHandler>(messenger.hostSide());
    log.clear();
    // True when no service voice is listed, as it should be here.
    const bool listed = serviceVoices().empty();
    speak(u"alone"_s, u"Hola."_s, service, latinAmerican);
    const bool answered = waitFor("alone reply ok");
    // Restored after the utterance, which must also run under the unreachable address, and before
    // the assertions, which could return early.
    restoreServiceAddress(previous);
    EXPECT_TRUE(listed) << "no service voice is listed without the service";
    ASSERT_TRUE(answered);
    // Here the fallback comes before "started", since the service never began to speak; a service
    // lost midway reports it after. The first line comes from the listing, as the log was cleared
    // before it.
    EXPECT_EQ(log, (std::vector<std::string>{"voices reply ok", "alone fallback service_unavailable",
                                             "alone started", "alone completed", "alone reply ok"}));
}

TEST_F(SpeechServiceChannel, TheServiceVoiceFollowsTheRate)
{
    ASSERT_FALSE(serviceVoices().empty());
    // The time from "started" to "completed" of one sentence, slow and fast.
    const auto duration = [&](double rate) {
        // Both runs use the id "r", so old lines would end the second run's waits at once.
        log.clear();
        call(u"speak"_s,
             entries({{u"id"_s, u"r"_s},
                      {u"text"_s, u"Tengo hambre. Quiero comer una manzana roja."_s},
                      {u"voiceEngine"_s, service},
                      {u"voiceName"_s, latinAmerican},
                      {u"rate"_s, rate}}),
             u"r"_s);
        EXPECT_TRUE(waitFor("r started"));
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(waitFor("r completed"));
        return clock.elapsed();
    };
    const qint64 slow = duration(0.1);
    const qint64 fast = duration(1.0);
    // Whole milliseconds: if the fast run takes 2000, the slow one must take more than 3000.
    EXPECT_GT(slow, fast * 3 / 2) << "slow " << slow << " ms, fast " << fast << " ms";
    EXPECT_EQ(std::count(log.begin(), log.end(), "r fallback"), 0);
}
