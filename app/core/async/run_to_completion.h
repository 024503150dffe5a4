// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Blocking on a task, for command-line programs and tests only: the application itself never waits
// on a task, it awaits it.

#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace parlima {

/** @brief Raised by runToCompletion when the task did not finish in time. */
class TaskTimedOut : public std::runtime_error
{
public:
    TaskTimedOut()
        : std::runtime_error("the task did not finish in time")
    {
    }
};

namespace detail {

template <typename T>
struct TaskOutcome
{
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
    QEventLoop *loop = nullptr;
};

template <>
struct TaskOutcome<void>
{
    std::exception_ptr error;
    bool done = false;
    QEventLoop *loop = nullptr;
};

template <typename T>
QCoro::Task<> captureOutcome(QCoro::Task<T> task, std::shared_ptr<TaskOutcome<T>> outcome)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
        } else {
            outcome->value.emplace(co_await std::move(task));
        }
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->done = true;
    if (outcome->loop) {
        outcome->loop->quit();
    }
}

} // namespace detail

/**
 * Runs this thread's event loop until @p task finishes and returns its value, rethrowing its
 * exception (QCoro's waitFor never returns when the task throws). Throws TaskTimedOut after
 * @p timeout; the task is then left to finish on its own.
 */
template <typename T>
T runToCompletion(QCoro::Task<T> task, std::optional<std::chrono::milliseconds> timeout = std::nullopt)
{
    auto outcome = std::make_shared<detail::TaskOutcome<T>>();
    auto runner = detail::captureOutcome<T>(std::move(task), outcome);
    if (!outcome->done) {
        QEventLoop loop;
        outcome->loop = &loop;
        if (timeout) {
            QTimer::singleShot(*timeout, &loop, &QEventLoop::quit);
        }
        loop.exec();
        outcome->loop = nullptr;
    }
    if (!outcome->done) {
        throw TaskTimedOut();
    }
    if (outcome->error) {
        std::rethrow_exception(outcome->error);
    }
    if constexpr (!std::is_void_v<T>) {
        return std::move(*outcome->value);
    }
}

} // namespace parlima
