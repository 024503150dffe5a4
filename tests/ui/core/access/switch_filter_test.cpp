// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/core/access/switch_filter.h"

#include <gtest/gtest.h>

using namespace parlima;

namespace {

/** What happens to one switch, and whether its press counts at that moment. */
struct Event
{
    // A press and a release are judged by what press() and release() return, a clock event by
    // whether advanceTo() returned anything.
    enum Kind { press, release, clock } kind;
    qint64 at;
    bool counts;
};

} // namespace

// Each case is one switch's history, played in order. With 300 ms, a press at 0 counts when the
// clock reaches 300, or at a release at 320 if the clock was not moved in between. A release at
// 299 drops it.
TEST(SwitchFilter, HeldSwitchesAndShortPressesFollowTheAcceptanceTime)
{
    const struct
    {
        const char *name;
        int acceptance;
        QList<Event> events;
    } cases[] = {
        {"without an acceptance time a press counts at once, and only once however long it is held",
         0,
         {{Event::press, 0, true},
          {Event::press, 30, false},
          {Event::press, 60, false},
          {Event::clock, 5000, false},
          {Event::release, 5000, false},
          {Event::press, 5001, true}}},
        {"a press shorter than the acceptance time is ignored",
         300,
         {{Event::press, 0, false},
          {Event::clock, 299, false},
          {Event::release, 299, false},
          {Event::clock, 1000, false}}},
        {"a press held for the acceptance time counts then, once",
         300,
         {{Event::press, 0, false},
          {Event::press, 100, false},
          {Event::clock, 300, true},
          {Event::clock, 2000, false},
          {Event::release, 2000, false}}},
        {"a release seen after the acceptance time still counts the press",
         300,
         {{Event::press, 0, false}, {Event::release, 320, true}, {Event::clock, 400, false}}},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.name);
        // A new filter for each case, so that a switch left held at the end of one cannot change
        // the next.
        SwitchFilter filter;
        filter.setAcceptanceMilliseconds(entry.acceptance);
        for (const Event &event : entry.events) {
            // The time joins the case name in a failure message, which tells the events of a case
            // apart.
            SCOPED_TRACE(event.at);
            bool counted = false;
            switch (event.kind) {
            case Event::press:
                counted = filter.press(0, event.at);
                break;
            case Event::release:
                counted = filter.release(0, event.at);
                break;
            case Event::clock:
                counted = !filter.advanceTo(event.at).isEmpty();
                break;
            }
            EXPECT_EQ(counted, event.counts);
        }
    }
}

// Switch 1 goes down at 0 and is due at 200; switch 0 goes down at 50 and is due at 250. One jump
// to 1000 passes both, and each is reported with the time it was due, not with 1000. The earlier
// one comes first although its number is higher.
TEST(SwitchFilter, TwoSwitchesAreFilteredApartAndReportedInTheOrderTheyCounted)
{
    SwitchFilter filter;
    filter.setAcceptanceMilliseconds(200);
    filter.press(1, 0);
    filter.press(0, 50);
    EXPECT_EQ(filter.nextDeadline(), 200);
    EXPECT_TRUE(filter.anyPending());
    const QList<std::pair<int, qint64>> expected{{1, 200}, {0, 250}};
    EXPECT_EQ(filter.advanceTo(1000), expected);
    EXPECT_FALSE(filter.anyPending());
    // With nothing pending there is no deadline at all, rather than a zero that could be taken for
    // a time.
    EXPECT_EQ(filter.nextDeadline(), std::nullopt);
}
