// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/linux/vault_key.h"
#include "host/wiped_bytes.h"

#include <QByteArray>

#include <optional>

namespace parlima {

/**
 * @brief The vault file's form: a header (magic "PLVS", format version 1, a 24-byte nonce) followed
 * by the plain form sealed with XChaCha20-Poly1305, with "Parlima local profiles" as associated
 * data. Every seal takes a fresh random nonce.
 */
class SealedStoreFile
{
public:
    static constexpr char magic[4] = {'P', 'L', 'V', 'S'};
    static constexpr char formatVersion = 1;
    static constexpr qsizetype nonceSize = 24;
    static constexpr qsizetype headerSize = sizeof(magic) + 1 + nonceSize;
    static constexpr qsizetype tagSize = 16;
    /** Largest file the vault reads or writes. */
    static constexpr qsizetype maxFileBytes = 67'108'864;

    [[nodiscard]] static QByteArray seal(const WipedBytes &plain, const VaultKey &key);
    /** The plain form, or nothing when the file is not one this key sealed, whole and unchanged. */
    [[nodiscard]] static std::optional<WipedBytes> open(const QByteArray &file, const VaultKey &key);
};

} // namespace parlima
