// SPDX-License-Identifier: GPL-3.0-or-later
#include "pcm_stream.h"

#include <QMetaObject>

#include <algorithm>

namespace parlima {

// Passes PCM bytes between a producer and a consumer through a queue of chunks, with one mutex
// guarding the queue, the state and the notifier. write(), finish() and fail() act only while the
// state is open; read() and readAll() take bytes out, and close() discards them. Waiting writers
// and a waiting readAll() share one condition variable, so wake-ups use notify_all.
PcmStream::PcmStream(PcmFormat format, qint64 backlogLimitBytes)
    : m_format(format)
    , m_backlogLimit(backlogLimitBytes)
{
}

bool PcmStream::write(QByteArrayView samples)
{
    std::unique_lock lock(m_lock);
    if (samples.isEmpty()) {
        return m_state == State::open;
    }
    // The limit is tested before appending, so one write may overshoot it: with a limit of 1000
    // and 999 bytes queued, 500 more are accepted.
    m_changed.wait(lock, [this] {
        return m_state != State::open || m_backlogLimit <= 0 || m_queuedBytes < m_backlogLimit;
    });
    if (m_state != State::open) {
        return false;
    }
    const bool wasEmpty = m_queuedBytes == 0;
    m_chunks.emplace_back(samples.data(), samples.size());
    m_queuedBytes += samples.size();
    if (wasEmpty) {
        postReadyLocked();
    }
    return true;
}

void PcmStream::finish()
{
    std::lock_guard lock(m_lock);
    if (m_state != State::open) {
        return;
    }
    m_state = State::finished;
    m_changed.notify_all();
    postReadyLocked();
}

void PcmStream::fail(QString reason)
{
    std::lock_guard lock(m_lock);
    if (m_state != State::open) {
        return;
    }
    m_state = State::failed;
    m_failureReason = std::move(reason);
    m_changed.notify_all();
    postReadyLocked();
}

QByteArray PcmStream::read(qint64 maxBytes)
{
    std::lock_guard lock(m_lock);
    const qint64 frame = m_format.bytesPerFrame();
    // With 4-byte stereo frames, 10 queued bytes and maxBytes of 100 give 8.
    qint64 wanted = std::min(maxBytes, m_queuedBytes);
    // A partial frame stays queued until the rest of it arrives (or forever, if it never does).
    wanted -= wanted % frame;
    QByteArray out;
    out.reserve(wanted);
    while (out.size() < wanted) {
        const QByteArray &head = m_chunks.front();
        const qsizetype take = std::min<qsizetype>(head.size() - m_headOffset, wanted - out.size());
        out.append(head.constData() + m_headOffset, take);
        // Advancing an offset avoids shifting the rest of a partly read chunk.
        m_headOffset += take;
        if (m_headOffset == head.size()) {
            m_chunks.pop_front();
            m_headOffset = 0;
        }
    }
    m_queuedBytes -= out.size();
    if (!out.isEmpty()) {
        m_changed.notify_all();
    }
    return out;
}

std::optional<QByteArray> PcmStream::readAll()
{
    std::unique_lock lock(m_lock);
    m_changed.wait(lock, [this] { return m_state != State::open; });
    if (m_state != State::finished) {
        return std::nullopt;
    }
    QByteArray out;
    out.reserve(m_queuedBytes);
    for (const QByteArray &chunk : m_chunks) {
        out.append(chunk);
    }
    // The offset counts bytes of the first chunk that read() already handed out, so they sit at
    // the front of the joined data.
    out.remove(0, m_headOffset);
    m_chunks.clear();
    m_headOffset = 0;
    m_queuedBytes = 0;
    return out;
}

void PcmStream::close()
{
    std::lock_guard lock(m_lock);
    m_notifyContext = nullptr;
    m_notify = nullptr;
    m_chunks.clear();
    m_headOffset = 0;
    m_queuedBytes = 0;
    // A failed stream stays failed, so its reason still applies after closing.
    if (m_state == State::open || m_state == State::finished) {
        m_state = State::closed;
    }
    m_changed.notify_all();
}

PcmStream::State PcmStream::state() const
{
    std::lock_guard lock(m_lock);
    return m_state;
}

QString PcmStream::failureReason() const
{
    std::lock_guard lock(m_lock);
    return m_failureReason;
}

qint64 PcmStream::bytesAvailable() const
{
    std::lock_guard lock(m_lock);
    return m_queuedBytes;
}

bool PcmStream::atEnd() const
{
    std::lock_guard lock(m_lock);
    // A leftover partial frame counts as the end, because read() would return nothing for it
    // however often it was asked.
    return m_state == State::finished && m_queuedBytes < m_format.bytesPerFrame();
}

void PcmStream::setReadyNotifier(QObject *context, std::function<void()> notify)
{
    std::lock_guard lock(m_lock);
    // Context and callback are set or cleared together, so postReadyLocked() need only test the
    // context.
    m_notifyContext = notify ? context : nullptr;
    m_notify = m_notifyContext ? std::move(notify) : nullptr;
}

void PcmStream::postReadyLocked()
{
    if (m_notifyContext == nullptr) {
        return;
    }
    // Posted while the lock is held: the consumer clears the notifier under the same lock before it
    // goes away, so the context is alive here. A post that is still queued when the context is
    // destroyed is discarded by Qt.
    QMetaObject::invokeMethod(m_notifyContext, m_notify, Qt::QueuedConnection);
}

} // namespace parlima
