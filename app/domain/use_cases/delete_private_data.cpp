// SPDX-License-Identifier: GPL-3.0-or-later
#include "delete_private_data.h"

#include "app/core/errors/app_errors.h"

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Runs a private-data deletion as the barrier's exclusive operation and gathers the outcome into
// one result. call() hands eraseAll() to the barrier; eraseAll() passes each distinct area to
// eraseArea(), then seals earlier copies, then awaits the stop. A Run shared between call() and
// eraseAll() carries the stop task and a flag that tells a refusal by the barrier from a failure
// inside the operation.
std::shared_ptr<DeletePrivateData> DeletePrivateData::create(std::shared_ptr<DataMutationBarrier> barrier,
                                                             Erasers erasers,
                                                             SealEarlierCopies sealEarlierCopies)
{
    // The constructor is private, so std::make_shared cannot reach it.
    return std::shared_ptr<DeletePrivateData>(
        new DeletePrivateData(std::move(barrier), std::move(erasers), std::move(sealEarlierCopies)));
}

DeletePrivateData::DeletePrivateData(std::shared_ptr<DataMutationBarrier> barrier, Erasers erasers,
                                     SealEarlierCopies sealEarlierCopies)
    : m_barrier(std::move(barrier))
    , m_erasers(std::move(erasers))
    , m_sealEarlierCopies(std::move(sealEarlierCopies))
{
}

QList<PrivateDataArea> DeletePrivateData::availableAreas() const
{
    QList<PrivateDataArea> areas;
    for (const auto &[area, eraser] : m_erasers) {
        // Entries with a null eraser are skipped, matching the lookup in eraseArea(), so an
        // offered area has an eraser there too.
        if (eraser && !areas.contains(area)) {
            areas.append(area);
        }
    }
    return areas;
}

QCoro::Task<PrivateDataDeletionResult> DeletePrivateData::call(QList<PrivateDataArea> areas,
                                                               QCoro::Task<bool> stopConfirmation)
{
    auto self = shared_from_this();
    // std::function needs a copyable target and a QCoro task can only be moved, so the stop task
    // sits behind a shared pointer.
    auto run = std::make_shared<Run>(std::move(stopConfirmation));
    std::function<QCoro::Task<PrivateDataDeletionResult>()> operation = [self, areas, run]() {
        run->started = true;
        return self->eraseAll(areas, run);
    };
    std::exception_ptr refusal;
    try {
        auto exclusive = m_barrier->exclusive(std::move(operation));
        co_return co_await std::move(exclusive);
    } catch (...) {
        if (run->started) {
            throw;
        }
        // co_await is not allowed inside a catch handler, so the exception is kept and rethrown
        // once the stop has been awaited.
        refusal = std::current_exception();
    }
    // Refused before any eraser began: the stop under way is still awaited, so no task is left behind.
    auto stop = confirmStop(run);
    (void)co_await std::move(stop);
    std::rethrow_exception(refusal);
}

QCoro::Task<PrivateDataDeletionResult> DeletePrivateData::eraseAll(QList<PrivateDataArea> areas,
                                                                   std::shared_ptr<Run> run)
{
    auto self = shared_from_this();
    QList<PrivateDataArea> erased;
    QList<PrivateDataArea> failed;
    for (const PrivateDataArea area : areas) {
        // For areas A, B, A the second A is skipped whether the first was erased or failed.
        if (erased.contains(area) || failed.contains(area)) {
            continue;
        }
        bool verified = false;
        try {
            auto erase = eraseArea(area);
            co_await std::move(erase);
            // Reached only when eraseArea() has both erased and read back the area.
            verified = true;
        } catch (const std::exception &) {
            // The group is reported as failed and can be retried alone; the others go on.
        }
        (verified ? erased : failed).append(area);
    }
    // What was erased must not open from a backup, a snapshot or a disk block of the store either.
    bool sealed = true;
    // With nothing erased or no sealing function, sealed stays true.
    if (!erased.isEmpty() && m_sealEarlierCopies) {
        try {
            auto sealing = m_sealEarlierCopies();
            co_await std::move(sealing);
        } catch (const std::exception &) {
            sealed = false;
        }
    }
    auto stop = confirmStop(run);
    const bool stopVerified = co_await std::move(stop);
    co_return PrivateDataDeletionResult(erased, failed, stopVerified, sealed);
}

QCoro::Task<> DeletePrivateData::eraseArea(PrivateDataArea area)
{
    // Keeps the object, and so m_erasers, alive while the coroutine is suspended.
    auto self = shared_from_this();
    std::shared_ptr<PrivateDataEraser> eraser;
    for (const auto &[offered, candidate] : m_erasers) {
        if (offered == area && candidate) {
            eraser = candidate;
            break;
        }
    }
    if (!eraser) {
        throw StateError(u"Almacén no disponible."_s);
    }
    co_await eraser->erasePrivateData();
    const bool erased = co_await eraser->isPrivateDataErased();
    if (!erased) {
        throw StateError(u"Borrado sin verificar."_s);
    }
}

QCoro::Task<bool> DeletePrivateData::confirmStop(std::shared_ptr<Run> run)
{
    try {
        // Moves the task out, so it may run once per Run: eraseAll() calls it after the operation
        // started, call() only when it did not.
        co_return co_await std::move(run->stop);
    } catch (const std::exception &) {
        co_return false;
    }
}

} // namespace parlima
