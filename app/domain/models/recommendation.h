// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "aac_symbol.h"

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
