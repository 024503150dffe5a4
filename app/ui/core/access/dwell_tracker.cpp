// SPDX-License-Identifier: GPL-3.0-or-later
#include "dwell_tracker.h"

#include <algorithm>

namespace parlima {

// Times everything from m_since, which lies in the future during a cool-down: pointAt sets it,
// advanceTo moves it past each choice, and progress and nextDeadline measure from it.
void DwellTracker::pointAt(quintptr target, qint64 now)
{
    if (target == m_target) {
        return;
    }
    m_target = target;
    m_since = now;
    if (target != 0 && target == m_lastChosen) {
        // Coming back to what was just chosen waits out the rest of the cool-down first.
        m_since = std::max(now, m_lastChosenAt + m_coolDown);
    }
}

std::optional<quintptr> DwellTracker::advanceTo(qint64 now)
{
    const std::optional<qint64> due = nextDeadline();
    if (!due || *due > now) {
        return std::nullopt;
    }
    m_lastChosen = m_target;
    // Counts from the deadline, so a late call adds no drift: with both times 1000, a dwell begun
    // at 0 chooses at 1000, then at 3000.
    m_lastChosenAt = *due;
    m_since = *due + m_coolDown;
    return m_target;
}

double DwellTracker::progress(qint64 now) const
{
    if (m_target == 0 || now <= m_since) {
        return 0.0;
    }
    return std::min(1.0, double(now - m_since) / m_dwell);
}

std::optional<qint64> DwellTracker::nextDeadline() const
{
    if (m_target == 0) {
        return std::nullopt;
    }
    return m_since + m_dwell;
}

void DwellTracker::reset()
{
    // The configured times outlive the reset; target and choice history do not.
    const int dwell = m_dwell;
    const int coolDown = m_coolDown;
    *this = DwellTracker();
    m_dwell = dwell;
    m_coolDown = coolDown;
}

} // namespace parlima
