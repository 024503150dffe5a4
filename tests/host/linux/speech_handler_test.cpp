// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/speech_channel.h"
#include "host/linux/speech_handler.h"
#include "tests/support/wait_until.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::waitUntil;

namespace {

// Drives the speech handler through an in-process messenger with the same encoded calls the
// application sends, and checks which events and replies come back and in what order. The fixture
// turns each event and reply into a short line such as "old cancelled" or "a reply ok", and keeps
// error texts and successful values in lists beside that log. A test waits for the last line it
// expects and then compares the whole log, so a wrong order or an extra event fails it too. Tests
// that need sound are skipped without a sound server or eSpeak NG. The last ones check argument
// parsing and volume directly, and rerun this program without a sound server.
const QString channel = channels::speech::name.toString();

// The C++ type of a value decides its encoded type: 1.0 becomes a real and std::int32_t(1) an
// integer. The volume, rate and pitch tests depend on that difference, so keep the explicit casts
// in their tables.
EncodableMap map(std::initializer_list<std::pair<QString, EncodableValue>> entries)
{
    EncodableMap out;
    for (const auto &[key, value] : entries) {
        out.append(EncodableValue(key), value);
    }
    return out;
}

// Names no voice, engine, rate, pitch or volume, so what the handler does without them applies.
// Tests about those fields add them to this map or build their own.
EncodableValue speakArguments(const QString &id, const QString &text)
{
    return map({{u"id"_s, id}, {u"text"_s, text}, {u"locale"_s, u"es-AR"_s}});
}

// Must still be sounding when a test pauses, stops or replaces it. Twenty copies of a 64-character
// sentence make 1,280 bytes, far below the 16,384 the handler accepts.
QString longText()
{
    QString text;
    for (int i = 0; i < 20; ++i) {
        text += u"Esta frase es larga para que la voz siga hablando un buen rato. "_s;
    }
    return text;
}

// Qt gives a null device when there is no default output. The sound fixture skips on this, and the
// child process of the last test asserts it.
bool soundServerAnswers()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

/** The index of this process's own playback stream on the sound server, or nothing. */
std::optional<int> ownSinkInput()
{
    // pactl prints one block for a stream: a heading with its index, then its properties. The loop
    // remembers the latest heading until a property line carries this process's id, so the first
    // matching stream wins. If pactl can't be started or takes over five seconds, the result is
    // empty.
    QProcess pactl;
    pactl.start(u"pactl"_s, {u"list"_s, u"sink-inputs"_s});
    if (!pactl.waitForFinished(5000)) {
        return std::nullopt;
    }
    const QString pid = QString::number(QCoreApplication::applicationPid());
    std::optional<int> current;
    for (const QString &line : QString::fromUtf8(pactl.readAllStandardOutput()).split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u"Sink Input #"_s)) {
            // "Sink Input #" is 12 characters long, so "Sink Input #42" leaves "42".
            current = trimmed.mid(12).toInt();
        } else if (current && trimmed == u"application.process.id = \""_s + pid + u'"') {
            return current;
        }
    }
    return std::nullopt;
}

/**
 * Records one playback stream (not the whole sink, which other tests play on at the same time) and
 * counts its samples louder than a whisper.
 */
class StreamRecorder
{
public:
    // True means that parec is running, not that samples have arrived yet. The connection captures
    // this, so a recorder must stay where it is once started.
    bool start(int sinkInput)
    {
        // Connected before the start so that the first output is collected as well.
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput,
                         [this] { m_recorded += m_process.readAllStandardOutput(); });
        m_process.start(u"parec"_s,
                        {u"--monitor-stream="_s + QString::number(sinkInput), u"--raw"_s, u"--format=s16le"_s,
                         u"--rate=22050"_s, u"--channels=1"_s, u"--latency-msec=20"_s});
        return m_process.waitForStarted(5000);
    }
    // Ends the recording, so it is called once, after the stretch of sound to be measured.
    qsizetype loudSamples()
    {
        m_process.terminate();
        m_process.waitForFinished(5000);
        // Picks up what parec wrote between the last signal and its exit.
        m_recorded += m_process.readAllStandardOutput();
        const auto *samples = reinterpret_cast<const qint16 *>(m_recorded.constData());
        // Two bytes make one sample; an odd byte at the end is left out.
        const qsizetype count = m_recorded.size() / 2;
        // Widened to int because 32768, the absolute value of the lowest sample, doesn't fit in a
        // qint16. The threshold is about 3% of full scale: 1000 doesn't count, 1001 does.
        return std::count_if(samples, samples + count, [](qint16 s) { return std::abs(int(s)) > 1000; });
    }

private:
    QProcess m_process;
    QByteArray m_recorded;
};

} // namespace

/**
 * Talks to the handler as the application does: encoded calls on the app side of the messenger.
 * Events and replies go into one log, in the order they reach the application.
 */
class SpeechChannel : public ::testing::Test
{
protected:
    // Plays the application's part for events. The members are initialised before this body runs,
    // so the handler already exists when the app side starts listening.
    SpeechChannel()
    {
        messenger.appSide().setMessageHandler(channel, [this](const QByteArray &message, BinaryReply reply) {
            const MethodCall call = StandardMethodCodec::decodeMethodCall(message);
            const auto *payload = call.arguments.getIf<EncodableMap>();
            EXPECT_EQ(call.method, u"ttsEvent"_s);
            if (payload != nullptr) {
                log.push_back(payload->find(u"id"_s)->getIf<QString>()->toStdString() + " " +
                              payload->find(u"phase"_s)->getIf<QString>()->toStdString());
            }
            // An event is itself a call that expects an answer; it gets an empty success even when
            // its payload was not a map.
            reply(StandardMethodCodec::encodeSuccessEnvelope({}));
        });
    }

    // Takes encoded bytes so that a test can send a message the codec would not produce. The
    // outcome is logged under the tag: "not-implemented" when no bytes come back, the error code
    // for an error envelope, otherwise "ok".
    void sendRaw(const QByteArray &message, const QString &tag)
    {
        messenger.appSide().send(channel, message, [this, tag](std::optional<QByteArray> reply) {
            std::string entry = tag.toStdString() + " reply ";
            if (!reply) {
                entry += "not-implemented";
            } else if (auto envelope = StandardMethodCodec::decodeEnvelope(*reply);
                       auto *error = std::get_if<MethodError>(&envelope)) {
                entry += error->code.toStdString();
                messages.push_back(error->message);
            } else {
                entry += "ok";
                // The envelope declared in the condition above is still in scope in this branch;
                // since it holds no error, it holds the value.
                results.push_back(std::get<EncodableValue>(envelope));
            }
            log.push_back(entry);
        });
    }

    void call(const QString &method, const EncodableValue &arguments, const QString &tag)
    {
        sendRaw(StandardMethodCodec::encodeMethodCall(MethodCall{method, arguments}), tag);
    }

    // Looks for the whole line anywhere in the log. A line left from an earlier step would match
    // at once, so tests clear the log before they reuse a tag such as "stop" or "pause".
    bool logged(const std::string &entry) const
    {
        return std::find(log.begin(), log.end(), entry) != log.end();
    }
    bool waitFor(const std::string &entry)
    {
        return waitUntil([&] { return logged(entry); });
    }

    // Declared before the handler, which is built on its host side: members are destroyed in
    // reverse order, so the messenger outlives the handler.
    InProcessMessenger messenger;
    // What the handler's settings callback returns. It is read through this at the time of the
    // call, so a test can change it after construction.
    bool settingsOpen = false;
    // Held by pointer so that a test can destroy the handler in the middle of an utterance.
    std::unique_ptr<SpeechHandler> handler =
        std::make_unique<SpeechHandler>(messenger.hostSide(), [this] { return settingsOpen; });
    std::vector<std::string> log;
    // Texts of the error replies, in the order they arrived. The log holds their codes.
    std::vector<QString> messages;
    // Values of the successful replies in order of arrival, whatever the call, so results.back()
    // belongs to the "ok" reply logged last.
    std::vector<EncodableValue> results;
};

/** The same, for behaviour that needs the sound server. */
class SpeechChannelWithSound : public SpeechChannel
{
protected:
    // Skipping here keeps the test body from running, so the tests below may assume both a sound
    // server and a working engine.
    void SetUp() override
    {
        if (!soundServerAnswers()) {
            GTEST_SKIP() << "no sound server answers (run the tests with tests/run-tests.sh)";
        }
        if (!EspeakEngine::shared()->isAvailable()) {
            GTEST_SKIP() << "eSpeak NG or its data (espeak-ng-data) is not installed";
        }
    }
};

TEST_F(SpeechChannelWithSound, SpeaksAndReportsStartedThenCompletedBeforeTheReply)
{
    call(u"speak"_s, speakArguments(u"tts-a-1"_s, u"Hola, ¿querés jugar?"_s), u"a"_s);
    // The reply ends an utterance, so once it is logged both events must already be there.
    ASSERT_TRUE(waitFor("a reply ok"));
    EXPECT_EQ(log, (std::vector<std::string>{"tts-a-1 started", "tts-a-1 completed", "a reply ok"}));

    // previewVoice is the same operation, here with an explicit voice, engine, rate and pitch.
    log.clear();
    call(u"previewVoice"_s,
         map({{u"id"_s, u"p"_s},
              {u"text"_s, u"Hola. Esta es mi voz para comunicarme."_s},
              {u"voiceName"_s, u"roa/es"_s},
              {u"voiceEngine"_s, u"eSpeak NG"_s},
              {u"rate"_s, 1.0},
              {u"pitch"_s, 1.0}}),
         u"p"_s);
    ASSERT_TRUE(waitFor("p reply ok"));
    EXPECT_EQ(log, (std::vector<std::string>{"p started", "p completed", "p reply ok"}));
}

TEST_F(SpeechChannelWithSound, ANewUtteranceCancelsTheCurrentOneFirst)
{
    call(u"speak"_s, speakArguments(u"old"_s, longText()), u"old"_s);
    // The first utterance has to be under way before the second call, or there would be nothing to
    // cancel.
    ASSERT_TRUE(waitFor("old started"));
    call(u"speak"_s, speakArguments(u"new"_s, u"Chau."_s), u"new"_s);
    ASSERT_TRUE(waitFor("new reply ok"));
    // A cancelled utterance still answers its own call, and with success rather than an error.
    // Both its event and its reply come before the new one starts.
    EXPECT_EQ(log, (std::vector<std::string>{"old started", "old cancelled", "old reply ok", "new started",
                                             "new completed", "new reply ok"}));
}

TEST_F(SpeechChannelWithSound, StopSpeakingTheStopHookAndDestructionCancel)
{
    call(u"speak"_s, speakArguments(u"one"_s, longText()), u"one"_s);
    ASSERT_TRUE(waitFor("one started"));
    call(u"stopSpeaking"_s, {}, u"stop"_s);
    ASSERT_TRUE(waitFor("stop reply ok"));
    // The stop call is answered after the utterance it ended, so the application can take "stop
    // reply ok" to mean that the speech is over.
    EXPECT_EQ(log,
              (std::vector<std::string>{"one started", "one cancelled", "one reply ok", "stop reply ok"}));

    // With nothing to stop, stopping still succeeds.
    log.clear();
    call(u"stopSpeaking"_s, {}, u"again"_s);
    ASSERT_TRUE(waitFor("again reply ok"));
    EXPECT_EQ(log, (std::vector<std::string>{"again reply ok"}));

    // The application losing activation.
    log.clear();
    call(u"speak"_s, speakArguments(u"two"_s, longText()), u"two"_s);
    ASSERT_TRUE(waitFor("two started"));
    // Called directly, not over the channel, so it adds no reply of its own to the log.
    handler->silence();
    ASSERT_TRUE(waitFor("two reply ok"));
    EXPECT_EQ(log, (std::vector<std::string>{"two started", "two cancelled", "two reply ok"}));

    // Closing the window while speaking still ends the utterance properly.
    log.clear();
    call(u"speak"_s, speakArguments(u"three"_s, longText()), u"three"_s);
    ASSERT_TRUE(waitFor("three started"));
    // Destroying the handler must still send the cancelled event and answer the pending speak
    // call. A handler that dropped its reply would leave the application waiting.
    handler.reset();
    ASSERT_TRUE(waitFor("three reply ok"));
    EXPECT_EQ(log, (std::vector<std::string>{"three started", "three cancelled", "three reply ok"}));
}

// Measures the text spoken without a break, then speaks it again with a pause after 1.5 seconds.
// It checks that the held stream is silent and outlasts the stall limit, and that resuming needs
// less time than the whole text.
TEST_F(SpeechChannelWithSound, APausedUtteranceIsSilentAndGoesOnFromWhereItStopped)
{
    QString text;
    // Three sentences rather than the usual twenty, because this text is spoken to its end twice.
    for (int i = 0; i < 3; ++i) {
        text += u"Esta frase es larga para que la voz siga hablando un buen rato. "_s;
    }
    // How long the text takes when nothing interrupts it.
    call(u"speak"_s, speakArguments(u"whole"_s, text), u"whole"_s);
    ASSERT_TRUE(waitFor("whole started"));
    // Starts at the started event rather than at the call, so the time before speech begins is
    // left out of the measurement.
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(waitFor("whole reply ok"));
    const qint64 whole = clock.elapsed();

    log.clear();
    results.clear();
    call(u"speak"_s, speakArguments(u"held"_s, text), u"held"_s);
    ASSERT_TRUE(waitFor("held started"));
    QTest::qWait(1500);
    call(u"pauseSpeaking"_s, {}, u"pause"_s);
    ASSERT_TRUE(waitFor("pause reply ok"));
    // True says that an utterance was there to pause; with nothing to act on, the call still
    // succeeds but carries false, as the last resume below shows.
    EXPECT_EQ(results.back(), EncodableValue(true));
    // What the server already held plays out; then the stream is silent, and the utterance waits.
    QTest::qWait(300);
    // A held utterance keeps its stream on the server. The index found here is used again for the
    // recording after resuming.
    const std::optional<int> stream = ownSinkInput();
    ASSERT_TRUE(stream.has_value()) << "the paused utterance's stream is not on the sound server";
    StreamRecorder paused;
    ASSERT_TRUE(paused.start(*stream));
    QTest::qWait(1500);
    // 1.5 seconds at 22,050 samples a second are about 33,000 samples, so fewer than 200 loud ones
    // means under 1%.
    EXPECT_LT(paused.loudSamples(), 200);
    EXPECT_TRUE(handler->isSpeaking());
    // Paused for longer than the output's stall limit allows a stream that takes no samples.
    QTest::qWait(int(PcmAudioOutput::stallLimit.count()));
    // Losing activation silences what sounds; a held utterance already is, and stays held.
    handler->silence();
    EXPECT_TRUE(handler->isSpeaking());
    EXPECT_EQ(log, (std::vector<std::string>{"held started", "pause reply ok"}));

    // Resuming goes on from where it stopped: the rest takes less than the whole text.
    StreamRecorder resumed;
    // Recording begins before the resume call so that the first resumed sound is caught.
    ASSERT_TRUE(resumed.start(*stream));
    call(u"resumeSpeaking"_s, {}, u"resume"_s);
    ASSERT_TRUE(waitFor("resume reply ok"));
    EXPECT_EQ(results.back(), EncodableValue(true));
    clock.restart();
    ASSERT_TRUE(waitFor("held reply ok"));
    const qint64 rest = clock.elapsed();
    // 5,000 loud samples are a little under a quarter of a second of sound.
    EXPECT_GT(resumed.loudSamples(), 5000);
    // About 1.5 seconds were spoken before the pause, and the limit leaves half a second of that
    // for delays. If the whole took 12,000 ms, the rest should take about 10,500 and must stay
    // below 11,000.
    EXPECT_LT(rest, whole - 1000) << "whole " << whole << " ms, after resuming " << rest << " ms";
    EXPECT_EQ(log, (std::vector<std::string>{"held started", "pause reply ok", "resume reply ok",
                                             "held completed", "held reply ok"}));

    // Stopping a paused utterance cancels it; nothing is left to resume, and the next one speaks.
    log.clear();
    results.clear();
    call(u"speak"_s, speakArguments(u"dropped"_s, text), u"dropped"_s);
    ASSERT_TRUE(waitFor("dropped started"));
    call(u"pauseSpeaking"_s, {}, u"pause"_s);
    ASSERT_TRUE(waitFor("pause reply ok"));
    call(u"stopSpeaking"_s, {}, u"stop"_s);
    ASSERT_TRUE(waitFor("stop reply ok"));
    call(u"resumeSpeaking"_s, {}, u"resume"_s);
    ASSERT_TRUE(waitFor("resume reply ok"));
    // The call itself succeeded, but the stop had already dropped the held utterance.
    EXPECT_EQ(results.back(), EncodableValue(false));
    EXPECT_FALSE(handler->isSpeaking());
    call(u"speak"_s, speakArguments(u"next"_s, u"Chau."_s), u"next"_s);
    ASSERT_TRUE(waitFor("next reply ok"));
    EXPECT_EQ(log, (std::vector<std::string>{"dropped started", "pause reply ok", "dropped cancelled",
                                             "dropped reply ok", "stop reply ok", "resume reply ok",
                                             "next started", "next completed", "next reply ok"}));
}

TEST_F(SpeechChannelWithSound, RefusedArgumentsAreAnsweredAtOnceAndLeaveTheCurrentUtteranceAlone)
{
    call(u"speak"_s, speakArguments(u"current"_s, longText()), u"current"_s);
    ASSERT_TRUE(waitFor("current started"));

    // Encoded as a valid call first and then damaged, so that the broken text is the one thing
    // wrong with it.
    QByteArray invalidUtf8 = StandardMethodCodec::encodeMethodCall(
        MethodCall{u"speak"_s, speakArguments(u"bad-utf8"_s, u"hola"_s)});
    // Four bytes replace four, so the encoded length still fits. C3 opens a two-byte UTF-8
    // sequence, and 28 can't continue it.
    invalidUtf8.replace(QByteArray("hola"), QByteArray("\xC3\x28la"));
    sendRaw(invalidUtf8, u"bad-utf8"_s);

    // Each row breaks one rule and is otherwise acceptable. Its tag is also the start of the log
    // line expected for it.
    const std::vector<std::pair<QString, EncodableValue>> refused{
        {u"not-a-map"_s, EncodableValue(u"hola"_s)},
        {u"no-id"_s, map({{u"text"_s, u"hola"_s}})},
        {u"empty-id"_s, speakArguments(u""_s, u"hola"_s)},
        {u"id-not-a-string"_s, map({{u"id"_s, std::int32_t(7)}, {u"text"_s, u"hola"_s}})},
        {u"no-text"_s, map({{u"id"_s, u"x"_s}})},
        {u"empty-text"_s, speakArguments(u"x"_s, u""_s)},
        // 16,385 bytes: one over the limit, counted in UTF-8 ("ñ" takes two).
        {u"too-long"_s, speakArguments(u"x"_s, QString(8192, u'ñ') + u"a"_s)},
        // The volume is a real from 0 to 1 when it is given at all.
        {u"volume-text"_s, map({{u"id"_s, u"x"_s}, {u"text"_s, u"hola"_s}, {u"volume"_s, u"0.5"_s}})},
        {u"volume-integer"_s,
         map({{u"id"_s, u"x"_s}, {u"text"_s, u"hola"_s}, {u"volume"_s, std::int32_t(1)}})},
        {u"volume-above"_s, map({{u"id"_s, u"x"_s}, {u"text"_s, u"hola"_s}, {u"volume"_s, 1.5}})},
        {u"volume-below"_s, map({{u"id"_s, u"x"_s}, {u"text"_s, u"hola"_s}, {u"volume"_s, -0.1}})},
        {u"volume-nan"_s, map({{u"id"_s, u"x"_s}, {u"text"_s, u"hola"_s}, {u"volume"_s, std::nan("")}})},
    };
    // Sent without waiting in between. Refusals are answered in the order of the calls, so waiting
    // for the last row covers the others.
    for (const auto &[tag, arguments] : refused) {
        call(u"speak"_s, arguments, tag);
    }
    ASSERT_TRUE(waitFor("volume-nan reply tts_error"));
    // No "current cancelled" may appear here: the arguments are checked before the running
    // utterance is touched.
    std::vector<std::string> expected{"current started", "bad-utf8 reply tts_error"};
    for (const auto &entry : refused) {
        expected.push_back(entry.first.toStdString() + " reply tts_error");
    }
    EXPECT_EQ(log, expected);
    // One general sentence serves all the refusals; the application isn't told which rule was
    // broken.
    for (const QString &message : messages) {
        EXPECT_EQ(message, u"No se pudo reproducir la voz local."_s);
    }
    EXPECT_TRUE(handler->isSpeaking());

    // Exactly 16,384 bytes is accepted (and cancels the current utterance).
    log.clear();
    // 8,192 letters of two bytes each make exactly 16,384. The utterance is stopped once it has
    // started, since speaking it to the end would take far too long.
    call(u"speak"_s, speakArguments(u"limit"_s, QString(8192, u'ñ')), u"limit"_s);
    ASSERT_TRUE(waitFor("limit started"));
    call(u"stopSpeaking"_s, {}, u"stop"_s);
    ASSERT_TRUE(waitFor("stop reply ok"));
    EXPECT_EQ(log, (std::vector<std::string>{"current cancelled", "current reply ok", "limit started",
                                             "limit cancelled", "limit reply ok", "stop reply ok"}));
}

TEST_F(SpeechChannelWithSound, AVoiceOfAnotherEngineOrNotInstalledIsSpokenByTheBuiltInVoice)
{
    // The built-in voice for the locale speaks instead, after the current utterance was cancelled; a
    // voice that is missing is told as a "fallback" event once, an engine without a voice name is not.
    const std::vector<std::pair<EncodableMap, bool>> cases{
        {map({{u"voiceEngine"_s, u"eSpeak ng"_s}}), false},
        {map({{u"voiceEngine"_s, u""_s}}), false},
        {map({{u"voiceEngine"_s, u"Windows SAPI"_s}, {u"voiceName"_s, u"Microsoft Sabina"_s}}), true},
        {map({{u"voiceName"_s, u"roa/es-xx"_s}}), true},
        {map({{u"voiceName"_s, u"mb/mb-es1"_s}}), true},
        {map({{u"voiceName"_s, u"mb/mb-es1"_s}}), false}, // told once already
        {map({{u"voiceName"_s, u"roa/es-419+f3"_s}}), false},
    };
    for (const auto &[extra, told] : cases) {
        log.clear();
        call(u"speak"_s, speakArguments(u"current"_s, longText()), u"current"_s);
        ASSERT_TRUE(waitFor("current started"));
        // The map is copied out before the temporary it points into is destroyed at the end of
        // this statement.
        EncodableMap arguments = *speakArguments(u"other"_s, u"hola"_s).getIf<EncodableMap>();
        for (const EncodableEntry &entry : extra.entries()) {
            arguments.set(entry.key, entry.value);
        }
        call(u"speak"_s, arguments, u"other"_s);
        ASSERT_TRUE(waitFor("other reply ok"));
        std::vector<std::string> expected{"current started", "current cancelled", "current reply ok"};
        // The event belongs between the end of the old utterance and the start of the new one, and
        // it carries the new utterance's id.
        if (told) {
            expected.push_back("other fallback");
        }
        expected.insert(expected.end(), {"other started", "other completed", "other reply ok"});
        EXPECT_EQ(log, expected);
        EXPECT_FALSE(handler->isSpeaking());
    }
}

TEST_F(SpeechChannelWithSound, TheSoundReachesTheOutputDevice)
{
    // Record what the default sink plays, through its monitor source (Qt does not list monitors).
    const QString recorderProgram = QStandardPaths::findExecutable(u"parec"_s);
    if (recorderProgram.isEmpty()) {
        GTEST_SKIP() << "parec (pulseaudio-utils) is not installed";
    }
    QProcess recorder;
    QByteArray recorded;
    QObject::connect(&recorder, &QProcess::readyReadStandardOutput,
                     [&] { recorded += recorder.readAllStandardOutput(); });
    recorder.start(recorderProgram, {u"--device=@DEFAULT_MONITOR@"_s, u"--raw"_s, u"--format=s16le"_s,
                                     u"--rate=22050"_s, u"--channels=1"_s, u"--latency-msec=20"_s});
    // Stops waiting as soon as parec exits, so a recorder that fails is reported at once. The
    // first bytes also show that recording is under way before anything is spoken.
    ASSERT_TRUE(waitUntil([&] { return !recorded.isEmpty() || recorder.state() == QProcess::NotRunning; }));
    ASSERT_FALSE(recorded.isEmpty()) << "the monitor delivers nothing: "
                                     << recorder.readAllStandardError().toStdString();
    // Marks where the speech may begin, rounded down to a whole sample: 4,411 bytes become 4,410.
    // An odd offset would pair the wrong bytes and turn silence into noise.
    const qsizetype before = recorded.size() - recorded.size() % 2;

    call(u"speak"_s, speakArguments(u"loud"_s, u"Tengo hambre. Quiero comer una manzana."_s), u"loud"_s);
    ASSERT_TRUE(waitFor("loud reply ok"));
    recorder.terminate();
    ASSERT_TRUE(recorder.waitForFinished(5000));
    recorded += recorder.readAllStandardOutput();

    const auto *samples = reinterpret_cast<const qint16 *>(recorded.constData() + before);
    const qsizetype count = (recorded.size() - before) / 2;
    const qsizetype loud =
        std::count_if(samples, samples + count, [](qint16 s) { return std::abs(int(s)) > 1000; });
    EXPECT_GT(loud, 5000) << "recorded " << count << " samples, " << loud << " loud ones";
}

// Uses the fixture without the sound check, since none of these calls speaks.
TEST_F(SpeechChannel, ListsVoicesRefusesDictationAndOpensSettingsWhenItCan)
{
    call(u"listVoices"_s, map({{u"locale"_s, u"es-AR"_s}}), u"voices"_s);
    call(u"listen"_s, {}, u"listen"_s);
    call(u"requestMicrophonePermission"_s, {}, u"permission"_s);
    call(u"cancelListening"_s, {}, u"cancel"_s);
    call(u"openTtsSettings"_s, {}, u"refused-settings"_s);
    call(u"spellOut"_s, {}, u"unknown"_s);
    // Last of the calls that are answered at once, so their replies are in the log by now.
    ASSERT_TRUE(waitFor("unknown reply not-implemented"));
    // The list waits for the speech service's answer; the other calls are answered at once.
    ASSERT_TRUE(waitFor("voices reply ok"));
    // The voice list may arrive at any point among the other replies, so its line is taken out
    // before the order is compared. The wait above guarantees that there is one to erase.
    log.erase(std::find(log.begin(), log.end(), "voices reply ok"));
    EXPECT_EQ(log, (std::vector<std::string>{"listen reply speech_unavailable",
                                             "permission reply speech_unavailable", "cancel reply ok",
                                             "refused-settings reply tts_settings_unavailable",
                                             "unknown reply not-implemented"}));
    // Three texts for five log lines: cancelling succeeds, and a method that isn't implemented has
    // no error envelope to carry a text.
    EXPECT_EQ(messages,
              (std::vector<QString>{u"Dictado sin soporte en Linux."_s, u"Dictado sin soporte en Linux."_s,
                                    u"Abrí los ajustes de voz de Linux."_s}));
    // The built-in voices come first; the speech service's, if it answers, after them.
    const EncodableList builtIn = speechVoiceEntries(EspeakEngine::shared()->voices());
    // The results also hold the value of "cancelListening", so the voice list is picked by its
    // type and not by its position.
    const auto voices = std::find_if(results.begin(), results.end(),
                                     [](const EncodableValue &result) { return result.is<EncodableList>(); });
    ASSERT_NE(voices, results.end());
    const auto *listed = voices->getIf<EncodableList>();
    ASSERT_NE(listed, nullptr);
    // Checked before the next line takes that many entries from the front, which would otherwise
    // run past the end.
    ASSERT_GE(listed->size(), builtIn.size());
    EXPECT_EQ(EncodableList(listed->begin(), listed->begin() + qsizetype(builtIn.size())), builtIn);
    if (EspeakEngine::shared()->isAvailable()) {
        const auto *entries = voices->getIf<EncodableList>();
        ASSERT_NE(entries, nullptr);
        ASSERT_FALSE(entries->empty());
        const auto &first = *entries->front().getIf<EncodableMap>();
        EXPECT_EQ(first, map({{u"id"_s, u"roa/es"_s},
                              {u"locale"_s, u"es-ES"_s},
                              {u"engine"_s, u"eSpeak NG"_s},
                              {u"requiresNetwork"_s, false},
                              {u"quality"_s, std::int32_t(0)},
                              {u"variant"_s, u"male"_s}}));
    }

    // The handler asks its callback again at this call, so the same method that was refused above
    // now succeeds.
    settingsOpen = true;
    log.clear();
    call(u"openTtsSettings"_s, {}, u"settings"_s);
    ASSERT_TRUE(waitFor("settings reply ok"));
}

TEST(SpeechArguments, RateAndPitchCountOnlyAsReals)
{
    // {175, 50} is the result when nothing usable is given. An integer 1 is ignored rather than
    // converted, so it gives the same as no value, while 1.0 for both gives {421, 65}.
    const std::vector<std::pair<EncodableMap, EspeakProsody>> cases{
        {map({}), {175, 50}},
        {map({{u"rate"_s, 1.0}, {u"pitch"_s, 1.0}}), {421, 65}},
        {map({{u"rate"_s, std::int32_t(1)}, {u"pitch"_s, std::int64_t(1)}}), {175, 50}},
        {map({{u"rate"_s, u"1.0"_s}, {u"pitch"_s, EncodableValue()}}), {175, 50}},
    };
    for (const auto &[arguments, prosody] : cases) {
        EXPECT_EQ(speechProsodyOf(arguments), prosody);
    }
}

TEST(SpeechArguments, VolumeIsARealFromZeroToOneAndFullWhenAbsent)
{
    // The result is a whole percentage: 0.5 gives 50. An explicit null counts as absent and gives
    // 100. An empty result makes the request a refusal, and unlike rate and pitch an integer is
    // refused here rather than ignored.
    const std::vector<std::pair<EncodableMap, std::optional<int>>> cases{
        {map({}), 100},
        {map({{u"volume"_s, EncodableValue()}}), 100},
        {map({{u"volume"_s, 0.5}}), 50},
        {map({{u"volume"_s, 0.0}}), 0},
        {map({{u"volume"_s, 1.0}}), 100},
        {map({{u"volume"_s, std::int64_t(0)}}), std::nullopt},
        {map({{u"volume"_s, 1.01}}), std::nullopt},
        {map({{u"volume"_s, std::numeric_limits<double>::infinity()}}), std::nullopt},
    };
    for (const auto &[arguments, volume] : cases) {
        EXPECT_EQ(speechVolumeOf(arguments), volume);
    }
}

TEST(SpeechArguments, AQuietRequestIsSynthesisedWithLowerPeaks)
{
    const std::shared_ptr<EspeakEngine> engine = EspeakEngine::shared();
    if (!engine->isAvailable()) {
        GTEST_SKIP() << "eSpeak NG or its data (espeak-ng-data) is not installed";
    }
    // The utterance a request asks for, as the handler builds it, said by the real voice.
    const auto peakOf = [&](const EncodableMap &arguments) {
        const std::optional<int> volume = speechVolumeOf(arguments);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this lambda
        // returns an int. The fallback of 100 below lets the run continue after a failure.
        EXPECT_TRUE(volume);
        const auto stream =
            engine->synthesize({u"roa/es"_s, speechProsodyOf(arguments),
                                u"Tengo hambre. Quiero comer una manzana."_s, volume.value_or(100)},
                               true);
        // Without audio the peak stays 0, which the lower bound on the quiet peak then rejects.
        const QByteArray pcm = stream->readAll().value_or(QByteArray());
        const auto *samples = reinterpret_cast<const qint16 *>(pcm.constData());
        int peak = 0;
        for (qsizetype i = 0; i < pcm.size() / 2; ++i) {
            peak = std::max(peak, std::abs(int(samples[i])));
        }
        return peak;
    };
    const int normal = peakOf(map({}));
    const int quiet = peakOf(map({{u"volume"_s, 0.5}}));
    // Keeps plain silence from passing as a quiet voice.
    EXPECT_GT(quiet, 1000);
    // Whole-number form of "quiet is below three quarters of normal": with a normal peak of
    // 20,000, the quiet one must stay under 15,000.
    EXPECT_LT(quiet * 4, normal * 3) << "normal peak " << normal << ", quiet peak " << quiet;
}

// Speaking with no sound server is an error answered at once, not a hang. The sound server is
// chosen when the process starts, so this runs the test program again without one.
TEST(SpeechWithoutSoundServer, SpeakIsRefusedAtOnceWithoutAnEvent)
{
    // One test in two roles: with the variable set it is the child that makes the checks,
    // otherwise it is the parent that starts the child.
    if (qEnvironmentVariableIsSet("PARLIMA_SPEECH_NO_SOUND_CHILD")) {
        ASSERT_FALSE(soundServerAnswers());
        InProcessMessenger messenger;
        SpeechHandler handler(messenger.hostSide());
        std::vector<std::string> log;
        messenger.appSide().setMessageHandler(channel, [&log](const QByteArray &, BinaryReply reply) {
            // Any event would add this line and make the comparison below fail.
            log.push_back("event");
            reply(StandardMethodCodec::encodeSuccessEnvelope({}));
        });
        messenger.appSide().send(
            channel,
            StandardMethodCodec::encodeMethodCall(MethodCall{u"speak"_s, speakArguments(u"x"_s, u"hola"_s)}),
            [&log](std::optional<QByteArray> reply) {
                const auto envelope = StandardMethodCodec::decodeEnvelope(reply.value_or(QByteArray()));
                log.push_back(std::get<MethodError>(envelope).code.toStdString());
            });
        ASSERT_TRUE(waitUntil([&] { return !log.empty(); }));
        EXPECT_EQ(log, (std::vector<std::string>{"tts_error"}));
        EXPECT_FALSE(handler.isSpeaking());
        return;
    }
    // Empty, and deleted when this object goes out of scope, so it has to outlive the child.
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"PARLIMA_SPEECH_NO_SOUND_CHILD"_s, u"1"_s);
    environment.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
    // Points to a socket that doesn't exist in the new directory, so the child can't reach the
    // server of the current session.
    environment.insert(u"PULSE_SERVER"_s, u"unix:"_s + runtime.filePath(u"none"_s));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // The filter repeats this test's name, so the two must be renamed together.
    child.start(QCoreApplication::applicationFilePath(),
                {u"--gtest_filter=SpeechWithoutSoundServer.SpeakIsRefusedAtOnceWithoutAnEvent"_s});
    // Turns a hang in the child into a failure after a minute.
    ASSERT_TRUE(child.waitForFinished(60000));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // The exit code is not enough: a filter that matches nothing, or a skipped test, also ends
    // with 0 but reports no passed test.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}
