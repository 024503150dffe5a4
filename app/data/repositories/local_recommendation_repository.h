// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/prediction_graph.h"
#include "app/domain/repositories/prediction_feedback_repository.h"
#include "app/domain/repositories/prediction_preference_store.h"
#include "app/domain/repositories/recommendation_repository.h"
#include "app/domain/repositories/symbol_repository.h"

#include <memory>

namespace parlima {

class VocabularyIndex;

/**
 * @brief The on-device suggestion engine: scores cards from the curated graph, its context rules, the
 * "sin" phrase rule, topics heard in the transcript, the board category and the learned transitions,
 * and records each chosen card as a transition.
 */
class LocalRecommendationRepository : public RecommendationRepository,
                                      public PredictionFeedbackRepository,
                                      public std::enable_shared_from_this<LocalRecommendationRepository>
{
public:
    LocalRecommendationRepository(std::shared_ptr<SymbolRepository> symbols, PredictionGraph graph,
                                  std::shared_ptr<PredictionPreferenceStore> counts);

    /** Fails only when the symbols cannot be loaded; the learned counts never make it fail. */
    [[nodiscard]] QCoro::Task<QList<Recommendation>> recommend(RecommendationRequest request) override;
    [[nodiscard]] QCoro::Task<> recordSelection(std::optional<QString> previous, QString chosen) override;

private:
    std::shared_ptr<SymbolRepository> m_symbols;
    PredictionGraph m_graph;
    std::shared_ptr<PredictionPreferenceStore> m_counts;
    /** The last vocabulary indexed, kept while the symbol repository hands out the same list. */
    std::shared_ptr<const VocabularyIndex> m_index;
};

/** The learned bonus of a card chosen @p count times after the same card: ln(n + 1) × 0.11, at most 0.3. */
[[nodiscard]] double learnedBonus(qint64 count);

/**
 * The transcript as the engine matches it: lower-cased, every character other than a–z, the accented
 * vowels, ü, ñ and white space turned into a space.
 */
[[nodiscard]] QString cleanTranscript(const QString &transcript);

} // namespace parlima
