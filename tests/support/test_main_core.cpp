// SPDX-License-Identifier: GPL-3.0-or-later
// Test entry for tests that need only an event loop.
#include "tests/support/skip_policy.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return parlima::testing::runAllTestsUnderSkipPolicy();
}
