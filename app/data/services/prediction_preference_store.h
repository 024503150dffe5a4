// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/transition_counts.h"

#include <QString>

namespace parlima {

/** The record that holds a profile's learned transition counts. */
inline QString transitionCountsRecordName()
{
    return QStringLiteral("prediction.transitionCounts.v1");
}

/** How many transition keys are kept; the rarest go first. */
inline constexpr qsizetype maximumTransitionKeys = 400;

/**
 * The counts stored in @p text, limited to the maximum number of keys. Members with a blank key or a
 * value that is not a positive integer are dropped. Throws FormatError when the text is not a JSON object.
 */
[[nodiscard]] TransitionCounts decodeTransitionCounts(const QString &text);

/** The stored form of @p counts: one JSON object, members in insertion order. */
[[nodiscard]] QString encodeTransitionCounts(const TransitionCounts &counts);

} // namespace parlima
