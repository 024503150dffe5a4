// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/host_main.h"
#include "host/host_window.h"

#include <QGuiApplication>
#include <QProcess>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

using namespace Qt::Literals::StringLiterals;

namespace {

// Tests the host both inside this process and as a real executable. The in-process test queues its
// inspection before runHost blocks, so the check runs from the host's own event loop and closes
// the window to let runHost return. The other tests start the binary with a chosen Qt platform and
// judge it by how it exits.
QString parlimaBinary()
{
    return QStringLiteral(PARLIMA_BIN_DIR "/parlima");
}

// Sets the flag only when a Qt Quick window with the expected title is found, so the caller can
// tell a passed inspection from one that never ran.
void inspectAndClose(bool &inspected)
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        auto *view = qobject_cast<QQuickView *>(window);
        if (view == nullptr || window->title() != u"Parlima"_s) {
            continue;
        }
        inspected = true;
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->minimumSize(), QSize(800, 520));
        EXPECT_EQ(window->size(), QSize(1280, 720));
        EXPECT_EQ(window->position(), QPoint(10, 10));
        auto *progress = view->rootObject()->findChild<QQuickItem *>(u"bootstrap-progress"_s);
        EXPECT_NE(progress, nullptr);
        if (progress != nullptr) {
            EXPECT_TRUE(progress->property("running").toBool());
            EXPECT_TRUE(progress->isVisible());
        }
        window->close();
    }
}

} // namespace

TEST(HostWindow, OpensTheBootstrapScreenAndClosesWithExitCodeZero)
{
    bool inspected = false;
    QTimer::singleShot(0, [&inspected]() { inspectAndClose(inspected); });
    // A safety net: the test fails instead of hanging if the window never appears.
    QTimer::singleShot(20000, []() { QCoreApplication::exit(7); });
    // Code 7 from the safety net would fail this comparison.
    EXPECT_EQ(parlima::runHost(*qGuiApp, {u"--ignored"_s}), 0);
    EXPECT_TRUE(inspected);
}

TEST(HostWindow, RealExecutableEndsCleanlyWhenTheSessionAsksIt)
{
    QProcess host;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    host.setProcessEnvironment(environment);
    // The data folder is found beside the executable, not in the working folder.
    host.setWorkingDirectory(u"/"_s);
    host.start(parlimaBinary(), {u"an-argument"_s});
    ASSERT_TRUE(host.waitForStarted(10000));
    // Still running after a moment: start-up did not fail.
    EXPECT_FALSE(host.waitForFinished(1500)) << host.readAllStandardError().toStdString();
    ::kill(pid_t(host.processId()), SIGTERM);
    ASSERT_TRUE(host.waitForFinished(15000));
    // A process killed by SIGTERM's default action would report CrashExit, so this requires the
    // host to handle the signal and return by itself.
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 0);
}

TEST(HostWindow, ExitsWithOneWhenNoWindowCanBeCreated)
{
    QProcess host;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"no-such-platform"_s);
    host.setProcessEnvironment(environment);
    host.start(parlimaBinary(), {});
    ASSERT_TRUE(host.waitForFinished(15000));
    // Qt normally aborts when it cannot load a platform plugin, which would show as CrashExit. The
    // host has to end with an ordinary exit code instead.
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 1);
}
