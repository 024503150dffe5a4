// SPDX-License-Identifier: GPL-3.0-or-later
#include "espeak_engine.h"

#include "host/host_strings.h"

#include <espeak-ng/speak_lib.h>

#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <future>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

/** Size of the buffer eSpeak fills before it hands samples over, in milliseconds. */
constexpr int synthesisBufferMs = 100;

/** The stream of the utterance being synthesised, seen by eSpeak's callback on the worker thread. */
thread_local PcmStream *currentStream = nullptr;
thread_local bool currentStreamClosed = false;

int receiveSamples(short *samples, int count, espeak_EVENT *)
{
    if (currentStream == nullptr || currentStreamClosed) {
        return 1;
    }
    if (samples != nullptr && count > 0) {
        const QByteArrayView bytes(reinterpret_cast<const char *>(samples), qsizetype(count) * 2);
        if (!currentStream->write(bytes)) {
            // The reader is gone: ask eSpeak to stop this utterance.
            currentStreamClosed = true;
            return 1;
        }
    }
    return 0;
}

/** eSpeak's state outlives any one engine; it is loaded once per process. */
struct LoadedEspeak
{
    bool attempted = false;
    int sampleRate = 0;
};

LoadedEspeak &loadedEspeak()
{
    static LoadedEspeak loaded;
    return loaded;
}

/** Held around every use of eSpeak, so an engine that is stopping and its successor never overlap. */
std::mutex &espeakLock()
{
    static std::mutex lock;
    return lock;
}

std::mutex &sharedEngineLock()
{
    static std::mutex lock;
    return lock;
}

/** Whether eSpeak's data has the variant file @p name (variants live in "voices/!v"). */
bool variantInstalled(const QString &name)
{
    const char *dataPath = nullptr;
    espeak_Info(&dataPath);
    if (dataPath == nullptr) {
        return false;
    }
    return QFileInfo(QString::fromLocal8Bit(dataPath) + u"/voices/!v/"_s + name).isFile();
}

std::vector<EspeakVoice> listSpanishVoices()
{
    std::vector<EspeakVoice> voices;
    const espeak_VOICE **listed = espeak_ListVoices(nullptr);
    for (int i = 0; listed != nullptr && listed[i] != nullptr; ++i) {
        const espeak_VOICE &voice = *listed[i];
        if (voice.identifier == nullptr || std::strncmp(voice.identifier, "mb/", 3) == 0 ||
            voice.languages == nullptr) {
            continue;
        }
        // languages: a priority byte, then a NUL-terminated code, repeated; a zero priority ends it.
        for (const char *entry = voice.languages; *entry != 0; entry += std::strlen(entry + 1) + 2) {
            if (auto locale = spanishLocaleOf(QString::fromUtf8(entry + 1))) {
                const std::vector<EspeakVoice> offered =
                    withVariants(EspeakVoice{QString::fromUtf8(voice.identifier), *locale}, variantInstalled);
                voices.insert(voices.end(), offered.begin(), offered.end());
                break;
            }
        }
    }
    return voices;
}

} // namespace

std::shared_ptr<EspeakEngine> EspeakEngine::shared()
{
    std::lock_guard lock(sharedEngineLock());
    static std::weak_ptr<EspeakEngine> current;
    if (auto engine = current.lock()) {
        return engine;
    }
    std::shared_ptr<EspeakEngine> engine(new EspeakEngine());
    current = engine;
    return engine;
}

EspeakEngine::EspeakEngine()
{
    std::promise<void> ready;
    std::future<void> started = ready.get_future();
    m_worker = std::thread([this, &ready] {
        start();
        ready.set_value();
        run();
    });
    started.wait();
}

EspeakEngine::~EspeakEngine()
{
    {
        std::lock_guard lock(m_lock);
        m_stopping = true;
        for (const Job &job : m_jobs) {
            job.stream->close();
        }
        m_jobs.clear();
        if (m_current) {
            m_current->close();
        }
    }
    m_wake.notify_all();
    m_worker.join();
}

void EspeakEngine::start()
{
    std::lock_guard espeakInUse(espeakLock());
    LoadedEspeak &loaded = loadedEspeak();
    if (!loaded.attempted) {
        loaded.attempted = true;
        // Without DONT_EXIT eSpeak ends the whole process when its data folder is missing.
        const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, synthesisBufferMs, nullptr,
                                           espeakINITIALIZE_DONT_EXIT);
        if (rate > 0) {
            loaded.sampleRate = rate;
            espeak_SetSynthCallback(receiveSamples);
        }
    }
    if (loaded.sampleRate <= 0) {
        return;
    }
    m_format = PcmFormat{loaded.sampleRate, 1};
    m_voices = listSpanishVoices();
    m_available = true;
}

void EspeakEngine::run()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_lock);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_stopping) {
                return;
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
            m_current = job.stream;
        }
        speak(job);
        std::lock_guard lock(m_lock);
        m_current.reset();
    }
}

std::shared_ptr<PcmStream> EspeakEngine::synthesize(EspeakUtterance utterance, bool unboundedBacklog)
{
    auto stream = std::make_shared<PcmStream>(
        m_format, unboundedBacklog ? 0 : qint64(backlogSeconds) * m_format.bytesPerSecond());
    if (!m_available) {
        stream->fail(HostStrings::espeakUnavailable());
        return stream;
    }
    {
        std::lock_guard lock(m_lock);
        m_jobs.push_back(Job{std::move(utterance), stream});
    }
    m_wake.notify_all();
    return stream;
}

void EspeakEngine::speak(const Job &job)
{
    std::lock_guard espeakInUse(espeakLock());
    PcmStream &stream = *job.stream;
    if (stream.state() != PcmStream::State::open) {
        return;
    }
    const QByteArray voiceId = job.utterance.voiceId.toUtf8();
    if (espeak_SetVoiceByName(voiceId.constData()) != EE_OK) {
        stream.fail(HostStrings::espeakVoiceFailed());
        return;
    }
    // Set after the voice, which may bring its own defaults.
    espeak_SetParameter(espeakRATE, job.utterance.prosody.wordsPerMinute, 0);
    espeak_SetParameter(espeakPITCH, job.utterance.prosody.pitch, 0);
    // Every utterance sets its own volume, so a quiet one never leaves the next one quiet.
    espeak_SetParameter(espeakVOLUME, std::clamp(job.utterance.volume, 0, 100), 0);

    // Plain UTF-8 text: without espeakSSML "<", ">" and "&" are characters, not markup.
    const QByteArray text = job.utterance.text.toUtf8();
    currentStream = &stream;
    currentStreamClosed = false;
    const espeak_ERROR result = espeak_Synth(text.constData(), size_t(text.size()) + 1, 0, POS_CHARACTER, 0,
                                             espeakCHARS_UTF8, nullptr, nullptr);
    const bool closed = currentStreamClosed;
    currentStream = nullptr;
    if (closed) {
        return;
    }
    if (result != EE_OK) {
        stream.fail(HostStrings::espeakSynthesisFailed());
        return;
    }
    stream.finish();
}

} // namespace parlima
