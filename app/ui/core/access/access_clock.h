// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace parlima {

/**
 * @brief The time that scanning and dwell run on, in milliseconds, and one wake-up call at a chosen
 * time. The screens use the steady system clock; tests give a clock they move by hand.
 */
class AccessClock : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("An access clock is given to an AccessController.")

public:
    using QObject::QObject;

    [[nodiscard]] virtual qint64 now() const = 0;
    /** Asks for one woke() at @p at or soon after; replaces an earlier request. */
    virtual void wakeAt(qint64 at) = 0;
    virtual void cancelWake() = 0;

Q_SIGNALS:
    void woke();
};

/** @brief The steady clock of the system, waking through a precise single-shot timer. */
class SystemAccessClock final : public AccessClock
{
    Q_OBJECT

public:
    explicit SystemAccessClock(QObject *parent = nullptr);

    [[nodiscard]] qint64 now() const override { return m_elapsed.elapsed(); }
    void wakeAt(qint64 at) override;
    void cancelWake() override { m_timer.stop(); }

private:
    QElapsedTimer m_elapsed;
    QTimer m_timer;
};

/**
 * @brief A clock that stands still until advance() moves it, waking its user at each requested time
 * on the way, so that timing is tested without waiting.
 */
class ManualAccessClock : public AccessClock
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 time READ now NOTIFY timeChanged FINAL)

public:
    using AccessClock::AccessClock;

    [[nodiscard]] qint64 now() const override { return m_now; }
    void wakeAt(qint64 at) override { m_wake = at; }
    void cancelWake() override { m_wake.reset(); }

    /** Moves the time on by @p milliseconds. */
    Q_INVOKABLE void advance(int milliseconds);

Q_SIGNALS:
    void timeChanged();

private:
    qint64 m_now = 0;
    std::optional<qint64> m_wake;
};

} // namespace parlima
