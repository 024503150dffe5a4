// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "channels/method_channel.h"
#include "host/linux/keyring_vault_key.h"
#include "host/linux/passphrase_key_file.h"
#include "host/linux/vault_key.h"
#include "host/linux/vault_lock.h"
#include "host/wiped_bytes.h"

#include <QObject>
#include <QString>

#include <deque>
#include <memory>
#include <optional>

namespace parlima {

class VaultStore;

/**
 * @brief The host's side of "app.kivora/local_snapshots": every profile record of the user in one
 * sealed file, replaced atomically on each write.
 *
 * The store is sealed under a key kept in the user's keyring. The folder's "profiles.lock" is held
 * from the first call until the handler is destroyed, so a second running copy is refused (and tries
 * again on its next call). Calls are handled one at a time in arrival order; each reads the file
 * again, and no copy of the store is kept between calls. A file that cannot be read, opened with the
 * key or decoded makes every call fail and is never overwritten; so does a keyring that does not
 * answer.
 *
 * "rotateKey", and every write that removes a profile, seal the store again under a new key and
 * replace the old key in the keyring, so that no earlier copy of the file opens any more.
 *
 * Where no keyring answers, the key may be protected by a passphrase instead
 * ("protectWithPassphrase", only before anything is stored): it is then kept wrapped in
 * "profiles-v1.passphrase" beside the store, and every run must be given the passphrase
 * ("unlockWithPassphrase") before a call reaches the store. While that file exists the keyring is
 * neither asked nor changed. The passphrase is derived with Argon2id on a worker thread and wiped
 * at once; only the derived wrapping key stays in locked memory, for key rotation.
 */
class SnapshotVaultHandler : public QObject
{
    Q_OBJECT
public:
    static constexpr char16_t storeFileName[] = u"profiles-v1.dpapi";
    static constexpr char16_t pendingFileName[] = u"profiles-v1.pending";
    static constexpr char16_t lockFileName[] = u"profiles.lock";
    static constexpr char16_t passphraseFileName[] = u"profiles-v1.passphrase";
    static constexpr char16_t passphrasePendingFileName[] = u"profiles-v1.passphrase.pending";
    /** A new key wrapped under the passphrase, waiting while the store is sealed again under it. */
    static constexpr char16_t nextPassphraseFileName[] = u"profiles-v1.passphrase.next";
    static constexpr char16_t nextPassphrasePendingFileName[] = u"profiles-v1.passphrase.next.pending";

    /** The user's data folder joined with "Parlima" ($XDG_DATA_HOME, by default ~/.local/share). */
    [[nodiscard]] static QString defaultFolder();

    /** Registers on @p messenger at once; nothing is touched on disk before the first call. */
    explicit SnapshotVaultHandler(BinaryMessenger &messenger, QString folder = defaultFolder(),
                                  KeyringEntry keyringEntry = {}, QObject *parent = nullptr);
    /** Unregisters and releases the lock; calls still waiting are answered as not implemented. */
    ~SnapshotVaultHandler() override;

private:
    struct PendingCall
    {
        MethodCall call;
        MethodResult result;
    };
    /** What a call needs once the key is known. */
    struct Work;

    void enqueue(const MethodCall &call, MethodResult result);
    void processNext();
    /** Handles the front call as far as it can go without the key; false when it waits for it. */
    bool begin(PendingCall &pending);
    void withKey(std::shared_ptr<Work> work);
    /** The store does not open with the entry's key: tries the key that waits beside it. */
    void adoptNextKey(std::shared_ptr<Work> work, std::shared_ptr<std::optional<VaultKey>> entryKey);
    /** Answers the call, or starts what answers it later and returns false. */
    [[nodiscard]] bool finish(const std::shared_ptr<Work> &work, const VaultKey &key);
    [[nodiscard]] bool sealUnderNewKey(const std::shared_ptr<Work> &work, const WipedBytes &plain);
    [[nodiscard]] bool sealUnderNewWrappedKey(const std::shared_ptr<Work> &work, const WipedBytes &plain);
    /** "unlockWithPassphrase"; false while the passphrase is derived on a worker. */
    [[nodiscard]] bool unlock(PendingCall &pending);
    /** "protectWithPassphrase"; false while the passphrase is derived on a worker. */
    [[nodiscard]] bool protect(PendingCall &pending);
    [[nodiscard]] bool holdLock();
    /** Refuses a call whose lock could not be taken, saying whether the folder is the reason. */
    void refuseLock(const MethodResult &result) const;
    [[nodiscard]] QString pathOf(const char16_t *name) const;
    void done();

    MethodChannel m_channel;
    QString m_folder;
    KeyringVaultKey m_keyring;
    KeyringVaultKey m_nextKeyring;
    std::unique_ptr<VaultLock> m_lock;
    std::optional<VaultKey> m_key;
    /** Set when m_key came from the passphrase: wraps the next key on rotation. */
    std::optional<PassphraseKeyFile::WrappingKey> m_wrapping;
    std::deque<PendingCall> m_calls;
    bool m_busy = false;
    bool m_draining = false;
};

} // namespace parlima
