// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QtGlobal>

#include <array>
#include <optional>

namespace parlima {

/**
 * @brief Turns the raw presses and releases of the switches into accepted presses.
 *
 * A switch that stays down counts once, however long it is held and however often the system
 * repeats its key. With an acceptance time, a press counts only once the switch has been held that
 * long; a shorter press (a tremor, a bump) is ignored. Times are in milliseconds of one clock.
 */
class SwitchFilter
{
public:
    static constexpr int switchCount = 2;

    void setAcceptanceMilliseconds(int milliseconds) { m_acceptance = qMax(0, milliseconds); }
    [[nodiscard]] int acceptanceMilliseconds() const { return m_acceptance; }

    /** The switch @p id (0 or 1) went down; true when this press counts at once. */
    bool press(int id, qint64 now);
    /**
     * The switch @p id came up. True when its press counts only now (it was held long enough but the
     * release is seen before the time was); a shorter press is dropped.
     */
    bool release(int id, qint64 now);
    /** Whether the switch is down and its press has not counted yet. */
    [[nodiscard]] bool pending(int id) const;
    [[nodiscard]] bool anyPending() const;
    /** The earliest time a held switch's press will count. */
    [[nodiscard]] std::optional<qint64> nextDeadline() const;
    /** The switches whose press counts by @p now, earliest first, each with the time it counted. */
    QList<std::pair<int, qint64>> advanceTo(qint64 now);
    /** Forgets every switch, as when the screen loses the keyboard. */
    void reset();

private:
    struct State
    {
        bool down = false;
        bool counted = false;
        qint64 since = 0;
    };

    [[nodiscard]] static bool valid(int id) { return id >= 0 && id < switchCount; }

    std::array<State, switchCount> m_switches{};
    int m_acceptance = 0;
};

} // namespace parlima
