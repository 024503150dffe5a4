// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

namespace parlima {

/** @brief Why the built-in voice speaks instead of the chosen one. */
enum class SpeechFallback {
    voiceMissing,       /**< the chosen voice is not on this computer */
    serviceUnavailable, /**< the desktop's speech service does not answer */
    moduleFailed,       /**< the speech service's module refused the voice or the text */
    serviceSilent,      /**< the speech service did not begin speaking in time */
    serviceLost,        /**< the speech service stopped while it spoke */
};

/** @brief How far an utterance has got. */
enum class SpeechPlaybackPhase {
    started,   /**< its sound began */
    completed, /**< it was spoken to the end */
    cancelled, /**< it was stopped or replaced */
    error,     /**< it failed */
    fallback,  /**< the built-in voice took over; fallback() says why */
};

/** @brief One step of an utterance, delivered to whoever asked for it to be spoken. */
class SpeechPlaybackEvent
{
public:
    explicit SpeechPlaybackEvent(SpeechPlaybackPhase phase)
        : m_phase(phase)
    {
    }
    /** The built-in voice took over, for @p reason. */
    explicit SpeechPlaybackEvent(SpeechFallback reason)
        : m_phase(SpeechPlaybackPhase::fallback)
        , m_fallback(reason)
    {
    }

    [[nodiscard]] SpeechPlaybackPhase phase() const { return m_phase; }
    /** Why another voice speaks; only for the phase `fallback`. */
    [[nodiscard]] std::optional<SpeechFallback> fallback() const { return m_fallback; }
    bool operator==(const SpeechPlaybackEvent &) const = default;

private:
    SpeechPlaybackPhase m_phase;
    std::optional<SpeechFallback> m_fallback;
};

} // namespace parlima
