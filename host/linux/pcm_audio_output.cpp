// SPDX-License-Identifier: GPL-3.0-or-later
#include "pcm_audio_output.h"

#include "host/host_strings.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QMetaObject>
#include <QPointer>

#include <pulse/error.h>
#include <pulse/simple.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

/** Samples per write: small enough that a stop is heard at once. */
constexpr std::chrono::milliseconds writeChunk{20};
/** What the server keeps queued ahead of playback: the latency of a stop or a drain. */
constexpr std::chrono::milliseconds targetLatency{80};
/** How often the worker looks for samples from a producer that has none yet. */
constexpr std::chrono::milliseconds producerPoll{5};
/** The longest device latency waited out after a drain. */
constexpr std::chrono::milliseconds maximumPlayOut{1000};

std::int64_t steadyMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

/** @brief One sound: its source, and what the worker and the owner share about it. */
struct PcmPlayback
{
    quint64 id = 0;
    std::shared_ptr<PcmStream> source;
    std::atomic<bool> cancelled{false};
    /** The owner holds the sound: the worker writes nothing until it is cleared. */
    std::atomic<bool> paused{false};
    /** The worker has written the last sample and is draining: too late to pause. */
    std::atomic<bool> written{false};
    /** When the worker last made progress (steady clock, ms); the owner's stall check reads it. */
    std::atomic<std::int64_t> lastProgressMs{0};
};

/**
 * @brief The thread that writes sounds to the server, one after another. The owner hands it
 * playbacks and may cancel them; it posts what happens back to the owner for as long as the owner
 * is attached. A worker stuck in the server library is abandoned, never waited for.
 */
class PcmPlaybackWorker : public std::enable_shared_from_this<PcmPlaybackWorker>
{
public:
    explicit PcmPlaybackWorker(PcmAudioOutput *owner)
        : m_owner(owner)
    {
    }

    void start()
    {
        auto self = shared_from_this();
        std::thread([self]() { self->run(); }).detach();
    }

    void enqueue(std::shared_ptr<PcmPlayback> playback)
    {
        {
            std::lock_guard lock(m_mutex);
            m_queue.push_back(std::move(playback));
        }
        m_wake.notify_one();
    }

    /** After this returns, nothing more reaches the owner, and the thread ends when it is free. */
    void detachOwner()
    {
        std::lock_guard lock(m_mutex);
        m_owner = nullptr;
        for (auto &waiting : m_queue) {
            waiting->cancelled = true;
        }
        m_wake.notify_one();
    }

private:
    template <typename Call>
    void post(Call call)
    {
        std::lock_guard lock(m_mutex);
        if (m_owner != nullptr) {
            // Posted under the lock, so the owner cannot be destroyed between the check and the post;
            // events still queued when it is destroyed are dropped with it.
            QMetaObject::invokeMethod(
                m_owner, [owner = m_owner, call = std::move(call)]() { call(*owner); }, Qt::QueuedConnection);
        }
    }

    void run()
    {
        for (;;) {
            std::shared_ptr<PcmPlayback> playback;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return !m_queue.empty() || m_owner == nullptr; });
                if (m_queue.empty()) {
                    return;
                }
                playback = std::move(m_queue.front());
                m_queue.pop_front();
            }
            play(*playback);
        }
    }

    void play(PcmPlayback &playback)
    {
        if (playback.cancelled) {
            return;
        }
        const PcmFormat format = playback.source->format();
        pa_sample_spec sampleFormat{PA_SAMPLE_S16LE, std::uint32_t(format.sampleRate),
                                    std::uint8_t(format.channelCount)};
        const auto latencyBytes = std::uint32_t(format.bytesPerSecond() * targetLatency.count() / 1000);
        pa_buffer_attr buffer{std::uint32_t(-1), latencyBytes, std::uint32_t(-1), std::uint32_t(-1),
                              std::uint32_t(-1)};
        int error = 0;
        playback.lastProgressMs = steadyMilliseconds();
        pa_simple *stream = pa_simple_new(nullptr, "Parlima", PA_STREAM_PLAYBACK, nullptr, "Parlima",
                                          &sampleFormat, nullptr, &buffer, &error);
        if (stream == nullptr) {
            playback.source->close();
            post([id = playback.id](PcmAudioOutput &owner) {
                owner.onFailed(id, HostStrings::noAudioOutput());
            });
            return;
        }
        const qint64 chunkBytes = format.bytesPerSecond() * writeChunk.count() / 1000;
        bool startedSent = false;
        bool ok = true;
        while (!playback.cancelled) {
            if (playback.paused) {
                // Holding is not a stall: the server simply runs out of samples until resumed.
                playback.lastProgressMs = steadyMilliseconds();
                std::this_thread::sleep_for(producerPoll);
                continue;
            }
            const QByteArray samples = playback.source->read(chunkBytes);
            if (samples.isEmpty()) {
                if (playback.source->atEnd()) {
                    break;
                }
                if (playback.source->state() == PcmStream::State::failed ||
                    playback.source->state() == PcmStream::State::closed) {
                    ok = false;
                    break;
                }
                // Waiting for the producer is not the output's fault.
                playback.lastProgressMs = steadyMilliseconds();
                std::this_thread::sleep_for(producerPoll);
                continue;
            }
            if (pa_simple_write(stream, samples.constData(), std::size_t(samples.size()), &error) < 0) {
                ok = false;
                break;
            }
            playback.lastProgressMs = steadyMilliseconds();
            if (!startedSent) {
                startedSent = true;
                post([id = playback.id](PcmAudioOutput &owner) { owner.onStarted(id); });
            }
        }
        if (playback.cancelled) {
            pa_simple_flush(stream, &error);
            pa_simple_free(stream);
            playback.source->close();
            return;
        }
        playback.written = true;
        if (ok && startedSent) {
            ok = pa_simple_drain(stream, &error) >= 0;
            if (ok) {
                waitForTheSinkToPlayOut(stream, playback);
            }
        }
        pa_simple_free(stream);
        if (!ok) {
            const QString reason = playback.source->state() == PcmStream::State::failed
                                       ? playback.source->failureReason()
                                       : HostStrings::audioOutputFailed();
            playback.source->close();
            post([id = playback.id, reason](PcmAudioOutput &owner) { owner.onFailed(id, reason); });
            return;
        }
        playback.source->close();
        post([id = playback.id](PcmAudioOutput &owner) { owner.onFinished(id); });
    }

    /**
     * Draining ends when the server has taken the last sample; the device still holds what the
     * server reports as its latency. Waiting that out makes "finished" mean the sound was heard.
     */
    static void waitForTheSinkToPlayOut(pa_simple *stream, const PcmPlayback &playback)
    {
        int error = 0;
        const pa_usec_t latency = pa_simple_get_latency(stream, &error);
        if (latency == pa_usec_t(-1)) {
            return;
        }
        const auto until =
            std::chrono::steady_clock::now() +
            std::min(std::chrono::microseconds(latency), std::chrono::microseconds(maximumPlayOut));
        while (!playback.cancelled && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(producerPoll);
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::shared_ptr<PcmPlayback>> m_queue;
    PcmAudioOutput *m_owner;
};

PcmAudioOutput::PcmAudioOutput(QObject *parent)
    : QObject(parent)
{
    m_stallTimer.setInterval(250);
    connect(&m_stallTimer, &QTimer::timeout, this, &PcmAudioOutput::watchForStall);
}

PcmAudioOutput::~PcmAudioOutput()
{
    stop();
    if (m_worker) {
        m_worker->detachOwner();
    }
}

std::optional<QString> PcmAudioOutput::play(std::shared_ptr<PcmStream> source)
{
    stop();
    if (!source->format().isPlayable()) {
        source->close();
        return HostStrings::soundFormatUnplayable();
    }
    // Asking for the default device only enumerates; no stream of Qt's is opened.
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        source->close();
        return HostStrings::noAudioOutput();
    }
    if (!m_worker) {
        m_worker = std::make_shared<PcmPlaybackWorker>(this);
        m_worker->start();
    }
    m_current = std::make_shared<PcmPlayback>();
    m_current->id = m_nextId++;
    m_current->source = std::move(source);
    m_current->lastProgressMs = steadyMilliseconds();
    m_worker->enqueue(m_current);
    m_stallTimer.start();
    return std::nullopt;
}

std::optional<QString> PcmAudioOutput::play(const QByteArray &samples, PcmFormat format)
{
    auto source = std::make_shared<PcmStream>(format, 0);
    source->write(samples);
    source->finish();
    return play(std::move(source));
}

void PcmAudioOutput::stop()
{
    if (m_current) {
        m_current->cancelled = true;
        m_current->source->close();
    }
    end();
}

bool PcmAudioOutput::pause()
{
    if (!m_current || m_current->written) {
        return false;
    }
    m_current->paused = true;
    return true;
}

bool PcmAudioOutput::isPaused() const
{
    return m_current && m_current->paused;
}

bool PcmAudioOutput::resume()
{
    if (!m_current || !m_current->paused) {
        return false;
    }
    m_current->paused = false;
    return true;
}

void PcmAudioOutput::end()
{
    m_current.reset();
    m_stallTimer.stop();
}

void PcmAudioOutput::onStarted(quint64 id)
{
    if (m_current && m_current->id == id) {
        Q_EMIT started();
    }
}

void PcmAudioOutput::onFinished(quint64 id)
{
    if (m_current && m_current->id == id) {
        end();
        Q_EMIT finished();
    }
}

void PcmAudioOutput::onFailed(quint64 id, const QString &reason)
{
    if (m_current && m_current->id == id) {
        end();
        Q_EMIT failed(reason);
    }
}

void PcmAudioOutput::watchForStall()
{
    if (!m_current || steadyMilliseconds() - m_current->lastProgressMs < stallLimit.count()) {
        return;
    }
    // The worker is stuck inside the sound library: leave it behind and use a fresh one next time.
    m_current->cancelled = true;
    m_current->source->close();
    m_worker->detachOwner();
    m_worker.reset();
    end();
    Q_EMIT failed(HostStrings::audioOutputStopped());
}

} // namespace parlima
