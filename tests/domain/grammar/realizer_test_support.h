// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/use_cases/local_sentence_realizer.h"
#include "tests/support/qt_printers.h"
#include "tests/support/run_task.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace parlima::testing {

inline QCoro::Task<SpanishMorphologyLexicon> readyLexicon(SpanishMorphologyLexicon lexicon)
{
    co_return lexicon;
}

/** A message of one text element. */
inline CommunicationSequence textMessage(const QString &text)
{
    return CommunicationSequence({TextElement::create(QStringLiteral("element-1"), text)});
}

/** Realises @p text as one text element, with the given lexicon and pronoun setting. */
inline RealizedSentence realizeText(const QString &text, bool keepExplicitPronoun = true,
                                    const SpanishMorphologyLexicon &lexicon = {})
{
    auto realizer = std::make_shared<LocalSentenceRealizer>([lexicon] { return readyLexicon(lexicon); });
    const UserProfile profile = UserProfile().copyWith({.keepExplicitPronoun = keepExplicitPronoun});
    return runTask(realizer->realize(textMessage(text), profile));
}

/** @brief One worked example: the message, its main text and its alternatives. */
struct RealizationCase
{
    QString message;
    QString text;
    QStringList alternatives{};
    bool keepExplicitPronoun = true;
};

/** Checks every case, naming the message of each failure. */
inline void expectRealizations(const QList<RealizationCase> &cases,
                               const SpanishMorphologyLexicon &lexicon = {})
{
    for (const RealizationCase &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        const RealizedSentence sentence = realizeText(c.message, c.keepExplicitPronoun, lexicon);
        EXPECT_EQ(sentence.text(), c.text);
        EXPECT_EQ(sentence.alternatives(), c.alternatives);
    }
}

} // namespace parlima::testing
