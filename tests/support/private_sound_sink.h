// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/wave_sound.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QtEndian>

#include <cmath>
#include <cstdlib>
#include <optional>

namespace parlima::testing {

/**
 * @brief A null sink of one test's own on the sound server: every stream the process opens without
 * naming a device plays into it, and every recording hears its monitor, so sounds of other tests
 * running at the same time never reach it.
 */
class PrivateSoundSink
{
public:
    explicit PrivateSoundSink(const QString &purpose)
        : m_name(QStringLiteral("parlima_%1_%2").arg(purpose).arg(QCoreApplication::applicationPid()))
    {
        m_module = pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                          QStringLiteral("sink_name=") + m_name, QStringLiteral("norewinds=1")});
        if (m_module) {
            qputenv("PULSE_SINK", m_name.toUtf8());
            qputenv("PULSE_SOURCE", monitor().toUtf8());
        }
    }
    ~PrivateSoundSink()
    {
        qunsetenv("PULSE_SINK");
        qunsetenv("PULSE_SOURCE");
        if (m_module) {
            (void)pactl({QStringLiteral("unload-module"), *m_module});
        }
    }
    PrivateSoundSink(const PrivateSoundSink &) = delete;
    PrivateSoundSink &operator=(const PrivateSoundSink &) = delete;

    [[nodiscard]] bool loaded() const { return m_module.has_value(); }
    [[nodiscard]] const QString &name() const { return m_name; }
    [[nodiscard]] QString monitor() const { return m_name + QStringLiteral(".monitor"); }

    /** Runs pactl with @p arguments; its output, or none when it failed. */
    static std::optional<QString> pactl(const QStringList &arguments)
    {
        QProcess process;
        process.start(QStringLiteral("pactl"), arguments);
        if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            return std::nullopt;
        }
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

private:
    QString m_name;
    std::optional<QString> m_module;
};

/** A card WAV of a loud mono sine tone of @p hertz, @p milliseconds long, at 16 kHz. */
inline QByteArray toneWav(int hertz, int milliseconds)
{
    constexpr int rate = 16000;
    QByteArray samples(qsizetype(rate) * milliseconds / 1000 * 2, '\0');
    for (qsizetype i = 0; i < samples.size() / 2; ++i) {
        const auto value = qint16(std::lround(20000 * std::sin(2 * M_PI * hertz * double(i) / rate)));
        qToLittleEndian(value, samples.data() + 2 * i);
    }
    return WaveSound::fileOf(samples, rate, 1);
}

/** The loudest 16-bit sample of a card WAV's samples (0 when it is no accepted sound). */
inline int peakOfWav(const QByteArray &wav)
{
    const std::optional<WaveSound> sound = WaveSound::parse(wav);
    int peak = 0;
    if (!sound) {
        return peak;
    }
    for (qsizetype i = sound->dataOffset; i + 1 < sound->dataOffset + sound->dataSize; i += 2) {
        peak = std::max(peak, std::abs(int(qFromLittleEndian<qint16>(wav.constData() + i))));
    }
    return peak;
}

} // namespace parlima::testing
