// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoro/QCoroTask>

#include <coroutine>
#include <deque>
#include <functional>
#include <memory>

namespace parlima {

/**
 * @brief Runs asynchronous operations one after another.
 *
 * Each operation starts when the one before it has finished, whether it succeeded or failed, and each
 * caller gets its own operation's result or exception. Waiting operations are resumed from the event
 * loop, never inside the call that finished the previous one.
 */
class SerialQueue
{
public:
    SerialQueue();

    template <typename T>
    QCoro::Task<T> run(std::function<QCoro::Task<T>()> operation)
    {
        auto state = m_state;
        Turn turn{state};
        co_await turn;
        const Release release{state};
        auto task = operation();
        co_return co_await std::move(task);
    }

    /** Whether an operation is running or waiting. */
    [[nodiscard]] bool busy() const { return m_state->busy; }

private:
    struct State
    {
        bool busy = false;
        std::deque<std::coroutine_handle<>> waiting;
    };

    struct Turn
    {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept;
        void await_suspend(std::coroutine_handle<> waiter);
        void await_resume() const noexcept {}
    };

    struct Release
    {
        std::shared_ptr<State> state;
        ~Release();
    };

    std::shared_ptr<State> m_state;
};

} // namespace parlima
