// SPDX-License-Identifier: GPL-3.0-or-later
// parlima-bench-speech: how soon speech begins. For one sentence, the median time from a "speak"
// call on the channel to its "started" event and to the first audio samples written to the
// device (from idle, and when the call replaces an utterance that is playing), the time eSpeak NG
// takes to hand over its first samples, and, for comparison, the time the espeak-ng command takes
// to produce its first bytes. Then, as a person hears it: from the "speak" call to the first sound
// on the sound server's default sink (its monitor, recorded with parec), for the built-in voice and
// for a voice of the desktop speech service (Speech Dispatcher's eSpeak NG module) when one answers.
// Needs a sound server; the last line printed is one JSON object with the figures.
#include "channels/speech_channel.h"
#include "host/linux/speech_handler.h"
#include "tests/support/sink_monitor.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMediaDevices>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

namespace {

constexpr int runs = 15;
const QString sentence = u"Hola, ¿querés jugar conmigo en el patio?"_s;

double milliseconds(qint64 nanoseconds)
{
    return double(nanoseconds) / 1e6;
}

std::optional<double> median(std::vector<double> values)
{
    if (values.empty()) {
        return std::nullopt;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

nlohmann::ordered_json figure(std::optional<double> value)
{
    return value ? nlohmann::ordered_json(std::round(*value * 100) / 100) : nlohmann::ordered_json(nullptr);
}

bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs) {
            return false;
        }
        QEventLoop slice;
        QTimer::singleShot(1, &slice, &QEventLoop::quit);
        slice.exec();
    }
    return true;
}

QByteArray encodedSpeak(const QString &id, const std::optional<QString> &engine = std::nullopt,
                        const std::optional<QString> &voice = std::nullopt)
{
    EncodableMap arguments{{EncodableValue(u"id"_s), EncodableValue(id)},
                           {EncodableValue(u"text"_s), EncodableValue(sentence)},
                           {EncodableValue(u"locale"_s), EncodableValue(u"es-AR"_s)}};
    if (engine && voice) {
        arguments.append(EncodableValue(u"voiceEngine"_s), EncodableValue(*engine));
        arguments.append(EncodableValue(u"voiceName"_s), EncodableValue(*voice));
    }
    return StandardMethodCodec::encodeMethodCall(
        MethodCall{channels::speech::method::speak.toString(), EncodableValue(arguments)});
}

/**
 * From the "speak" call to the first sound on the sink, each run from silence. With @p engine and
 * @p voice the call names that voice; nothing when the sink cannot be recorded or the service's
 * voice is not listed.
 */
std::vector<double> measureOnSink(const std::optional<QString> &engine, const std::optional<QString> &voice)
{
    InProcessMessenger messenger;
    SpeechHandler handler(messenger.hostSide());
    const QString channel = channels::speech::name.toString();
    bool fellBack = false;
    messenger.appSide().setMessageHandler(channel, [&](const QByteArray &message, BinaryReply reply) {
        const MethodCall call = StandardMethodCodec::decodeMethodCall(message);
        if (const auto *payload = call.arguments.getIf<EncodableMap>();
            payload != nullptr && *payload->find(u"phase"_s) == EncodableValue(u"fallback"_s)) {
            fellBack = true;
        }
        reply(StandardMethodCodec::encodeSuccessEnvelope({}));
    });
    // A short latency: the figure is when the first sound arrives.
    parlima::testing::SinkMonitor sink(5);
    std::vector<double> toSound;
    if (!sink.start()) {
        return toSound;
    }
    int answers = 0;
    for (int run = 0; run <= runs; ++run) {
        // Silence first, so the sound found is this run's.
        QElapsedTimer pause;
        pause.start();
        waitUntil([&] { return pause.elapsed() >= 600; });
        const qsizetype from = sink.position();
        QElapsedTimer clock;
        clock.start();
        messenger.appSide().send(channel, encodedSpeak(u"sink-"_s + QString::number(run), engine, voice),
                                 [&answers](std::optional<QByteArray>) { ++answers; });
        const bool heard = waitUntil([&] { return sink.soundSince(from); });
        const double elapsed = milliseconds(clock.nsecsElapsed());
        handler.stop();
        waitUntil([&] { return answers > run; });
        if (fellBack) {
            std::fputs("the speech service's voice was not used (the built-in voice stood in)\n", stderr);
            return {};
        }
        if (heard && run > 0) {
            toSound.push_back(elapsed);
        }
    }
    return toSound;
}

struct ChannelFigures
{
    std::vector<double> toStarted;
    std::vector<double> toFirstFrame;
};

/**
 * Speaks the sentence again and again. From idle, each run starts after the previous sound has
 * been let go for a while; otherwise each run replaces the sound of the previous one while it plays.
 */
ChannelFigures measureChannel(bool fromIdle)
{
    InProcessMessenger messenger;
    SpeechHandler handler(messenger.hostSide());
    const QString channel = channels::speech::name.toString();
    QElapsedTimer clock;
    std::optional<qint64> startedAt;
    std::optional<qint64> firstFrameAt;
    messenger.appSide().setMessageHandler(channel, [&](const QByteArray &message, BinaryReply reply) {
        const MethodCall call = StandardMethodCodec::decodeMethodCall(message);
        const auto *payload = call.arguments.getIf<EncodableMap>();
        if (payload != nullptr && *payload->find(u"phase"_s) == EncodableValue(u"started"_s) && !startedAt) {
            startedAt = clock.nsecsElapsed();
        }
        reply(StandardMethodCodec::encodeSuccessEnvelope({}));
    });
    QObject::connect(&handler.audioOutput(), &PcmAudioOutput::started, [&] {
        if (!firstFrameAt) {
            firstFrameAt = clock.nsecsElapsed();
        }
    });

    ChannelFigures figures;
    int answers = 0;
    for (int run = 0; run <= runs; ++run) {
        startedAt.reset();
        firstFrameAt.reset();
        clock.start();
        messenger.appSide().send(channel, encodedSpeak(u"bench-"_s + QString::number(run)),
                                 [&answers](std::optional<QByteArray>) { ++answers; });
        const bool started = waitUntil([&] { return startedAt && firstFrameAt; });
        if (fromIdle || run == runs) {
            // Stop at once: only the start of speech is measured.
            handler.stop();
            waitUntil([&] { return answers > run; }); // every call so far has been answered
        }
        if (fromIdle) {
            // Let the stopped sound be torn down before the next one starts.
            QElapsedTimer pause;
            pause.start();
            waitUntil([&] { return pause.elapsed() >= 300; });
        }
        if (!started) {
            std::fprintf(stderr, "run %d: speech did not start\n", run);
            continue;
        }
        if (run == 0) {
            continue; // warm-up: the first stream also connects to the sound server
        }
        figures.toStarted.push_back(milliseconds(*startedAt));
        figures.toFirstFrame.push_back(milliseconds(*firstFrameAt));
    }
    return figures;
}

std::vector<double> measureEngine()
{
    const auto engine = EspeakEngine::shared();
    std::vector<double> toFirstSamples;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        const auto stream = engine->synthesize({u"roa/es-419"_s, {}, sentence});
        while (stream->bytesAvailable() == 0 && stream->state() == PcmStream::State::open) {
            std::this_thread::yield();
        }
        toFirstSamples.push_back(milliseconds(clock.nsecsElapsed()));
        stream->close();
    }
    return toFirstSamples;
}

std::vector<double> measureCommand(const QString &program)
{
    std::vector<double> toFirstBytes;
    for (int run = 0; run < runs; ++run) {
        QProcess process;
        QElapsedTimer clock;
        clock.start();
        process.start(program, {u"-v"_s, u"es"_s, u"--stdout"_s, sentence});
        if (!process.waitForReadyRead(10000)) {
            process.kill();
            process.waitForFinished();
            continue;
        }
        toFirstBytes.push_back(milliseconds(clock.nsecsElapsed()));
        process.waitForFinished(10000);
    }
    return toFirstBytes;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    nlohmann::ordered_json result{{"benchmark", "speech"}, {"runs", runs}};
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        std::fputs("no sound server answers; start one (see tests/run-tests.sh) and run again\n", stderr);
        result["error"] = "no sound server";
        std::printf("%s\n", result.dump().c_str());
        return 1;
    }
    const ChannelFigures channel = measureChannel(true);
    const ChannelFigures replacing = measureChannel(false);
    const std::vector<double> engine = measureEngine();
    const QString program = QStandardPaths::findExecutable(u"espeak-ng"_s);
    const std::vector<double> command = program.isEmpty() ? std::vector<double>() : measureCommand(program);
    const std::vector<double> builtInOnSink = measureOnSink(std::nullopt, std::nullopt);
    const std::vector<double> serviceOnSink =
        measureOnSink(channels::speech::engine::service.toString(), u"espeak-ng/Spanish (Latin America)"_s);

    const auto started = median(channel.toStarted);
    const auto firstFrame = median(channel.toFirstFrame);
    const auto firstSamples = median(engine);
    const auto commandFirstBytes = median(command);
    const auto replacingStarted = median(replacing.toStarted);
    const auto replacingFirstFrame = median(replacing.toFirstFrame);
    std::printf("speak -> \"started\" event (median of %zu): %.2f ms\n", channel.toStarted.size(),
                started.value_or(-1));
    std::printf("speak -> first audio frame written:     %.2f ms\n", firstFrame.value_or(-1));
    std::printf("replacing a playing utterance, -> \"started\": %.2f ms, -> first frame: %.2f ms\n",
                replacingStarted.value_or(-1), replacingFirstFrame.value_or(-1));
    std::printf("eSpeak NG first samples (in process):   %.2f ms\n", firstSamples.value_or(-1));
    std::printf("espeak-ng --stdout first bytes:         %s\n",
                commandFirstBytes ? qPrintable(QString::number(*commandFirstBytes, 'f', 2) + u" ms"_s)
                                  : "espeak-ng is not installed");
    const auto builtInSound = median(builtInOnSink);
    const auto serviceSound = median(serviceOnSink);
    std::printf("speak -> first sound on the sink, built-in voice:  %s\n",
                builtInSound ? qPrintable(QString::number(*builtInSound, 'f', 2) + u" ms"_s)
                             : "the sink could not be recorded (parec)");
    std::printf("speak -> first sound on the sink, speech service:  %s\n",
                serviceSound ? qPrintable(QString::number(*serviceSound, 'f', 2) + u" ms"_s)
                             : "no speech-dispatcher with its eSpeak NG module answers");
    result["sentence"] = sentence.toStdString();
    result["speak_to_sink_sound_builtin_ms"] = figure(builtInSound);
    result["speak_to_sink_sound_service_ms"] = figure(serviceSound);
    result["speak_to_started_ms"] = figure(started);
    result["speak_to_first_frame_ms"] = figure(firstFrame);
    result["replacing_speak_to_started_ms"] = figure(replacingStarted);
    result["replacing_speak_to_first_frame_ms"] = figure(replacingFirstFrame);
    result["engine_first_samples_ms"] = figure(firstSamples);
    result["espeak_ng_command_first_bytes_ms"] = figure(commandFirstBytes);
    std::printf("%s\n", result.dump().c_str());
    return channel.toStarted.empty() ? 1 : 0;
}
