// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech_handler.h"

#include "channels/speech_channel.h"
#include "channels/standard_message_codec.h"
#include "host/host_strings.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace speech = parlima::channels::speech;

namespace parlima {

namespace {

// Serves the speech channel: decodes each call, answers it and sends events while an utterance
// runs. An utterance is spoken by the built-in engine through m_output or by the desktop service,
// and its call stays open in m_pendingReply, which also marks that an utterance is in progress.
// The signals of both voices lead to onStarted and finish, and finish takes the reply out so that
// it is answered once. When the service fails, onServiceFailed lets the built-in voice say the
// text kept in m_fallback.
const QString ttsErrorMessage = HostStrings::localVoiceFailed();

void replyTtsError(const MethodResult &result)
{
    result.error(speech::error::ttsError.toString(), ttsErrorMessage);
}

/** The value under @p key when it is a @p T; any other kind counts as absent. */
template <typename T>
std::optional<T> argument(const EncodableMap &arguments, QStringView key)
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

// speak treats both names alike, and receive uses the same test to choose the error code for a
// call it cannot decode.
bool isUtteranceMethod(const QString &method)
{
    return method == speech::method::speak || method == speech::method::previewVoice;
}

/** The method name of a call whose arguments could not be decoded, when the name itself can be. */
std::optional<QString> methodNameOf(const QByteArray &message)
{
    try {
        // The name is the first value of an encoded call, so it can often be read even when
        // something in the arguments after it is broken.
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
            {EncodableValue(speech::voiceKey::id), EncodableValue(voice.id)},
            {EncodableValue(speech::voiceKey::locale), EncodableValue(voice.locale)},
            {EncodableValue(speech::voiceKey::engine), EncodableValue(speech::engine::builtIn)},
            {EncodableValue(speech::voiceKey::requiresNetwork), EncodableValue(false)},
            {EncodableValue(speech::voiceKey::quality), EncodableValue(std::int32_t(0))},
            {EncodableValue(speech::voiceKey::variant), EncodableValue(variantName(voice.variant))},
        });
    }
    return entries;
}

EncodableList serviceVoiceEntries(const std::vector<ServiceVoice> &voices)
{
    EncodableList entries;
    entries.reserve(voices.size());
    for (const ServiceVoice &voice : voices) {
        // The id joins module and name with a slash, as in "rhvoice/Mateo"; serviceVoiceOf takes
        // such an id apart again.
        entries.emplace_back(EncodableMap{
            {EncodableValue(speech::voiceKey::id), EncodableValue(voice.module + u'/' + voice.name)},
            {EncodableValue(speech::voiceKey::locale), EncodableValue(voice.language)},
            {EncodableValue(speech::voiceKey::engine), EncodableValue(speech::engine::service)},
            {EncodableValue(speech::voiceKey::requiresNetwork), EncodableValue(false)},
            {EncodableValue(speech::voiceKey::quality), EncodableValue(std::int32_t(0))},
            {EncodableValue(speech::voiceKey::outputModule), EncodableValue(voice.module)},
            {EncodableValue(speech::voiceKey::voiceName), EncodableValue(voice.name)},
        });
    }
    return entries;
}

std::optional<ServiceVoice> serviceVoiceOf(const QString &id)
{
    // Splits at the first slash, so a name may contain slashes but a module may not: "m/a/b" gives
    // module "m" and name "a/b". No slash (−1), nothing before it (0) or nothing after it is
    // refused. The language stays empty; the service's own list supplies it when the voice is
    // spoken.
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
        return speech::fallbackReason::serviceUnavailable.toString();
    case ServiceFailure::voiceMissing:
        return speech::fallbackReason::voiceMissing.toString();
    case ServiceFailure::moduleFailed:
        return speech::fallbackReason::moduleFailed.toString();
    case ServiceFailure::silent:
        return speech::fallbackReason::serviceSilent.toString();
    case ServiceFailure::lost:
        return speech::fallbackReason::serviceLost.toString();
    }
    // Reached only by a value outside the enumeration. Without a default label, the compiler can
    // warn when a new reason has no case.
    return speech::fallbackReason::moduleFailed.toString();
}

EspeakProsody speechProsodyOf(const EncodableMap &arguments)
{
    // Reals only: an integer rate or pitch counts as absent and takes the default.
    return EspeakProsody::fromSettings(argument<double>(arguments, speech::utteranceKey::rate),
                                       argument<double>(arguments, speech::utteranceKey::pitch));
}

std::optional<int> speechVolumeOf(const EncodableMap &arguments)
{
    const EncodableValue *value = arguments.find(speech::utteranceKey::volume);
    // An absent or null volume means full volume. Any other kind of value, an integer included,
    // gives nothing, and speak then refuses the call.
    if (value == nullptr || value->isNull()) {
        return 100;
    }
    const double *fraction = value->getIf<double>();
    // The range test is negated as a whole so that NaN is refused too: both comparisons are false
    // for it.
    if (fraction == nullptr || !(*fraction >= 0.0 && *fraction <= 1.0)) {
        return std::nullopt;
    }
    // Rounds to the nearest percent: 0.126 gives 12.6 and so 13, where a plain conversion would
    // give 12.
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
        // A program that is not installed or does not start leads on to the next one. True means
        // that a process was started, not that its window has appeared.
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
    connect(&m_output, &PcmAudioOutput::finished, this, [this] { finish(speech::phase::completed); });
    connect(&m_output, &PcmAudioOutput::failed, this, [this] { finish(speech::phase::error); });
    m_messenger.setMessageHandler(
        speech::name.toString(),
        [this](const QByteArray &message, BinaryReply reply) { receive(message, std::move(reply)); });
}

SpeechHandler::~SpeechHandler()
{
    // The utterance in progress still gets its "cancelled" event and its answer.
    stop();
    // The registered function holds this object's address, so it must be gone before the object
    // is.
    m_messenger.setMessageHandler(speech::name.toString(), nullptr);
}

void SpeechHandler::stop()
{
    if (!m_pendingReply) {
        return;
    }
    finish(speech::phase::cancelled);
}

void SpeechHandler::silence()
{
    // A paused utterance makes no sound, so it is left in progress and can still be resumed.
    if (!m_output.isPaused()) {
        stop();
    }
}

bool SpeechHandler::pause()
{
    // While the service speaks, m_fallback holds what the built-in voice would say instead.
    if (!m_pendingReply || m_fallback) {
        return false;
    }
    return m_output.pause();
}

bool SpeechHandler::resume()
{
    if (!m_pendingReply) {
        return false;
    }
    return m_output.resume();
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
            result.error(speech::error::malformedCall.toString(), QString::fromUtf8(error.what()));
        }
        return;
    }
    try {
        handle(call, result);
    } catch (const std::exception &error) {
        // A handler fault must not escape into the event loop; the caller still gets an answer.
        result.error(speech::error::handlerFailure.toString(), QString::fromUtf8(error.what()));
    }
}

void SpeechHandler::handle(const MethodCall &call, const MethodResult &result)
{
    const QString &method = call.method;
    if (isUtteranceMethod(method)) {
        speak(call.arguments, result);
    } else if (method == speech::method::listVoices) {
        listVoices(result);
    } else if (method == speech::method::stopSpeaking) {
        // An utterance in progress gets its cancelled event and its own answer inside stop(),
        // before this call is answered.
        stop();
        result.success();
    } else if (method == speech::method::pauseSpeaking) {
        result.success(EncodableValue(pause()));
    } else if (method == speech::method::resumeSpeaking) {
        result.success(EncodableValue(resume()));
    } else if (method == speech::method::openTtsSettings) {
        // An empty opener and one that returns false lead to the same error.
        if (m_openSettings && m_openSettings()) {
            result.success();
        } else {
            result.error(speech::error::ttsSettingsUnavailable.toString(), HostStrings::openVoiceSettings());
        }
    } else if (method == speech::method::requestMicrophonePermission || method == speech::method::listen) {
        result.error(speech::error::speechUnavailable.toString(), HostStrings::dictationUnsupported());
    } else if (method == speech::method::cancelListening) {
        // Listening is refused above, so there is nothing to cancel, and the call succeeds without
        // doing anything.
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
    const std::optional<QString> id = argument<QString>(*arguments, speech::utteranceKey::id);
    const std::optional<QString> text = argument<QString>(*arguments, speech::utteranceKey::text);
    const std::optional<int> volume = speechVolumeOf(*arguments);
    // The limit counts bytes of UTF-8, not characters: "ñ" takes two.
    if (!id || id->isEmpty() || !text || text->isEmpty() || text->toUtf8().size() > maximumTextBytes ||
        !volume) {
        replyTtsError(result);
        return;
    }

    // Must come before the members below are overwritten, because the cancelled event is sent with
    // the old m_utteranceId and the answer goes to the old m_pendingReply.
    stop();

    const std::optional<QString> engine = argument<QString>(*arguments, speech::utteranceKey::voiceEngine);
    const std::optional<QString> voiceName = argument<QString>(*arguments, speech::utteranceKey::voiceName);
    const std::optional<QString> locale = argument<QString>(*arguments, speech::utteranceKey::locale);
    const EspeakProsody prosody = speechProsodyOf(*arguments);
    const std::vector<EspeakVoice> &builtIn = m_engine->voices();
    // Needed even when the service is to speak, since it is the voice to fall back on. If none is
    // found the call is refused, whichever engine was asked for.
    const std::optional<EspeakVoice> localeVoice = chooseVoice(builtIn, std::nullopt, locale);
    if (!localeVoice) {
        result.error(speech::error::ttsUnavailable.toString(), HostStrings::installSpanishVoice());
        return;
    }
    EspeakUtterance builtInUtterance{localeVoice->id, prosody, spokenText(*text), *volume};

    m_utteranceId = *id;
    m_startedSent = false;
    // Set before either voice is started: onStarted and finish ignore signals that come while no
    // reply is pending.
    m_pendingReply = result;

    const bool serviceVoice = engine && *engine == speech::engine::service;
    if (serviceVoice && voiceName) {
        // Three rate steps become 30, and twelve would be cut to 100. A volume of 50 becomes 50 ×
        // 2 − 100 = 0, while 0 becomes −100 and 100 stays 100. A name that is not of the form
        // module/name falls through to the built-in voice below, which then reports the voice as
        // missing.
        if (const std::optional<ServiceVoice> named = serviceVoiceOf(*voiceName)) {
            // The service's rate, pitch and volume run from −100 to 100, its defaults at 0 and 100.
            ServiceUtterance utterance{
                *named, spokenText(*text),
                std::clamp(
                    EspeakProsody::rateSteps(argument<double>(*arguments, speech::utteranceKey::rate)) * 10,
                    -100, 100),
                std::clamp(
                    EspeakProsody::pitchSteps(argument<double>(*arguments, speech::utteranceKey::pitch)) * 10,
                    -100, 100),
                std::clamp(*volume * 2 - 100, -100, 100)};
            // Stored before the service is asked, so that onServiceFailed has both the replacement
            // and the key for its report.
            m_fallback = std::move(builtInUtterance);
            m_serviceVoiceKey = *engine + u'\n' + *voiceName;
            service().speak(std::move(utterance));
            return;
        }
    }
    std::optional<EspeakVoice> voice;
    // Without an engine, the name is looked up among the built-in voices. voice stays empty for
    // any other engine, and the utterance then keeps the voice chosen for the locale.
    if (!engine || *engine == speech::engine::builtIn) {
        voice = voiceName ? chooseVoice(builtIn, voiceName, locale) : localeVoice;
    }
    if (voice) {
        builtInUtterance.voiceId = voice->id;
    }
    // On false the call has already been answered with an error, so no fallback event may follow.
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
    // The callback owns copies of the result and the built-in entries, because the answer comes
    // after this method has returned. If the service gives no list in time, the call still
    // succeeds, with the built-in voices alone.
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
        // Made on first use, so its worker thread does not exist until voices are listed or a
        // service voice is asked for. finish tests m_service directly instead of calling this
        // method, and so does not create a service just to stop it.
        m_service = std::make_unique<SpeechDispatcherVoices>();
        connect(m_service.get(), &SpeechDispatcherVoices::begun, this, &SpeechHandler::onStarted);
        connect(m_service.get(), &SpeechDispatcherVoices::ended, this,
                [this] { finish(speech::phase::completed); });
        connect(m_service.get(), &SpeechDispatcherVoices::cancelled, this,
                [this] { finish(speech::phase::cancelled); });
        connect(m_service.get(), &SpeechDispatcherVoices::failed, this, &SpeechHandler::onServiceFailed);
    }
    return *m_service;
}

bool SpeechHandler::speakBuiltIn(EspeakUtterance utterance)
{
    // From here on the built-in voice is the one speaking. Clearing this lets pause work and makes
    // a late service failure have no effect.
    m_fallback.reset();
    std::shared_ptr<PcmStream> sound = m_engine->synthesize(std::move(utterance));
    // A result that tests true means that the sound could not be played.
    if (m_output.play(std::move(sound))) {
        // Nothing was heard of this utterance: it is refused, without an event.
        if (m_pendingReply) {
            // Taken out before the event is sent, so nothing that runs as a consequence can answer
            // the same call again.
            const MethodResult reply = *std::exchange(m_pendingReply, std::nullopt);
            // True when the service had begun and was then lost: the application has seen
            // "started", so it also gets a closing event before the error.
            if (m_startedSent) {
                sendEvent(speech::phase::error);
            }
            replyTtsError(reply);
        }
        return false;
    }
    return true;
}

void SpeechHandler::onServiceFailed(ServiceFailure reason)
{
    // An empty m_fallback means that the built-in voice has already taken over, and there is
    // nothing left to switch to.
    if (!m_pendingReply || !m_fallback) {
        return;
    }
    // Moved out first, because speakBuiltIn clears m_fallback before it uses its argument.
    EspeakUtterance utterance = std::move(*m_fallback);
    if (!speakBuiltIn(std::move(utterance))) {
        return;
    }
    // An absent service or voice is likely to be absent next time too, so it goes with a key and
    // is reported once for that voice. The other reasons get an empty key, which reportFallback
    // takes as "report each time".
    const bool absent = reason == ServiceFailure::unavailable || reason == ServiceFailure::voiceMissing;
    reportFallback(reason, absent ? m_serviceVoiceKey : QString());
}

void SpeechHandler::reportFallback(ServiceFailure reason, const QString &voiceKey)
{
    // If the same missing voice is asked for in two utterances, the first sends the event and the
    // second finds the key in the set and sends none.
    if (!voiceKey.isEmpty()) {
        if (m_reportedMissing.contains(voiceKey)) {
            return;
        }
        m_reportedMissing.insert(voiceKey);
    }
    sendEvent(speech::phase::fallback, fallbackReasonCode(reason));
}

void SpeechHandler::onStarted()
{
    // When the built-in voice takes over from a service that had already begun, its own start is
    // not announced, so an utterance has one "started" event.
    if (!m_pendingReply || m_startedSent) {
        return;
    }
    m_startedSent = true;
    sendEvent(speech::phase::started);
}

void SpeechHandler::finish(QStringView phase)
{
    if (!m_pendingReply) {
        return;
    }
    // Emptying m_pendingReply before anything is stopped makes this run once per utterance: a
    // signal raised by stopping a voice may lead back here, and then finds nothing pending.
    const MethodResult reply = *std::exchange(m_pendingReply, std::nullopt);
    m_output.stop();
    m_fallback.reset();
    // Whichever voice was speaking, both are stopped; for the service this does nothing when it
    // has no current utterance.
    if (m_service) {
        m_service->stop();
    }
    // The event is sent first, so the application hears how the utterance ended before the answer.
    sendEvent(phase);
    // Only the error phase is answered with an error. A cancelled utterance succeeds like a
    // completed one, and the event tells the two apart.
    if (phase == speech::phase::error) {
        replyTtsError(reply);
    } else {
        reply.success();
    }
}

void SpeechHandler::sendEvent(QStringView phase, const QString &reason)
{
    EncodableMap payload{
        {EncodableValue(speech::eventKey::id), EncodableValue(m_utteranceId)},
        {EncodableValue(speech::eventKey::phase), EncodableValue(phase)},
    };
    // Without a reason the key is left out of the event altogether, instead of being sent with an
    // empty text.
    if (!reason.isEmpty()) {
        payload.append(EncodableValue(speech::eventKey::reason), EncodableValue(reason));
    }
    // The host expects no answer to an event and ignores one.
    m_messenger.send(speech::name.toString(),
                     StandardMethodCodec::encodeMethodCall(
                         MethodCall{speech::method::ttsEvent.toString(), EncodableValue(payload)}),
                     [](std::optional<QByteArray>) {});
}

} // namespace parlima
