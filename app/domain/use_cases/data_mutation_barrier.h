// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/core/errors/app_errors.h"

#include <QCoro/QCoroTask>

#include <coroutine>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace parlima {

/**
 * @brief Orders a profile session's writes against the operations that must see a quiet store.
 *
 * Every write of profile data runs through write(); erasing private data, leaving the profile and
 * reading it for export run through exclusive(). An exclusive operation starts only after the writes
 * already running have finished; while it runs, new writes and a second exclusive operation are
 * refused with "Borrado en curso.". Writes among themselves are not ordered here. Everything runs on
 * one thread; this orders tasks, it is not a lock.
 */
class DataMutationBarrier
{
public:
    DataMutationBarrier();

    [[nodiscard]] bool exclusiveActive() const { return m_state->exclusiveActive; }
    /** How many exclusive operations have started; a long read compares it before and after. */
    [[nodiscard]] std::int64_t generation() const { return m_state->generation; }

    /** Starts @p action at once unless an exclusive operation runs; its result or error is returned. */
    template <typename T>
    QCoro::Task<T> write(std::function<QCoro::Task<T>()> action)
    {
        auto state = m_state;
        if (state->exclusiveActive) {
            throw StateError(busyMessage());
        }
        const PendingWrite pending(state);
        auto task = action();
        co_return co_await std::move(task);
    }

    /** Waits for the writes running now, then runs @p action alone. */
    template <typename T>
    QCoro::Task<T> exclusive(std::function<QCoro::Task<T>()> action)
    {
        auto state = m_state;
        if (state->exclusiveActive) {
            throw StateError(busyMessage());
        }
        state->exclusiveActive = true;
        ++state->generation;
        const ExclusiveScope scope(state);
        const std::vector<std::shared_ptr<Completion>> running = state->runningWrites();
        for (const std::shared_ptr<Completion> &completion : running) {
            CompletionAwaiter finished(completion);
            co_await finished;
        }
        auto task = action();
        co_return co_await std::move(task);
    }

private:
    /** Completes once, when its write has finished (successfully or not); it never fails. */
    struct Completion
    {
        bool done = false;
        std::vector<std::coroutine_handle<>> waiters;
        void complete();
    };

    struct CompletionAwaiter
    {
        explicit CompletionAwaiter(std::shared_ptr<Completion> completion)
            : completion(std::move(completion))
        {
        }
        std::shared_ptr<Completion> completion;
        bool await_ready() const noexcept { return completion->done; }
        void await_suspend(std::coroutine_handle<> waiter) { completion->waiters.push_back(waiter); }
        void await_resume() const noexcept {}
    };

    struct State
    {
        bool exclusiveActive = false;
        std::int64_t generation = 0;
        std::uint64_t nextWrite = 0;
        std::map<std::uint64_t, std::shared_ptr<Completion>> pendingWrites;
        [[nodiscard]] std::vector<std::shared_ptr<Completion>> runningWrites() const;
    };

    /** Joins the pending writes for its lifetime, and completes its signal when it leaves. */
    class PendingWrite
    {
    public:
        explicit PendingWrite(std::shared_ptr<State> state);
        PendingWrite(const PendingWrite &) = delete;
        PendingWrite &operator=(const PendingWrite &) = delete;
        ~PendingWrite();

    private:
        std::shared_ptr<State> m_state;
        std::uint64_t m_id;
    };

    /** Clears the exclusive flag when the exclusive operation ends, however it ends. */
    class ExclusiveScope
    {
    public:
        explicit ExclusiveScope(std::shared_ptr<State> state)
            : m_state(std::move(state))
        {
        }
        ExclusiveScope(const ExclusiveScope &) = delete;
        ExclusiveScope &operator=(const ExclusiveScope &) = delete;
        ~ExclusiveScope() { m_state->exclusiveActive = false; }

    private:
        std::shared_ptr<State> m_state;
    };

    static QString busyMessage();

    std::shared_ptr<State> m_state;
};

} // namespace parlima
