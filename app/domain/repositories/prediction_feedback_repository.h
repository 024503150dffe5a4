// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace parlima {

/** @brief Learns which card the user chose after which. */
class PredictionFeedbackRepository
{
public:
    virtual ~PredictionFeedbackRepository() = default;

    /** Counts @p chosen after @p previous (none: the first card of the message). */
    [[nodiscard]] virtual QCoro::Task<> recordSelection(std::optional<QString> previous, QString chosen) = 0;
};

} // namespace parlima
