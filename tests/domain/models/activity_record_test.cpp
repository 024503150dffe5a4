// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/domain/models/activity_record.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

namespace {

// A day in milliseconds, 86,400,000, the unit of the event times.
constexpr qint64 day = 24LL * 60 * 60 * 1000;
// 2026-03-02 00:00 UTC.
constexpr qint64 monday = 1772409600000;

// An offset of 0 makes the local day equal the UTC day, so the expected dates follow directly from
// the time given.
ActivityEvent said(qint64 at, const QString &text = u"hola"_s)
{
    return ActivityEvent::utterance(at, 0, text, 1, 500);
}

// When the count is passed, whole days are removed from the oldest on, so a partly kept day does
// not remain at the start.
TEST(ActivityRecordBounds, TheOldestDaysGoFirstWhenTheEventsPassTheirCount)
{
    QList<ActivityEvent> events;
    // Three days; the first two hold half of the bound each, the third one event.
    for (qsizetype index = 0; index < ActivityRecord::maxEvents / 2; ++index) {
        // Steps of one millisecond keep the events in time order and inside a single day.
        events << said(monday + index);
    }
    for (qsizetype index = 0; index < ActivityRecord::maxEvents / 2; ++index) {
        events << said(monday + day + index);
    }
    // Exactly maxEvents is still allowed, so nothing may be dropped yet.
    const ActivityRecord full = ActivityRecord(true, {}).appending(events);
    ASSERT_EQ(full.events().size(), ActivityRecord::maxEvents);

    const ActivityRecord next = full.appending({said(monday + 2 * day)});
    // The whole first day went, not just its oldest event.
    EXPECT_EQ(next.events().size(), ActivityRecord::maxEvents / 2 + 1);
    // March 2 is gone completely, leaving the half from March 3 and the new event of March 4.
    EXPECT_EQ(next.events().constFirst().localDate(), QDate(2026, 3, 3));
    EXPECT_EQ(next.events().constLast().localDate(), QDate(2026, 3, 4));
    EXPECT_TRUE(next.enabled());
}

TEST(ActivityRecordBounds, TheEstimatedSizeBoundsTheRecordAndOneDayAloneLosesItsOldestEvents)
{
    // Every event gets a text of the greatest length and so the same estimated size, which makes
    // the number that fits a plain division.
    const QString longest(ActivityRecord::maxTextLength, u'a');
    const qint64 each = ActivityRecord::estimatedBytes(said(0, longest));
    const qsizetype fit = qsizetype(ActivityRecord::maxEstimatedBytes / each);
    QList<ActivityEvent> events;
    // Ten events too many, all on one day. With no older day to drop, the first ten must go, so
    // the times left run from monday + 10 to monday + fit + 9.
    for (qsizetype index = 0; index < fit + 10; ++index) {
        events << said(monday + index, longest);
    }
    const ActivityRecord bounded = ActivityRecord(true, {}).appending(events);
    EXPECT_EQ(bounded.events().size(), fit);
    EXPECT_EQ(bounded.events().constFirst().at(), monday + 10);
    EXPECT_EQ(bounded.events().constLast().at(), monday + fit + 9);
}

TEST(ActivityRecordBounds, AnEventFromAClockThatWentBackKeepsTheTimeOrder)
{
    // The appended event is earlier than the stored one and must be placed before it, not at the
    // end.
    const ActivityRecord record = ActivityRecord(true, {said(monday + 1000)}).appending({said(monday)});
    ASSERT_EQ(record.events().size(), 2);
    EXPECT_EQ(record.events()[1].at(), monday + 1000);
}

TEST(ActivityRecordTime, TheLocalDayAndTimeFollowTheStoredOffset)
{
    // 02:30 UTC is 23:30 of the day before in Buenos Aires (UTC−3).
    const ActivityEvent event = ActivityEvent::undo(monday + 150 * 60 * 1000, -180);
    // The offset is in minutes: 150 minutes after midnight less 180 is 30 minutes before it, so
    // the date moves back as well as the time.
    EXPECT_EQ(event.localDate(), QDate(2026, 3, 1));
    EXPECT_EQ(event.localTime(), QTime(23, 30));
}

} // namespace
