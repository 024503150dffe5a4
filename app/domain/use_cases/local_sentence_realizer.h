// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/spanish_morphology.h"
#include "app/domain/use_cases/sentence_realizer.h"
#include "app/domain/use_cases/spanish_sentence_tokens.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <functional>

namespace parlima {

/**
 * @brief The rule-based realiser that runs on the device: it splits a message into sentences and
 * clauses, finds each clause's subject, polarity and tense, and words its predicate.
 *
 * The morphology lexicon is asked for only when the message holds "ser" or "estar".
 */
class LocalSentenceRealizer : public SentenceRealizer
{
public:
    using LexiconLoader = std::function<QCoro::Task<SpanishMorphologyLexicon>()>;

    explicit LocalSentenceRealizer(LexiconLoader loadLexicon);

    [[nodiscard]] QCoro::Task<RealizedSentence> realize(CommunicationSequence sequence,
                                                        UserProfile profile) override;

    /** The message's tokens before phrases are combined, without tokens whose lemma is empty. */
    [[nodiscard]] static QList<GrammarToken> messageTokens(const CommunicationSequence &sequence);
    /** Whether realising @p tokens needs the morphology lexicon (a "ser" or "estar" verb). */
    [[nodiscard]] static bool needsLexicon(const QList<GrammarToken> &tokens);
    /** The main text of combined tokens. */
    [[nodiscard]] static QString realizeText(const QList<GrammarToken> &tokens, bool keepExplicitPronoun);
    /** The alternative wordings of combined tokens whose main text is @p text. */
    [[nodiscard]] static QStringList alternatives(const QList<GrammarToken> &tokens, const QString &text,
                                                  bool keepExplicitPronoun);

private:
    LexiconLoader m_loadLexicon;
};

} // namespace parlima
