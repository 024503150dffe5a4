// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "aac_symbol.h"

#include <QString>
#include <QStringList>

namespace parlima {

/** @brief One suggested next card. */
class Recommendation
{
public:
    explicit Recommendation(AacSymbol symbol)
        : m_symbol(std::move(symbol))
    {
    }

    [[nodiscard]] const AacSymbol &symbol() const { return m_symbol; }

private:
    AacSymbol m_symbol;
};

/** @brief What the next cards are asked for. */
struct RecommendationRequest
{
    QString requestId;   /**< "rec-", the time in microseconds since the epoch, "-", the caller's number */
    QStringList context; /**< one lower-cased word per message element, in order */
    QString transcript;  /**< text heard by the microphone, empty when none */
    QString category;    /**< the board category currently shown */
    int limit = 8;
};

/** @brief A candidate card's score and why it was offered. */
struct ScoredCandidate
{
    double score = 0;
    QString reason;
};

/**
 * @brief The user's recommendation setting, stored by position. Only `disabled` changes behaviour:
 * it hides every suggestion; the others behave like `localOnly`.
 */
enum class RecommendationMode {
    disabled = 0,
    localOnly = 1,
    contextualMicrophone = 2,
    contextualNoMicrophone = 3,
    full = 4,
};

} // namespace parlima
