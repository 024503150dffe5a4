// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

namespace parlima {

/**
 * @brief How one profile speaks: whether the message is reviewed before it is spoken, and whether each
 * card says its label as it is chosen.
 *
 * Without review, speaking the message says its first wording at once and the review stays one action
 * away. A card's label is said with the profile's voice and never holds up the message or the next card.
 */
class SpeakingPreferences
{
public:
    /** @brief Optional replacements for copyWith; an omitted field keeps its value. */
    struct Changes
    {
        std::optional<bool> reviewBeforeSpeaking{};
        std::optional<bool> speakEachCard{};
    };

    SpeakingPreferences() = default;
    SpeakingPreferences(bool reviewBeforeSpeaking, bool speakEachCard)
        : m_reviewBeforeSpeaking(reviewBeforeSpeaking)
        , m_speakEachCard(speakEachCard)
    {
    }

    [[nodiscard]] bool reviewBeforeSpeaking() const { return m_reviewBeforeSpeaking; }
    [[nodiscard]] bool speakEachCard() const { return m_speakEachCard; }

    [[nodiscard]] SpeakingPreferences copyWith(const Changes &changes) const
    {
        return {changes.reviewBeforeSpeaking.value_or(m_reviewBeforeSpeaking),
                changes.speakEachCard.value_or(m_speakEachCard)};
    }

    bool operator==(const SpeakingPreferences &other) const = default;

private:
    bool m_reviewBeforeSpeaking = true;
    bool m_speakEachCard = false;
};

} // namespace parlima
