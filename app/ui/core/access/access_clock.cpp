// SPDX-License-Identifier: GPL-3.0-or-later
#include "access_clock.h"

#include <algorithm>

namespace parlima {

SystemAccessClock::SystemAccessClock(QObject *parent)
    : AccessClock(parent)
{
    m_elapsed.start();
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &AccessClock::woke);
}

void SystemAccessClock::wakeAt(qint64 at)
{
    m_timer.start(int(std::clamp<qint64>(at - now(), 0, 24 * 60 * 60 * 1000)));
}

void ManualAccessClock::advance(int milliseconds)
{
    const qint64 target = m_now + qMax(0, milliseconds);
    // A user that keeps asking for the same moment would never let time pass: bound the wake-ups.
    for (int wakes = 0; m_wake && *m_wake <= target && wakes < 100000; ++wakes) {
        m_now = qMax(m_now, *m_wake);
        m_wake.reset();
        Q_EMIT timeChanged();
        Q_EMIT woke();
    }
    m_now = target;
    Q_EMIT timeChanged();
}

} // namespace parlima
