// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the sound server's default sink plays, recorded from its monitor with parec
// (pulseaudio-utils) as 22,050 Hz mono 16-bit samples: tests check that speech was heard, the
// speech benchmark times when it began.

#include "tests/support/wait_until.h"

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace parlima::testing {

/** @brief The default sink's monitor, recorded from start() until stop() or the end of the object. */
class SinkMonitor
{
public:
    /** @p latencyMilliseconds is how late parec may hand over what it recorded. */
    explicit SinkMonitor(int latencyMilliseconds = 20)
        : m_latency(latencyMilliseconds)
    {
    }
    ~SinkMonitor() { stop(); }
    SinkMonitor(const SinkMonitor &) = delete;
    SinkMonitor &operator=(const SinkMonitor &) = delete;

    /** Starts recording and waits for the first samples; false when parec is missing or records nothing. */
    bool start()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("parec"));
        if (program.isEmpty()) {
            return false;
        }
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput,
                         [this] { m_recorded += m_process.readAllStandardOutput(); });
        m_process.start(program,
                        {QStringLiteral("--device=@DEFAULT_MONITOR@"), QStringLiteral("--raw"),
                         QStringLiteral("--format=s16le"), QStringLiteral("--rate=22050"),
                         QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=%1").arg(m_latency)});
        if (!waitUntil([this] { return !m_recorded.isEmpty() || m_process.state() == QProcess::NotRunning; },
                       std::chrono::seconds(5))) {
            return false;
        }
        m_start = position();
        return !m_recorded.isEmpty();
    }

    /** Ends the recording, keeping what parec still had. */
    void stop()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            m_process.waitForFinished(5000);
            m_recorded += m_process.readAllStandardOutput();
        }
    }

    /** Where the recording is now, in bytes, at a whole sample. */
    [[nodiscard]] qsizetype position() const { return m_recorded.size() - m_recorded.size() % 2; }

    /** Whether a sample louder than a whisper arrived after @p from (a position()). */
    [[nodiscard]] bool soundSince(qsizetype from) const { return loudSamplesSince(from) > 0; }

    /** How many samples louder than a whisper arrived after @p from (a position()). */
    [[nodiscard]] qsizetype loudSamplesSince(qsizetype from) const
    {
        const auto *samples = reinterpret_cast<const qint16 *>(m_recorded.constData() + from);
        const qsizetype count = (position() - from) / 2;
        return std::count_if(samples, samples + count, [](qint16 s) { return std::abs(int(s)) > 1000; });
    }

    /** Stops, then the samples louder than a whisper since start(). */
    qsizetype loudSamples()
    {
        stop();
        return loudSamplesSince(m_start);
    }

private:
    int m_latency;
    QProcess m_process;
    QByteArray m_recorded;
    qsizetype m_start = 0;
};

} // namespace parlima::testing
