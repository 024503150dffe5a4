// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech_handler.h"

#include "channels/standard_message_codec.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <array>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

// Serves the speech channel: decodes each message, routes it by method name and plays at most one
// utterance through the eSpeak engine and the audio output. A speak request parks its reply in
// m_pendingReply, and that optional is what marks an utterance as running. Each ending, whether
// signalled by the output or caused by a stop request, a newer utterance or destruction, goes
// through finish(), which empties the optional, sends the phase event and then answers. Events
// travel on the same channel as calls do, tagged with the id kept in m_utteranceId.
const QString ttsErrorCode = u"tts_error"_s;
const QString ttsErrorMessage = u"No se pudo reproducir la voz local."_s;

void replyTtsError(const MethodResult &result)
{
    result.error(ttsErrorCode, ttsErrorMessage);
}

/** The value under @p key when it is a @p T; any other kind counts as absent. */
template <typename T>
std::optional<T> argument(const EncodableMap &arguments, const QString &key)
{
    const EncodableValue *value = arguments.find(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    // Kinds are matched exactly and never converted, so a caller cannot tell a missing key from a
    // value of the wrong kind. The value is copied out, so it does not depend on the map's
    // lifetime.
    if (const T *typed = value->getIf<T>()) {
        return *typed;
    }
    return std::nullopt;
}

bool isUtteranceMethod(const QString &method)
{
    return method == u"speak"_s || method == u"previewVoice"_s;
}

/** The method name of a call whose arguments could not be decoded, when the name itself can be. */
std::optional<QString> methodNameOf(const QByteArray &message)
{
    // Only the first value is read: the standard method call encoding puts the name ahead of the
    // arguments, so a bad argument further on does not hide it. An unreadable name, or one that is
    // not a string, ends in nothing.
    try {
        EncodedReader reader(message);
        const EncodableValue name = reader.readValue();
        if (const auto *text = name.getIf<QString>()) {
            return *text;
        }
    } catch (const CodecError &) {
    }
    return std::nullopt;
}

} // namespace

EncodableList speechVoiceEntries(const std::vector<EspeakVoice> &voices)
{
    EncodableList entries;
    entries.reserve(voices.size());
    for (const EspeakVoice &voice : voices) {
        entries.emplace_back(EncodableMap{
            {EncodableValue(u"id"_s), EncodableValue(voice.id)},
            {EncodableValue(u"locale"_s), EncodableValue(voice.locale)},
            {EncodableValue(u"engine"_s), EncodableValue(SpeechHandler::engineName.toString())},
            {EncodableValue(u"requiresNetwork"_s), EncodableValue(false)},
            {EncodableValue(u"quality"_s), EncodableValue(std::int32_t(0))},
        });
    }
    return entries;
}

EspeakProsody speechProsodyOf(const EncodableMap &arguments)
{
    // Reals only: an integer rate or pitch counts as absent and takes the default.
    return EspeakProsody::fromSettings(argument<double>(arguments, u"rate"_s),
                                       argument<double>(arguments, u"pitch"_s));
}

std::optional<int> speechVolumeOf(const EncodableMap &arguments)
{
    // Looks the value up directly instead of through argument(), because here absent or null means
    // full volume while a wrong kind must refuse the call, and argument() would merge the two.
    const EncodableValue *value = arguments.find(u"volume"_s);
    if (value == nullptr || value->isNull()) {
        return 100;
    }
    const double *fraction = value->getIf<double>();
    // The range test is written positively and then negated so that NaN, for which both
    // comparisons are false, is refused as well.
    if (fraction == nullptr || !(*fraction >= 0.0 && *fraction <= 1.0)) {
        return std::nullopt;
    }
    // Halves round away from zero: 0.125 gives 12.5 and becomes 13, while 0.5 gives 50.
    return int(std::lround(*fraction * 100.0));
}

bool SpeechHandler::openDesktopSpeechSettings()
{
    // Fixed programs and arguments, started without a shell.
    struct SettingsProgram
    {
        QString program;
        QStringList arguments;
    };
    const std::array<SettingsProgram, 4> candidates{{
        {u"gnome-control-center"_s, {u"universal-access"_s}},
        {u"systemsettings"_s, {u"kcm_access"_s}},
        {u"systemsettings5"_s, {u"kcm_access"_s}},
        {u"xfce4-accessibility-settings"_s, {}},
    }};
    for (const SettingsProgram &candidate : candidates) {
        const QString path = QStandardPaths::findExecutable(candidate.program);
        // A program that is not found or fails to start passes the turn to the next candidate.
        // With only systemsettings5 installed, the first two lookups come back empty and the third
        // entry is started.
        if (!path.isEmpty() && QProcess::startDetached(path, candidate.arguments)) {
            return true;
        }
    }
    return false;
}

SpeechHandler::SpeechHandler(BinaryMessenger &messenger, SettingsOpener openSettings, QObject *parent)
    : QObject(parent)
    , m_messenger(messenger)
    , m_openSettings(std::move(openSettings))
    , m_engine(EspeakEngine::shared())
{
    // The output's own ending signals feed finish(), the same exit that stop() uses, so an
    // utterance is answered the same way however it ends.
    connect(&m_output, &PcmAudioOutput::started, this, &SpeechHandler::onStarted);
    connect(&m_output, &PcmAudioOutput::finished, this, [this] { finish(u"completed"_s); });
    connect(&m_output, &PcmAudioOutput::failed, this, [this] { finish(u"error"_s); });
    m_messenger.setMessageHandler(
        channelName.toString(),
        [this](const QByteArray &message, BinaryReply reply) { receive(message, std::move(reply)); });
}

// The order matters: stop() needs the messenger and the output to send the last event and reply.
// The message handler captures this, so it has to be removed before the object is gone.
SpeechHandler::~SpeechHandler()
{
    // The utterance in progress still gets its "cancelled" event and its answer.
    stop();
    m_messenger.setMessageHandler(channelName.toString(), nullptr);
}

void SpeechHandler::stop()
{
    // Without a pending reply nothing is running, so calling this while idle sends no event.
    if (!m_pendingReply) {
        return;
    }
    m_output.stop();
    finish(u"cancelled"_s);
}

void SpeechHandler::receive(const QByteArray &message, BinaryReply reply)
{
    const MethodResult result(std::move(reply));
    MethodCall call;
    try {
        call = StandardMethodCodec::decodeMethodCall(message);
    } catch (const CodecError &error) {
        // A text that is not valid UTF-8 is refused like any other bad utterance argument.
        const std::optional<QString> method = methodNameOf(message);
        // The name decides the error code: an undecodable speak or previewVoice gets tts_error,
        // while other calls get malformed_call.
        if (method && isUtteranceMethod(*method)) {
            replyTtsError(result);
        } else {
            result.error(u"malformed_call"_s, QString::fromUtf8(error.what()));
        }
        return;
    }
    try {
        handle(call, result);
    } catch (const std::exception &error) {
        // A handler fault must not escape into the event loop; the caller still gets an answer.
        result.error(u"handler_failure"_s, QString::fromUtf8(error.what()));
    }
}

void SpeechHandler::handle(const MethodCall &call, const MethodResult &result)
{
    const QString &method = call.method;
    if (isUtteranceMethod(method)) {
        speak(call.arguments, result);
    } else if (method == u"listVoices"_s) {
        result.success(speechVoiceEntries(m_engine->voices()));
    } else if (method == u"stopSpeaking"_s) {
        // The cancelled utterance's event and reply go out before this call's own answer. Stopping
        // while idle also succeeds.
        stop();
        result.success();
    } else if (method == u"openTtsSettings"_s) {
        // An empty opener is tested first, because calling an empty std::function throws and the
        // caller would then get handler_failure instead of this error.
        if (m_openSettings && m_openSettings()) {
            result.success();
        } else {
            result.error(u"tts_settings_unavailable"_s, u"Abrí los ajustes de voz de Linux."_s);
        }
    } else if (method == u"requestMicrophonePermission"_s || method == u"listen"_s) {
        result.error(u"speech_unavailable"_s, u"Dictado sin soporte en Linux."_s);
    } else if (method == u"cancelListening"_s) {
        result.success();
    } else {
        result.notImplemented();
    }
}

// Works in two stages: arguments are checked first, then the running utterance is cancelled and
// the engine and voice are settled. A refusal in the second stage therefore leaves silence, not
// the earlier utterance. On success no answer is given here; the reply is stored for finish().
void SpeechHandler::speak(const EncodableValue &rawArguments, const MethodResult &result)
{
    // Up to the cancellation below, a refused call leaves the utterance in progress alone.
    const auto *arguments = rawArguments.getIf<EncodableMap>();
    if (arguments == nullptr) {
        replyTtsError(result);
        return;
    }
    const std::optional<QString> id = argument<QString>(*arguments, u"id"_s);
    const std::optional<QString> text = argument<QString>(*arguments, u"text"_s);
    const std::optional<int> volume = speechVolumeOf(*arguments);
    // The limit counts UTF-8 bytes, not characters: 8192 letters "ñ" take 16384 bytes and pass,
    // one more is refused. The presence tests come first so that an empty optional is never
    // dereferenced.
    if (!id || id->isEmpty() || !text || text->isEmpty() || text->toUtf8().size() > maximumTextBytes ||
        !volume) {
        replyTtsError(result);
        return;
    }

    // Must come before m_utteranceId and m_pendingReply are overwritten, so that the cancelled
    // event carries the old id and the old caller gets its answer.
    stop();

    const std::optional<QString> engine = argument<QString>(*arguments, u"voiceEngine"_s);
    // A missing voiceEngine, or one that is not a string, is accepted; only a different name is
    // refused.
    if (engine && *engine != engineName) {
        result.error(u"tts_engine_changed"_s, u"Elegí una voz local de eSpeak NG."_s);
        return;
    }
    const std::optional<EspeakVoice> voice =
        chooseVoice(m_engine->voices(), argument<QString>(*arguments, u"voiceName"_s),
                    argument<QString>(*arguments, u"locale"_s));
    if (!voice) {
        result.error(u"tts_unavailable"_s, u"Instalá una voz local en español."_s);
        return;
    }
    const EspeakProsody prosody = speechProsodyOf(*arguments);
    std::shared_ptr<PcmStream> sound =
        m_engine->synthesize(EspeakUtterance{voice->id, prosody, spokenText(*text), *volume});
    if (m_output.play(std::move(sound))) {
        replyTtsError(result);
        return;
    }
    m_utteranceId = *id;
    m_startedSent = false;
    m_pendingReply = result;
}

void SpeechHandler::onStarted()
{
    // Drops a start signal that arrives after the utterance has ended, and any repeat within the
    // same utterance; speak() resets the flag.
    if (!m_pendingReply || m_startedSent) {
        return;
    }
    m_startedSent = true;
    sendEvent(u"started"_s);
}

void SpeechHandler::finish(const QString &phase)
{
    if (!m_pendingReply) {
        return;
    }
    // The reply is taken out before the output is stopped, so a signal that leads back here finds
    // nothing pending and returns. This keeps it to one final event and one answer per utterance.
    const MethodResult reply = *std::exchange(m_pendingReply, std::nullopt);
    m_output.stop();
    // The event is sent first, so the application hears how the utterance ended before the answer.
    sendEvent(phase);
    // Cancellation counts as success for the caller, who learns the difference from the event's
    // phase; only "error" turns into an error reply.
    if (phase == u"error"_s) {
        replyTtsError(reply);
    } else {
        reply.success();
    }
}

void SpeechHandler::sendEvent(const QString &phase)
{
    const EncodableMap payload{
        {EncodableValue(u"id"_s), EncodableValue(m_utteranceId)},
        {EncodableValue(u"phase"_s), EncodableValue(phase)},
    };
    // The host expects no answer to an event and ignores one.
    m_messenger.send(
        channelName.toString(),
        StandardMethodCodec::encodeMethodCall(MethodCall{u"ttsEvent"_s, EncodableValue(payload)}),
        [](std::optional<QByteArray>) {});
}

} // namespace parlima
