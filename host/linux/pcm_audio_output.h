// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/linux/pcm_stream.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

namespace parlima {

class PcmPlaybackWorker;
struct PcmPlayback;

/**
 * @brief Plays one sound at a time of 16-bit PCM on the default output of the sound server.
 *
 * Samples are pulled from a PcmStream as the server makes room, so playback starts with the first
 * samples while the rest are still being produced. The stream is written and drained on a worker
 * thread through the PulseAudio client library (also served by PipeWire): draining returns only once
 * the server has played the last sample, so `finished` means the whole sound was heard. A server that
 * cannot be reached or refuses the stream, a write error, or a server that stops taking samples
 * ends the sound with `failed`, never with a hang. Signals arrive on the thread that owns the object.
 *
 * Qt Multimedia's sink is not used here: with Qt 6.4 its PulseAudio back end calls into a destroyed
 * sink from the sound server's thread now and then (a crash in about one sound in twenty under load).
 */
class PcmAudioOutput : public QObject
{
    Q_OBJECT
public:
    /** How long the server may take no samples and finish nothing before the sound counts as failed. */
    static constexpr std::chrono::milliseconds stallLimit{4000};

    explicit PcmAudioOutput(QObject *parent = nullptr);
    ~PcmAudioOutput() override;

    /**
     * Stops the current sound without a signal, then starts playing @p source. Returns why when the
     * sound cannot start (a format that cannot be played, no output device); nothing plays then and
     * @p source is closed. A server that refuses the stream later is reported through `failed`.
     */
    [[nodiscard]] std::optional<QString> play(std::shared_ptr<PcmStream> source);
    /** Plays @p samples, all known in advance. */
    [[nodiscard]] std::optional<QString> play(const QByteArray &samples, PcmFormat format);
    /** Ends the current sound at once, without a signal; its source is closed. */
    void stop();
    /**
     * Stops writing the current sound, keeping its place: what the server already holds (about
     * 80 ms) still plays, then the output is silent until resume(). False when there is no sound or
     * its last samples are already with the server (it is about to finish).
     */
    bool pause();
    /** Goes on writing a paused sound from where it stopped; false when none is paused. */
    bool resume();

    [[nodiscard]] bool isPlaying() const { return m_current != nullptr; }
    [[nodiscard]] bool isPaused() const;

Q_SIGNALS:
    /** The first samples of the current sound went to the sound server. */
    void started();
    /** The last sample of the current sound has been played. */
    void finished();
    /** The current sound ended early because the output failed. */
    void failed(const QString &reason);

private:
    friend class PcmPlaybackWorker;
    void onStarted(quint64 id);
    void onFinished(quint64 id);
    void onFailed(quint64 id, const QString &reason);
    void watchForStall();
    void end();

    std::shared_ptr<PcmPlaybackWorker> m_worker;
    std::shared_ptr<PcmPlayback> m_current;
    quint64 m_nextId = 1;
    QTimer m_stallTimer;
};

} // namespace parlima
