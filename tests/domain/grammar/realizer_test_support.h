// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/use_cases/local_sentence_realizer.h"
#include "tests/support/qt_printers.h"
#include "tests/support/run_task.h"

#include <QFile>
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

inline QCoro::Task<std::shared_ptr<const SpanishVerbLexicon>>
readyVerbs(std::shared_ptr<const SpanishVerbLexicon> verbs)
{
    co_return verbs;
}

/** A few verbs beyond the built-in table, as the catalog builder writes them. */
inline std::shared_ptr<const SpanishVerbLexicon> fixtureVerbs()
{
    static const auto verbs = [] {
        QFile file(QStringLiteral(PARLIMA_FIXTURES_DIR "/grammar/verbs.tsv"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return std::make_shared<const SpanishVerbLexicon>(
            parseSpanishVerbLexicon(QString::fromUtf8(file.readAll())));
    }();
    return verbs;
}

/** Realises @p text as one text element with the fixture's verbs beyond the table. */
inline RealizedSentence realizeWithVerbs(const QString &text, bool keepExplicitPronoun = true,
                                         const SpanishMorphologyLexicon &lexicon = {})
{
    auto realizer = std::make_shared<LocalSentenceRealizer>([lexicon] { return readyLexicon(lexicon); },
                                                            [] { return readyVerbs(fixtureVerbs()); });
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

/** Checks every case with the fixture's verbs beyond the table. */
inline void expectRealizationsWithVerbs(const QList<RealizationCase> &cases,
                                        const SpanishMorphologyLexicon &lexicon = {})
{
    for (const RealizationCase &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        const RealizedSentence sentence = realizeWithVerbs(c.message, c.keepExplicitPronoun, lexicon);
        EXPECT_EQ(sentence.text(), c.text);
        EXPECT_EQ(sentence.alternatives(), c.alternatives);
    }
}

} // namespace parlima::testing
