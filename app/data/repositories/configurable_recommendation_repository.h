// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/repositories/recommendation_repository.h"

#include <memory>

namespace parlima {

/**
 * @brief The profile's recommendation repository. Suggestions are always computed on the device,
 * whatever the language-model settings say: requests go to the local engine unchanged.
 */
class ConfigurableRecommendationRepository : public RecommendationRepository
{
public:
    explicit ConfigurableRecommendationRepository(std::shared_ptr<RecommendationRepository> local)
        : m_local(std::move(local))
    {
    }

    [[nodiscard]] QCoro::Task<QList<Recommendation>> recommend(RecommendationRequest request) override
    {
        return m_local->recommend(std::move(request));
    }

private:
    std::shared_ptr<RecommendationRepository> m_local;
};

} // namespace parlima
