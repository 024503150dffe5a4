// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace parlima {

/**
 * @brief Moves a slider one step at a time for the adjuster of people who choose by scanning or
 * dwell, as if its arrow keys were pressed.
 *
 * A step reaches the slider as a key press and release, so it keeps to the slider's own step size and
 * bounds, and what the slider does on a move and on being let go runs as it does for a person's move.
 * `text` is what the slider is and holds now: its scan label or accessible name, and its accessible
 * description when it has one.
 */
class SliderStepper : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *slider READ slider WRITE setSlider NOTIFY sliderChanged FINAL)
    Q_PROPERTY(QString text READ text NOTIFY valueChanged FINAL)
    Q_PROPERTY(bool canIncrease READ canIncrease NOTIFY valueChanged FINAL)
    Q_PROPERTY(bool canDecrease READ canDecrease NOTIFY valueChanged FINAL)

public:
    using QObject::QObject;

    [[nodiscard]] QQuickItem *slider() const { return m_slider; }
    void setSlider(QQuickItem *slider);
    [[nodiscard]] QString text() const;
    [[nodiscard]] bool canIncrease() const;
    [[nodiscard]] bool canDecrease() const;

    /** Moves the slider one step up. */
    Q_INVOKABLE void increase();
    /** Moves the slider one step down. */
    Q_INVOKABLE void decrease();

Q_SIGNALS:
    void sliderChanged();
    void valueChanged();

private:
    void press(int key);
    [[nodiscard]] double number(const char *name) const;

    QPointer<QQuickItem> m_slider;
    QMetaObject::Connection m_valueConnection;
    QMetaObject::Connection m_goneConnection;
};

} // namespace parlima
