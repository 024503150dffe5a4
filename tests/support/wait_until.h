// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <functional>

namespace parlima::testing {

/**
 * Runs the event loop until @p condition holds or @p timeout passes; returns whether it held.
 * The condition is checked after every short slice of the event loop, never by sleeping.
 */
inline bool waitUntil(const std::function<bool()> &condition,
                      std::chrono::milliseconds timeout = std::chrono::seconds(20))
{
    const QDeadlineTimer deadline(timeout);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QEventLoop slice;
        QTimer::singleShot(std::chrono::milliseconds(5), &slice, &QEventLoop::quit);
        slice.exec();
    }
    return true;
}

} // namespace parlima::testing
