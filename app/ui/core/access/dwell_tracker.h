// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <optional>

namespace parlima {

/**
 * @brief Dwell selection: a target the pointer rests on for the dwell time is chosen.
 *
 * Moving to another target, or off every target, starts over. A target just chosen is not chosen
 * again while the pointer stays on it: the pointer has to leave it first, so a pointer left resting
 * never repeats a choice. A quiet time (after the screen changed under the pointer) lets nothing be
 * chosen before it ends: the dwell on whatever is pointed at starts only then, or as soon as the
 * pointer moves. Targets are opaque non-zero keys; times are milliseconds of one clock.
 */
class DwellTracker
{
public:
    void setDwellMilliseconds(int milliseconds) { m_dwell = qMax(1, milliseconds); }

    /** The pointer is now over @p target (0: over none). */
    void pointAt(quintptr target, qint64 now);
    /** Nothing is chosen before @p until; the dwell under way starts again then. */
    void quietUntil(qint64 until);
    /** The pointer moved on purpose: a quiet time still running ends at @p now. */
    void endQuiet(qint64 now);
    [[nodiscard]] bool quiet(qint64 now) const { return now < m_quietUntil; }
    [[nodiscard]] qint64 quietEnd() const { return m_quietUntil; }
    /** The target whose dwell ended by @p now, if any. */
    std::optional<quintptr> advanceTo(qint64 now);
    [[nodiscard]] quintptr target() const { return m_target; }
    /** Whether the pointer is still on the target it chose last, which it must leave first. */
    [[nodiscard]] bool waitingToLeave() const { return m_target != 0 && m_target == m_lastChosen; }
    /** How far the dwell on the current target has come, from 0 to 1. */
    [[nodiscard]] double progress(qint64 now) const;
    [[nodiscard]] std::optional<qint64> nextDeadline() const;
    void reset();

private:
    quintptr m_target = 0;
    qint64 m_since = 0;
    quintptr m_lastChosen = 0;
    qint64 m_quietUntil = 0;
    int m_dwell = 1000;
};

} // namespace parlima
