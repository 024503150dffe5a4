// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/private_data_deletion.h"
#include "app/domain/repositories/private_data_eraser.h"
#include "app/domain/use_cases/data_mutation_barrier.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <functional>
#include <memory>
#include <utility>

namespace parlima {

/**
 * @brief Erases the chosen groups of a profile's private data as the one exclusive operation of its
 * data mutation barrier, reads each back, and reports which groups are verifiably gone.
 *
 * A failing group never stops the others. Stopping speech and listening runs beside the erasers; its
 * confirmation is awaited after the last group, and an unconfirmed stop makes the result unsuccessful.
 */
class DeletePrivateData : public std::enable_shared_from_this<DeletePrivateData>
{
public:
    /** Each group with its eraser, in the order offered; the first eraser of a repeated group counts. */
    using Erasers = QList<std::pair<PrivateDataArea, std::shared_ptr<PrivateDataEraser>>>;
    /** Makes earlier copies of the store unreadable (seals it under a new key); throws when it cannot. */
    using SealEarlierCopies = std::function<QCoro::Task<>()>;

    /** @p sealEarlierCopies runs once after a deletion that erased at least one group. */
    [[nodiscard]] static std::shared_ptr<DeletePrivateData>
    create(std::shared_ptr<DataMutationBarrier> barrier, Erasers erasers,
           SealEarlierCopies sealEarlierCopies = {});

    /** The groups that have an eraser, in the order offered. */
    [[nodiscard]] QList<PrivateDataArea> availableAreas() const;

    /**
     * Erases and verifies @p areas one after another in the given order (each once), after every write
     * already under way, then awaits @p stopConfirmation (a failure counts as not confirmed). Fails at
     * once with "Borrado en curso." while another exclusive operation runs; the stop is still awaited.
     */
    [[nodiscard]] QCoro::Task<PrivateDataDeletionResult> call(QList<PrivateDataArea> areas,
                                                              QCoro::Task<bool> stopConfirmation);

private:
    /** The stop confirmation of one call, and whether its erasers began. */
    struct Run
    {
        explicit Run(QCoro::Task<bool> stop)
            : stop(std::move(stop))
        {
        }
        QCoro::Task<bool> stop;
        bool started = false;
    };

    DeletePrivateData(std::shared_ptr<DataMutationBarrier> barrier, Erasers erasers,
                      SealEarlierCopies sealEarlierCopies);

    [[nodiscard]] QCoro::Task<PrivateDataDeletionResult> eraseAll(QList<PrivateDataArea> areas,
                                                                  std::shared_ptr<Run> run);
    /** Erases and verifies one group: "Almacén no disponible." without an eraser, "Borrado sin verificar.".
     */
    [[nodiscard]] QCoro::Task<> eraseArea(PrivateDataArea area);
    [[nodiscard]] static QCoro::Task<bool> confirmStop(std::shared_ptr<Run> run);

    const std::shared_ptr<DataMutationBarrier> m_barrier;
    const Erasers m_erasers;
    const SealEarlierCopies m_sealEarlierCopies;
};

} // namespace parlima
