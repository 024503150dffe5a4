// SPDX-License-Identifier: GPL-3.0-or-later
#include "switch_filter.h"

#include <algorithm>

namespace parlima {

// Tracks when each switch went down and whether that press has counted. With no acceptance time
// press reports it at once; otherwise it stays pending until advanceTo, or a late enough release,
// counts it. The caller learns from nextDeadline when to call advanceTo. The counted flag keeps
// one press from being reported twice.
bool SwitchFilter::press(int id, qint64 now)
{
    if (!valid(id) || m_switches[id].down) {
        // A key the system repeats while held arrives as more presses without releases.
        return false;
    }
    State &state = m_switches[id];
    state.down = true;
    state.since = now;
    state.counted = m_acceptance == 0;
    return state.counted;
}

bool SwitchFilter::release(int id, qint64 now)
{
    if (!valid(id)) {
        return false;
    }
    // Worked out before the state is cleared below, since pending and the elapsed time both depend
    // on it.
    const bool countsNow = pending(id) && now - m_switches[id].since >= m_acceptance;
    m_switches[id] = State{};
    return countsNow;
}

bool SwitchFilter::pending(int id) const
{
    return valid(id) && m_switches[id].down && !m_switches[id].counted;
}

bool SwitchFilter::anyPending() const
{
    return pending(0) || pending(1);
}

std::optional<qint64> SwitchFilter::nextDeadline() const
{
    std::optional<qint64> earliest;
    for (int id = 0; id < switchCount; ++id) {
        if (pending(id)) {
            const qint64 at = m_switches[id].since + m_acceptance;
            earliest = earliest ? std::min(*earliest, at) : at;
        }
    }
    return earliest;
}

QList<std::pair<int, qint64>> SwitchFilter::advanceTo(qint64 now)
{
    QList<std::pair<int, qint64>> counted;
    for (int id = 0; id < switchCount; ++id) {
        State &state = m_switches[id];
        if (pending(id) && now - state.since >= m_acceptance) {
            state.counted = true;
            // Reports when the time was reached, not when it was noticed: down at 1000 with an
            // acceptance of 300 gives 1300, even if now is 1500.
            counted.append({id, state.since + m_acceptance});
        }
    }
    std::sort(counted.begin(), counted.end(),
              [](const auto &left, const auto &right) { return left.second < right.second; });
    return counted;
}

void SwitchFilter::reset()
{
    m_switches = {};
}

} // namespace parlima
