// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/data/services/device_speech_service.h"
#include "app/domain/models/speech_exception.h"
#include "app/domain/repositories/speech_repository.h"

#include <memory>

namespace parlima {

/**
 * @brief The speech repository over the device's speech service: turns the channel's maps, phase
 * strings and error codes into speech values. Channel errors of speaking and previewing reach the
 * caller unchanged; those of dictation become SpeechException.
 */
class DeviceSpeechRepository : public SpeechRepository,
                               public std::enable_shared_from_this<DeviceSpeechRepository>
{
public:
    explicit DeviceSpeechRepository(std::shared_ptr<DeviceSpeechService> service);

    /**
     * Each entry needs "id" and "locale" (strings), "requiresNetwork" (a boolean) and "quality" (an
     * integer, not kept); "engine", "variant", "module" and "name" are absent or strings. One bad entry fails
     * the whole list with a FormatError. @p locale is not forwarded: the host lists its Spanish voices.
     */
    [[nodiscard]] QCoro::Task<std::vector<SpeechVoice>> listVoices(QString locale) override;
    [[nodiscard]] QCoro::Task<> speak(QString locale, SpeechEventHandler onEvent, QString text,
                                      std::optional<QString> voiceEngine, std::optional<QString> voiceName,
                                      double pitch, double rate,
                                      std::optional<double> volume = std::nullopt) override;
    [[nodiscard]] QCoro::Task<> previewVoice(QString text, SpeechVoice voice, double pitch,
                                             double rate) override;
    [[nodiscard]] QCoro::Task<> stopSpeaking() override;
    [[nodiscard]] QCoro::Task<bool> pauseSpeaking() override;
    [[nodiscard]] QCoro::Task<bool> resumeSpeaking() override;
    [[nodiscard]] QCoro::Task<bool> requestMicrophonePermission() override;
    [[nodiscard]] QCoro::Task<QString> listen(QString locale) override;
    [[nodiscard]] QCoro::Task<> cancelListening() override;
    [[nodiscard]] QCoro::Task<> openTtsSettings() override;

    /**
     * Hands the event of a known phase ("started", "completed", "cancelled", "error", or "fallback"
     * with its @p reason code) to @p onEvent.
     */
    static void playbackEvent(const QString &phase, const SpeechEventHandler &onEvent,
                              const QString &reason = {});
    /** The dictation failure an error code of the channel stands for. */
    [[nodiscard]] static SpeechFailure failureOf(const QString &code);

private:
    std::shared_ptr<DeviceSpeechService> m_service;
};

} // namespace parlima
