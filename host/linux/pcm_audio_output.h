// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/linux/pcm_stream.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

class QAudioSink;
class QIODevice;

namespace parlima {

/**
 * @brief Plays one sound at a time of 16-bit PCM on the default output device (Qt Multimedia).
 *
 * Samples are pulled from a PcmStream as the device makes room, so playback starts with the first
 * samples while the rest are still being produced. `finished` comes only once the last sample has
 * been heard: the sink reports itself idle while the sound server still holds the end of the sound,
 * so a short tail is waited out after that. A missing device, a device that refuses the format, a
 * sink error or a device that stops taking samples ends the sound with `failed`, never with a hang.
 * Everything runs on the thread that owns the object.
 */
class PcmAudioOutput : public QObject
{
    Q_OBJECT
public:
    /** How long the device may take no samples and play nothing before the sound counts as failed. */
    static constexpr std::chrono::milliseconds stallLimit{4000};
    /** The silence after every sound: more than the sound server may still hold when the sink is idle. */
    static constexpr std::chrono::milliseconds drainTail{200};

    explicit PcmAudioOutput(QObject *parent = nullptr);
    ~PcmAudioOutput() override;

    /**
     * Stops the current sound without a signal, then opens the device for @p source and starts
     * playing it. Returns why when the sound cannot start; nothing plays then and @p source is closed.
     */
    [[nodiscard]] std::optional<QString> play(std::shared_ptr<PcmStream> source);
    /** Plays @p samples, all known in advance. */
    [[nodiscard]] std::optional<QString> play(const QByteArray &samples, PcmFormat format);
    /** Ends the current sound at once, without a signal; its source is closed. */
    void stop();

    [[nodiscard]] bool isPlaying() const { return m_sink != nullptr; }

Q_SIGNALS:
    /** The first samples of the current sound went to the device. */
    void started();
    /** The last sample of the current sound has been played. */
    void finished();
    /** The current sound ended early because the device failed. */
    void failed(const QString &reason);

private:
    void pump();
    void writeAvailable();
    void fail(const QString &reason);
    void complete();
    void release();

    std::unique_ptr<QAudioSink> m_sink;
    QIODevice *m_device = nullptr;
    std::shared_ptr<PcmStream> m_source;
    QByteArray m_unwritten;
    qint64 m_bytesWritten = 0;
    qint64 m_lastProcessedUs = 0;
    bool m_startedSent = false;
    bool m_padded = false;
    QElapsedTimer m_sinceProgress;
    QTimer m_pumpTimer;
    quint64 m_generation = 0;
};

} // namespace parlima
