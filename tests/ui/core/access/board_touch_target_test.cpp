// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/core/access/board_touch_target.h"
#include "tests/support/qml_snippet.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QPointingDevice>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTouchEvent>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using parlima::BoardTouchTarget;
using parlima::testing::createQmlSnippet;

namespace {

/** A touch screen registered with the window system, as a tablet's would be. */
QPointingDevice *touchScreen()
{
    // A function-local static is created on first use and then shared, so each test in the process
    // sends its touches through the same registered device.
    static QPointingDevice *device = QTest::createTouchDevice();
    return device;
}

// Shows one target in a real window and replaces its clock with `m_now`, so a hold of any length
// is simulated without waiting.
class BoardTouchTargetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_root = createQmlSnippet(m_engine, R"(
            import QtQuick
            import Parlima
            Window {
                width: 300; height: 200; visible: true
                BoardTouchTarget {
                    objectName: "target"
                    x: 50; y: 50; width: 120; height: 100
                    Accessible.role: Accessible.Button
                    Accessible.name: "AGUA"
                    Accessible.onPressAction: activate()
                }
            })");
        m_window = qobject_cast<QQuickWindow *>(m_root.get());
        ASSERT_NE(m_window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window));
        m_target = m_root->findChild<QQuickItem *>(u"target"_s);
        ASSERT_NE(m_target, nullptr);
        m_activated = std::make_unique<QSignalSpy>(m_target, SIGNAL(activated()));
        // The clock captures this fixture, so it must not outlive it; `TearDown` puts an empty one
        // back.
        BoardTouchTarget::useClock([this] { return m_now; });
    }

    void TearDown() override { BoardTouchTarget::useClock({}); }

    // Each `touchEvent` temporary sends its event when its statement ends, so the press is
    // delivered before the clock moves and the release after. The extra second separates
    // successive touches: `holdFor(300)` from 100000 releases at 100300 and leaves the clock at
    // 101300.
    void holdFor(qint64 milliseconds)
    {
        QTest::touchEvent(m_window, touchScreen()).press(1, m_center);
        m_now += milliseconds;
        QTest::touchEvent(m_window, touchScreen()).release(1, m_center);
        m_now += 1000;
    }

    // Members are destroyed in reverse order, so the spy goes first, then the QML objects, and the
    // engine last. The window and target pointers are borrowed from `m_root`.
    QQmlEngine m_engine;
    std::unique_ptr<QObject> m_root;
    QQuickWindow *m_window = nullptr;
    QQuickItem *m_target = nullptr;
    std::unique_ptr<QSignalSpy> m_activated;
    // Middle of the card in window coordinates: 50 + 120/2 and 50 + 100/2.
    const QPoint m_center{110, 100};
    qint64 m_now = 100000;
};

TEST_F(BoardTouchTargetTest, WithoutHoldEveryTouchAndClickSelects)
{
    holdFor(20);
    QTest::mouseClick(m_window, Qt::LeftButton, {}, m_center);
    // One from the touch and one from the click; a touch that also counted as a synthesized click
    // would make it three.
    EXPECT_EQ(m_activated->count(), 2);
}

TEST_F(BoardTouchTargetTest, AHoldTimeIgnoresShortTouchesButNotTheMouseKeyboardOrAssistiveTechnology)
{
    m_target->setProperty("holdMilliseconds", 800);
    holdFor(300);
    EXPECT_EQ(m_activated->count(), 0) << "a short touch selected the card";
    holdFor(900);
    EXPECT_EQ(m_activated->count(), 1) << "a long touch did not select the card on release";

    QTest::mouseClick(m_window, Qt::LeftButton, {}, m_center);
    EXPECT_EQ(m_activated->count(), 2) << "a mouse click must select at once";

    // Key events go to the item with active focus, so the target needs it before the two key
    // presses.
    m_target->forceActiveFocus();
    QTest::keyClick(m_window, Qt::Key_Space);
    QTest::keyClick(m_window, Qt::Key_Return);
    EXPECT_EQ(m_activated->count(), 4);

    QAccessible::setActive(true);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(m_target);
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    // Runs the snippet's `Accessible.onPressAction` handler, which calls `activate()` with no
    // touch or hold involved.
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(m_activated->count(), 5);
}

TEST_F(BoardTouchTargetTest, OnlyTheFirstFingerIsTracked)
{
    m_target->setProperty("holdMilliseconds", 800);
    QTest::touchEvent(m_window, touchScreen()).press(1, m_center);
    // A second finger lands later and lifts once the first has been down long enough: it selects
    // nothing itself, and the first finger's release still does.
    m_now += 100;
    // The second point, at (120, 100), is still inside the card, so only its being second can rule
    // it out.
    QTest::touchEvent(m_window, touchScreen()).stationary(1).press(2, m_center + QPoint(10, 0));
    m_now += 800;
    // By now the first finger has been down 900 ms and the second 800, so both have reached the
    // hold time.
    QTest::touchEvent(m_window, touchScreen()).stationary(1).release(2, m_center + QPoint(10, 0));
    EXPECT_EQ(m_activated->count(), 0);
    m_now += 50;
    QTest::touchEvent(m_window, touchScreen()).release(1, m_center);
    EXPECT_EQ(m_activated->count(), 1);
}

TEST_F(BoardTouchTargetTest, AFingerLiftedOutsideTheCardSelectsNothing)
{
    QTest::touchEvent(m_window, touchScreen()).press(1, m_center);
    // Inside the 300 by 200 window but beyond the card, which ends at (170, 150).
    QTest::touchEvent(m_window, touchScreen()).move(1, QPoint(280, 190));
    QTest::touchEvent(m_window, touchScreen()).release(1, QPoint(280, 190));
    EXPECT_EQ(m_activated->count(), 0);
    EXPECT_FALSE(m_target->property("pressed").toBool());
}

} // namespace
