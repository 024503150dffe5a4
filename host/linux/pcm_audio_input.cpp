// SPDX-License-Identifier: GPL-3.0-or-later
#include "pcm_audio_input.h"

#include "host/host_strings.h"

#include <QtEndian>

#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

/** @brief What the worker of one recording shares with its owner. */
struct PcmCapture
{
    // The format and the byte limit are set before the worker starts and stay fixed, so they are
    // read without the lock; samples, peak, ended and failed are touched only under it once the
    // worker runs.
    PcmFormat format;
    qint64 maxBytes = 0;
    std::atomic<bool> stopRequested = false;

    std::mutex lock;
    QByteArray samples;
    /** Peak of the newest block, 0 to 32768. */
    int peak = 0;
    bool ended = false;
    bool failed = false;
};

namespace {

/** Samples are read in blocks this long, so that a stop or a level is never more than one away. */
constexpr int blockMilliseconds = 40;

int peakOf(const char *data, qsizetype bytes)
{
    int peak = 0;
    for (qsizetype i = 0; i + 1 < bytes; i += 2) {
        // Widening to int before abs matters for -32768, whose magnitude 32768 does not fit in 16
        // bits.
        peak = std::max(peak, std::abs(int(qFromLittleEndian<qint16>(data + i))));
    }
    return peak;
}

void capture(const std::shared_ptr<PcmCapture> &state)
{
    const PcmFormat format = state->format;
    const pa_sample_spec sampleFormat{PA_SAMPLE_S16LE, std::uint32_t(format.sampleRate),
                                      std::uint8_t(format.channelCount)};
    // The block is rounded down to whole frames, but is at least one frame. At 16000 Hz mono,
    // 32000 bytes per second give 32000 * 40 / 1000 = 1280 bytes.
    const qint64 blockBytes =
        std::max<qint64>(format.bytesPerFrame(), format.bytesPerSecond() * blockMilliseconds / 1000 /
                                                     format.bytesPerFrame() * format.bytesPerFrame());
    // The value -1 leaves a setting to the server; only the last field, the fragment size for
    // recording, is set, so that data arrives block by block.
    const pa_buffer_attr buffer{std::uint32_t(-1), std::uint32_t(-1), std::uint32_t(-1), std::uint32_t(-1),
                                std::uint32_t(blockBytes)};
    int error = 0;
    pa_simple *stream = pa_simple_new(nullptr, "Parlima", PA_STREAM_RECORD, nullptr, "Parlima", &sampleFormat,
                                      nullptr, &buffer, &error);
    bool failed = stream == nullptr;
    QByteArray block(blockBytes, '\0');
    while (!failed && !state->stopRequested) {
        qint64 room = 0;
        {
            const std::lock_guard guard(state->lock);
            room = state->maxBytes - state->samples.size();
        }
        if (room <= 0) {
            break;
        }
        const qint64 wanted = std::min(room, blockBytes);
        // This blocks until all the wanted bytes have arrived, so the lock is not held here and
        // poll can go on reading the state.
        if (pa_simple_read(stream, block.data(), std::size_t(wanted), &error) < 0) {
            failed = true;
            break;
        }
        const int peak = peakOf(block.constData(), wanted);
        const std::lock_guard guard(state->lock);
        state->samples.append(block.constData(), wanted);
        state->peak = peak;
    }
    if (stream != nullptr) {
        pa_simple_free(stream);
    }
    // The end is published only after the stream is freed, and together with the failure flag, so
    // poll sees both or neither.
    const std::lock_guard guard(state->lock);
    state->failed = failed;
    state->ended = true;
}

} // namespace

PcmAudioInput::PcmAudioInput(QObject *parent)
    : QObject(parent)
{
    m_ticker.setInterval(tick);
    connect(&m_ticker, &QTimer::timeout, this, &PcmAudioInput::poll);
}

PcmAudioInput::~PcmAudioInput()
{
    cancel();
}

bool PcmAudioInput::start(PcmFormat format, qint64 maxBytes)
{
    cancel();
    if (!format.isPlayable() || maxBytes < format.bytesPerFrame()) {
        return false;
    }
    auto state = std::make_shared<PcmCapture>();
    state->format = format;
    // The limit is cut to whole frames, so the last, shorter read is too: 7 bytes at 2 bytes per
    // frame become 6.
    state->maxBytes = maxBytes / format.bytesPerFrame() * format.bytesPerFrame();
    state->samples.reserve(state->maxBytes);
    // The worker owns its share of the state and ends by itself; nothing waits for it.
    std::thread(capture, state).detach();
    m_capture = std::move(state);
    m_quietTicks = 0;
    m_lastBytes = 0;
    m_ticker.start();
    return true;
}

void PcmAudioInput::stop()
{
    if (m_capture) {
        m_capture->stopRequested = true;
    }
}

// Dropping the owner's share keeps poll from reporting this recording; the worker holds its own
// share and leaves after its current read.
void PcmAudioInput::cancel()
{
    if (m_capture) {
        m_capture->stopRequested = true;
    }
    end();
}

void PcmAudioInput::end()
{
    m_ticker.stop();
    m_capture.reset();
}

void PcmAudioInput::poll()
{
    if (!m_capture) {
        return;
    }
    // This local share keeps the state alive after end() has reset the member.
    const std::shared_ptr<PcmCapture> capture = m_capture;
    bool ended = false;
    bool failedNow = false;
    int peak = 0;
    qint64 bytes = 0;
    {
        const std::lock_guard guard(capture->lock);
        ended = capture->ended;
        failedNow = capture->failed;
        peak = capture->peak;
        bytes = capture->samples.size();
    }
    if (bytes != m_lastBytes) {
        m_lastBytes = bytes;
        // New bytes are the sign of progress. Without them, 60 ticks of 50 ms reach the 3000 ms
        // stall limit.
        m_quietTicks = 0;
    } else if (!ended && ++m_quietTicks * tick >= stallLimit) {
        // A server that delivers nothing (or a stop that the worker cannot reach) ends here.
        capture->stopRequested = true;
        failedNow = true;
        ended = true;
    }
    // A stop before any sample has arrived waits only until 10 quiet ticks (500 ms) have passed,
    // then finishes with an empty array instead of a failure.
    if (!ended && capture->stopRequested && bytes == 0 && m_quietTicks * tick >= tick * 10) {
        ended = true;
    }
    Q_EMIT level(std::min(1.0, peak / 32768.0));
    if (!ended) {
        return;
    }
    // The recording is cleared before the signals below, so a slot already sees isRecording() as
    // false and may start a new one.
    end();
    // A failure after some samples were read is still delivered through finished, with those
    // samples.
    if (failedNow && bytes == 0) {
        Q_EMIT failed(HostStrings::noAudioInput());
        return;
    }
    QByteArray samples;
    {
        // The lock is needed even now, because after a stall the worker may still be appending.
        const std::lock_guard guard(capture->lock);
        samples = capture->samples;
    }
    Q_EMIT finished(samples);
}

} // namespace parlima
