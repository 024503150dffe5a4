// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

/**
 * The speech channel as both sides speak it: its name, methods, argument and answer keys, event
 * phases, fallback reasons and error codes. The application's client and the host's handler name
 * every wire text through these constants; the texts themselves never change (the voice a profile
 * stores names its engine, and other hosts speak the same protocol).
 *
 * Every name is a QStringView: constant-initialised, so one constant may be used while another
 * unit's statics are still being built, free of allocation, and comparable with a QString as it is.
 * Where a QString is needed (a map key, an error code) it is made explicitly with toString(), or by
 * EncodableValue's constructor.
 */
namespace parlima::channels::speech {

inline constexpr QStringView name = u"app.kivora/assistive_speech";

/** The methods the application calls. */
namespace method {
/** Speaks one utterance; the answer waits until it has ended (utteranceKeys). */
inline constexpr QStringView speak = u"speak";
/** Speaks a voice's sample sentence; the same arguments and answer as speak. */
inline constexpr QStringView previewVoice = u"previewVoice";
/** The voices, as a list of voice entries (voiceKey); "locale" is ignored by this host. */
inline constexpr QStringView listVoices = u"listVoices";
/** Cancels the utterance in progress, paused or not; answers once it is cancelled. */
inline constexpr QStringView stopSpeaking = u"stopSpeaking";
/**
 * Holds the utterance in progress where it is. Answers true when it is held and can be resumed,
 * false when there is none or its voice cannot hold its place (nothing changes then: the caller
 * stops it instead).
 */
inline constexpr QStringView pauseSpeaking = u"pauseSpeaking";
/** Goes on with a held utterance from where it stopped; false when none is held. */
inline constexpr QStringView resumeSpeaking = u"resumeSpeaking";
inline constexpr QStringView openTtsSettings = u"openTtsSettings";
inline constexpr QStringView requestMicrophonePermission = u"requestMicrophonePermission";
inline constexpr QStringView listen = u"listen";
inline constexpr QStringView cancelListening = u"cancelListening";
/** Called by the host with an utterance's progress (eventKey); answered with nothing. */
inline constexpr QStringView ttsEvent = u"ttsEvent";
} // namespace method

/** The argument keys of speak and previewVoice (and "locale" of listVoices and listen). */
namespace utteranceKey {
inline constexpr QStringView id = u"id";
inline constexpr QStringView text = u"text";
inline constexpr QStringView locale = u"locale";
inline constexpr QStringView voiceName = u"voiceName";
inline constexpr QStringView voiceEngine = u"voiceEngine";
inline constexpr QStringView rate = u"rate";
inline constexpr QStringView pitch = u"pitch";
inline constexpr QStringView volume = u"volume";
} // namespace utteranceKey

/** The keys of one listVoices entry. */
namespace voiceKey {
inline constexpr QStringView id = u"id";
inline constexpr QStringView locale = u"locale";
inline constexpr QStringView engine = u"engine";
inline constexpr QStringView requiresNetwork = u"requiresNetwork";
inline constexpr QStringView quality = u"quality";
/** Built-in voices: "male", "female" or "child". */
inline constexpr QStringView variant = u"variant";
/** Speech-service voices: the output module and the module's own name for the voice. */
inline constexpr QStringView outputModule = u"module";
inline constexpr QStringView voiceName = u"name";
} // namespace voiceKey

/** The engines a voice entry names, and a speak call's "voiceEngine" chooses. */
namespace engine {
inline constexpr QStringView builtIn = u"eSpeak NG";
inline constexpr QStringView service = u"Speech Dispatcher";
} // namespace engine

/** The keys of a ttsEvent's arguments. */
namespace eventKey {
inline constexpr QStringView id = u"id";
inline constexpr QStringView phase = u"phase";
/** With the phase "fallback" only: why another voice speaks (fallbackReason). */
inline constexpr QStringView reason = u"reason";
} // namespace eventKey

/** The phases of an utterance: "started" once, then one of the three ends; "fallback" at any time. */
namespace phase {
inline constexpr QStringView started = u"started";
inline constexpr QStringView completed = u"completed";
inline constexpr QStringView cancelled = u"cancelled";
inline constexpr QStringView error = u"error";
inline constexpr QStringView fallback = u"fallback";
} // namespace phase

/** Why the built-in voice speaks instead of the chosen one. */
namespace fallbackReason {
inline constexpr QStringView voiceMissing = u"voice_missing";
inline constexpr QStringView serviceUnavailable = u"service_unavailable";
inline constexpr QStringView moduleFailed = u"module_failed";
inline constexpr QStringView serviceSilent = u"service_silent";
inline constexpr QStringView serviceLost = u"service_lost";
} // namespace fallbackReason

/** The codes of the host's error answers. */
namespace error {
inline constexpr QStringView ttsError = u"tts_error";
inline constexpr QStringView ttsUnavailable = u"tts_unavailable";
inline constexpr QStringView ttsEngineChanged = u"tts_engine_changed";
inline constexpr QStringView ttsSettingsUnavailable = u"tts_settings_unavailable";
inline constexpr QStringView speechUnavailable = u"speech_unavailable";
inline constexpr QStringView speechCancelled = u"speech_cancelled";
inline constexpr QStringView speechBusy = u"speech_busy";
inline constexpr QStringView microphonePermissionDenied = u"microphone_permission_denied";
inline constexpr QStringView microphonePermissionPermanentlyDenied =
    u"microphone_permission_permanently_denied";
inline constexpr QStringView microphonePermissionBusy = u"microphone_permission_busy";
/** A call that could not be decoded, or a fault of the handler. */
inline constexpr QStringView malformedCall = u"malformed_call";
inline constexpr QStringView handlerFailure = u"handler_failure";
} // namespace error

} // namespace parlima::channels::speech
