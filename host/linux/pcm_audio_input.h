// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/linux/pcm_stream.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

namespace parlima {

struct PcmCapture;

/**
 * @brief Records one sound at a time of 16-bit PCM from the default input of the sound server.
 *
 * Samples are read on a worker thread through the PulseAudio client library (also served by
 * PipeWire) in short blocks; the owner's thread looks at them every `tick` and reports the loudness
 * of the newest block (`level`, 0 to 1). Recording ends by stop(), at the byte limit given to
 * start(), or by a failure of the server; `finished` then hands over every sample read. A server
 * that stops delivering samples ends the recording with `failed`, never with a hang: the worker is
 * left to end by itself and touches nothing but its own shared state. Signals arrive on the thread
 * that owns the object.
 */
class PcmAudioInput : public QObject
{
    Q_OBJECT
public:
    /** How often the level is reported and the end looked for. */
    static constexpr std::chrono::milliseconds tick{50};
    /** How long the server may deliver nothing before the recording counts as failed. */
    static constexpr std::chrono::milliseconds stallLimit{3000};

    explicit PcmAudioInput(QObject *parent = nullptr);
    /** Ends any recording without a signal. */
    ~PcmAudioInput() override;

    /**
     * Ends any recording without a signal, then records in @p format up to @p maxBytes (a whole number
     * of frames). Returns false when the format cannot be recorded; a server that cannot be reached
     * is reported through `failed`.
     */
    [[nodiscard]] bool start(PcmFormat format, qint64 maxBytes);
    /** Ends the recording; `finished` follows with what was read (on the next tick at the latest). */
    void stop();
    /** Ends the recording at once without a signal; what was read is dropped. */
    void cancel();

    [[nodiscard]] bool isRecording() const { return m_capture != nullptr; }

Q_SIGNALS:
    /** The loudness of the newest samples, from 0 (silence) to 1 (full scale). */
    void level(double value);
    /** The recording ended; @p samples are all the samples read, maybe none. */
    void finished(const QByteArray &samples);
    /** The recording could not start or the server stopped delivering samples. */
    void failed(const QString &reason);

private:
    void poll();
    void end();

    std::shared_ptr<PcmCapture> m_capture;
    QTimer m_ticker;
    qint64 m_quietTicks = 0;
    qint64 m_lastBytes = 0;
};

} // namespace parlima
