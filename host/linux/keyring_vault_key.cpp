// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyring_vault_key.h"

#include "host/wiped_bytes.h"

#include <QDBusConnection>

#include <qt6keychain/keychain.h>

namespace parlima {

namespace {

// Reads, writes and deletes one keyring entry, each time through a new QtKeychain job made by this
// helper. The job deletes itself after finishing, so the callers keep no pointer to it outside the
// callback. Each operation connects to the finished signal before it starts the job, and the
// connection is tied to this object, which is what drops a late answer. Key bytes pass through
// short-lived buffers that are wiped after use.
template <typename Job>
Job *newJob(const KeyringEntry &entry)
{
    auto *job = new Job(entry.service);
    job->setKey(entry.key);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    return job;
}

} // namespace

KeyringVaultKey::KeyringVaultKey(KeyringEntry entry, QObject *parent)
    : QObject(parent)
    , m_entry(std::move(entry))
{
}

void KeyringVaultKey::read(std::function<void(Lookup)> done)
{
    auto *job = newJob<QKeychain::ReadPasswordJob>(m_entry);
    // The captured job is still alive in the callback, because it emits finished before it deletes
    // itself.
    connect(job, &QKeychain::Job::finished, this, [job, done = std::move(done)]() {
        if (job->error() == QKeychain::EntryNotFound) {
            done(Lookup{Status::missing, std::nullopt});
            return;
        }
        if (job->error() != QKeychain::NoError) {
            // Without a session bus no Secret Service can answer, whatever the library reports.
            const bool absent =
                job->error() == QKeychain::NoBackendAvailable || !QDBusConnection::sessionBus().isConnected();
            // Absent is tested first, so an access error reported while the session bus is not
            // connected counts as absent, not as locked.
            const Problem problem =
                absent ? Problem::absent
                : job->error() == QKeychain::AccessDenied || job->error() == QKeychain::AccessDeniedByUser
                    ? Problem::locked
                    : Problem::other;
            done(Lookup{Status::unavailable, std::nullopt, problem});
            return;
        }
        QByteArray bytes = job->binaryData();
        std::optional<VaultKey> key = VaultKey::fromBytes(bytes);
        WipedBytes::wipe(bytes);
        // The entry exists but its bytes make no key. This is unavailable rather than missing, so
        // that a caller does not take it for an empty keyring.
        if (!key) {
            done(Lookup{Status::unavailable, std::nullopt, Problem::other});
            return;
        }
        done(Lookup{Status::found, std::move(key)});
    });
    job->start();
}

void KeyringVaultKey::store(const VaultKey &key, std::function<void(bool)> done)
{
    auto *job = newJob<QKeychain::WritePasswordJob>(m_entry);
    // The job keeps its own copy until it finishes; wiping a buffer it shares would store zeros.
    QByteArray bytes = key.toBytes();
    job->setBinaryData(QByteArray(bytes.constData(), bytes.size()));
    WipedBytes::wipe(bytes);
    connect(job, &QKeychain::Job::finished, this,
            [job, done = std::move(done)]() { done(job->error() == QKeychain::NoError); });
    job->start();
}

void KeyringVaultKey::remove(std::function<void(bool)> done)
{
    auto *job = newJob<QKeychain::DeletePasswordJob>(m_entry);
    connect(job, &QKeychain::Job::finished, this, [job, done = std::move(done)]() {
        // An entry that was not there counts as removed, so removing twice reports success both
        // times.
        done(job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound);
    });
    job->start();
}

} // namespace parlima
