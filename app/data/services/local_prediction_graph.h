// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/prediction_graph.h"

#include <QStringList>

namespace parlima {

/**
 * @brief Continuations that depend on more than the last word: completing "encender la …" with the
 * light, and the access options after "silla de ruedas".
 */
class LocalPredictionGraph
{
public:
    /** The edges that @p context (the message's lower-cased words, in order) calls for; often none. */
    [[nodiscard]] static QList<PredictionEdge> curatedContinuations(const QStringList &context);
};

} // namespace parlima
