// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "channels/method_channel.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>

namespace parlima {

/**
 * @brief The passphrase that protects the vault key where no system keyring does, as the vault
 * channel takes it. The passphrase goes to the host in the call and is kept nowhere here.
 */
class VaultPassphrase : public std::enable_shared_from_this<VaultPassphrase>
{
public:
    [[nodiscard]] static std::shared_ptr<VaultPassphrase> create(BinaryMessenger &messenger);

    /**
     * Opens the store for this run with @p passphrase. ArgumentError "La frase de paso no es
     * correcta. Probá de nuevo." when it is not the one; StateError for any other refusal.
     */
    [[nodiscard]] QCoro::Task<> unlock(QString passphrase);
    /**
     * Protects a new vault key with @p passphrase (only where nothing is stored yet). StateError when
     * the store refuses it (profiles stored under the keyring's key) or it cannot be done.
     */
    [[nodiscard]] QCoro::Task<> protect(QString passphrase);

private:
    explicit VaultPassphrase(BinaryMessenger &messenger);

    QCoro::Task<> send(QStringView method, QString passphrase);

    MethodChannel m_channel;
};

} // namespace parlima
