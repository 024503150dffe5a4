// SPDX-License-Identifier: GPL-3.0-or-later
#include "device_speech_service.h"

#include "app/core/errors/app_errors.h"
#include "app/core/localization/storage_strings.h"
#include "app/core/localization/voice_strings.h"
#include "channels/speech_channel.h"

#include <chrono>

using namespace Qt::Literals::StringLiterals;

namespace speech = parlima::channels::speech;

namespace parlima {

namespace {

// Sends speech requests to the host over a method channel and checks the type of the answers it
// uses. Both kinds of playback, speaking and previewing, pass through play, which gives the
// utterance an id, files its callback under that id and removes it once the call ends. One
// handler, installed at the first playback, uses the id in an incoming event to find the callback.
// Play and the handler share that table through the Routing object. Where an answer is used, a
// null counts as empty or false, while a value of an unexpected type throws FormatError.
EncodableValue optionalText(const std::optional<QString> &text)
{
    return text ? EncodableValue(*text) : EncodableValue();
}

// Map keys may arrive as several types, but a VoiceEntry is keyed by text, so scalars are written
// out: 1 becomes "1", true becomes "true" and null becomes "null". A key of another type, such as
// a list, throws.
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
        // Seventeen significant digits keep different doubles apart: 0.1 becomes
        // "0.10000000000000001".
        return QString::number(*real, 'g', 17);
    }
    if (key.isNull()) {
        return u"null"_s;
    }
    throw FormatError(StorageStrings().speechReplyInvalid());
}

EncodableMap localeArguments()
{
    return EncodableMap{
        {EncodableValue(speech::utteranceKey::locale), EncodableValue(DeviceSpeechService::locale)}};
}

// The voice name and engine are always sent, as null when not chosen, while the volume key is left
// out altogether when there is none. The utterance id is not set here; play adds it.
EncodableMap speakArguments(const QString &text, const std::optional<QString> &voiceName,
                            const std::optional<QString> &voiceEngine, double rate, double pitch,
                            std::optional<double> volume)
{
    EncodableMap arguments{
        {EncodableValue(speech::utteranceKey::text), EncodableValue(text)},
        {EncodableValue(speech::utteranceKey::locale), EncodableValue(DeviceSpeechService::locale)},
        {EncodableValue(speech::utteranceKey::rate), EncodableValue(rate)},
        {EncodableValue(speech::utteranceKey::pitch), EncodableValue(pitch)},
        {EncodableValue(speech::utteranceKey::voiceName), optionalText(voiceName)},
        {EncodableValue(speech::utteranceKey::voiceEngine), optionalText(voiceEngine)},
    };
    if (volume) {
        arguments.append(EncodableValue(speech::utteranceKey::volume), EncodableValue(*volume));
    }
    return arguments;
}

// Unlike speakArguments, this takes the locale from the voice itself, so a voice of another locale
// is previewed under its own. The voice's id travels under the voiceName key.
EncodableMap previewArguments(const SpeechVoice &voice, double rate, double pitch)
{
    return EncodableMap{
        {EncodableValue(speech::utteranceKey::voiceName), EncodableValue(voice.id())},
        {EncodableValue(speech::utteranceKey::voiceEngine), optionalText(voice.engine())},
        {EncodableValue(speech::utteranceKey::locale), EncodableValue(voice.locale())},
        {EncodableValue(speech::utteranceKey::text), EncodableValue(VoiceStrings().previewSentence())},
        {EncodableValue(speech::utteranceKey::rate), EncodableValue(rate)},
        {EncodableValue(speech::utteranceKey::pitch), EncodableValue(pitch)},
    };
}

// Being marked noreturn lets functions that return a value, such as heldAnswer and listen, end in
// this call without a return after it.
[[noreturn]] void throwBadAnswer()
{
    throw FormatError(StorageStrings().speechReplyInvalid());
}

/** The answer to pauseSpeaking or resumeSpeaking: a host that answers nothing holds nothing. */
bool heldAnswer(const EncodableValue &answer)
{
    if (answer.isNull()) {
        return false;
    }
    if (const auto *held = answer.getIf<bool>()) {
        return *held;
    }
    throwBadAnswer();
}

} // namespace

/** Which utterance each event belongs to; touched only on the application's thread. */
struct DeviceSpeechService::Routing
{
    // Empty until the first playback, then unchanged for as long as the service lives.
    QString playbackSession;
    quint64 counter = 0;
    // Holds an entry only while the host call of that utterance is pending; an event whose id is
    // not found here is dropped.
    QHash<QString, PhaseCallback> playbackCallbacks;
    bool handlerInstalled = false;
};

// The constructor is private, so make_shared cannot reach it. Ownership by a shared_ptr is
// required, because every operation starts with shared_from_this, which throws on an object
// without such an owner.
std::shared_ptr<DeviceSpeechService> DeviceSpeechService::create(BinaryMessenger &messenger)
{
    return std::shared_ptr<DeviceSpeechService>(new DeviceSpeechService(messenger));
}

DeviceSpeechService::DeviceSpeechService(BinaryMessenger &messenger)
    : m_channel(messenger, speech::name.toString())
    , m_routing(std::make_shared<Routing>())
{
}

QCoro::Task<std::vector<DeviceSpeechService::VoiceEntry>> DeviceSpeechService::listVoices()
{
    // Held in the coroutine's frame so that the service and its channel outlive the wait, even if
    // the caller lets go of its own pointer meanwhile. The other operations do the same.
    auto self = shared_from_this();
    const EncodableValue result =
        co_await m_channel.invokeMethod(speech::method::listVoices.toString(), localeArguments());
    std::vector<VoiceEntry> entries;
    if (result.isNull()) {
        co_return entries;
    }
    const auto *list = result.getIf<EncodableList>();
    if (list == nullptr) {
        throwBadAnswer();
    }
    // One entry that is not a map fails the whole list; entries are not skipped singly.
    for (const EncodableValue &item : *list) {
        const auto *map = item.getIf<EncodableMap>();
        if (map == nullptr) {
            throwBadAnswer();
        }
        VoiceEntry entry;
        for (const EncodableEntry &field : map->entries()) {
            // Two keys with the same string form, such as the integer 1 and the text "1", fall
            // together here, and the later one wins.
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
    co_await play(speech::method::speak.toString(),
                  speakArguments(text, voiceName, voiceEngine, rate, pitch, volume), std::move(onEvent));
}

QCoro::Task<> DeviceSpeechService::previewVoice(SpeechVoice voice, double rate, double pitch,
                                                PhaseCallback onEvent)
{
    auto self = shared_from_this();
    co_await play(speech::method::previewVoice.toString(), previewArguments(voice, rate, pitch),
                  std::move(onEvent));
}

QCoro::Task<> DeviceSpeechService::stopSpeaking()
{
    auto self = shared_from_this();
    co_await m_channel.invokeMethod(speech::method::stopSpeaking.toString());
}

QCoro::Task<bool> DeviceSpeechService::pauseSpeaking()
{
    auto self = shared_from_this();
    co_return heldAnswer(co_await m_channel.invokeMethod(speech::method::pauseSpeaking.toString()));
}

QCoro::Task<bool> DeviceSpeechService::resumeSpeaking()
{
    auto self = shared_from_this();
    co_return heldAnswer(co_await m_channel.invokeMethod(speech::method::resumeSpeaking.toString()));
}

QCoro::Task<bool> DeviceSpeechService::requestMicrophonePermission()
{
    auto self = shared_from_this();
    const EncodableValue result =
        co_await m_channel.invokeMethod(speech::method::requestMicrophonePermission.toString());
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
    const EncodableValue result =
        co_await m_channel.invokeMethod(speech::method::listen.toString(), localeArguments());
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
    co_await m_channel.invokeMethod(speech::method::cancelListening.toString());
}

QCoro::Task<> DeviceSpeechService::openTtsSettings()
{
    auto self = shared_from_this();
    co_await m_channel.invokeMethod(speech::method::openTtsSettings.toString());
}

QCoro::Task<> DeviceSpeechService::play(QString method, EncodableMap arguments, PhaseCallback callback)
{
    auto self = shared_from_this();
    // The handler captures this shared state and not the service. Capturing self would keep the
    // service alive for as long as the handler stays stored.
    const std::shared_ptr<Routing> routing = m_routing;
    // Installed once, and before the first host call is made, so that events of the very first
    // utterance already find a receiver.
    if (!routing->handlerInstalled) {
        routing->handlerInstalled = true;
        m_channel.setMethodCallHandler([routing](const MethodCall &call, MethodResult result) {
            if (call.method == speech::method::ttsEvent) {
                if (const auto *payload = call.arguments.getIf<EncodableMap>()) {
                    const EncodableValue *id = payload->find(speech::eventKey::id);
                    const EncodableValue *phase = payload->find(speech::eventKey::phase);
                    // An event needs both its id and its phase as text. The reason is optional:
                    // when it is absent or not text, the callback gets an empty string.
                    if (id != nullptr && phase != nullptr && id->is<QString>() && phase->is<QString>()) {
                        // A copy: the callback may end its own utterance.
                        const PhaseCallback target = routing->playbackCallbacks.value(*id->getIf<QString>());
                        const EncodableValue *reason = payload->find(speech::eventKey::reason);
                        const QString *reasonText = reason != nullptr ? reason->getIf<QString>() : nullptr;
                        if (target) {
                            target(*id->getIf<QString>(), *phase->getIf<QString>(),
                                   reasonText != nullptr ? *reasonText : QString());
                        }
                    }
                }
            }
            // Every incoming call is answered with success, including dropped events and methods
            // other than ttsEvent.
            result.success();
        });
    }
    // The session part tells these ids apart from those of an earlier run, whose counter also
    // began at 1. With a clock at 1000000 microseconds the session is "lfls" and the first id
    // "tts-lfls-1".
    if (routing->playbackSession.isEmpty()) {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        routing->playbackSession =
            QString::number(qint64(std::chrono::duration_cast<std::chrono::microseconds>(now).count()), 36);
    }
    routing->counter += 1;
    const QString id = u"tts-"_s + routing->playbackSession + u"-"_s + QString::number(routing->counter);
    // Registered before the host is called, since events can arrive while the call is still
    // waiting. A missing callback is stored as one that does nothing.
    routing->playbackCallbacks.insert(id, callback ? std::move(callback)
                                                   : PhaseCallback([](auto &, auto &, auto &) {}));
    arguments.set(EncodableValue(speech::utteranceKey::id), EncodableValue(id));
    try {
        // Suspends here until the host answers. Other utterances may start meanwhile; each has its
        // own id and entry, so their events do not mix.
        co_await m_channel.invokeMethod(method, EncodableValue(std::move(arguments)));
    } catch (...) {
        // The entry must go on failure too, or it would stay in the table and still receive
        // events. The error then goes on to the caller.
        routing->playbackCallbacks.remove(id);
        throw;
    }
    routing->playbackCallbacks.remove(id);
}

} // namespace parlima
