// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace parlima {

class CommunicationViewModel;

/**
 * @brief Records a card's own sound from the microphone in the card editor: at most ten seconds,
 * with the input's loudness for a level meter and the time recorded so far.
 *
 * The host records (the documents channel) and hands back a card WAV when the recording is stopped
 * or reaches its limit; `recorded` then carries it. A recording that could not start or failed sets
 * `failed`. Results that come back after a newer recording started, or after cancel(), are dropped.
 */
class CardSoundRecorder : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("app/ui/features/communication/view_models/communication_view_model.h")
    Q_PROPERTY(parlima::CommunicationViewModel *communication READ communication WRITE setCommunication NOTIFY
                   communicationChanged FINAL)
    // NOTIFY stateChanged: these change together when a recording starts or ends.
    Q_PROPERTY(bool recording READ recording NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged FINAL)
    /** The loudness of the newest samples while recording, 0 to 1. */
    Q_PROPERTY(double level READ level NOTIFY levelChanged FINAL)
    /** Whole seconds recorded so far. */
    Q_PROPERTY(int seconds READ seconds NOTIFY levelChanged FINAL)
    Q_PROPERTY(int limitSeconds READ limitSeconds CONSTANT FINAL)

public:
    static constexpr int maxSeconds = 10;

    explicit CardSoundRecorder(QObject *parent = nullptr);
    ~CardSoundRecorder() override;

    [[nodiscard]] CommunicationViewModel *communication() const { return m_communication; }
    void setCommunication(CommunicationViewModel *communication);
    [[nodiscard]] bool recording() const { return m_recording; }
    [[nodiscard]] bool failed() const { return m_failed; }
    [[nodiscard]] double level() const { return m_level; }
    [[nodiscard]] int seconds() const;
    [[nodiscard]] static int limitSeconds() { return maxSeconds; }

    /** Starts recording; a recording that runs goes on. */
    Q_INVOKABLE void start();
    /** Ends the recording; `recorded` follows with what was recorded. */
    Q_INVOKABLE void stop();
    /** Ends the recording and drops it (the editor closes). */
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void communicationChanged();
    void stateChanged();
    void levelChanged();
    /** A recording ended with @p sound, a card WAV. */
    void recorded(const QByteArray &sound);

private:
    void finish(bool failed);

    QPointer<CommunicationViewModel> m_communication;
    bool m_recording = false;
    bool m_failed = false;
    double m_level = 0;
    quint64 m_token = 0;
    QElapsedTimer m_clock;
    QTimer m_ticker;
};

} // namespace parlima
