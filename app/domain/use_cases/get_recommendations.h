// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/communication_sequence.h"
#include "app/domain/repositories/recommendation_repository.h"

#include <memory>

namespace parlima {

/** The request words of @p message: a card gives its lemma, a text its text, each lower-cased. */
[[nodiscard]] QStringList recommendationContext(const CommunicationSequence &message);

/** @brief Asks for the next cards of the message being composed. */
class GetRecommendations
{
public:
    explicit GetRecommendations(std::shared_ptr<RecommendationRepository> repository)
        : m_repository(std::move(repository))
    {
    }

    /**
     * Up to eight suggestions for @p message while @p category is shown. @p requestNumber is the
     * caller's own counter, carried in the request id.
     */
    [[nodiscard]] QCoro::Task<QList<Recommendation>>
    call(QString category, qint64 requestNumber, CommunicationSequence message, QString transcript) const;

private:
    std::shared_ptr<RecommendationRepository> m_repository;
};

} // namespace parlima
