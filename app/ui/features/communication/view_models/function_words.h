// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/communication_sequence.h"
#include "app/domain/models/recommendation.h"
#include "app/ui/features/communication/view_models/symbol_vocabulary.h"

#include <QList>
#include <QSet>
#include <QString>

namespace parlima {

/** Function words after the engine's suggestions in the phrase area. */
inline constexpr qsizetype phraseAreaFunctionWords = 4;
/** Function words on the board's suggestion page. */
inline constexpr qsizetype suggestionPageFunctionWords = 10;
/** Cards on the board's suggestion page. */
inline constexpr qsizetype suggestionPageSize = 24;

/**
 * The particle cards worth offering after the message's last card, up to @p limit: the words that
 * usually follow that card, then the general ones, skipping @p excluded ids and cards already in the
 * message. Nothing after a particle, after an urgent or safety card, or after a word that stands alone
 * ("sí", "ayuda", "gracias", …).
 */
[[nodiscard]] QList<Recommendation> functionWordsAfter(const CommunicationSequence &message,
                                                       const SymbolVocabulary &vocabulary,
                                                       const QSet<QString> &excluded, qsizetype limit);

/** The phrase area's suggestions: the engine's, then up to four function words. */
[[nodiscard]] QList<Recommendation> phraseAreaSuggestions(const QList<Recommendation> &engine,
                                                          const CommunicationSequence &message,
                                                          const SymbolVocabulary &vocabulary);

/**
 * The board's suggestion page, at most 24 cards: the phrase area's suggestions, up to ten function
 * words, then (unless a particle is the last card) the rest of the vocabulary not yet shown or used.
 */
[[nodiscard]] QList<Recommendation> suggestionPage(const QList<Recommendation> &engine,
                                                   const CommunicationSequence &message,
                                                   const SymbolVocabulary &vocabulary);

} // namespace parlima
