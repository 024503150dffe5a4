// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/repositories/edit_pin_repository.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace parlima {

/**
 * @brief Whether the caregiver's functions may be used: erasing data, copies, profiles, boards and
 * vocabulary, voice, accessibility and access settings, the language-model settings. It starts locked.
 *
 * Locking is at once. Unlocking needs the edit PIN when one is set (four to eight digits, kept as a
 * salted hash by the EditPinRepository), otherwise a confirmation the screen asks for. Every third
 * wrong PIN in a row makes the next try wait 30 s; the tries are counted across profile sessions (the
 * UnlockAttempts are shared), so switching profiles does not reset them. The PIN can be set, changed
 * or removed only while unlocked.
 *
 * Whoever carries out a caregiver's function calls ensureUnlocked(), which refuses with the StateError
 * of lockedMessage(), a sentence that says how to unlock. Verbs for QML never throw: their outcome is
 * `message` and the finished signals.
 */
class EditLock : public QObject, public std::enable_shared_from_this<EditLock>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The profile session makes the edit lock.")

    Q_PROPERTY(bool locked READ locked NOTIFY changed FINAL)
    /** Unlocking asks for the PIN (a PIN is set, or whether one is could not be read yet). */
    Q_PROPERTY(bool pinRequired READ pinRequired NOTIFY changed FINAL)
    /** A PIN is set. */
    Q_PROPERTY(bool hasPin READ hasPin NOTIFY changed FINAL)
    /** A PIN is being checked or stored. */
    Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
    /** Seconds left before the next PIN may be tried; 0 when it may be tried now. */
    Q_PROPERTY(int waitSeconds READ waitSeconds NOTIFY changed FINAL)
    /** The last refusal or failure, in Spanish; empty when none. */
    Q_PROPERTY(QString message READ message NOTIFY changed FINAL)

public:
    /** @brief Wrong PINs in a row and until when the next try waits, shared by every session. */
    struct UnlockAttempts
    {
        int wrongInARow = 0;
        std::chrono::steady_clock::time_point waitUntil{};
    };
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    /** Wrong PINs in a row before a wait. */
    static constexpr int triesBeforeWait = 3;
    static constexpr std::chrono::seconds wait{30};

    /**
     * A lock over @p pins (none: no PIN can be set, unlocking only confirms). @p attempts is shared by
     * the sessions of one process; @p clock is the steady clock unless given.
     */
    [[nodiscard]] static std::shared_ptr<EditLock> create(std::shared_ptr<EditPinRepository> pins = {},
                                                          std::shared_ptr<UnlockAttempts> attempts = {},
                                                          Clock clock = {});
    ~EditLock() override;
    EditLock(const EditLock &) = delete;
    EditLock &operator=(const EditLock &) = delete;

    /** The refusal of a caregiver's function while locked, saying how to unlock. */
    [[nodiscard]] static QString lockedMessage();

    [[nodiscard]] bool locked() const { return m_locked; }
    [[nodiscard]] bool pinRequired() const { return m_pin != PinState::none; }
    [[nodiscard]] bool hasPin() const { return m_pin == PinState::set; }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] int waitSeconds() const;
    [[nodiscard]] QString message() const { return m_message.value_or(QString()); }

    /** StateError lockedMessage() while locked. */
    void ensureUnlocked() const;

    /** Locks at once (and forgets the last message). */
    Q_INVOKABLE void lock();
    /**
     * Unlocks without a PIN, the second action of the screen's confirmation: only when no PIN is set
     * (as last read, or read again when that is not known). False, with `message`, when a PIN is
     * needed or cannot be checked.
     */
    [[nodiscard]] QCoro::Task<bool> unlock();
    /** Unlocks with @p pin; false with `message` for a wrong PIN, while waiting or when it cannot be
     * checked. Without a PIN set, any @p pin unlocks as unlock() does. */
    [[nodiscard]] QCoro::Task<bool> unlockWithPin(QString pin);
    /** Unlocks at once when it is known that no PIN is set; false otherwise. */
    bool unlockWithoutPinNow();
    /**
     * Sets (or changes) the PIN to @p pin. StateError while locked; ArgumentError for a PIN that is not
     * 4 to 8 digits; false (with `message`) when the store failed.
     */
    [[nodiscard]] QCoro::Task<bool> setPin(QString pin);
    /** Removes the PIN; StateError while locked; false (with `message`) when the store failed. */
    [[nodiscard]] QCoro::Task<bool> removePin();
    /** Reads again whether a PIN is set. */
    [[nodiscard]] QCoro::Task<> refresh();

    Q_INVOKABLE void requestUnlock();
    Q_INVOKABLE void requestUnlockWithPin(const QString &pin);
    /** Sets the PIN after checking that @p repeated is the same and that it is well formed. */
    Q_INVOKABLE void requestSetPin(const QString &pin, const QString &repeated);
    Q_INVOKABLE void requestRemovePin();
    /** Forgets `message`. */
    Q_INVOKABLE void clearMessage();

Q_SIGNALS:
    void changed();
    /** requestUnlock() or requestUnlockWithPin() ended. */
    void unlockFinished(bool unlocked);
    /** requestSetPin() or requestRemovePin() ended. */
    void pinChangeFinished(bool stored);

private:
    enum class PinState : std::uint8_t { unknown, none, set };

    EditLock(std::shared_ptr<EditPinRepository> pins, std::shared_ptr<UnlockAttempts> attempts, Clock clock);

    /** The stored hash, read again; updates the PIN state. Throws when it cannot be read. */
    QCoro::Task<std::optional<QString>> readPin();
    void setUnlocked();
    void setMessage(std::optional<QString> message);
    QCoro::Task<> finishUnlock(QCoro::Task<bool> task);
    QCoro::Task<> finishPinChange(QCoro::Task<bool> task);

    std::shared_ptr<EditPinRepository> m_pins;
    std::shared_ptr<UnlockAttempts> m_attempts;
    Clock m_clock;
    /** Ticks while a wait runs, so `waitSeconds` counts down on screen. */
    QTimer m_waitTicker;
    bool m_locked = true;
    bool m_busy = false;
    PinState m_pin = PinState::unknown;
    std::optional<QString> m_message;
};

} // namespace parlima
