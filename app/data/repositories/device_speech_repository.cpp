// SPDX-License-Identifier: GPL-3.0-or-later
#include "device_speech_repository.h"

#include "app/core/errors/app_errors.h"
#include "app/core/localization/storage_strings.h"
#include "channels/speech_channel.h"

using namespace Qt::Literals::StringLiterals;

namespace speech = parlima::channels::speech;

namespace parlima {

namespace {

// Translates between the speech service's maps, strings and error codes and the domain's speech
// values. Voice entries pass through voiceOf, playback phases through playbackEvent, and dictation
// errors through microphoneCall to failureOf. Each service operation is a coroutine that begins
// with shared_from_this(), so the repository must already be owned by a std::shared_ptr when one
// is called.
const QString badVoiceList = StorageStrings().systemVoicesInvalid();

/** Runs a dictation operation; a channel error becomes the SpeechException of its code. */
template <typename T>
QCoro::Task<T> microphoneCall(QCoro::Task<T> operation)
{
    // Set in every case that reaches the throw below: both branches of the try return, and
    // exceptions other than PlatformException pass through untouched.
    std::optional<SpeechFailure> failure;
    try {
        // A void task has no value to return, so it needs its own branch; cancelListening takes
        // this one.
        if constexpr (std::is_void_v<T>) {
            co_await std::move(operation);
            co_return;
        } else {
            co_return co_await std::move(operation);
        }
    } catch (const PlatformException &error) {
        failure = DeviceSpeechRepository::failureOf(error.code());
    }
    throw SpeechException(*failure);
}

// A missing key and a value of another type fail alike. The result refers into the entry, so it is
// valid only as long as the entry is.
const QString &requiredText(const DeviceSpeechService::VoiceEntry &entry, QStringView key)
{
    const auto found = entry.find(key.toString());
    if (found == entry.end() || !found->second.is<QString>()) {
        throw FormatError(badVoiceList);
    }
    return *found->second.getIf<QString>();
}

// Absence is allowed and gives nothing, but a key that is present with something other than a
// string still fails the list.
std::optional<QString> optionalText(const DeviceSpeechService::VoiceEntry &entry, QStringView key)
{
    const auto found = entry.find(key.toString());
    if (found == entry.end()) {
        return std::nullopt;
    }
    if (!found->second.is<QString>()) {
        throw FormatError(badVoiceList);
    }
    return *found->second.getIf<QString>();
}

// An unknown reason gives nothing, which leaves the choice of a default to playbackEvent.
std::optional<SpeechFallback> fallbackOf(const QString &reason)
{
    if (reason == speech::fallbackReason::voiceMissing) {
        return SpeechFallback::voiceMissing;
    }
    if (reason == speech::fallbackReason::serviceUnavailable) {
        return SpeechFallback::serviceUnavailable;
    }
    if (reason == speech::fallbackReason::moduleFailed) {
        return SpeechFallback::moduleFailed;
    }
    if (reason == speech::fallbackReason::serviceSilent) {
        return SpeechFallback::serviceSilent;
    }
    if (reason == speech::fallbackReason::serviceLost) {
        return SpeechFallback::serviceLost;
    }
    return std::nullopt;
}

SpeechVoice voiceOf(const DeviceSpeechService::VoiceEntry &entry)
{
    const QString &id = requiredText(entry, speech::voiceKey::id);
    const QString &locale = requiredText(entry, speech::voiceKey::locale);
    const auto requiresNetwork = entry.find(speech::voiceKey::requiresNetwork.toString());
    if (requiresNetwork == entry.end() || !requiresNetwork->second.is<bool>()) {
        throw FormatError(badVoiceList);
    }
    // Quality is checked only for presence and type; its value goes no further.
    const auto quality = entry.find(speech::voiceKey::quality.toString());
    if (quality == entry.end() || !quality->second.isInteger()) {
        throw FormatError(badVoiceList);
    }
    return SpeechVoice(
        id, locale, *requiresNetwork->second.getIf<bool>(), optionalText(entry, speech::voiceKey::engine),
        optionalText(entry, speech::voiceKey::variant), optionalText(entry, speech::voiceKey::outputModule),
        optionalText(entry, speech::voiceKey::voiceName));
}

} // namespace

DeviceSpeechRepository::DeviceSpeechRepository(std::shared_ptr<DeviceSpeechService> service)
    : m_service(std::move(service))
{
}

QCoro::Task<std::vector<SpeechVoice>> DeviceSpeechRepository::listVoices(QString)
{
    // Holds the repository, and with it m_service, until the coroutine ends, even if the caller
    // lets go of it during the wait. The other operations do the same.
    auto self = shared_from_this();
    const std::vector<DeviceSpeechService::VoiceEntry> entries = co_await m_service->listVoices();
    std::vector<SpeechVoice> voices;
    voices.reserve(entries.size());
    for (const auto &entry : entries) {
        voices.push_back(voiceOf(entry));
    }
    co_return voices;
}

QCoro::Task<> DeviceSpeechRepository::speak(QString, SpeechEventHandler onEvent, QString text,
                                            std::optional<QString> voiceEngine,
                                            std::optional<QString> voiceName, double pitch, double rate,
                                            std::optional<double> volume)
{
    auto self = shared_from_this();
    // The handler is copied into the callback, so it does not depend on this coroutine's
    // parameter. The callback's first argument is not used.
    auto forward = [onEvent](const QString &, const QString &phase, const QString &reason) {
        playbackEvent(phase, onEvent, reason);
    };
    // The service takes name before engine and rate before pitch, the reverse of this method's
    // parameters. Each pair shares a type, so a swap would compile unnoticed.
    auto spoken = m_service->speak(text, voiceName, voiceEngine, rate, pitch, std::move(forward), volume);
    co_await std::move(spoken);
}

// The text parameter is unnamed and not forwarded; the service receives only the voice, rate and
// pitch.
QCoro::Task<> DeviceSpeechRepository::previewVoice(QString, SpeechVoice voice, double pitch, double rate)
{
    auto self = shared_from_this();
    // Phases are read but no one is told.
    auto ignore = [](const QString &, const QString &phase, const QString &) {
        // The null handler is allowed because playbackEvent tests it before calling.
        playbackEvent(phase, nullptr);
    };
    auto previewed = m_service->previewVoice(voice, rate, pitch, std::move(ignore));
    co_await std::move(previewed);
}

QCoro::Task<> DeviceSpeechRepository::stopSpeaking()
{
    auto self = shared_from_this();
    co_await m_service->stopSpeaking();
}

QCoro::Task<bool> DeviceSpeechRepository::pauseSpeaking()
{
    auto self = shared_from_this();
    co_return co_await m_service->pauseSpeaking();
}

QCoro::Task<bool> DeviceSpeechRepository::resumeSpeaking()
{
    auto self = shared_from_this();
    co_return co_await m_service->resumeSpeaking();
}

QCoro::Task<bool> DeviceSpeechRepository::requestMicrophonePermission()
{
    auto self = shared_from_this();
    co_return co_await microphoneCall(m_service->requestMicrophonePermission());
}

// The locale is not forwarded, so it has no influence on what the service listens for.
QCoro::Task<QString> DeviceSpeechRepository::listen(QString)
{
    auto self = shared_from_this();
    // The task is passed on without being awaited first, so an error it carries surfaces inside
    // microphoneCall's try and becomes a SpeechException.
    co_return co_await microphoneCall(m_service->listen());
}

QCoro::Task<> DeviceSpeechRepository::cancelListening()
{
    auto self = shared_from_this();
    co_await microphoneCall(m_service->cancelListening());
}

QCoro::Task<> DeviceSpeechRepository::openTtsSettings()
{
    auto self = shared_from_this();
    auto opening = m_service->openTtsSettings();
    // Awaited without microphoneCall, so a PlatformException from here keeps its type.
    co_await std::move(opening);
}

void DeviceSpeechRepository::playbackEvent(const QString &phase, const SpeechEventHandler &onEvent,
                                           const QString &reason)
{
    // Handled apart from the other phases because its event is built from a reason, not from a
    // playback phase.
    if (phase == speech::phase::fallback) {
        // Another voice speaks: an unknown reason still says so, as the commonest one.
        if (onEvent) {
            onEvent(SpeechPlaybackEvent(fallbackOf(reason).value_or(SpeechFallback::voiceMissing)));
        }
        return;
    }
    // Stays empty for a phase not listed here, and then no event is sent and no error raised.
    std::optional<SpeechPlaybackPhase> known;
    if (phase == speech::phase::started) {
        known = SpeechPlaybackPhase::started;
    } else if (phase == speech::phase::completed) {
        known = SpeechPlaybackPhase::completed;
    } else if (phase == speech::phase::cancelled) {
        known = SpeechPlaybackPhase::cancelled;
    } else if (phase == speech::phase::error) {
        known = SpeechPlaybackPhase::error;
    }
    if (known && onEvent) {
        onEvent(SpeechPlaybackEvent(*known));
    }
}

// Several codes can share one failure: a busy recogniser and a busy permission request both give
// busy. Any code not listed, an empty one included, counts as unavailable.
SpeechFailure DeviceSpeechRepository::failureOf(const QString &code)
{
    if (code == speech::error::microphonePermissionDenied) {
        return SpeechFailure::permissionDenied;
    }
    if (code == speech::error::microphonePermissionPermanentlyDenied) {
        return SpeechFailure::permissionPermanentlyDenied;
    }
    if (code == speech::error::speechCancelled) {
        return SpeechFailure::cancelled;
    }
    if (code == speech::error::speechBusy || code == speech::error::microphonePermissionBusy) {
        return SpeechFailure::busy;
    }
    return SpeechFailure::unavailable;
}

} // namespace parlima
