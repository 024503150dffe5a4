// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "accessibility_preferences.h"
#include "recommendation.h"
#include "speaking_preferences.h"

#include <QString>

#include <optional>

namespace parlima {

/**
 * @brief The preferences of one profile: accessibility, voice, consents, the recommendation mode and how
 * the message is spoken.
 *
 * The voice rate is always normalised. The display name and the language tag are fixed.
 * `keepExplicitPronoun` is never stored, so every loaded profile has it true; the sentence realiser
 * makes temporary copies with it false.
 */
class UserProfile
{
public:
    static constexpr double defaultVoiceRate = 0.46;
    static constexpr double defaultVoicePitch = 0.78;
    static constexpr double minVoiceRate = 0.1;
    static constexpr double maxVoiceRate = 1.0;

    /** @brief Every stored field, for designated-initialiser construction; defaults are a new profile's. */
    struct Fields
    {
        AccessibilityPreferences accessibility{};
        double voiceRate = defaultVoiceRate;
        double voicePitch = defaultVoicePitch;
        std::optional<QString> voiceName{};
        std::optional<QString> voiceEngine{};
        bool keepExplicitPronoun = true;
        bool externalServicesEnabled = false;
        bool microphoneConsent = false;
        RecommendationMode recommendationMode = RecommendationMode::localOnly;
        SpeakingPreferences speaking{};
    };

    /** @brief Optional replacements for copyWith; an omitted field keeps its value. */
    struct Changes
    {
        std::optional<AccessibilityPreferences> accessibility{};
        std::optional<bool> externalServicesEnabled{};
        std::optional<bool> keepExplicitPronoun{};
        std::optional<bool> microphoneConsent{};
        std::optional<RecommendationMode> recommendationMode{};
        std::optional<QString> voiceEngine{};
        std::optional<QString> voiceName{};
        std::optional<double> voicePitch{};
        std::optional<double> voiceRate{};
        std::optional<SpeakingPreferences> speaking{};
    };

    UserProfile()
        : UserProfile(Fields{})
    {
    }
    explicit UserProfile(Fields fields);

    [[nodiscard]] const AccessibilityPreferences &accessibility() const { return m.accessibility; }
    [[nodiscard]] static QString displayName();
    [[nodiscard]] static QString languageTag();
    [[nodiscard]] double voiceRate() const { return m.voiceRate; }
    [[nodiscard]] double voicePitch() const { return m.voicePitch; }
    [[nodiscard]] const std::optional<QString> &voiceName() const { return m.voiceName; }
    [[nodiscard]] const std::optional<QString> &voiceEngine() const { return m.voiceEngine; }
    [[nodiscard]] bool keepExplicitPronoun() const { return m.keepExplicitPronoun; }
    [[nodiscard]] bool externalServicesEnabled() const { return m.externalServicesEnabled; }
    [[nodiscard]] bool microphoneConsent() const { return m.microphoneConsent; }
    [[nodiscard]] RecommendationMode recommendationMode() const { return m.recommendationMode; }
    [[nodiscard]] const SpeakingPreferences &speaking() const { return m.speaking; }
    [[nodiscard]] const Fields &fields() const { return m; }

    /**
     * A copy with the given fields replaced. A given voice rate is normalised; a voice chosen by name
     * without an engine forgets the engine.
     */
    [[nodiscard]] UserProfile copyWith(const Changes &changes) const;

    /** The default rate when missing, infinite or not a number; otherwise clamped to 0.1–1.0. */
    [[nodiscard]] static double normalizeVoiceRate(std::optional<double> rate);

    bool operator==(const UserProfile &other) const;

private:
    Fields m;
};

} // namespace parlima
