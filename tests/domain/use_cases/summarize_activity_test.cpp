// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/domain/use_cases/summarize_activity.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

namespace {

constexpr qint64 start = 1772453700000;
// Times are in milliseconds, and this factor turns the fixture's seconds into them.
constexpr qint64 second = 1000;

// Builds a selection @p at seconds after the start of the span, so card(16, …) lies 16000 ms after
// it.
ActivityEvent card(qint64 at, const QString &label, ActivitySource source, ActivityAccessMethod method)
{
    return ActivityEvent::selection(start + at * second, -180, u"symbol_"_s + label, label, source, method);
}

/**
 * Three spoken messages and one cleared: by touch "quiero agua" (3 selections, one a suggestion, 6 s),
 * by one switch "quiero comer pizza ya" (4 selections, two suggestions, 24 s) and "agua" (1 selection,
 * 6 s), a message cleared by touch before speaking, and an old message outside the span.
 */
ActivityRecord fixture()
{
    using S = ActivitySource;
    using M = ActivityAccessMethod;
    // Events stand in time order. An utterance carries its own selection count and composing time,
    // but no access method: a message belongs to the method of the cards chosen for it. The undone
    // «fría» is missing from the spoken text, yet its card still counts as a selection.
    return ActivityRecord(
        true, {
                  ActivityEvent::utterance(start - 10 * 24 * 3600 * second, -180, u"viejo"_s, 1, 1000),
                  card(0, u"querer"_s, S::quickAccess, M::touch),
                  card(2, u"agua"_s, S::suggestion, M::touch),
                  card(3, u"fría"_s, S::group, M::touch),
                  ActivityEvent::undo(start + 4 * second, -180),
                  ActivityEvent::utterance(start + 6 * second, -180, u"Quiero agua."_s, 3, 6000),
                  card(10, u"querer"_s, S::quickAccess, M::oneSwitch),
                  card(16, u"comer"_s, S::suggestion, M::oneSwitch),
                  card(22, u"pizza"_s, S::search, M::oneSwitch),
                  card(28, u"ya"_s, S::suggestion, M::oneSwitch),
                  ActivityEvent::utterance(start + 34 * second, -180, u"Quiero comer pizza ya."_s, 4, 24000),
                  card(40, u"no"_s, S::group, M::touch),
                  ActivityEvent::clear(start + 41 * second, -180),
                  card(50, u"agua"_s, S::group, M::oneSwitch),
                  ActivityEvent::utterance(start + 56 * second, -180, u"Agua"_s, 1, 6000),
              });
}

// Gets spoken words rather than card labels, in lower case and without punctuation: «Quiero agua.»
// is asked about as «quiero» and «agua», while the label «querer» would not match.
bool core(const QString &word)
{
    return word == u"quiero"_s || word == u"agua"_s || word == u"ya"_s;
}

TEST(SummarizeActivity, TheFiguresOfASpanFromAFixtureWithKnownAnswers)
{
    const ActivitySummary summary = summarizeActivity(fixture(), start, start + 3600 * second, core);
    const ActivityFigures &all = summary.overall;
    EXPECT_EQ(all.messages, 3);
    EXPECT_EQ(all.words, 7);
    // 7 words in 36 seconds of composing.
    EXPECT_DOUBLE_EQ(all.wordsPerMinute(), 7 * 60.0 / 36);
    // The selections are the utterances' own counts, 3 + 4 + 1 = 8, so the cleared card is left
    // out here although it is among the 9 cards below.
    EXPECT_DOUBLE_EQ(all.selectionsPerWord(), 8.0 / 7);
    // 9 cards (the cleared "no" too), 3 of them suggestions.
    EXPECT_EQ(all.cards, 9);
    EXPECT_DOUBLE_EQ(all.suggestionShare(), 3.0 / 9);
    // quiero, agua, quiero, ya, agua are core: 5 of 7.
    EXPECT_DOUBLE_EQ(all.coreShare(), 5.0 / 7);
    // The most used words come first and ties go by alphabet: «agua» precedes «quiero» although it
    // was said later.
    const QList<std::pair<QString, int>> top{
        {u"agua"_s, 2}, {u"quiero"_s, 2}, {u"comer"_s, 1}, {u"pizza"_s, 1}, {u"ya"_s, 1}};
    EXPECT_EQ(summary.topWords, top);

    ASSERT_EQ(summary.byMethod.size(), 2);
    const auto &[touch, byTouch] = summary.byMethod[0];
    EXPECT_EQ(touch, ActivityAccessMethod::touch);
    EXPECT_EQ(byTouch.messages, 1);
    // 2 words in 6 seconds.
    EXPECT_DOUBLE_EQ(byTouch.wordsPerMinute(), 20.0);
    EXPECT_DOUBLE_EQ(byTouch.selectionsPerWord(), 1.5);
    // The cleared «no» was touched as well, which makes 4 cards with «agua» as the one suggestion.
    EXPECT_DOUBLE_EQ(byTouch.suggestionShare(), 1.0 / 4);
    const auto &[scanning, byScanning] = summary.byMethod[1];
    EXPECT_EQ(scanning, ActivityAccessMethod::oneSwitch);
    EXPECT_EQ(byScanning.messages, 2);
    // The two messages are added up before dividing: 4 + 1 words in 24 + 6 seconds, 10 a minute.
    EXPECT_DOUBLE_EQ(byScanning.wordsPerMinute(), 5 * 60.0 / 30);
    EXPECT_DOUBLE_EQ(byScanning.selectionsPerWord(), 1.0);
    // Of 5 cards, «comer» and «ya» were suggestions.
    EXPECT_DOUBLE_EQ(byScanning.suggestionShare(), 2.0 / 5);
}

// With no messages in the span, the rate must be 0.0 and not the result of a division by zero.
TEST(SummarizeActivity, AnEmptySpanHasNoFiguresAndOnlyTheTwentyMostUsedWordsAreKept)
{
    const ActivitySummary none =
        summarizeActivity(fixture(), start + 3600 * second, start + 7200 * second, core);
    EXPECT_EQ(none.overall, ActivityFigures());
    EXPECT_EQ(none.overall.wordsPerMinute(), 0.0);
    EXPECT_TRUE(none.topWords.isEmpty());
    EXPECT_TRUE(none.byMethod.isEmpty());

    QStringList words;
    for (int index = 0; index < 30; ++index) {
        words << u"w"_s + QString::number(index);
    }
    // All 30 words differ and are said once, so only the limit can shorten the list.
    const ActivityRecord many(true, {ActivityEvent::utterance(start, 0, words.join(u' '), 30, 1000)});
    // The span begins and ends at the message's own instant, so both ends must count as inside it.
    // If either were left out, the list would be empty.
    EXPECT_EQ(summarizeActivity(many, start, start, core).topWords.size(), activityTopWordCount);
}

} // namespace
