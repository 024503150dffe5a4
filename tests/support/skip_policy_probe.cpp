// SPDX-License-Identifier: GPL-3.0-or-later
// A test that always skips, run by CTest to check the skip policy itself: under CI it must fail,
// elsewhere it must report what was missing and exit as skipped.
#include "tests/support/skip_policy.h"

#include <gtest/gtest.h>

TEST(SkipPolicyProbe, Passes) {}

TEST(SkipPolicyProbe, SkipsForWantOfAService)
{
    GTEST_SKIP() << "the probe's service is missing";
}

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return parlima::testing::runAllTestsUnderSkipPolicy();
}
