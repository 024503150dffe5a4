// SPDX-License-Identifier: GPL-3.0-or-later
#include "card_sound_recorder.h"

#include "app/ui/features/communication/view_models/communication_view_model.h"

#include <QCoro/QCoroTask>

#include <algorithm>

namespace parlima {

// Runs one microphone recording at a time for the card editor. start() launches a coroutine that
// waits for the view model's recordCardAudio(), stop() only asks the view model to end it, and
// finish() resets the state once the result arrives or cancel() is called. m_token ties callbacks
// to the start() that made them: a loudness report or a result carrying an older number is
// ignored.
CardSoundRecorder::CardSoundRecorder(QObject *parent)
    : QObject(parent)
{
    // The time shown moves on even while the input is silent.
    m_ticker.setInterval(200);
    connect(&m_ticker, &QTimer::timeout, this, &CardSoundRecorder::levelChanged);
}

CardSoundRecorder::~CardSoundRecorder()
{
    // The microphone is not left open behind an editor that went away.
    if (m_recording) {
        // Raised first, so that a result arriving during stop() cannot call finish() and emit
        // signals from an object being destroyed.
        ++m_token;
        stop();
    }
}

void CardSoundRecorder::setCommunication(CommunicationViewModel *communication)
{
    if (m_communication == communication) {
        return;
    }
    // Comes before the pointer changes, because stop() must reach the view model that is
    // recording.
    cancel();
    m_communication = communication;
    Q_EMIT communicationChanged();
}

int CardSoundRecorder::seconds() const
{
    // Rounded down and capped: 9999 ms gives 9, 12400 ms gives 10.
    return m_recording ? std::min(maxSeconds, int(m_clock.elapsed() / 1000)) : 0;
}

void CardSoundRecorder::start()
{
    if (m_recording || !m_communication) {
        return;
    }
    m_recording = true;
    m_failed = false;
    m_level = 0;
    m_clock.start();
    m_ticker.start();
    const quint64 token = ++m_token;
    Q_EMIT stateChanged();
    Q_EMIT levelChanged();
    const QPointer<CardSoundRecorder> self(this);
    const std::shared_ptr<CommunicationViewModel> communication = m_communication->shared_from_this();
    std::function<void(double)> onLevel = [self, token](double level) {
        if (self && token == self->m_token && self->m_recording) {
            self->m_level = level;
            Q_EMIT self->levelChanged();
        }
    };
    QCoro::connect(
        [](QPointer<CardSoundRecorder> self, std::shared_ptr<CommunicationViewModel> communication,
           std::function<void(double)> onLevel, quint64 token) -> QCoro::Task<> {
            std::optional<QByteArray> sound;
            bool failed = false;
            try {
                // Called inside the try, so a recording that throws on starting counts as failed
                // too.
                auto recording = communication->recordCardAudio(std::move(onLevel));
                sound = co_await std::move(recording);
            } catch (...) {
                failed = true;
            }
            if (!self || token != self->m_token) {
                co_return;
            }
            // The state is reset before the sound is handed over, so a listener to recorded
            // already finds recording false.
            self->finish(failed);
            if (sound) {
                Q_EMIT self->recorded(*sound);
            }
        }(self, communication, std::move(onLevel), token),
        this, [] {});
}

void CardSoundRecorder::stop()
{
    // m_recording stays true after this call; the coroutine waiting in start() clears it through
    // finish().
    if (!m_recording || !m_communication) {
        return;
    }
    const std::shared_ptr<CommunicationViewModel> communication = m_communication->shared_from_this();
    QCoro::connect(
        [](std::shared_ptr<CommunicationViewModel> communication) -> QCoro::Task<> {
            try {
                co_await communication->stopRecording();
            } catch (...) {
            }
        }(communication),
        this, [] {});
}

void CardSoundRecorder::cancel()
{
    if (!m_recording) {
        return;
    }
    // Needs m_recording still true, or it would return at once.
    stop();
    ++m_token;
    finish(false);
}

void CardSoundRecorder::finish(bool failed)
{
    m_recording = false;
    m_failed = failed;
    m_level = 0;
    m_ticker.stop();
    Q_EMIT stateChanged();
    Q_EMIT levelChanged();
}

} // namespace parlima
