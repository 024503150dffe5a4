// SPDX-License-Identifier: GPL-3.0-or-later
#include "edit_lock.h"

#include "app/core/async/background.h"
#include "app/core/errors/app_errors.h"
#include "app/core/localization/edit_lock_strings.h"
#include "app/data/services/pin_hash.h"

#include <QLoggingCategory>

#include <utility>

namespace parlima {

namespace {

// Keeps a lock that opens by plain confirmation when no PIN is stored, or by a PIN checked against
// the stored hash. unlock(), unlockWithPin(), setPin() and removePin() are coroutines that take
// turns through m_busy. The first two read the hash again with readPin(), which also updates
// m_pin, and end in setUnlocked() or in a refusal put in m_message. The request methods start
// these coroutines without waiting and pass the result on as a finished signal. Wrong tries and
// the wait are kept in UnlockAttempts, so locks given the same one share them.
Q_LOGGING_CATEGORY(editLockLog, "parlima.editlock")

/** The lock's texts, in Spanish: its messages are the view model's sentences. */
const EditLockStrings texts{};

} // namespace

std::shared_ptr<EditLock> EditLock::create(std::shared_ptr<EditPinRepository> pins,
                                           std::shared_ptr<UnlockAttempts> attempts, Clock clock)
{
    if (!attempts) {
        attempts = std::make_shared<UnlockAttempts>();
    }
    if (!clock) {
        clock = [] { return std::chrono::steady_clock::now(); };
    }
    // The constructor is private, so std::make_shared cannot reach it.
    auto lock =
        std::shared_ptr<EditLock>(new EditLock(std::move(pins), std::move(attempts), std::move(clock)));
    // Known at once when no PIN can be set; otherwise read in the background, and until then
    // unlocking asks for the PIN.
    if (lock->m_pins && !lock->m_pins->mayBeSet()) {
        lock->m_pin = PinState::none;
    } else if (lock->m_pins) {
        // refresh() calls shared_from_this(), which needs an owning shared_ptr, so it can start
        // here but not in the constructor. The dropped task runs on and holds its own reference to
        // the lock.
        [[maybe_unused]] auto reading = lock->refresh();
    }
    return lock;
}

EditLock::EditLock(std::shared_ptr<EditPinRepository> pins, std::shared_ptr<UnlockAttempts> attempts,
                   Clock clock)
    : m_pins(std::move(pins))
    , m_attempts(std::move(attempts))
    , m_clock(std::move(clock))
    , m_pin(m_pins ? PinState::unknown : PinState::none)
{
    m_waitTicker.setInterval(std::chrono::seconds(1));
    // Each tick emits changed() so that bindings read waitSeconds again. The tick that finds no
    // time left stops the timer and clears the message, which would otherwise still name a wait.
    connect(&m_waitTicker, &QTimer::timeout, this, [this]() {
        if (waitSeconds() == 0) {
            m_waitTicker.stop();
            setMessage(std::nullopt);
            return;
        }
        Q_EMIT changed();
    });
}

EditLock::~EditLock() = default;

QString EditLock::lockedMessage()
{
    return EditLockStrings().locked();
}

int EditLock::waitSeconds() const
{
    // A waitUntil that was never set is the clock's epoch, already past, so no wait applies. With
    // 29.2 s left the result is 30.
    const auto left = m_attempts->waitUntil - m_clock();
    if (left <= std::chrono::steady_clock::duration::zero()) {
        return 0;
    }
    // Rounded up: "1 second" until the very end.
    return static_cast<int>(std::chrono::ceil<std::chrono::seconds>(left).count());
}

void EditLock::ensureUnlocked() const
{
    if (m_locked) {
        throw StateError(lockedMessage());
    }
}

void EditLock::lock()
{
    m_locked = true;
    m_message.reset();
    Q_EMIT changed();
}

void EditLock::setUnlocked()
{
    m_locked = false;
    m_message.reset();
    Q_EMIT changed();
}

void EditLock::setMessage(std::optional<QString> message)
{
    m_message = std::move(message);
    Q_EMIT changed();
}

void EditLock::clearMessage()
{
    if (m_message) {
        setMessage(std::nullopt);
    }
}

QCoro::Task<std::optional<QString>> EditLock::readPin()
{
    auto self = shared_from_this();
    if (!m_pins) {
        m_pin = PinState::none;
        co_return std::nullopt;
    }
    auto reading = m_pins->read();
    std::optional<QString> stored = co_await std::move(reading);
    // An exception from the read skips this line and leaves m_pin as it was; the callers that
    // catch it set unknown.
    m_pin = stored ? PinState::set : PinState::none;
    co_return stored;
}

QCoro::Task<> EditLock::refresh()
{
    auto self = shared_from_this();
    try {
        auto reading = readPin();
        co_await std::move(reading);
    } catch (const std::exception &) {
        // Unknown: unlocking keeps asking for the PIN and checks again.
        qCWarning(editLockLog) << "the edit PIN could not be read";
        m_pin = PinState::unknown;
    }
    // readPin() changes m_pin without a signal, so success and failure are both announced here.
    Q_EMIT changed();
}

bool EditLock::unlockWithoutPinNow()
{
    if (!m_locked) {
        return true;
    }
    // lock() may be called while setPin() is still writing. m_pin can still say none then, and the
    // busy check keeps this shortcut from opening the lock.
    if (m_busy || m_pin != PinState::none) {
        return false;
    }
    setUnlocked();
    return true;
}

QCoro::Task<bool> EditLock::unlock()
{
    auto self = shared_from_this();
    if (!m_locked) {
        co_return true;
    }
    if (m_busy) {
        co_return false;
    }
    // Known to have no PIN (read at start, and kept by every change made here): at once.
    if (unlockWithoutPinNow()) {
        co_return true;
    }
    m_busy = true;
    Q_EMIT changed();
    std::optional<QString> stored;
    bool readable = true;
    try {
        auto reading = readPin();
        stored = co_await std::move(reading);
    } catch (const std::exception &) {
        readable = false;
    }
    // Cleared before the outcome is set, so the changed() emitted below already shows the lock as
    // idle.
    m_busy = false;
    if (!readable) {
        m_pin = PinState::unknown;
        setMessage(texts.checkFailed());
        co_return false;
    }
    if (stored) {
        setMessage(texts.pinNeeded());
        co_return false;
    }
    setUnlocked();
    co_return true;
}

QCoro::Task<bool> EditLock::unlockWithPin(QString pin)
{
    auto self = shared_from_this();
    if (!m_locked) {
        co_return true;
    }
    if (m_busy) {
        co_return false;
    }
    // Checked before the PIN is read, so even the right PIN is refused until the wait ends.
    if (const int seconds = waitSeconds(); seconds > 0) {
        setMessage(texts.waitSeconds(seconds));
        co_return false;
    }
    m_busy = true;
    Q_EMIT changed();
    // Empty means the PIN could not be checked, which must not count as a wrong try.
    std::optional<bool> right;
    try {
        auto reading = readPin();
        const std::optional<QString> stored = co_await std::move(reading);
        if (!stored) {
            right = true;
        } else {
            // The lambda holds copies of the hash and the PIN, so the background work touches no
            // member of the lock.
            auto checking = runInBackground([hash = *stored, pin]() { return pin_hash::matches(hash, pin); });
            right = co_await std::move(checking);
        }
    } catch (const std::exception &) {
        m_pin = PinState::unknown;
    }
    m_busy = false;
    if (!right) {
        setMessage(texts.checkFailed());
        co_return false;
    }
    if (!*right) {
        UnlockAttempts &attempts = *m_attempts;
        ++attempts.wrongInARow;
        // The count goes on after a wait: tries 3 and 6 start one, while 4 and 5 only report a
        // wrong PIN.
        if (attempts.wrongInARow % triesBeforeWait == 0) {
            attempts.waitUntil = m_clock() + wait;
            m_waitTicker.start();
            setMessage(texts.waitSeconds(static_cast<int>(wait.count())));
        } else {
            setMessage(texts.wrongPin());
        }
        co_return false;
    }
    m_attempts->wrongInARow = 0;
    setUnlocked();
    co_return true;
}

QCoro::Task<bool> EditLock::setPin(QString pin)
{
    auto self = shared_from_this();
    // Thrown inside a coroutine, so the refusal reaches the caller when the task is awaited, not
    // at the call.
    ensureUnlocked();
    if (!pin_hash::isWellFormed(pin)) {
        throw ArgumentError(texts.pinInvalid());
    }
    if (!m_pins || m_busy) {
        co_return false;
    }
    m_busy = true;
    Q_EMIT changed();
    bool stored = false;
    try {
        auto hashing = runInBackground([pin]() { return pin_hash::hash(pin); });
        QString hash = co_await std::move(hashing);
        auto writing = m_pins->write(std::move(hash));
        co_await std::move(writing);
        // Set only once the write has finished, so a failed write leaves the known PIN state
        // unchanged.
        m_pin = PinState::set;
        stored = true;
    } catch (const std::exception &) {
        qCWarning(editLockLog) << "the edit PIN could not be stored";
    }
    m_busy = false;
    setMessage(stored ? std::optional<QString>() : texts.pinSaveFailed());
    co_return stored;
}

QCoro::Task<bool> EditLock::removePin()
{
    auto self = shared_from_this();
    ensureUnlocked();
    if (!m_pins || m_busy) {
        co_return false;
    }
    m_busy = true;
    Q_EMIT changed();
    bool removed = false;
    try {
        auto removing = m_pins->remove();
        co_await std::move(removing);
        m_pin = PinState::none;
        removed = true;
    } catch (const std::exception &) {
        qCWarning(editLockLog) << "the edit PIN could not be removed";
    }
    m_busy = false;
    setMessage(removed ? std::optional<QString>() : texts.pinRemoveFailed());
    co_return removed;
}

QCoro::Task<> EditLock::finishUnlock(QCoro::Task<bool> task)
{
    auto self = shared_from_this();
    const bool unlocked = co_await std::move(task);
    Q_EMIT unlockFinished(unlocked);
}

QCoro::Task<> EditLock::finishPinChange(QCoro::Task<bool> task)
{
    auto self = shared_from_this();
    bool stored = false;
    // An AppError becomes the message and the signal below still goes out, so a listener hears the
    // end of a refused change too.
    try {
        stored = co_await std::move(task);
    } catch (const AppError &error) {
        setMessage(error.message());
    }
    Q_EMIT pinChangeFinished(stored);
}

void EditLock::requestUnlock()
{
    // unlock() runs at once up to its first real suspension. When it is known that no PIN is set,
    // unlockFinished is emitted before this method returns.
    [[maybe_unused]] auto running = finishUnlock(unlock());
}

void EditLock::requestUnlockWithPin(const QString &pin)
{
    [[maybe_unused]] auto running = finishUnlock(unlockWithPin(pin));
}

void EditLock::requestSetPin(const QString &pin, const QString &repeated)
{
    // Refused before setPin() starts, with the same finished signal, so the screen handles one
    // kind of ending.
    if (pin != repeated) {
        setMessage(texts.pinsDiffer());
        Q_EMIT pinChangeFinished(false);
        return;
    }
    [[maybe_unused]] auto running = finishPinChange(setPin(pin));
}

void EditLock::requestRemovePin()
{
    [[maybe_unused]] auto running = finishPinChange(removePin());
}

} // namespace parlima
