// SPDX-License-Identifier: GPL-3.0-or-later
// Test entry for tests that open windows or load QML (run offscreen).
#include "tests/support/skip_policy.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return parlima::testing::runAllTestsUnderSkipPolicy();
}
