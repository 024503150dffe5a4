// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

namespace parlima {

/**
 * @brief A restartable single-shot timer: starting it again replaces the pending run. The view model
 * schedules its suggestion refresh with one; tests give it one they fire themselves.
 */
class RefreshTimer
{
public:
    virtual ~RefreshTimer() = default;
    /** Runs @p action once after @p delay, replacing any run still pending. */
    virtual void start(std::chrono::milliseconds delay, std::function<void()> action) = 0;
    /** Drops the pending run, if any. */
    virtual void cancel() = 0;
    [[nodiscard]] virtual bool pending() const = 0;
};

/** @brief The real timer, on the event loop. */
class QtRefreshTimer final : public RefreshTimer
{
public:
    QtRefreshTimer()
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this]() {
            // Taken first: the action may start the timer again.
            const std::function<void()> action = std::exchange(m_action, {});
            if (action) {
                action();
            }
        });
    }

    void start(std::chrono::milliseconds delay, std::function<void()> action) override
    {
        m_action = std::move(action);
        m_timer.start(delay);
    }

    void cancel() override
    {
        m_timer.stop();
        m_action = {};
    }

    [[nodiscard]] bool pending() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
    std::function<void()> m_action;
};

/** Makes the timer of one view model. */
using RefreshTimerFactory = std::function<std::unique_ptr<RefreshTimer>()>;

} // namespace parlima
