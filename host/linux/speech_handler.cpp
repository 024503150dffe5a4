// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech_handler.h"

#include "channels/standard_message_codec.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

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
            {EncodableValue(u"variant"_s), EncodableValue(variantName(voice.variant))},
        });
    }
    return entries;
}

EncodableList serviceVoiceEntries(const std::vector<ServiceVoice> &voices)
{
    EncodableList entries;
    entries.reserve(voices.size());
    for (const ServiceVoice &voice : voices) {
        entries.emplace_back(EncodableMap{
            {EncodableValue(u"id"_s), EncodableValue(voice.module + u'/' + voice.name)},
            {EncodableValue(u"locale"_s), EncodableValue(voice.language)},
            {EncodableValue(u"engine"_s), EncodableValue(SpeechHandler::serviceEngineName.toString())},
            {EncodableValue(u"requiresNetwork"_s), EncodableValue(false)},
            {EncodableValue(u"quality"_s), EncodableValue(std::int32_t(0))},
            {EncodableValue(u"module"_s), EncodableValue(voice.module)},
            {EncodableValue(u"name"_s), EncodableValue(voice.name)},
        });
    }
    return entries;
}

std::optional<ServiceVoice> serviceVoiceOf(const QString &id)
{
    const qsizetype slash = id.indexOf(u'/');
    if (slash <= 0 || slash == id.size() - 1) {
        return std::nullopt;
    }
    return ServiceVoice{id.left(slash), id.mid(slash + 1), QString()};
}

QString fallbackReasonCode(ServiceFailure reason)
{
    switch (reason) {
    case ServiceFailure::unavailable:
        return u"service_unavailable"_s;
    case ServiceFailure::voiceMissing:
        return u"voice_missing"_s;
    case ServiceFailure::moduleFailed:
        return u"module_failed"_s;
    case ServiceFailure::silent:
        return u"service_silent"_s;
    case ServiceFailure::lost:
        return u"service_lost"_s;
    }
    return u"module_failed"_s;
}

EspeakProsody speechProsodyOf(const EncodableMap &arguments)
{
    // Reals only: an integer rate or pitch counts as absent and takes the default.
    return EspeakProsody::fromSettings(argument<double>(arguments, u"rate"_s),
                                       argument<double>(arguments, u"pitch"_s));
}

std::optional<int> speechVolumeOf(const EncodableMap &arguments)
{
    const EncodableValue *value = arguments.find(u"volume"_s);
    if (value == nullptr || value->isNull()) {
        return 100;
    }
    const double *fraction = value->getIf<double>();
    if (fraction == nullptr || !(*fraction >= 0.0 && *fraction <= 1.0)) {
        return std::nullopt;
    }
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
    connect(&m_output, &PcmAudioOutput::started, this, &SpeechHandler::onStarted);
    connect(&m_output, &PcmAudioOutput::finished, this, [this] { finish(u"completed"_s); });
    connect(&m_output, &PcmAudioOutput::failed, this, [this] { finish(u"error"_s); });
    m_messenger.setMessageHandler(
        channelName.toString(),
        [this](const QByteArray &message, BinaryReply reply) { receive(message, std::move(reply)); });
}

SpeechHandler::~SpeechHandler()
{
    // The utterance in progress still gets its "cancelled" event and its answer.
    stop();
    m_messenger.setMessageHandler(channelName.toString(), nullptr);
}

void SpeechHandler::stop()
{
    if (!m_pendingReply) {
        return;
    }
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
        listVoices(result);
    } else if (method == u"stopSpeaking"_s) {
        stop();
        result.success();
    } else if (method == u"openTtsSettings"_s) {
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
    if (!id || id->isEmpty() || !text || text->isEmpty() || text->toUtf8().size() > maximumTextBytes ||
        !volume) {
        replyTtsError(result);
        return;
    }

    stop();

    const std::optional<QString> engine = argument<QString>(*arguments, u"voiceEngine"_s);
    const std::optional<QString> voiceName = argument<QString>(*arguments, u"voiceName"_s);
    const std::optional<QString> locale = argument<QString>(*arguments, u"locale"_s);
    const EspeakProsody prosody = speechProsodyOf(*arguments);
    const std::vector<EspeakVoice> &builtIn = m_engine->voices();
    const std::optional<EspeakVoice> localeVoice = chooseVoice(builtIn, std::nullopt, locale);
    if (!localeVoice) {
        result.error(u"tts_unavailable"_s, u"Instalá una voz local en español."_s);
        return;
    }
    EspeakUtterance builtInUtterance{localeVoice->id, prosody, spokenText(*text), *volume};

    m_utteranceId = *id;
    m_startedSent = false;
    m_pendingReply = result;

    const bool serviceVoice = engine && *engine == serviceEngineName;
    if (serviceVoice && voiceName) {
        if (const std::optional<ServiceVoice> named = serviceVoiceOf(*voiceName)) {
            // The service's rate, pitch and volume run from −100 to 100, its defaults at 0 and 100.
            ServiceUtterance utterance{
                *named, spokenText(*text),
                std::clamp(EspeakProsody::rateSteps(argument<double>(*arguments, u"rate"_s)) * 10, -100, 100),
                std::clamp(EspeakProsody::pitchSteps(argument<double>(*arguments, u"pitch"_s)) * 10, -100,
                           100),
                std::clamp(*volume * 2 - 100, -100, 100)};
            m_fallback = std::move(builtInUtterance);
            m_serviceVoiceKey = *engine + u'\n' + *voiceName;
            service().speak(std::move(utterance));
            return;
        }
    }
    std::optional<EspeakVoice> voice;
    if (!engine || *engine == engineName) {
        voice = voiceName ? chooseVoice(builtIn, voiceName, locale) : localeVoice;
    }
    if (voice) {
        builtInUtterance.voiceId = voice->id;
    }
    if (!speakBuiltIn(std::move(builtInUtterance))) {
        return;
    }
    if (!voice && voiceName) {
        // A voice of another engine or another computer: the built-in voice speaks, and says so once.
        reportFallback(ServiceFailure::voiceMissing, engine.value_or(QString()) + u'\n' + *voiceName);
    }
}

void SpeechHandler::listVoices(const MethodResult &result)
{
    EncodableList entries = speechVoiceEntries(m_engine->voices());
    service().listVoices([result, entries](std::optional<std::vector<ServiceVoice>> voices) mutable {
        if (voices) {
            for (EncodableValue &entry : serviceVoiceEntries(*voices)) {
                entries.push_back(std::move(entry));
            }
        }
        result.success(EncodableValue(std::move(entries)));
    });
}

SpeechDispatcherVoices &SpeechHandler::service()
{
    if (!m_service) {
        m_service = std::make_unique<SpeechDispatcherVoices>();
        connect(m_service.get(), &SpeechDispatcherVoices::begun, this, &SpeechHandler::onStarted);
        connect(m_service.get(), &SpeechDispatcherVoices::ended, this, [this] { finish(u"completed"_s); });
        connect(m_service.get(), &SpeechDispatcherVoices::cancelled, this,
                [this] { finish(u"cancelled"_s); });
        connect(m_service.get(), &SpeechDispatcherVoices::failed, this, &SpeechHandler::onServiceFailed);
    }
    return *m_service;
}

bool SpeechHandler::speakBuiltIn(EspeakUtterance utterance)
{
    m_fallback.reset();
    std::shared_ptr<PcmStream> sound = m_engine->synthesize(std::move(utterance));
    if (m_output.play(std::move(sound))) {
        // Nothing was heard of this utterance: it is refused, without an event.
        if (m_pendingReply) {
            const MethodResult reply = *std::exchange(m_pendingReply, std::nullopt);
            if (m_startedSent) {
                sendEvent(u"error"_s);
            }
            replyTtsError(reply);
        }
        return false;
    }
    return true;
}

void SpeechHandler::onServiceFailed(ServiceFailure reason)
{
    if (!m_pendingReply || !m_fallback) {
        return;
    }
    EspeakUtterance utterance = std::move(*m_fallback);
    if (!speakBuiltIn(std::move(utterance))) {
        return;
    }
    const bool absent = reason == ServiceFailure::unavailable || reason == ServiceFailure::voiceMissing;
    reportFallback(reason, absent ? m_serviceVoiceKey : QString());
}

void SpeechHandler::reportFallback(ServiceFailure reason, const QString &voiceKey)
{
    if (!voiceKey.isEmpty()) {
        if (m_reportedMissing.contains(voiceKey)) {
            return;
        }
        m_reportedMissing.insert(voiceKey);
    }
    sendEvent(u"fallback"_s, fallbackReasonCode(reason));
}

void SpeechHandler::onStarted()
{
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
    const MethodResult reply = *std::exchange(m_pendingReply, std::nullopt);
    m_output.stop();
    m_fallback.reset();
    if (m_service) {
        m_service->stop();
    }
    // The event is sent first, so the application hears how the utterance ended before the answer.
    sendEvent(phase);
    if (phase == u"error"_s) {
        replyTtsError(reply);
    } else {
        reply.success();
    }
}

void SpeechHandler::sendEvent(const QString &phase, const QString &reason)
{
    EncodableMap payload{
        {EncodableValue(u"id"_s), EncodableValue(m_utteranceId)},
        {EncodableValue(u"phase"_s), EncodableValue(phase)},
    };
    if (!reason.isEmpty()) {
        payload.append(EncodableValue(u"reason"_s), EncodableValue(reason));
    }
    // The host expects no answer to an event and ignores one.
    m_messenger.send(
        channelName.toString(),
        StandardMethodCodec::encodeMethodCall(MethodCall{u"ttsEvent"_s, EncodableValue(payload)}),
        [](std::optional<QByteArray>) {});
}

} // namespace parlima
