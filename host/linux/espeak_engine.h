// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/linux/espeak_speech_settings.h"
#include "host/linux/espeak_voices.h"
#include "host/linux/pcm_stream.h"

#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace parlima {

/** @brief What eSpeak NG is asked to say, and how. */
struct EspeakUtterance
{
    QString voiceId;
    EspeakProsody prosody;
    QString text;     /**< already reduced to spokenText() */
    int volume = 100; /**< eSpeak's amplitude in percent of the voice's normal loudness, 0 to 100 */
};

/**
 * @brief The process's eSpeak NG synthesiser, driven from one worker thread.
 *
 * eSpeak keeps its state in globals, so every call to it runs on the engine's own thread, one
 * utterance after another. Synthesis writes 16-bit mono PCM into a PcmStream as it goes; closing
 * that stream stops the synthesis within one buffer (about a tenth of a second of sound). The
 * Spanish voices are read once, when the engine starts: they are files of the installed
 * eSpeak NG data, and MBROLA voices are left out (MBROLA itself is not installable here).
 */
class EspeakEngine
{
public:
    /** How much synthesised sound may wait for the audio device before synthesis pauses. */
    static constexpr int backlogSeconds = 5;

    /** The process's engine, started on first use and stopped when its last user lets it go. */
    [[nodiscard]] static std::shared_ptr<EspeakEngine> shared();

    EspeakEngine(const EspeakEngine &) = delete;
    EspeakEngine &operator=(const EspeakEngine &) = delete;
    ~EspeakEngine();

    /** Whether eSpeak NG and its data could be loaded. */
    [[nodiscard]] bool isAvailable() const { return m_available; }
    /** The installed Spanish voices, in eSpeak's order; empty when the engine is unavailable. */
    [[nodiscard]] const std::vector<EspeakVoice> &voices() const { return m_voices; }
    [[nodiscard]] PcmFormat format() const { return m_format; }

    /**
     * Queues @p utterance and returns the stream its sound is written to. The stream fails when the
     * engine is unavailable or eSpeak refuses the voice or the text. With @p unboundedBacklog the
     * synthesis never waits for a reader (for writing the whole sound to a file).
     */
    [[nodiscard]] std::shared_ptr<PcmStream> synthesize(EspeakUtterance utterance,
                                                        bool unboundedBacklog = false);

private:
    struct Job
    {
        EspeakUtterance utterance;
        std::shared_ptr<PcmStream> stream;
    };

    EspeakEngine();
    void run();
    void start();
    void speak(const Job &job);

    std::thread m_worker;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    std::shared_ptr<PcmStream> m_current;
    bool m_stopping = false;

    bool m_available = false;
    PcmFormat m_format;
    std::vector<EspeakVoice> m_voices;
};

} // namespace parlima
