// SPDX-License-Identifier: GPL-3.0-or-later
#include "private_data_erasure.h"

#include "app/core/async/shared_load.h"
#include "app/core/errors/app_errors.h"

#include <algorithm>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Erases private data in two parts: the session handles the message in memory, while the deletion
// use case takes the stored areas. A request from QML is checked and converted, then runs through
// deleteForQml() into deletePrivateData(), which brackets the use case with beginErasure() before
// and applyErasure() and afterErasure() behind it. The outcome stays in m_lastDeletion, from which
// the lists of erased and failed areas are built. The session is held by reference, so it must
// outlive this object.
PrivateDataErasure::PrivateDataErasure(ErasableSession &session, std::shared_ptr<DeletePrivateData> deletion,
                                       QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_deletion(std::move(deletion))
    , m_deletableAreas(new PrivateDataAreaListModel(this))
{
    m_deletableAreas->setAreas(deletableAreas());
}

QList<PrivateDataArea> PrivateDataErasure::deletableAreas() const
{
    // Without a use case there is no stored area to offer, and the result holds just the message.
    const QList<PrivateDataArea> offered =
        m_deletion ? m_deletion->availableAreas() : QList<PrivateDataArea>();
    QList<PrivateDataArea> ordered;
    // Walking the full list fixes the order and drops repeats: if the use case offers areas C and
    // A, the result is the message, A and C in the order of allPrivateDataAreas().
    for (const PrivateDataArea area : allPrivateDataAreas()) {
        if (area == PrivateDataArea::message || offered.contains(area)) {
            ordered << area;
        }
    }
    return ordered;
}

QVariantList PrivateDataErasure::lastErasedAreas() const
{
    QVariantList areas;
    if (m_lastDeletion) {
        for (const PrivateDataArea area : m_lastDeletion->erasedAreas()) {
            areas << static_cast<int>(area);
        }
    }
    return areas;
}

QVariantList PrivateDataErasure::lastFailedAreas() const
{
    QVariantList areas;
    if (m_lastDeletion) {
        for (const PrivateDataArea area : m_lastDeletion->failedAreas()) {
            areas << static_cast<int>(area);
        }
    }
    return areas;
}

void PrivateDataErasure::refreshModel()
{
    m_deletableAreas->setAreas(deletableAreas());
}

QCoro::Task<bool> PrivateDataErasure::deletePrivateData(QList<PrivateDataArea> areas)
{
    const std::shared_ptr<void> alive = m_session.keepAlive();
    const QList<PrivateDataArea> deletable = deletableAreas();
    // An empty list passes this check, so a request for no areas still runs the whole sequence.
    const bool allDeletable = std::all_of(areas.cbegin(), areas.cend(), [&deletable](PrivateDataArea area) {
        return deletable.contains(area);
    });
    if (!m_session.isActive() || m_session.exclusiveOperationRuns() || !allDeletable) {
        co_return false;
    }
    // Asked last, because refusedWhileLocked() also tells the user about the lock; a request
    // refused for another reason must not show that message.
    if (m_session.refusedWhileLocked()) {
        co_return false;
    }
    m_deleting = true;
    m_lastDeletion.reset();
    m_session.beginErasure(areas);

    // The stop confirmation starts now; the deletion waits for it, and a failed call still reads it.
    SharedLoad<bool> stop;
    ErasableSession *session = &m_session;
    std::function<QCoro::Task<bool>()> stopping = [session, alive]() { return session->confirmStop(); };
    auto started = stop.get(stopping);
    QList<PrivateDataArea> stored = areas;
    // The use case deals with stored data only, so the message is taken out here and added to its
    // result again below.
    stored.removeAll(PrivateDataArea::message);
    const bool eraseMessage = areas.contains(PrivateDataArea::message);
    std::optional<PrivateDataDeletionResult> result;
    try {
        // Throwing here sends a missing use case down the same path as a failed call, so the
        // session still gets a result and afterErasure() still runs.
        if (!m_deletion) {
            throw StateError(u"Almacén no disponible."_s);
        }
        auto erasing = m_deletion->call(stored, stop.get(stopping));
        const PrivateDataDeletionResult erased = co_await std::move(erasing);
        QList<PrivateDataArea> erasedAreas = erased.erasedAreas();
        if (eraseMessage) {
            erasedAreas << PrivateDataArea::message;
        }
        result.emplace(erasedAreas, erased.failedAreas(), erased.stopVerified(),
                       erased.earlierCopiesSealed());
    } catch (...) {
        // Reported as a deletion in which nothing was erased.
    }
    // The stop is awaited here and not in the handler because C++ forbids co_await inside a catch
    // block. Every requested area then counts as failed.
    if (!result) {
        auto confirming = stop.get(stopping);
        const bool stopVerified = co_await std::move(confirming);
        result.emplace(QList<PrivateDataArea>(), areas, stopVerified);
    }
    (void)started;

    // Memory is brought in line first, then the result is stored and the running flag cleared, so
    // afterErasure() already finds the finished state.
    m_session.applyErasure(*result);
    m_lastDeletion = result;
    m_deleting = false;
    auto reloading = m_session.afterErasure();
    co_await std::move(reloading);
    co_return result->successful();
}

void PrivateDataErasure::requestDeletePrivateData(const QVariantList &areas)
{
    QList<PrivateDataArea> chosen;
    for (const QVariant &area : areas) {
        bool ok = false;
        const int value = area.toInt(&ok);
        // One value that is not a number or is out of range refuses the whole request before
        // anything is erased. The upper bound is the value of activity, so an area numbered above
        // it would be refused until this bound moves.
        if (!ok || value < 0 || value > static_cast<int>(PrivateDataArea::activity)) {
            Q_EMIT deletionFinished(false);
            return;
        }
        chosen << static_cast<PrivateDataArea>(value);
    }
    auto deleting = deleteForQml(chosen);
    Q_UNUSED(deleting);
}

QCoro::Task<> PrivateDataErasure::deleteForQml(QList<PrivateDataArea> areas)
{
    // Keeps the owner alive past the wait, since the signal below is emitted on this object. A
    // refusal and an exception both end as deletionFinished(false).
    const std::shared_ptr<void> alive = m_session.keepAlive();
    bool successful = false;
    try {
        auto deleting = deletePrivateData(std::move(areas));
        successful = co_await std::move(deleting);
    } catch (...) {
        successful = false;
    }
    Q_EMIT deletionFinished(successful);
}

} // namespace parlima
