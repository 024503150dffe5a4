// SPDX-License-Identifier: GPL-3.0-or-later
// parlima-cli say: speaks a text with the speech channel's engine, voice choice and prosody into a
// 16-bit PCM WAV file, without a sound server.
#include "cli_command.h"

#include "host/linux/espeak_engine.h"
#include "host/linux/speech_handler.h"

#include <QSaveFile>
#include <QtEndian>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace parlima::cli {

namespace {

constexpr const char *sayUsage = "say [--voice ID] [--rate R] [--pitch P] --wav FILE TEXT";

int usageError()
{
    std::fprintf(stderr, "usage: parlima-cli %s\n", sayUsage);
    return 2;
}

// Writes the low bytes of value, least significant first, whatever the byte order of the host.
// With 2 bytes, 22050 (0x5622) becomes 22 56; with 4 it becomes 22 56 00 00.
void appendLittleEndian(QByteArray &out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.append(char((value >> (8 * i)) & 0xff));
    }
}

/** A canonical RIFF/WAVE file: a 16-byte "fmt " chunk (PCM, 16 bits) and one "data" chunk. */
QByteArray wavFile(const QByteArray &samples, PcmFormat format)
{
    QByteArray out;
    // The header takes 44 bytes: 12 for RIFF, size and WAVE, 24 for the fmt chunk with its own
    // header, and 8 for the data chunk's tag and size.
    out.reserve(44 + samples.size());
    out.append("RIFF");
    // The RIFF size leaves out the tag and the size field itself, hence 44 - 8 = 36 plus the
    // samples: 1000 sample bytes give 1036.
    appendLittleEndian(out, quint32(36 + samples.size()), 4);
    out.append("WAVEfmt ");
    appendLittleEndian(out, 16, 4);
    // Format code 1 means PCM. The fields after it have a fixed order and width: channels, sample
    // rate, bytes per second, bytes per frame, bits per sample.
    appendLittleEndian(out, 1, 2);
    appendLittleEndian(out, quint32(format.channelCount), 2);
    appendLittleEndian(out, quint32(format.sampleRate), 4);
    appendLittleEndian(out, quint32(format.bytesPerSecond()), 4);
    appendLittleEndian(out, quint32(format.bytesPerFrame()), 2);
    appendLittleEndian(out, 16, 2);
    out.append("data");
    appendLittleEndian(out, quint32(samples.size()), 4);
    out.append(samples);
    return out;
}

// Parses with the C locale, so "1.5" is accepted and "1,5" gives nullopt.
std::optional<double> realArgument(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// Checks run from cheap to costly: syntax, then text length, then voice and synthesis. Syntax
// errors return 2 and later failures 1.
int say(const QStringList &arguments)
{
    std::optional<QString> voiceName;
    std::optional<double> rate;
    std::optional<double> pitch;
    QString wavPath;
    QStringList words;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        const bool hasValue = i + 1 < arguments.size();
        if (argument == u"--voice"_s && hasValue) {
            voiceName = arguments.at(++i);
        } else if (argument == u"--rate"_s && hasValue) {
            // The condition tests whether the optional holds a number, not the number itself, so a
            // rate of 0 passes.
            if (!(rate = realArgument(arguments.at(++i)))) {
                return usageError();
            }
        } else if (argument == u"--pitch"_s && hasValue) {
            if (!(pitch = realArgument(arguments.at(++i)))) {
                return usageError();
            }
        } else if (argument == u"--wav"_s && hasValue) {
            wavPath = arguments.at(++i);
        } else if (argument.startsWith(u"--"_s)) {
            return usageError();
        } else {
            // Loose arguments are joined with spaces later, so the text works with or without
            // shell quotes, and options may stand between its words.
            words.append(argument);
        }
    }
    const QString text = words.join(u' ');
    if (wavPath.isEmpty() || text.isEmpty()) {
        return usageError();
    }
    // The limit counts UTF-8 bytes, not characters, so "ñ" counts as 2.
    if (text.toUtf8().size() > SpeechHandler::maximumTextBytes) {
        std::fputs("El texto es demasiado largo para hablarlo.\n", stderr);
        return 1;
    }
    const auto engine = EspeakEngine::shared();
    // The application always asks for es-AR; without a voice id the choice is the same here.
    const std::optional<EspeakVoice> voice = chooseVoice(engine->voices(), voiceName, u"es-AR"_s);
    if (!voice) {
        std::fputs("Instalá una voz local en español.\n", stderr);
        return 1;
    }
    const auto stream = engine->synthesize(
        EspeakUtterance{voice->id, EspeakProsody::fromSettings(rate, pitch), spokenText(text)}, true);
    const std::optional<QByteArray> samples = stream->readAll();
    if (!samples) {
        std::fputs("No se pudo reproducir la voz local.\n", stderr);
        return 1;
    }
    QSaveFile file(wavPath);
    // QSaveFile writes to a temporary file and replaces the target on commit. If a step fails, the
    // following ones are skipped and a WAV already at that path stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(wavFile(*samples, engine->format())) < 0 ||
        !file.commit()) {
        std::fprintf(stderr, "No se pudo escribir %s.\n", qPrintable(wavPath));
        return 1;
    }
    // Duration follows from the byte count: 88200 bytes at 44100 bytes per second print as 2.00 s.
    const double seconds = double(samples->size()) / double(engine->format().bytesPerSecond());
    std::printf("%s %s %.2f s\n", qPrintable(voice->id), qPrintable(voice->locale), seconds);
    return 0;
}

const CommandRegistration registration({"say", sayUsage, say});

} // namespace

} // namespace parlima::cli
