// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace parlima {

/** @brief How far an utterance has got. */
enum class SpeechPlaybackPhase {
    started,   /**< its sound began */
    completed, /**< it was spoken to the end */
    cancelled, /**< it was stopped or replaced */
    error,     /**< it failed */
};

/** @brief One step of an utterance, delivered to whoever asked for it to be spoken. */
class SpeechPlaybackEvent
{
public:
    explicit SpeechPlaybackEvent(SpeechPlaybackPhase phase)
        : m_phase(phase)
    {
    }

    [[nodiscard]] SpeechPlaybackPhase phase() const { return m_phase; }
    bool operator==(const SpeechPlaybackEvent &) const = default;

private:
    SpeechPlaybackPhase m_phase;
};

} // namespace parlima
