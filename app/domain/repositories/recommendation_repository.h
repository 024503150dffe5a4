// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/recommendation.h"

#include <QCoro/QCoroTask>
#include <QList>

namespace parlima {

/** @brief Suggests the next cards for a message. */
class RecommendationRepository
{
public:
    virtual ~RecommendationRepository() = default;

    [[nodiscard]] virtual QCoro::Task<QList<Recommendation>> recommend(RecommendationRequest request) = 0;
};

} // namespace parlima
