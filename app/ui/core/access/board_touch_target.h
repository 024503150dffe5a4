// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QQuickItem>
#include <QtQml/qqml.h>

#include <functional>
#include <optional>

namespace parlima {

/**
 * @brief Decides when a press on a card selects it. With a hold time, a finger must stay on the card
 * at least that long: a shorter touch does nothing and a longer one selects on release. A mouse, a
 * trackpad, the keyboard (Enter or Space while focused) and assistive technology select at once.
 *
 * Only the first finger is tracked; a second one neither selects nor shortens the first one's hold.
 */
class BoardTouchTarget : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int holdMilliseconds READ holdMilliseconds WRITE setHoldMilliseconds NOTIFY
                   holdMillisecondsChanged FINAL)
    Q_PROPERTY(bool pressed READ pressed NOTIFY pressedChanged FINAL)

public:
    /** Milliseconds on a monotonic clock. */
    using Clock = std::function<qint64()>;
    /** Measures holds with @p now from now on; an empty function restores the steady clock. */
    static void useClock(Clock now);

    explicit BoardTouchTarget(QQuickItem *parent = nullptr);

    [[nodiscard]] int holdMilliseconds() const { return m_holdMilliseconds; }
    void setHoldMilliseconds(int milliseconds);
    /** A pointer is down on the target. */
    [[nodiscard]] bool pressed() const { return m_pressed; }

    /** Selects the card at once, as the accessibility action does. */
    Q_INVOKABLE void activate();

Q_SIGNALS:
    /** The card was selected. */
    void activated();
    void holdMillisecondsChanged();
    void pressedChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void touchEvent(QTouchEvent *event) override;
    void touchUngrabEvent() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    /** @brief The finger being tracked: its id and when it touched down. */
    struct TrackedPoint
    {
        int id = -1;
        qint64 pressTime = 0;
    };

    void setPressed(bool pressed);

    int m_holdMilliseconds = 0;
    bool m_pressed = false;
    bool m_mousePressed = false;
    std::optional<TrackedPoint> m_tracked;
};

} // namespace parlima
