// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "channels/binary_messenger.h"
#include "channels/method_channel.h"
#include "host/linux/espeak_engine.h"
#include "host/linux/pcm_audio_output.h"
#include "host/linux/speech_dispatcher_voices.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace parlima {

/**
 * The wire entries of listVoices for the built-in voices: id, locale, engine "eSpeak NG",
 * requiresNetwork false, quality 0 and "variant" ("male", "female" or "child").
 */
[[nodiscard]] EncodableList speechVoiceEntries(const std::vector<EspeakVoice> &voices);
/**
 * The wire entries of the speech service's voices: id (module + "/" + the module's voice name), locale
 * (the language the module gives), engine "Speech Dispatcher", requiresNetwork false, quality 0,
 * "module" and "name".
 */
[[nodiscard]] EncodableList serviceVoiceEntries(const std::vector<ServiceVoice> &voices);
/** The service voice a wire id names: the module before the first "/", the voice name after it. */
[[nodiscard]] std::optional<ServiceVoice> serviceVoiceOf(const QString &id);
/** The wire code of a fallback's reason ("voice_missing", "service_unavailable", ...). */
[[nodiscard]] QString fallbackReasonCode(ServiceFailure reason);
/** The prosody of a speak call's arguments: "rate" and "pitch" count only when they are reals. */
[[nodiscard]] EspeakProsody speechProsodyOf(const EncodableMap &arguments);
/**
 * The loudness a speak call asks for, as eSpeak's volume percent: "volume" is a real from 0 to 1 of
 * the normal loudness; absent or null means full volume. Anything else (an integer, a text, a value
 * outside 0 to 1, not a number) refuses the call: nothing.
 */
[[nodiscard]] std::optional<int> speechVolumeOf(const EncodableMap &arguments);

/**
 * @brief The host's side of "app.kivora/assistive_speech": the built-in eSpeak NG voices and the
 * desktop speech service's voices, one utterance at a time.
 *
 * `speak` and `previewVoice` check their arguments, cancel the utterance in progress, choose the
 * voice and start it; their reply waits until the utterance ends. The utterance reports "started" once
 * its sound begins, then exactly one of "completed", "cancelled" or "error" as a `ttsEvent` call,
 * always sent before the reply.
 *
 * The built-in voice is the one that never fails: a voice that is not on this computer (another
 * engine's, a service voice whose module is gone, a service that cannot be reached) is replaced by the
 * built-in voice for the locale, and so is a service utterance that fails, does not begin within a
 * short time or loses the service midway (the whole text is said again). Each replacement is told to
 * the application as a `ttsEvent` with phase "fallback" and a "reason"; a missing voice is told once
 * per voice. The service is only contacted when its voices are listed or one of them speaks. Dictation
 * is not supported. Everything runs on the thread that owns the handler.
 *
 * `pauseSpeaking` holds an utterance of the built-in voice where it is (its sound stops within the
 * output's short queue) and `resumeSpeaking` goes on from there; the utterance's call stays
 * unanswered meanwhile, and `stopSpeaking` or a new utterance cancels it as usual. A service voice
 * is not paused (the answer is false and the application stops it instead): Debian 12's
 * speech-dispatcher (0.11.4) holds its own speaking flag after a module reports a pause, so neither
 * resume nor any later message of any client is spoken until the service restarts (tried here with
 * its eSpeak NG module; reported upstream as brailcom/speechd#813).
 */
class SpeechHandler : public QObject
{
    Q_OBJECT
public:
    /** Longest accepted text, in UTF-8 bytes. */
    static constexpr qsizetype maximumTextBytes = 16384;

    /** Opens the desktop's speech or accessibility settings; false when there is no way to. */
    using SettingsOpener = std::function<bool()>;
    /** Starts the settings program of GNOME, KDE Plasma or Xfce, whichever is installed. */
    [[nodiscard]] static bool openDesktopSpeechSettings();

    explicit SpeechHandler(BinaryMessenger &messenger,
                           SettingsOpener openSettings = openDesktopSpeechSettings,
                           QObject *parent = nullptr);
    ~SpeechHandler() override;

    /** Cancels the utterance in progress, if any (the application lost activation). */
    void stop();
    /**
     * Cancels the utterance in progress unless it is held (it is silent already, and stays where the
     * person paused it): the application lost activation.
     */
    void silence();
    /** Holds the built-in voice's utterance where it is; false when there is nothing to hold. */
    bool pause();
    /** Goes on with a held utterance; false when none is held. */
    bool resume();

    [[nodiscard]] bool isSpeaking() const { return m_pendingReply.has_value(); }
    /** The output the utterances play on (for measuring when their first samples are written). */
    [[nodiscard]] const PcmAudioOutput &audioOutput() const { return m_output; }

private:
    void receive(const QByteArray &message, BinaryReply reply);
    void handle(const MethodCall &call, const MethodResult &result);
    void speak(const EncodableValue &arguments, const MethodResult &result);
    void listVoices(const MethodResult &result);
    SpeechDispatcherVoices &service();
    /** Starts @p utterance with the built-in voice; false when it cannot start. */
    bool speakBuiltIn(EspeakUtterance utterance);
    /** The service's utterance failed: the built-in voice says the text instead. */
    void onServiceFailed(ServiceFailure reason);
    /** Tells the application that another voice speaks, once per voice for a missing one. */
    void reportFallback(ServiceFailure reason, const QString &voiceKey = {});
    void onStarted();
    void finish(QStringView phase);
    void sendEvent(QStringView phase, const QString &reason = {});

    BinaryMessenger &m_messenger;
    SettingsOpener m_openSettings;
    std::shared_ptr<EspeakEngine> m_engine;
    PcmAudioOutput m_output;
    std::unique_ptr<SpeechDispatcherVoices> m_service;
    /** While the service speaks: what the built-in voice says if it fails. */
    std::optional<EspeakUtterance> m_fallback;
    /** The engine and voice of the service's utterance, as a missing voice is remembered. */
    QString m_serviceVoiceKey;
    /** The voices already reported missing (engine, line feed, voice id). */
    QSet<QString> m_reportedMissing;
    std::optional<MethodResult> m_pendingReply;
    QString m_utteranceId;
    bool m_startedSent = false;
};

} // namespace parlima
