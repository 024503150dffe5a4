// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial_queue.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace parlima {

SerialQueue::SerialQueue()
    : m_state(std::make_shared<State>())
{
}

bool SerialQueue::Turn::await_ready() const noexcept
{
    if (state->busy) {
        return false;
    }
    state->busy = true;
    return true;
}

void SerialQueue::Turn::await_suspend(std::coroutine_handle<> waiter)
{
    state->waiting.push_back(waiter);
}

SerialQueue::Release::~Release()
{
    if (state->waiting.empty()) {
        state->busy = false;
        return;
    }
    // The turn passes straight to the next waiter, so a newcomer cannot overtake it.
    const std::coroutine_handle<> next = state->waiting.front();
    state->waiting.pop_front();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [next]() { next.resume(); }, Qt::QueuedConnection);
}

} // namespace parlima
