// SPDX-License-Identifier: GPL-3.0-or-later
// Test entry for tests that open windows, load QML or show widget dialogs: a QApplication, as the host
// runs (offscreen). QtTest's key and mouse helpers treat the application as a QApplication whenever
// the test links Qt Widgets, which every test does through the host.
#include "tests/support/skip_policy.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return parlima::testing::runAllTestsUnderSkipPolicy();
}
