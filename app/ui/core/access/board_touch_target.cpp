// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_touch_target.h"

#include "app/ui/core/access/choice_method.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTouchEvent>

#include <chrono>

namespace parlima {

namespace {

qint64 steadyMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// One clock serves all the targets, so replacing it between a touch and its release measures that
// hold across two clocks.
BoardTouchTarget::Clock &clock()
{
    static BoardTouchTarget::Clock current = steadyMilliseconds;
    return current;
}

} // namespace

void BoardTouchTarget::useClock(Clock now)
{
    clock() = now ? std::move(now) : Clock(steadyMilliseconds);
}

BoardTouchTarget::BoardTouchTarget(QQuickItem *parent)
    : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
    setActiveFocusOnTab(true);
}

void BoardTouchTarget::setHoldMilliseconds(int milliseconds)
{
    // A negative time becomes 0, which touchEvent() takes as no hold at all.
    const int value = std::max(0, milliseconds);
    if (value == m_holdMilliseconds) {
        return;
    }
    m_holdMilliseconds = value;
    Q_EMIT holdMillisecondsChanged();
}

void BoardTouchTarget::activate()
{
    Q_EMIT activated();
}

void BoardTouchTarget::setPressed(bool pressed)
{
    if (pressed == m_pressed) {
        return;
    }
    m_pressed = pressed;
    Q_EMIT pressedChanged();
}

void BoardTouchTarget::mousePressEvent(QMouseEvent *event)
{
    // Kept apart from m_pressed, which a finger sets too, so that a release selects only after a
    // mouse press here.
    m_mousePressed = true;
    setPressed(true);
    event->accept();
}

void BoardTouchTarget::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressed = m_mousePressed;
    m_mousePressed = false;
    setPressed(false);
    event->accept();
    // Letting go outside the card gives the press up without selecting.
    if (wasPressed && contains(event->position())) {
        // Held until activate() returns, so whatever handles activated() synchronously reads this
        // method from ChoiceMethod. A mouse click counts as touch.
        const ChoiceMethod::Scope touch(ActivityAccessMethod::touch);
        activate();
    }
}

void BoardTouchTarget::mouseUngrabEvent()
{
    m_mousePressed = false;
    // Losing the mouse must not show the card as released while a finger is still tracked.
    setPressed(m_tracked.has_value());
}

void BoardTouchTarget::touchEvent(QTouchEvent *event)
{
    event->accept();
    for (const QEventPoint &point : event->points()) {
        switch (point.state()) {
        case QEventPoint::Pressed:
            // While one finger is tracked, later ones are ignored, so the press time stays that of
            // the first.
            if (!m_tracked) {
                m_tracked = TrackedPoint{point.id(), clock()()};
                setPressed(true);
            }
            break;
        case QEventPoint::Released: {
            if (!m_tracked || m_tracked->id != point.id()) {
                break;
            }
            // With a hold of 500, a finger down at 1000 and up at 1499 has held 499 and selects
            // nothing; up at 1500 it selects.
            const qint64 held = clock()() - m_tracked->pressTime;
            // Tracking ends before activate() runs, so handlers of activated() find the finger
            // already let go, and the next press starts a hold of its own.
            m_tracked.reset();
            setPressed(false);
            const bool longEnough = m_holdMilliseconds == 0 || held >= m_holdMilliseconds;
            if (longEnough && contains(point.position())) {
                const ChoiceMethod::Scope touch(ActivityAccessMethod::touch);
                activate();
            }
            break;
        }
        case QEventPoint::Updated:
        case QEventPoint::Stationary:
        case QEventPoint::Unknown:
            break;
        }
    }
    // A cancelled touch ends the hold without selecting, however long it lasted.
    if (event->type() == QEvent::TouchCancel) {
        m_tracked.reset();
        setPressed(false);
    }
}

void BoardTouchTarget::touchUngrabEvent()
{
    // Someone else (a flickable that starts scrolling) took the finger: that touch selects nothing.
    m_tracked.reset();
    setPressed(m_mousePressed);
}

void BoardTouchTarget::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // A key kept down repeats its press event; only the first one selects. The repeats are
        // still accepted below, so they do not travel on to the parent item.
        if (!event->isAutoRepeat()) {
            const ChoiceMethod::Scope keyboard(ActivityAccessMethod::keyboard);
            activate();
        }
        event->accept();
        return;
    default:
        QQuickItem::keyPressEvent(event);
    }
}

} // namespace parlima
