// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/core/async/run_to_completion.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QEventLoop>

#include <chrono>

namespace parlima::testing {

using parlima::TaskTimedOut;

/** Runs the event loop until @p task finishes and returns its value, rethrowing its exception; throws
 * TaskTimedOut after @p timeout. */
template <typename T>
T runTask(QCoro::Task<T> task, std::chrono::milliseconds timeout = std::chrono::seconds(60))
{
    return runToCompletion(std::move(task), timeout);
}

/** Runs the event loop until every event posted so far (and those they post) has been handled. */
inline void drainEvents()
{
    for (int round = 0; round < 100; ++round) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

} // namespace parlima::testing
