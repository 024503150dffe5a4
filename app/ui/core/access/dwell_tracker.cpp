// SPDX-License-Identifier: GPL-3.0-or-later
#include "dwell_tracker.h"

#include <algorithm>

namespace parlima {

void DwellTracker::pointAt(quintptr target, qint64 now)
{
    // Repeated reports of the same target must not restart its dwell.
    if (target == m_target) {
        return;
    }
    // Leaving the target chosen last frees it: coming back to it is a new choice.
    if (target != m_lastChosen) {
        m_lastChosen = 0;
    }
    m_target = target;
    // During a quiet time the dwell counts from its end: pointed at 1200, quiet until 1500 and a
    // dwell of 1000 fall due at 2500.
    m_since = std::max(now, m_quietUntil);
}

void DwellTracker::quietUntil(qint64 until)
{
    // A quiet time can only be extended here, never cut short.
    m_quietUntil = std::max(m_quietUntil, until);
    m_since = std::max(m_since, m_quietUntil);
}

void DwellTracker::endQuiet(qint64 now)
{
    // Once the quiet time has run out this does nothing, so ordinary movement leaves the dwell
    // running.
    if (m_quietUntil > now) {
        m_quietUntil = now;
        m_since = now;
    }
}

std::optional<quintptr> DwellTracker::advanceTo(qint64 now)
{
    const std::optional<qint64> due = nextDeadline();
    if (!due || *due > now) {
        return std::nullopt;
    }
    // From here waitingToLeave() holds, so nextDeadline() is empty and the choice is reported
    // once.
    m_lastChosen = m_target;
    return m_target;
}

double DwellTracker::progress(qint64 now) const
{
    if (m_target == 0 || waitingToLeave() || now <= m_since) {
        return 0.0;
    }
    return std::min(1.0, double(now - m_since) / m_dwell);
}

std::optional<qint64> DwellTracker::nextDeadline() const
{
    if (m_target == 0 || waitingToLeave()) {
        return std::nullopt;
    }
    return m_since + m_dwell;
}

void DwellTracker::reset()
{
    const int dwell = m_dwell;
    *this = DwellTracker();
    m_dwell = dwell;
}

} // namespace parlima
