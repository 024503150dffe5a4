// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <coroutine>
#include <memory>
#include <utility>
#include <vector>

namespace parlima::testing {

/**
 * @brief An awaitable the test opens by hand, so that a coroutine under test can be held at a chosen
 * point. Copies share the gate. Opening resumes the waiters at once, inside open().
 */
class Gate
{
public:
    Gate()
        : m_state(std::make_shared<State>())
    {
    }

    void open()
    {
        m_state->open = true;
        for (const std::coroutine_handle<> waiter : std::exchange(m_state->waiters, {})) {
            waiter.resume();
        }
    }
    [[nodiscard]] bool isOpen() const { return m_state->open; }
    [[nodiscard]] bool hasWaiters() const { return !m_state->waiters.empty(); }

    bool await_ready() const noexcept { return m_state->open; }
    void await_suspend(std::coroutine_handle<> waiter) { m_state->waiters.push_back(waiter); }
    void await_resume() const noexcept {}

private:
    struct State
    {
        bool open = false;
        std::vector<std::coroutine_handle<>> waiters;
    };
    std::shared_ptr<State> m_state;
};

} // namespace parlima::testing
