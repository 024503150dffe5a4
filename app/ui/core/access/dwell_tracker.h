// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <optional>

namespace parlima {

/**
 * @brief Dwell selection: a target the pointer rests on for the dwell time is chosen.
 *
 * Moving to another target, or off every target, starts over. After a choice the same target can
 * be chosen again only after a cool-down and a whole new dwell, so a pointer left resting does not
 * repeat a choice at once. Targets are opaque non-zero keys; times are milliseconds of one clock.
 */
class DwellTracker
{
public:
    static constexpr int defaultCoolDownMilliseconds = 1000;

    void setDwellMilliseconds(int milliseconds) { m_dwell = qMax(1, milliseconds); }
    void setCoolDownMilliseconds(int milliseconds) { m_coolDown = qMax(0, milliseconds); }

    /** The pointer is now over @p target (0: over none). */
    void pointAt(quintptr target, qint64 now);
    /** The target whose dwell ended by @p now, if any. */
    std::optional<quintptr> advanceTo(qint64 now);
    [[nodiscard]] quintptr target() const { return m_target; }
    /** How far the dwell on the current target has come, from 0 to 1. */
    [[nodiscard]] double progress(qint64 now) const;
    [[nodiscard]] std::optional<qint64> nextDeadline() const;
    void reset();

private:
    quintptr m_target = 0;
    qint64 m_since = 0;
    quintptr m_lastChosen = 0;
    qint64 m_lastChosenAt = 0;
    int m_dwell = 1000;
    int m_coolDown = defaultCoolDownMilliseconds;
};

} // namespace parlima
