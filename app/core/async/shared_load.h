// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QMetaObject>

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace parlima {

/**
 * @brief One load shared by every caller: the first call starts it, calls made while it runs wait for
 * the same outcome, and a success is kept for every later call. A failure reaches every caller of
 * that attempt and is then forgotten, so the next call starts afresh.
 *
 * Waiting callers are resumed from the event loop. The state lives in a shared block, so a load in
 * progress stays valid even when the owner of this object goes away first.
 */
template <typename T>
class SharedLoad
{
public:
    SharedLoad()
        : m_state(std::make_shared<State>())
    {
    }

    /** The kept value, the outcome of the running load, or the outcome of a new one from @p start. */
    QCoro::Task<T> get(std::function<QCoro::Task<T>()> start)
    {
        auto state = m_state;
        if (state->kept) {
            co_return T(*state->kept);
        }
        if (auto attempt = state->running) {
            // A named awaiter: GCC 12 destroys the members of a braced temporary awaiter twice.
            Wait wait{attempt};
            co_await wait;
            if (attempt->error) {
                std::rethrow_exception(attempt->error);
            }
            co_return T(*attempt->value);
        }
        auto attempt = std::make_shared<Attempt>();
        state->running = attempt;
        try {
            attempt->value.emplace(co_await start());
            state->kept = attempt->value;
        } catch (...) {
            attempt->error = std::current_exception();
        }
        state->running.reset();
        attempt->done = true;
        for (const std::coroutine_handle<> waiter : std::exchange(attempt->waiting, {})) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [waiter]() { waiter.resume(); }, Qt::QueuedConnection);
        }
        if (attempt->error) {
            std::rethrow_exception(attempt->error);
        }
        co_return T(*attempt->value);
    }

    /** Whether a value is kept. */
    [[nodiscard]] bool loaded() const { return m_state->kept.has_value(); }

private:
    struct Attempt
    {
        std::optional<T> value;
        std::exception_ptr error;
        bool done = false;
        std::vector<std::coroutine_handle<>> waiting;
    };

    struct Wait
    {
        std::shared_ptr<Attempt> attempt;
        bool await_ready() const noexcept { return attempt->done; }
        void await_suspend(std::coroutine_handle<> waiter) { attempt->waiting.push_back(waiter); }
        void await_resume() const noexcept {}
    };

    struct State
    {
        std::optional<T> kept;
        std::shared_ptr<Attempt> running;
    };

    std::shared_ptr<State> m_state;
};

} // namespace parlima
