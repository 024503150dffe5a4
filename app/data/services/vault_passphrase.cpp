// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault_passphrase.h"

#include "app/core/errors/app_errors.h"
#include "app/core/localization/passphrase_strings.h"
#include "channels/platform_exception.h"
#include "channels/snapshot_vault_channel.h"

namespace vault = parlima::channels::vault;

namespace parlima {

// The constructor is private, so make_shared cannot reach it. Ownership by a shared_ptr is
// required, since unlock() and protect() call shared_from_this().
std::shared_ptr<VaultPassphrase> VaultPassphrase::create(BinaryMessenger &messenger)
{
    return std::shared_ptr<VaultPassphrase>(new VaultPassphrase(messenger));
}

VaultPassphrase::VaultPassphrase(BinaryMessenger &messenger)
    : m_channel(messenger, vault::name.toString())
{
}

QCoro::Task<> VaultPassphrase::unlock(QString passphrase)
{
    // This reference lives in the coroutine frame and keeps the object, and so the channel that
    // send() uses, alive until the reply arrives, even if the caller drops its own pointer.
    auto self = shared_from_this();
    auto sending = self->send(vault::method::unlockWithPassphrase, std::move(passphrase));
    co_await std::move(sending);
}

QCoro::Task<> VaultPassphrase::protect(QString passphrase)
{
    auto self = shared_from_this();
    auto sending = self->send(vault::method::protectWithPassphrase, std::move(passphrase));
    co_await std::move(sending);
}

// Shared by unlock() and protect(): makes the call and turns a PlatformException into an error
// with a text for the user. Exceptions of other types pass through unchanged.
QCoro::Task<> VaultPassphrase::send(QStringView method, QString passphrase)
{
    const PassphraseStrings texts;
    EncodableMap arguments{{EncodableValue(vault::key::passphrase), EncodableValue(std::move(passphrase))}};
    try {
        auto call = m_channel.invokeMethod(method.toString(), EncodableValue(std::move(arguments)));
        co_await std::move(call);
    } catch (const PlatformException &error) {
        // The wrong passphrase is the one case reported as ArgumentError, so callers can ask again
        // and treat StateError as final for this attempt.
        if (error.code() == vault::error::passphraseWrong) {
            throw ArgumentError(texts.wrong());
        }
        // The details may be missing or of another type. The pointer is then null and the general
        // failure text is used.
        const QString *reason = error.details().getIf<QString>();
        if (reason != nullptr && *reason == vault::unavailableReason::passphraseRefused) {
            throw StateError(texts.refused());
        }
        throw StateError(texts.failed());
    }
}

} // namespace parlima
