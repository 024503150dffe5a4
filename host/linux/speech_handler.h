// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "channels/binary_messenger.h"
#include "channels/method_channel.h"
#include "host/linux/espeak_engine.h"
#include "host/linux/pcm_audio_output.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace parlima {

/** The wire entries of listVoices: id, locale, engine "eSpeak NG", requiresNetwork false, quality 0. */
[[nodiscard]] EncodableList speechVoiceEntries(const std::vector<EspeakVoice> &voices);
/** The prosody of a speak call's arguments: "rate" and "pitch" count only when they are reals. */
[[nodiscard]] EspeakProsody speechProsodyOf(const EncodableMap &arguments);
/**
 * The loudness a speak call asks for, as eSpeak's volume percent: "volume" is a real from 0 to 1 of
 * the normal loudness; absent or null means full volume. Anything else (an integer, a text, a value
 * outside 0 to 1, not a number) refuses the call: nothing.
 */
[[nodiscard]] std::optional<int> speechVolumeOf(const EncodableMap &arguments);

/**
 * @brief The host's side of "app.kivora/assistive_speech": eSpeak NG voices, one utterance at a time.
 *
 * `speak` and `previewVoice` check their arguments, cancel the utterance in progress, choose the
 * voice and start synthesis into the audio output; their reply waits until the utterance ends.
 * The utterance reports "started" once its first samples reach the device, then exactly one of
 * "completed", "cancelled" or "error" as a `ttsEvent` call, always sent before the reply. Dictation
 * is not supported. Everything runs on the thread that owns the handler.
 */
class SpeechHandler : public QObject
{
    Q_OBJECT
public:
    static constexpr QStringView channelName = u"app.kivora/assistive_speech";
    static constexpr QStringView engineName = u"eSpeak NG";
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

    [[nodiscard]] bool isSpeaking() const { return m_pendingReply.has_value(); }
    /** The output the utterances play on (for measuring when their first samples are written). */
    [[nodiscard]] const PcmAudioOutput &audioOutput() const { return m_output; }

private:
    void receive(const QByteArray &message, BinaryReply reply);
    void handle(const MethodCall &call, const MethodResult &result);
    void speak(const EncodableValue &arguments, const MethodResult &result);
    void onStarted();
    void finish(const QString &phase);
    void sendEvent(const QString &phase);

    BinaryMessenger &m_messenger;
    SettingsOpener m_openSettings;
    std::shared_ptr<EspeakEngine> m_engine;
    PcmAudioOutput m_output;
    std::optional<MethodResult> m_pendingReply;
    QString m_utteranceId;
    bool m_startedSent = false;
};

} // namespace parlima
