// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/linux/vault_key.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace parlima {

/** @brief Where the vault key lives in the user's Secret Service keyring. */
struct KeyringEntry
{
    QString service = QStringLiteral("Parlima");
    QString key = QStringLiteral("profiles-v1");

    /** Where a new key waits while the store is sealed again under it. */
    [[nodiscard]] KeyringEntry nextKey() const { return {service, key + QStringLiteral(".next")}; }
};

/**
 * @brief Reads and stores the vault key in the user's keyring (Secret Service, through QtKeychain).
 *
 * Both operations answer later, on the event loop, never inside the call. An answer due after this
 * object is destroyed is dropped. The key never goes anywhere but the keyring: no insecure fallback.
 */
class KeyringVaultKey : public QObject
{
    Q_OBJECT
public:
    enum class Status {
        found,      /**< the entry exists and holds a key */
        missing,    /**< the keyring answered that there is no such entry */
        unavailable /**< no keyring answered, access was refused, or the entry holds no valid key */
    };
    /** Why a keyring was unavailable. */
    enum class Problem {
        none,
        absent, /**< no Secret Service answers (none installed, or no session bus) */
        locked, /**< the keyring refused access: locked, or the person said no */
        other   /**< any other failure, or an entry that holds no valid key */
    };
    struct Lookup
    {
        Status status;
        std::optional<VaultKey> key; /**< set when found */
        Problem problem = Problem::none;
    };

    explicit KeyringVaultKey(KeyringEntry entry, QObject *parent = nullptr);

    void read(std::function<void(Lookup)> done);
    /** Stores @p key under the entry; @p done gets whether the keyring confirmed it. */
    void store(const VaultKey &key, std::function<void(bool)> done);
    /** Deletes the entry; @p done gets whether the keyring holds no such entry now. */
    void remove(std::function<void(bool)> done);

private:
    KeyringEntry m_entry;
};

} // namespace parlima
