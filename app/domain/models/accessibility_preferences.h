// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHashFunctions>

#include <optional>

namespace parlima {

/**
 * @brief The accessibility settings of one profile: text scale, high contrast, reduced motion and the
 * touch-and-hold time of the cards.
 */
class AccessibilityPreferences
{
public:
    /** @brief Optional replacements for copyWith; an omitted field keeps its value. */
    struct Changes
    {
        std::optional<double> textScale{};
        std::optional<bool> highContrast{};
        std::optional<bool> reduceMotion{};
        std::optional<int> holdMilliseconds{};
    };

    AccessibilityPreferences() = default;
    AccessibilityPreferences(double textScale, bool highContrast, bool reduceMotion, int holdMilliseconds)
        : m_textScale(textScale)
        , m_highContrast(highContrast)
        , m_reduceMotion(reduceMotion)
        , m_holdMilliseconds(holdMilliseconds)
    {
    }

    [[nodiscard]] double textScale() const { return m_textScale; }
    [[nodiscard]] bool highContrast() const { return m_highContrast; }
    [[nodiscard]] bool reduceMotion() const { return m_reduceMotion; }
    [[nodiscard]] int holdMilliseconds() const { return m_holdMilliseconds; }

    [[nodiscard]] AccessibilityPreferences copyWith(const Changes &changes) const
    {
        return {changes.textScale.value_or(m_textScale), changes.highContrast.value_or(m_highContrast),
                changes.reduceMotion.value_or(m_reduceMotion),
                changes.holdMilliseconds.value_or(m_holdMilliseconds)};
    }

    bool operator==(const AccessibilityPreferences &other) const = default;

private:
    double m_textScale = 1.0;
    bool m_highContrast = false;
    bool m_reduceMotion = false;
    int m_holdMilliseconds = 0;
};

inline size_t qHash(const AccessibilityPreferences &preferences, size_t seed = 0) noexcept
{
    // 0.0 and -0.0 compare equal, so they must hash alike.
    const double scale = preferences.textScale() == 0.0 ? 0.0 : preferences.textScale();
    return qHashMulti(seed, scale, preferences.highContrast(), preferences.reduceMotion(),
                      preferences.holdMilliseconds());
}

} // namespace parlima
