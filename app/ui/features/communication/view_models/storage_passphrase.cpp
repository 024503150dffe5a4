// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage_passphrase.h"

#include "app/core/errors/app_errors.h"
#include "app/core/localization/passphrase_strings.h"
#include "channels/snapshot_vault_channel.h"

namespace parlima {

// Takes a passphrase from a dialog to one of two operations supplied at creation and turns the
// outcome into state the dialog can show. unlock and protect refuse bad input themselves;
// otherwise run awaits the operation, then publishes the message and emits finished. Objects are
// made through create because run needs shared ownership to outlive its wait.
std::shared_ptr<StoragePassphrase> StoragePassphrase::create(Operation unlock, Operation protect)
{
    return std::shared_ptr<StoragePassphrase>(new StoragePassphrase(std::move(unlock), std::move(protect)));
}

StoragePassphrase::StoragePassphrase(Operation unlock, Operation protect)
    : m_unlock(std::move(unlock))
    , m_protect(std::move(protect))
{
}

bool StoragePassphrase::needed() const
{
    return m_problem == channels::vault::unavailableReason::passphraseNeeded;
}

bool StoragePassphrase::offered() const
{
    namespace reason = channels::vault::unavailableReason;
    return m_problem == reason::keyringAbsent || m_problem == reason::keyringLocked ||
           m_problem == reason::keyringUnavailable;
}

void StoragePassphrase::setStorageProblem(const QString &problem)
{
    if (problem != m_problem) {
        m_problem = problem;
        Q_EMIT changed();
    }
}

void StoragePassphrase::unlock(const QString &passphrase)
{
    // A call during a running operation is dropped without a finished signal; the running one
    // still sends its own.
    if (m_busy) {
        return;
    }
    if (passphrase.isEmpty()) {
        setMessage(PassphraseStrings().wrong());
        Q_EMIT finished(false);
        return;
    }
    // Dropping the task does not cancel it: the coroutine continues on its own once it first
    // suspends.
    [[maybe_unused]] auto running = run(m_unlock, passphrase);
}

void StoragePassphrase::protect(const QString &passphrase, const QString &repeated)
{
    if (m_busy) {
        return;
    }
    const PassphraseStrings texts;
    QString refusal;
    // Length is tested first, so "abc" repeated as "abd" is reported as too short, not as
    // differing.
    if (passphrase.size() < PassphraseStrings::minimumLength) {
        refusal = texts.tooShort();
    } else if (passphrase != repeated) {
        refusal = texts.differ();
    }
    if (!refusal.isEmpty()) {
        setMessage(refusal);
        Q_EMIT finished(false);
        return;
    }
    [[maybe_unused]] auto running = run(m_protect, passphrase);
}

void StoragePassphrase::clearMessage()
{
    setMessage(QString());
}

QCoro::Task<> StoragePassphrase::run(Operation operation, QString passphrase)
{
    // Keeps this object alive across the co_await, even if every other owner lets go meanwhile.
    auto self = shared_from_this();
    m_busy = true;
    m_message.clear();
    Q_EMIT changed();
    bool opened = false;
    QString refusal;
    try {
        auto sending = operation(std::move(passphrase));
        co_await std::move(sending);
        opened = true;
    } catch (const AppError &error) {
        refusal = error.message();
    } catch (...) {
        // Nobody awaits this task, so an exception escaping here would leave busy set and finished
        // unsent.
        refusal = PassphraseStrings().failed();
    }
    // Busy is cleared before the signals, so a handler of finished can start another try at once.
    m_busy = false;
    m_message = refusal;
    Q_EMIT changed();
    Q_EMIT finished(opened);
}

void StoragePassphrase::setMessage(const QString &message)
{
    if (message != m_message) {
        m_message = message;
        Q_EMIT changed();
    }
}

} // namespace parlima
