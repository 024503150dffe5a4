// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QPointer>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace parlima {

/** @brief The layout of 16-bit signed little-endian PCM samples. */
struct PcmFormat
{
    static constexpr int minimumSampleRate = 8000;
    static constexpr int maximumSampleRate = 48000;

    int sampleRate = 22050;
    int channelCount = 1;

    /** Mono or stereo at 8,000 to 48,000 Hz. */
    [[nodiscard]] bool isPlayable() const
    {
        return sampleRate >= minimumSampleRate && sampleRate <= maximumSampleRate &&
               (channelCount == 1 || channelCount == 2);
    }
    [[nodiscard]] int bytesPerFrame() const { return 2 * channelCount; }
    [[nodiscard]] qint64 bytesPerSecond() const { return qint64(sampleRate) * bytesPerFrame(); }
    bool operator==(const PcmFormat &) const = default;
};

/**
 * @brief PCM bytes handed from one producer thread to one consumer, with a bounded backlog.
 *
 * The producer writes samples and then finishes or fails the stream; a write blocks while the
 * backlog is full, so a long text never turns into minutes of audio held in memory. The consumer
 * reads what is there and may close the stream at any time: the producer's next write then returns
 * false at once (that is how a cancelled utterance stops the synthesiser). Every member is
 * thread-safe.
 */
class PcmStream
{
public:
    enum class State {
        open,     /**< more samples may come */
        finished, /**< the producer wrote its last sample */
        failed,   /**< the producer gave up; failureReason() says why */
        closed,   /**< the consumer gave up */
    };

    /** @p backlogLimitBytes of 0 or less leaves the backlog unbounded. */
    PcmStream(PcmFormat format, qint64 backlogLimitBytes);
    PcmStream(const PcmStream &) = delete;
    PcmStream &operator=(const PcmStream &) = delete;

    [[nodiscard]] const PcmFormat &format() const { return m_format; }

    // Producer side.
    /** Appends samples, waiting while the backlog is full. False once the stream is not open. */
    bool write(QByteArrayView samples);
    void finish();
    void fail(QString reason);

    // Consumer side.
    /** Takes up to @p maxBytes (a whole number of frames) of the samples written so far. */
    [[nodiscard]] QByteArray read(qint64 maxBytes);
    /**
     * Waits until the producer has finished or failed, then takes everything. Returns nothing when
     * the stream failed or was closed.
     */
    [[nodiscard]] std::optional<QByteArray> readAll();
    /** Stops the producer: its writes fail from now on, and the queued samples are dropped. */
    void close();

    [[nodiscard]] State state() const;
    [[nodiscard]] QString failureReason() const;
    [[nodiscard]] qint64 bytesAvailable() const;
    /** Finished and fully read. */
    [[nodiscard]] bool atEnd() const;

    /**
     * Calls @p notify on @p context's thread after samples arrive in an empty backlog or the
     * producer ends the stream. Replaced by the next call; cleared by close() and by a null context.
     * After it is cleared no further call is posted.
     */
    void setReadyNotifier(QObject *context, std::function<void()> notify);

private:
    void postReadyLocked();

    const PcmFormat m_format;
    const qint64 m_backlogLimit;
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<QByteArray> m_chunks;
    qsizetype m_headOffset = 0;
    qint64 m_queuedBytes = 0;
    State m_state = State::open;
    QString m_failureReason;
    QObject *m_notifyContext = nullptr;
    std::function<void()> m_notify;
};

} // namespace parlima
