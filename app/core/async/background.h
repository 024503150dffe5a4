// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <optional>
#include <type_traits>

namespace parlima {

/**
 * Runs a pure function on a worker thread and resumes on the caller's thread with its result. An
 * exception thrown by the function is rethrown here with its own type.
 */
template <typename Function, typename Result = std::invoke_result_t<Function>>
QCoro::Task<Result> runInBackground(Function function)
{
    struct Outcome
    {
        std::optional<std::conditional_t<std::is_void_v<Result>, bool, Result>> value;
        std::exception_ptr error;
    };
    auto work = [function = std::move(function)]() mutable {
        Outcome result;
        try {
            if constexpr (std::is_void_v<Result>) {
                function();
                result.value = true;
            } else {
                result.value.emplace(function());
            }
        } catch (...) {
            result.error = std::current_exception();
        }
        return result;
    };
    auto future = QtConcurrent::run(std::move(work));
    Outcome outcome = co_await future;
    if (outcome.error) {
        std::rethrow_exception(outcome.error);
    }
    if constexpr (!std::is_void_v<Result>) {
        co_return std::move(*outcome.value);
    }
}

} // namespace parlima
