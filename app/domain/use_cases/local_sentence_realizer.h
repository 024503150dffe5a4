// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/grammar/spanish_morphology.h"
#include "app/domain/grammar/spanish_sentence_tokens.h"
#include "app/domain/use_cases/sentence_realizer.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <functional>
#include <memory>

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
    using VerbLexiconLoader = std::function<QCoro::Task<std::shared_ptr<const SpanishVerbLexicon>>()>;

    /**
     * @p loadVerbs yields the conjugations of the verbs beyond the built-in table; without it only the
     * table's verbs are conjugated and other verbs are written as typed.
     */
    explicit LocalSentenceRealizer(LexiconLoader loadLexicon, VerbLexiconLoader loadVerbs = {});

    [[nodiscard]] QCoro::Task<RealizedSentence> realize(CommunicationSequence sequence,
                                                        UserProfile profile) override;

    /** The message's tokens before phrases are combined, without tokens whose lemma is empty. */
    [[nodiscard]] static QList<GrammarToken> messageTokens(const CommunicationSequence &sequence);
    /**
     * Whether realising @p tokens needs the morphology lexicon: a "ser" or "estar" verb, or a word the
     * built-in tables do not know (its gender and number decide its article).
     */
    [[nodiscard]] static bool needsLexicon(const QList<GrammarToken> &tokens);
    /** Whether @p tokens hold a word that may be a verb beyond the built-in table. */
    [[nodiscard]] static bool needsVerbLexicon(const QList<GrammarToken> &tokens);
    /** The main text of combined tokens, conjugating with @p verbs when given. */
    [[nodiscard]] static QString realizeText(const QList<GrammarToken> &tokens, bool keepExplicitPronoun,
                                             const SpanishVerbLexicon *verbs = nullptr);
    /** The alternative wordings of combined tokens whose main text is @p text. */
    [[nodiscard]] static QStringList alternatives(const QList<GrammarToken> &tokens, const QString &text,
                                                  bool keepExplicitPronoun,
                                                  const SpanishVerbLexicon *verbs = nullptr);

private:
    LexiconLoader m_loadLexicon;
    VerbLexiconLoader m_loadVerbs;
};

} // namespace parlima
