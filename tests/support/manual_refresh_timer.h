// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/ui/features/communication/view_models/refresh_timer.h"

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace parlima::testing {

/**
 * @brief Suggestion timers that run only when the test fires them. Every timer made by one clock is
 * recorded, so a test reaches the timer of a view model that a session built.
 */
class ManualRefreshClock
{
public:
    /** @brief One view model's timer. */
    class Timer final : public RefreshTimer
    {
    public:
        void start(std::chrono::milliseconds delay, std::function<void()> action) override
        {
            ++starts;
            lastDelay = delay;
            m_action = std::move(action);
        }
        void cancel() override { m_action = {}; }
        [[nodiscard]] bool pending() const override { return static_cast<bool>(m_action); }

        /** Runs the pending action as if its time had come; false when none was pending. */
        bool fire()
        {
            if (!m_action) {
                return false;
            }
            const std::function<void()> action = std::exchange(m_action, {});
            action();
            ++fired;
            return true;
        }

        int starts = 0;
        int fired = 0;
        std::chrono::milliseconds lastDelay{-1};

    private:
        std::function<void()> m_action;
    };

    /** The factory to give a view model (or a session). */
    [[nodiscard]] RefreshTimerFactory factory()
    {
        return [timers = m_timers]() {
            auto timer = std::make_unique<Timer>();
            timers->push_back(timer.get());
            return timer;
        };
    }

    /** The timer made last (the newest view model's). */
    [[nodiscard]] Timer &latest() const { return *m_timers->back(); }
    [[nodiscard]] std::size_t made() const { return m_timers->size(); }

private:
    std::shared_ptr<std::vector<Timer *>> m_timers = std::make_shared<std::vector<Timer *>>();
};

} // namespace parlima::testing
