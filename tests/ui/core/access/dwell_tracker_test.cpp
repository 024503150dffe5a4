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

TEST(DwellTracker, TheSameTargetIsChosenAgainOnlyAfterTheCoolDownAndAWholeDwell)
{
    DwellTracker tracker;
    tracker.setDwellMilliseconds(1000);
    tracker.setCoolDownMilliseconds(800);
    tracker.pointAt(agua, 0);
    ASSERT_EQ(tracker.advanceTo(1000), agua);

    // Resting on: nothing until 1000 + 800 + 1000.
    EXPECT_DOUBLE_EQ(tracker.progress(1700), 0.0);
    EXPECT_EQ(tracker.advanceTo(2799), std::nullopt);
    EXPECT_EQ(tracker.advanceTo(2800), agua);

    // Leaving and coming straight back does not skip the cool-down; another target needs none.
    tracker.pointAt(yo, 2900);
    tracker.pointAt(agua, 3000);
    EXPECT_EQ(tracker.nextDeadline(), 2800 + 800 + 1000);
    tracker.pointAt(yo, 3100);
    EXPECT_EQ(tracker.advanceTo(4100), yo);
}
