// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Keyring helpers for tests: they use their own service name and random entry names, so no test
// touches a user's real vault key, and they remove what they create.

#include "host/linux/keyring_vault_key.h"

#include <QEventLoop>
#include <QTimer>
#include <QUuid>
#include <qt6keychain/keychain.h>

#include <chrono>
#include <optional>

namespace parlima::testing {

inline const QString keyringTestService = QStringLiteral("Parlima tests");

/** Why a test that needs the keyring did not run. */
inline constexpr const char *noKeyring =
    "No Secret Service keyring answers on the session bus; run the tests "
    "under tests/run-tests.sh, which starts one.";

/** Runs @p job and waits (with a deadline) for it to finish; false when it did not in time. */
inline bool finishJob(QKeychain::Job *job, std::chrono::milliseconds deadline = std::chrono::seconds(20))
{
    job->setAutoDelete(false);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&]() {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(deadline, &loop, &QEventLoop::quit);
    job->start();
    if (!finished) {
        loop.exec();
    }
    return finished;
}

/** Whether a Secret Service keyring answers on this session's bus (asked once per process). */
inline bool keyringAnswers()
{
    static const bool answers = []() {
        QKeychain::ReadPasswordJob job(keyringTestService);
        job.setKey(QStringLiteral("probe-") + QUuid::createUuid().toString(QUuid::Id128));
        return finishJob(&job, std::chrono::seconds(10)) &&
               (job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound);
    }();
    return answers;
}

inline KeyringEntry freshKeyringEntry()
{
    return KeyringEntry{keyringTestService,
                        QStringLiteral("vault-") + QUuid::createUuid().toString(QUuid::Id128)};
}

inline void removeKeyringEntry(const KeyringEntry &entry)
{
    QKeychain::DeletePasswordJob job(entry.service);
    job.setKey(entry.key);
    finishJob(&job);
}

/** What the keyring holds under @p entry. */
inline KeyringVaultKey::Lookup lookUpKey(const KeyringEntry &entry)
{
    KeyringVaultKey keyring(entry);
    std::optional<KeyringVaultKey::Lookup> outcome;
    QEventLoop loop;
    keyring.read([&](KeyringVaultKey::Lookup lookup) {
        outcome = std::move(lookup);
        loop.quit();
    });
    QTimer::singleShot(std::chrono::seconds(20), &loop, &QEventLoop::quit);
    if (!outcome) {
        loop.exec();
    }
    return outcome ? std::move(*outcome) : KeyringVaultKey::Lookup{KeyringVaultKey::Status::unavailable, {}};
}

/** Stores @p key under @p entry; whether the keyring confirmed it. */
inline bool storeKey(const KeyringEntry &entry, const VaultKey &key)
{
    KeyringVaultKey keyring(entry);
    std::optional<bool> outcome;
    QEventLoop loop;
    keyring.store(key, [&](bool stored) {
        outcome = stored;
        loop.quit();
    });
    QTimer::singleShot(std::chrono::seconds(20), &loop, &QEventLoop::quit);
    if (!outcome) {
        loop.exec();
    }
    return outcome.value_or(false);
}

} // namespace parlima::testing
