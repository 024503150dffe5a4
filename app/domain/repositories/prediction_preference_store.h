// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/transition_counts.h"
#include "app/domain/repositories/private_data_eraser.h"

#include <QCoro/QCoroTask>

namespace parlima {

/** @brief The learned transition counts of one profile; erasing them is the learning's erasure. */
class PredictionPreferenceStore : public PrivateDataEraser
{
public:
    /** The stored counts; never fails (an unreadable record gives no counts). */
    [[nodiscard]] virtual QCoro::Task<TransitionCounts> loadTransitionCounts() = 0;
    /** Adds one to @p key; completes when the new count is stored, fails when storing fails. */
    [[nodiscard]] virtual QCoro::Task<> incrementTransition(QString key) = 0;
    /** Replaces the stored counts by an empty record. */
    [[nodiscard]] QCoro::Task<> erasePrivateData() override = 0;
    /** Whether no counts are held and the stored record is the empty one. */
    [[nodiscard]] QCoro::Task<bool> isPrivateDataErased() override = 0;
};

} // namespace parlima
