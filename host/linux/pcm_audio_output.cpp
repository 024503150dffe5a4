// SPDX-License-Identifier: GPL-3.0-or-later
#include "pcm_audio_output.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

constexpr std::chrono::milliseconds pumpPeriod{10};

} // namespace

PcmAudioOutput::PcmAudioOutput(QObject *parent)
    : QObject(parent)
{
    m_pumpTimer.setInterval(pumpPeriod);
    m_pumpTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_pumpTimer, &QTimer::timeout, this, &PcmAudioOutput::pump);
}

PcmAudioOutput::~PcmAudioOutput()
{
    release();
}

std::optional<QString> PcmAudioOutput::play(std::shared_ptr<PcmStream> source)
{
    stop();
    const PcmFormat format = source->format();
    if (!format.isPlayable()) {
        source->close();
        return u"El formato del sonido no se puede reproducir."_s;
    }
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        source->close();
        return u"No hay una salida de audio disponible."_s;
    }
    QAudioFormat audioFormat;
    audioFormat.setSampleRate(format.sampleRate);
    audioFormat.setChannelCount(format.channelCount);
    audioFormat.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(audioFormat)) {
        source->close();
        return u"La salida de audio no acepta el formato del sonido."_s;
    }
    m_sink = std::make_unique<QAudioSink>(device, audioFormat);
    m_device = m_sink->start();
    if (m_device == nullptr || m_sink->error() != QAudio::NoError) {
        release();
        source->close();
        return u"No se pudo abrir la salida de audio."_s;
    }
    ++m_generation;
    m_source = std::move(source);
    m_source->setReadyNotifier(this, [this] { pump(); });
    m_sinceProgress.start();
    m_pumpTimer.start();
    // The first samples go out from the event loop, so no signal is emitted inside play().
    QMetaObject::invokeMethod(this, &PcmAudioOutput::pump, Qt::QueuedConnection);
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
    release();
}

void PcmAudioOutput::pump()
{
    if (!m_sink) {
        return;
    }
    const quint64 generation = m_generation;
    const QAudio::Error sinkError = m_sink->error();
    if (sinkError == QAudio::OpenError || sinkError == QAudio::IOError || sinkError == QAudio::FatalError) {
        fail(u"La salida de audio falló."_s);
        return;
    }
    const bool wasStarted = m_startedSent;
    writeAvailable();
    if (!m_sink) {
        return;
    }
    if (!wasStarted && m_startedSent) {
        Q_EMIT started();
        if (generation != m_generation || !m_sink) {
            return;
        }
    }
    if (m_source->state() == PcmStream::State::failed) {
        fail(m_source->failureReason());
        return;
    }
    if (m_source->atEnd() && m_unwritten.isEmpty()) {
        if (m_bytesWritten == 0) {
            // Nothing to hear: the sound is over at once.
            complete();
            return;
        }
        if (!m_padded) {
            // The sound server starts a stream only once its buffer is full, and the sink reports
            // idle while the server still plays the end of the sound: trailing silence longer than
            // both makes a short sound start and makes "idle" mean the last real sample was heard.
            m_padded = true;
            const PcmFormat format = m_source->format();
            const qint64 tailBytes = format.bytesPerSecond() * drainTail.count() / 1000;
            qint64 padding = std::max(tailBytes, m_sink->bufferSize());
            padding -= padding % format.bytesPerFrame();
            m_unwritten = QByteArray(padding, '\0');
            writeAvailable();
            if (!m_sink) {
                return;
            }
        } else if (m_sink->state() == QAudio::IdleState || m_sink->bytesFree() >= m_sink->bufferSize()) {
            complete();
            return;
        }
    }
    const qint64 processedUs = m_sink->processedUSecs();
    if (processedUs != m_lastProcessedUs) {
        m_lastProcessedUs = processedUs;
        m_sinceProgress.restart();
    }
    // Waiting for the producer is not the device's fault; waiting for the device is.
    const bool waitingForDevice =
        !m_unwritten.isEmpty() || m_source->bytesAvailable() > 0 || m_source->atEnd();
    if (waitingForDevice && m_sinceProgress.elapsed() > stallLimit.count()) {
        fail(u"La salida de audio dejó de reproducir."_s);
    } else if (!waitingForDevice) {
        m_sinceProgress.restart();
    }
}

void PcmAudioOutput::writeAvailable()
{
    const qint64 frame = m_source->format().bytesPerFrame();
    qint64 room = m_sink->bytesFree();
    while (room >= frame) {
        if (m_unwritten.isEmpty()) {
            m_unwritten = m_source->read(room - room % frame);
            if (m_unwritten.isEmpty()) {
                return;
            }
        }
        const qint64 written = m_device->write(m_unwritten);
        if (written < 0) {
            fail(u"La salida de audio falló."_s);
            return;
        }
        if (written == 0) {
            return;
        }
        m_unwritten.remove(0, written);
        m_bytesWritten += written;
        room -= written;
        m_startedSent = true;
        m_sinceProgress.restart();
    }
}

void PcmAudioOutput::fail(const QString &reason)
{
    release();
    Q_EMIT failed(reason);
}

void PcmAudioOutput::complete()
{
    release();
    Q_EMIT finished();
}

void PcmAudioOutput::release()
{
    m_pumpTimer.stop();
    if (m_source) {
        m_source->close();
        m_source.reset();
    }
    if (m_sink) {
        // Destroying a sink that is still running can abort inside the sound library.
        m_sink->stop();
        m_sink.reset();
    }
    m_device = nullptr;
    m_unwritten.clear();
    m_bytesWritten = 0;
    m_lastProcessedUs = 0;
    m_startedSent = false;
    m_padded = false;
    ++m_generation;
}

} // namespace parlima
