// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/speech_playback_event.h"
#include "app/domain/models/speech_voice.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace parlima {

/** Receives the steps of an utterance while it runs. */
using SpeechEventHandler = std::function<void(const SpeechPlaybackEvent &event)>;

/**
 * @brief Speech as the application sees it: voices, speaking, previewing, stopping and dictation.
 *
 * Speaking completes when the utterance has ended (completed or cancelled) and fails when it could
 * not be spoken; the dictation operations fail with SpeechException.
 */
class SpeechRepository
{
public:
    virtual ~SpeechRepository() = default;

    /** The host's voices, in its order. */
    [[nodiscard]] virtual QCoro::Task<std::vector<SpeechVoice>> listVoices(QString locale) = 0;
    [[nodiscard]] virtual QCoro::Task<> speak(QString locale, SpeechEventHandler onEvent, QString text,
                                              std::optional<QString> voiceEngine,
                                              std::optional<QString> voiceName, double pitch, double rate,
                                              std::optional<double> volume = std::nullopt) = 0;
    /** Speaks the fixed preview sentence with @p voice; no events are delivered. */
    [[nodiscard]] virtual QCoro::Task<> previewVoice(QString text, SpeechVoice voice, double pitch,
                                                     double rate) = 0;
    [[nodiscard]] virtual QCoro::Task<> stopSpeaking() = 0;
    /**
     * Holds the utterance in progress where it is: true when it can be resumed from there, false when
     * there is none or its voice cannot pause (then nothing changed; stop it instead). Speaking's own
     * call stays unfinished while the utterance is held.
     */
    [[nodiscard]] virtual QCoro::Task<bool> pauseSpeaking() { co_return false; }
    /** Goes on with a held utterance from where it stopped; false when none is held. */
    [[nodiscard]] virtual QCoro::Task<bool> resumeSpeaking() { co_return false; }
    [[nodiscard]] virtual QCoro::Task<bool> requestMicrophonePermission() = 0;
    [[nodiscard]] virtual QCoro::Task<QString> listen(QString locale) = 0;
    [[nodiscard]] virtual QCoro::Task<> cancelListening() = 0;
    /** Opens the system's own voice settings. */
    [[nodiscard]] virtual QCoro::Task<> openTtsSettings() = 0;
};

} // namespace parlima
