// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/speech_voice.h"
#include "channels/method_channel.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace parlima {

/**
 * @brief The application's client of "app.kivora/assistive_speech".
 *
 * Each utterance gets an id, "tts-" + the session (the time of the first utterance in microseconds
 * since the epoch, in base 36) + "-" + a counter that starts at 1. While its call is waiting for the
 * host's answer, the host's `ttsEvent` calls for that id reach the utterance's callback; events for
 * other ids, malformed events and events that come after the answer are dropped. The application
 * holds one service, shared by every caller.
 */
class DeviceSpeechService : public std::enable_shared_from_this<DeviceSpeechService>
{
public:
    static constexpr QStringView locale = u"es-AR";

    /**
     * Receives (utterance id, phase, reason) for each event of an utterance; the reason is the
     * event's "reason" text (given with the phase "fallback"), empty when it has none.
     */
    using PhaseCallback = std::function<void(const QString &id, const QString &phase, const QString &reason)>;
    /** A voice entry as the host sends it, with its keys in their string form. */
    using VoiceEntry = std::map<QString, EncodableValue>;

    [[nodiscard]] static std::shared_ptr<DeviceSpeechService> create(BinaryMessenger &messenger);

    /** The host's voice entries; none when the host answers nothing. */
    [[nodiscard]] QCoro::Task<std::vector<VoiceEntry>> listVoices();
    /**
     * Completes when the host answers, that is when the utterance has ended. A @p volume (0 to 1 of
     * the normal loudness) is sent as "volume" only when given; without it the host speaks at full
     * volume.
     */
    [[nodiscard]] QCoro::Task<> speak(QString text, std::optional<QString> voiceName,
                                      std::optional<QString> voiceEngine, double rate, double pitch,
                                      PhaseCallback onEvent, std::optional<double> volume = std::nullopt);
    [[nodiscard]] QCoro::Task<> previewVoice(SpeechVoice voice, double rate, double pitch,
                                             PhaseCallback onEvent);
    [[nodiscard]] QCoro::Task<> stopSpeaking();
    /** Whether the host holds the utterance in progress where it is, to be resumed. */
    [[nodiscard]] QCoro::Task<bool> pauseSpeaking();
    /** Whether the host goes on with a held utterance from where it stopped. */
    [[nodiscard]] QCoro::Task<bool> resumeSpeaking();
    /** Whether the microphone may be used; a missing answer counts as no. */
    [[nodiscard]] QCoro::Task<bool> requestMicrophonePermission();
    /** The recognised text; empty when the host answers nothing. */
    [[nodiscard]] QCoro::Task<QString> listen();
    [[nodiscard]] QCoro::Task<> cancelListening();
    [[nodiscard]] QCoro::Task<> openTtsSettings();

private:
    struct Routing;

    explicit DeviceSpeechService(BinaryMessenger &messenger);
    QCoro::Task<> play(QString method, EncodableMap arguments, PhaseCallback callback);

    MethodChannel m_channel;
    std::shared_ptr<Routing> m_routing;
};

} // namespace parlima
