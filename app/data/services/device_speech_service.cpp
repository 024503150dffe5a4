// SPDX-License-Identifier: GPL-3.0-or-later
#include "device_speech_service.h"

#include "app/core/errors/app_errors.h"

#include <chrono>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

EncodableValue optionalText(const std::optional<QString> &text)
{
    return text ? EncodableValue(*text) : EncodableValue();
}

QString stringForm(const EncodableValue &key)
{
    if (const auto *text = key.getIf<QString>()) {
        return *text;
    }
    if (key.isInteger()) {
        return QString::number(key.toInt64());
    }
    if (const auto *flag = key.getIf<bool>()) {
        return *flag ? u"true"_s : u"false"_s;
    }
    if (const auto *real = key.getIf<double>()) {
        return QString::number(*real, 'g', 17);
    }
    if (key.isNull()) {
        return u"null"_s;
    }
    throw FormatError(u"La respuesta de voz del sistema no es válida."_s);
}

EncodableMap localeArguments()
{
    return EncodableMap{
        {EncodableValue(u"locale"_s), EncodableValue(DeviceSpeechService::locale.toString())}};
}

EncodableMap speakArguments(const QString &text, const std::optional<QString> &voiceName,
                            const std::optional<QString> &voiceEngine, double rate, double pitch,
                            std::optional<double> volume)
{
    EncodableMap arguments{
        {EncodableValue(u"text"_s), EncodableValue(text)},
        {EncodableValue(u"locale"_s), EncodableValue(DeviceSpeechService::locale.toString())},
        {EncodableValue(u"rate"_s), EncodableValue(rate)},
        {EncodableValue(u"pitch"_s), EncodableValue(pitch)},
        {EncodableValue(u"voiceName"_s), optionalText(voiceName)},
        {EncodableValue(u"voiceEngine"_s), optionalText(voiceEngine)},
    };
    if (volume) {
        arguments.append(EncodableValue(u"volume"_s), EncodableValue(*volume));
    }
    return arguments;
}

EncodableMap previewArguments(const SpeechVoice &voice, double rate, double pitch)
{
    return EncodableMap{
        {EncodableValue(u"voiceName"_s), EncodableValue(voice.id())},
        {EncodableValue(u"voiceEngine"_s), optionalText(voice.engine())},
        {EncodableValue(u"locale"_s), EncodableValue(voice.locale())},
        {EncodableValue(u"text"_s), EncodableValue(DeviceSpeechService::previewText.toString())},
        {EncodableValue(u"rate"_s), EncodableValue(rate)},
        {EncodableValue(u"pitch"_s), EncodableValue(pitch)},
    };
}

[[noreturn]] void throwBadAnswer()
{
    throw FormatError(u"La respuesta de voz del sistema no es válida."_s);
}

} // namespace

/** Which utterance each event belongs to; touched only on the application's thread. */
struct DeviceSpeechService::Routing
{
    QString playbackSession;
    quint64 counter = 0;
    QHash<QString, PhaseCallback> playbackCallbacks;
    bool handlerInstalled = false;
};

std::shared_ptr<DeviceSpeechService> DeviceSpeechService::create(BinaryMessenger &messenger)
{
    return std::shared_ptr<DeviceSpeechService>(new DeviceSpeechService(messenger));
}

DeviceSpeechService::DeviceSpeechService(BinaryMessenger &messenger)
    : m_channel(messenger, channelName.toString())
    , m_routing(std::make_shared<Routing>())
{
}

QCoro::Task<std::vector<DeviceSpeechService::VoiceEntry>> DeviceSpeechService::listVoices()
{
    auto self = shared_from_this();
    const EncodableValue result = co_await m_channel.invokeMethod(u"listVoices"_s, localeArguments());
    std::vector<VoiceEntry> entries;
    if (result.isNull()) {
        co_return entries;
    }
    const auto *list = result.getIf<EncodableList>();
    if (list == nullptr) {
        throwBadAnswer();
    }
    for (const EncodableValue &item : *list) {
        const auto *map = item.getIf<EncodableMap>();
        if (map == nullptr) {
            throwBadAnswer();
        }
        VoiceEntry entry;
        for (const EncodableEntry &field : map->entries()) {
            entry.insert_or_assign(stringForm(field.key), field.value);
        }
        entries.push_back(std::move(entry));
    }
    co_return entries;
}

QCoro::Task<> DeviceSpeechService::speak(QString text, std::optional<QString> voiceName,
                                         std::optional<QString> voiceEngine, double rate, double pitch,
                                         PhaseCallback onEvent, std::optional<double> volume)
{
    auto self = shared_from_this();
    co_await play(u"speak"_s, speakArguments(text, voiceName, voiceEngine, rate, pitch, volume),
                  std::move(onEvent));
}

QCoro::Task<> DeviceSpeechService::previewVoice(SpeechVoice voice, double rate, double pitch,
                                                PhaseCallback onEvent)
{
    auto self = shared_from_this();
    co_await play(u"previewVoice"_s, previewArguments(voice, rate, pitch), std::move(onEvent));
}

QCoro::Task<> DeviceSpeechService::stopSpeaking()
{
    auto self = shared_from_this();
    co_await m_channel.invokeMethod(u"stopSpeaking"_s);
}

QCoro::Task<bool> DeviceSpeechService::requestMicrophonePermission()
{
    auto self = shared_from_this();
    const EncodableValue result = co_await m_channel.invokeMethod(u"requestMicrophonePermission"_s);
    if (result.isNull()) {
        co_return false;
    }
    if (const auto *granted = result.getIf<bool>()) {
        co_return *granted;
    }
    throwBadAnswer();
}

QCoro::Task<QString> DeviceSpeechService::listen()
{
    auto self = shared_from_this();
    const EncodableValue result = co_await m_channel.invokeMethod(u"listen"_s, localeArguments());
    if (result.isNull()) {
        co_return QString();
    }
    if (const auto *text = result.getIf<QString>()) {
        co_return *text;
    }
    throwBadAnswer();
}

QCoro::Task<> DeviceSpeechService::cancelListening()
{
    auto self = shared_from_this();
    co_await m_channel.invokeMethod(u"cancelListening"_s);
}

QCoro::Task<> DeviceSpeechService::openTtsSettings()
{
    auto self = shared_from_this();
    co_await m_channel.invokeMethod(u"openTtsSettings"_s);
}

QCoro::Task<> DeviceSpeechService::play(QString method, EncodableMap arguments, PhaseCallback callback)
{
    auto self = shared_from_this();
    const std::shared_ptr<Routing> routing = m_routing;
    if (!routing->handlerInstalled) {
        routing->handlerInstalled = true;
        m_channel.setMethodCallHandler([routing](const MethodCall &call, MethodResult result) {
            if (call.method == u"ttsEvent"_s) {
                if (const auto *payload = call.arguments.getIf<EncodableMap>()) {
                    const EncodableValue *id = payload->find(u"id"_s);
                    const EncodableValue *phase = payload->find(u"phase"_s);
                    if (id != nullptr && phase != nullptr && id->is<QString>() && phase->is<QString>()) {
                        // A copy: the callback may end its own utterance.
                        const PhaseCallback target = routing->playbackCallbacks.value(*id->getIf<QString>());
                        const EncodableValue *reason = payload->find(u"reason"_s);
                        const QString *reasonText = reason != nullptr ? reason->getIf<QString>() : nullptr;
                        if (target) {
                            target(*id->getIf<QString>(), *phase->getIf<QString>(),
                                   reasonText != nullptr ? *reasonText : QString());
                        }
                    }
                }
            }
            result.success();
        });
    }
    if (routing->playbackSession.isEmpty()) {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        routing->playbackSession =
            QString::number(qint64(std::chrono::duration_cast<std::chrono::microseconds>(now).count()), 36);
    }
    routing->counter += 1;
    const QString id = u"tts-"_s + routing->playbackSession + u"-"_s + QString::number(routing->counter);
    routing->playbackCallbacks.insert(id, callback ? std::move(callback)
                                                   : PhaseCallback([](auto &, auto &, auto &) {}));
    arguments.set(EncodableValue(u"id"_s), EncodableValue(id));
    try {
        co_await m_channel.invokeMethod(method, EncodableValue(std::move(arguments)));
    } catch (...) {
        routing->playbackCallbacks.remove(id);
        throw;
    }
    routing->playbackCallbacks.remove(id);
}

} // namespace parlima
