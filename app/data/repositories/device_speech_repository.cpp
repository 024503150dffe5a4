// SPDX-License-Identifier: GPL-3.0-or-later
#include "device_speech_repository.h"

#include "app/core/errors/app_errors.h"

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

const QString badVoiceList = u"La lista de voces del sistema no es válida."_s;

/** Runs a dictation operation; a channel error becomes the SpeechException of its code. */
template <typename T>
QCoro::Task<T> microphoneCall(QCoro::Task<T> operation)
{
    std::optional<SpeechFailure> failure;
    try {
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

const QString &requiredText(const DeviceSpeechService::VoiceEntry &entry, const QString &key)
{
    const auto found = entry.find(key);
    if (found == entry.end() || !found->second.is<QString>()) {
        throw FormatError(badVoiceList);
    }
    return *found->second.getIf<QString>();
}

std::optional<QString> optionalText(const DeviceSpeechService::VoiceEntry &entry, const QString &key)
{
    const auto found = entry.find(key);
    if (found == entry.end()) {
        return std::nullopt;
    }
    if (!found->second.is<QString>()) {
        throw FormatError(badVoiceList);
    }
    return *found->second.getIf<QString>();
}

std::optional<SpeechFallback> fallbackOf(const QString &reason)
{
    if (reason == u"voice_missing"_s) {
        return SpeechFallback::voiceMissing;
    }
    if (reason == u"service_unavailable"_s) {
        return SpeechFallback::serviceUnavailable;
    }
    if (reason == u"module_failed"_s) {
        return SpeechFallback::moduleFailed;
    }
    if (reason == u"service_silent"_s) {
        return SpeechFallback::serviceSilent;
    }
    if (reason == u"service_lost"_s) {
        return SpeechFallback::serviceLost;
    }
    return std::nullopt;
}

SpeechVoice voiceOf(const DeviceSpeechService::VoiceEntry &entry)
{
    const QString &id = requiredText(entry, u"id"_s);
    const QString &locale = requiredText(entry, u"locale"_s);
    const auto requiresNetwork = entry.find(u"requiresNetwork"_s);
    if (requiresNetwork == entry.end() || !requiresNetwork->second.is<bool>()) {
        throw FormatError(badVoiceList);
    }
    const auto quality = entry.find(u"quality"_s);
    if (quality == entry.end() || !quality->second.isInteger()) {
        throw FormatError(badVoiceList);
    }
    return SpeechVoice(id, locale, *requiresNetwork->second.getIf<bool>(), optionalText(entry, u"engine"_s),
                       optionalText(entry, u"variant"_s), optionalText(entry, u"module"_s),
                       optionalText(entry, u"name"_s));
}

} // namespace

DeviceSpeechRepository::DeviceSpeechRepository(std::shared_ptr<DeviceSpeechService> service)
    : m_service(std::move(service))
{
}

QCoro::Task<std::vector<SpeechVoice>> DeviceSpeechRepository::listVoices(QString)
{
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
    auto forward = [onEvent](const QString &, const QString &phase, const QString &reason) {
        playbackEvent(phase, onEvent, reason);
    };
    auto spoken = m_service->speak(text, voiceName, voiceEngine, rate, pitch, std::move(forward), volume);
    co_await std::move(spoken);
}

QCoro::Task<> DeviceSpeechRepository::previewVoice(QString, SpeechVoice voice, double pitch, double rate)
{
    auto self = shared_from_this();
    // Phases are read but no one is told.
    auto ignore = [](const QString &, const QString &phase, const QString &) {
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

QCoro::Task<bool> DeviceSpeechRepository::requestMicrophonePermission()
{
    auto self = shared_from_this();
    co_return co_await microphoneCall(m_service->requestMicrophonePermission());
}

QCoro::Task<QString> DeviceSpeechRepository::listen(QString)
{
    auto self = shared_from_this();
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
    co_await std::move(opening);
}

void DeviceSpeechRepository::playbackEvent(const QString &phase, const SpeechEventHandler &onEvent,
                                           const QString &reason)
{
    if (phase == u"fallback"_s) {
        // Another voice speaks: an unknown reason still says so, as the commonest one.
        if (onEvent) {
            onEvent(SpeechPlaybackEvent(fallbackOf(reason).value_or(SpeechFallback::voiceMissing)));
        }
        return;
    }
    std::optional<SpeechPlaybackPhase> known;
    if (phase == u"started"_s) {
        known = SpeechPlaybackPhase::started;
    } else if (phase == u"completed"_s) {
        known = SpeechPlaybackPhase::completed;
    } else if (phase == u"cancelled"_s) {
        known = SpeechPlaybackPhase::cancelled;
    } else if (phase == u"error"_s) {
        known = SpeechPlaybackPhase::error;
    }
    if (known && onEvent) {
        onEvent(SpeechPlaybackEvent(*known));
    }
}

SpeechFailure DeviceSpeechRepository::failureOf(const QString &code)
{
    if (code == u"microphone_permission_denied"_s) {
        return SpeechFailure::permissionDenied;
    }
    if (code == u"microphone_permission_permanently_denied"_s) {
        return SpeechFailure::permissionPermanentlyDenied;
    }
    if (code == u"speech_cancelled"_s) {
        return SpeechFailure::cancelled;
    }
    if (code == u"speech_busy"_s || code == u"microphone_permission_busy"_s) {
        return SpeechFailure::busy;
    }
    return SpeechFailure::unavailable;
}

} // namespace parlima
