// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/core/access/dwell_tracker.h"

#include <gtest/gtest.h>

using namespace parlima;

namespace {

constexpr quintptr agua = 1;
constexpr quintptr yo = 2;

} // namespace

TEST(DwellTracker, RestingForTheDwellTimeChoosesAndMovingAwayCancels)
{
    DwellTracker tracker;
    tracker.setDwellMilliseconds(1000);
    tracker.pointAt(agua, 0);
    EXPECT_EQ(tracker.advanceTo(999), std::nullopt);
    EXPECT_DOUBLE_EQ(tracker.progress(500), 0.5);

    // Moving off before the end cancels; coming back starts from nothing.
    tracker.pointAt(0, 900);
    EXPECT_EQ(tracker.advanceTo(5000), std::nullopt);
    EXPECT_DOUBLE_EQ(tracker.progress(5000), 0.0);
    tracker.pointAt(agua, 5000);
    EXPECT_DOUBLE_EQ(tracker.progress(5250), 0.25);
    EXPECT_EQ(tracker.nextDeadline(), 6000);
    EXPECT_EQ(tracker.advanceTo(6000), agua);
    EXPECT_EQ(tracker.advanceTo(6000), std::nullopt);
}

TEST(DwellTracker, AChosenTargetIsChosenAgainOnlyAfterThePointerLeftIt)
{
    DwellTracker tracker;
    tracker.setDwellMilliseconds(1000);
    tracker.pointAt(agua, 0);
    ASSERT_EQ(tracker.advanceTo(1000), agua);

    // Resting on, however long: nothing more, and no ring filling.
    EXPECT_EQ(tracker.advanceTo(60000), std::nullopt);
    EXPECT_EQ(tracker.nextDeadline(), std::nullopt);
    EXPECT_DOUBLE_EQ(tracker.progress(30000), 0.0);

    // Leaving (to another target or to none) and coming back is a new choice with a whole dwell.
    tracker.pointAt(0, 60000);
    tracker.pointAt(agua, 60100);
    EXPECT_EQ(tracker.advanceTo(61099), std::nullopt);
    EXPECT_EQ(tracker.advanceTo(61100), agua);
    tracker.pointAt(yo, 61200);
    EXPECT_EQ(tracker.advanceTo(62200), yo);
}

TEST(DwellTracker, NothingIsChosenDuringAQuietTimeUnlessThePointerMoves)
{
    DwellTracker tracker;
    tracker.setDwellMilliseconds(1000);
    tracker.pointAt(agua, 0);
    ASSERT_EQ(tracker.advanceTo(1000), agua);
    // The screen changed under the pointer: a new card is under it at once.
    tracker.quietUntil(1000 + 800);
    tracker.pointAt(yo, 1000);
    EXPECT_DOUBLE_EQ(tracker.progress(1700), 0.0);
    EXPECT_EQ(tracker.advanceTo(2799), std::nullopt);
    EXPECT_EQ(tracker.advanceTo(2800), yo);

    // Moving on purpose ends the quiet time: the dwell starts at the move.
    tracker.quietUntil(2800 + 800);
    tracker.pointAt(agua, 2800);
    tracker.endQuiet(2900);
    EXPECT_FALSE(tracker.quiet(2900));
    EXPECT_EQ(tracker.nextDeadline(), 3900);
}
