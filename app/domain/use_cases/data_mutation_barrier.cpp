// SPDX-License-Identifier: GPL-3.0-or-later
#include "data_mutation_barrier.h"

#include <QCoreApplication>
#include <QMetaObject>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Tracks running writes so that an exclusive operation can wait for them. A PendingWrite adds an
// entry to the shared map for its lifetime; the exclusive side takes a snapshot through
// runningWrites() and awaits each entry in turn. The state is held by shared pointer, so a write
// still running can outlive the barrier.
DataMutationBarrier::DataMutationBarrier()
    : m_state(std::make_shared<State>())
{
}

QString DataMutationBarrier::busyMessage()
{
    return u"Borrado en curso."_s;
}

void DataMutationBarrier::Completion::complete()
{
    // Set before the waiters are queued: whoever checks from now on finds it done and does not
    // suspend.
    done = true;
    // Waiters resume from the event loop, not inside the write that just finished.
    for (const std::coroutine_handle<> waiter : std::exchange(waiters, {})) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [waiter]() { waiter.resume(); }, Qt::QueuedConnection);
    }
}

std::vector<std::shared_ptr<DataMutationBarrier::Completion>>
DataMutationBarrier::State::runningWrites() const
{
    // A copy, because entries leave the map while the caller is suspended.
    std::vector<std::shared_ptr<Completion>> running;
    running.reserve(pendingWrites.size());
    for (const auto &entry : pendingWrites) {
        running.push_back(entry.second);
    }
    return running;
}

DataMutationBarrier::PendingWrite::PendingWrite(std::shared_ptr<State> state)
    : m_state(std::move(state))
    , m_id(m_state->nextWrite++)
{
    m_state->pendingWrites.emplace(m_id, std::make_shared<Completion>());
}

DataMutationBarrier::PendingWrite::~PendingWrite()
{
    const auto found = m_state->pendingWrites.find(m_id);
    const std::shared_ptr<Completion> completion = found->second;
    m_state->pendingWrites.erase(found);
    completion->complete();
}

} // namespace parlima
