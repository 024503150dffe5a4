// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/linux/vault_key.h"
#include "host/wiped_bytes.h"

#include <QByteArray>

#include <optional>

namespace parlima {

/**
 * @brief The vault key wrapped under a passphrase, for a desktop without a keyring: a header (magic
 * "PLVP", format version 1, the Argon2id operations and memory limits as 64-bit little-endian
 * numbers, a 16-byte random salt, a 24-byte nonce) followed by the key sealed with
 * XChaCha20-Poly1305 under the key Argon2id derives from the passphrase, with the header as
 * associated data. The passphrase itself is never written anywhere.
 */
class PassphraseKeyFile
{
public:
    static constexpr char magic[4] = {'P', 'L', 'V', 'P'};
    static constexpr char formatVersion = 1;
    static constexpr qsizetype saltSize = 16;
    static constexpr qsizetype nonceSize = 24;
    static constexpr qsizetype headerSize = sizeof(magic) + 1 + 8 + 8 + saltSize + nonceSize;
    static constexpr qsizetype fileSize = headerSize + VaultKey::size + 16;

    /** The key derived from a passphrase, with the salt and limits it was derived with. */
    class WrappingKey
    {
    public:
        [[nodiscard]] const VaultKey &key() const { return m_key; }
        [[nodiscard]] const QByteArray &salt() const { return m_salt; }
        [[nodiscard]] quint64 operations() const { return m_operations; }
        [[nodiscard]] quint64 memory() const { return m_memory; }

    private:
        friend class PassphraseKeyFile;
        WrappingKey(VaultKey key, QByteArray salt, quint64 operations, quint64 memory)
            : m_key(std::move(key))
            , m_salt(std::move(salt))
            , m_operations(operations)
            , m_memory(memory)
        {
        }

        VaultKey m_key;
        QByteArray m_salt;
        quint64 m_operations;
        quint64 m_memory;
    };

    /**
     * Derives a wrapping key from @p passphrase under a fresh random salt (Argon2id, moderate limits:
     * about a second and 256 MiB). Nothing for an empty passphrase or when no memory can be had.
     * Slow: call it on a worker thread.
     */
    [[nodiscard]] static std::optional<WrappingKey> deriveNew(const WipedBytes &passphrase);
    /**
     * Derives the wrapping key of @p file from @p passphrase with the file's salt and limits;
     * nothing when @p file is not in this form or asks for limits out of Argon2id's range. Slow.
     */
    [[nodiscard]] static std::optional<WrappingKey> deriveFor(const QByteArray &file,
                                                              const WipedBytes &passphrase);

    /**
     * Whether @p file is in this form, with limits within Argon2id's range; one that is not can
     * never open, whatever the passphrase.
     */
    [[nodiscard]] static bool wellFormed(const QByteArray &file);

    /** @p key sealed under @p wrapping with a fresh nonce. */
    [[nodiscard]] static QByteArray wrap(const VaultKey &key, const WrappingKey &wrapping);
    /** The key @p file holds, or nothing when @p wrapping does not open it whole and unchanged. */
    [[nodiscard]] static std::optional<VaultKey> unwrap(const QByteArray &file, const WrappingKey &wrapping);
};

} // namespace parlima
