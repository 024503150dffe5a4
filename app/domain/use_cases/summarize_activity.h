// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/activity_record.h"

#include <QList>
#include <QString>

#include <functional>
#include <utility>

namespace parlima {

/**
 * @brief How a person communicated over a span of time: the spoken messages with their words,
 * selections and composition time (first selection to speaking), and the cards chosen.
 */
struct ActivityFigures
{
    int messages = 0;
    /** Words of the spoken messages. */
    int words = 0;
    /** Words of the spoken messages that belong to the core vocabulary. */
    int coreWords = 0;
    /** Selections that went into the spoken messages. */
    int messageSelections = 0;
    /** Time from first selection to speaking, over the messages made of selections. */
    qint64 compositionMilliseconds = 0;
    /** Words of the messages that were timed. */
    int timedWords = 0;
    /** Cards chosen (typed text is not a card), and how many of them were suggestions. */
    int cards = 0;
    int suggestedCards = 0;

    /** Words per minute from first selection to speaking; 0 with no timed message. */
    [[nodiscard]] double wordsPerMinute() const;
    /** Selections per spoken word; 0 with no word. */
    [[nodiscard]] double selectionsPerWord() const;
    /** Share of the chosen cards that were suggestions, 0 to 1. */
    [[nodiscard]] double suggestionShare() const;
    /** Share of the spoken words that are core vocabulary, 0 to 1. */
    [[nodiscard]] double coreShare() const;

    bool operator==(const ActivityFigures &other) const = default;
};

/** @brief The figures of a span, its most used words and the same figures for each access method used. */
struct ActivitySummary
{
    ActivityFigures overall;
    /** The most used words of the spoken messages (lower case) with their counts, most used first. */
    QList<std::pair<QString, int>> topWords;
    /** One entry per access method that was used, in the methods' order. */
    QList<std::pair<ActivityAccessMethod, ActivityFigures>> byMethod;
};

/** How many words topWords keeps. */
inline constexpr qsizetype activityTopWordCount = 20;

/** The words of @p text as the figures count them: runs of letters, marks and digits, in lower case. */
[[nodiscard]] QStringList activityWords(const QString &text);

/**
 * Sums up the events of @p record from @p from to @p to (milliseconds since the epoch, both included).
 * A message counts for the access method most of its selections were made with (the earlier method in
 * their order on a tie); @p isCore tells a core-vocabulary word (lower case).
 */
[[nodiscard]] ActivitySummary summarizeActivity(const ActivityRecord &record, qint64 from, qint64 to,
                                                const std::function<bool(const QString &)> &isCore);

} // namespace parlima
