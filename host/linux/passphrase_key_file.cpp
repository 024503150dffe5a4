// SPDX-License-Identifier: GPL-3.0-or-later
#include "passphrase_key_file.h"

#include <QtEndian>

#include <sodium.h>

#include <cstring>

namespace parlima {

namespace {

// Derives a key from a passphrase with Argon2id and uses it to seal the vault key into a
// fixed-size byte block, or to open such a block again. A new block takes deriveNew and then wrap;
// an existing one takes deriveFor, which reads the salt and limits out of the block, and then
// unwrap. The slow derivation is kept apart from the sealing, so one wrapping key can serve
// several wrap and unwrap calls. A derivation or an opening that fails gives an empty optional.
static_assert(PassphraseKeyFile::saltSize == crypto_pwhash_SALTBYTES);
static_assert(PassphraseKeyFile::nonceSize == crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
static_assert(PassphraseKeyFile::fileSize ==
              PassphraseKeyFile::headerSize + VaultKey::size + crypto_aead_xchacha20poly1305_ietf_ABYTES);

// The magic has no terminating zero, so the offsets are 4 + 1 = 5, then 13, 21 and 37; the 24-byte
// nonce ends at 61, which is headerSize, where the sealed key begins.
constexpr qsizetype operationsOffset = sizeof(PassphraseKeyFile::magic) + 1;
constexpr qsizetype memoryOffset = operationsOffset + 8;
constexpr qsizetype saltOffset = memoryOffset + 8;
constexpr qsizetype nonceOffset = saltOffset + PassphraseKeyFile::saltSize;

const unsigned char *bytesOf(const char *data)
{
    return reinterpret_cast<const unsigned char *>(data);
}

std::optional<VaultKey> derive(const WipedBytes &passphrase, const QByteArray &salt, quint64 operations,
                               quint64 memory)
{
    // crypto_pwhash takes no salt length and reads its fixed number of bytes, so a shorter salt
    // has to be refused here.
    if (passphrase.size() == 0 || salt.size() != PassphraseKeyFile::saltSize) {
        return std::nullopt;
    }
    // crypto_pwhash returns non-zero when it cannot get the memory asked for, and the callback
    // then reports false.
    return VaultKey::filledBy([&](unsigned char *out) {
        return crypto_pwhash(out, VaultKey::size, passphrase.constData(),
                             static_cast<unsigned long long>(passphrase.size()), bytesOf(salt.constData()),
                             operations, std::size_t(memory), crypto_pwhash_ALG_ARGON2ID13) == 0;
    });
}

} // namespace

std::optional<PassphraseKeyFile::WrappingKey> PassphraseKeyFile::deriveNew(const WipedBytes &passphrase)
{
    // sodium_init returns 1 when the library is already initialised, so only a negative value is a
    // failure and repeated calls are fine.
    if (sodium_init() < 0) {
        return std::nullopt;
    }
    QByteArray salt(saltSize, Qt::Uninitialized);
    randombytes_buf(salt.data(), std::size_t(saltSize));
    // The limits travel with the key into the header, so deriveFor can repeat the same derivation
    // even if these library constants change.
    const quint64 operations = crypto_pwhash_OPSLIMIT_MODERATE;
    const quint64 memory = crypto_pwhash_MEMLIMIT_MODERATE;
    std::optional<VaultKey> key = derive(passphrase, salt, operations, memory);
    if (!key) {
        return std::nullopt;
    }
    return WrappingKey(std::move(*key), std::move(salt), operations, memory);
}

std::optional<PassphraseKeyFile::WrappingKey> PassphraseKeyFile::deriveFor(const QByteArray &file,
                                                                           const WipedBytes &passphrase)
{
    // The check comes first because the reads below use fixed offsets, and because the limits in
    // the file decide how much time and memory derive spends.
    if (!wellFormed(file) || sodium_init() < 0) {
        return std::nullopt;
    }
    const quint64 operations = qFromLittleEndian<quint64>(file.constData() + operationsOffset);
    const quint64 memory = qFromLittleEndian<quint64>(file.constData() + memoryOffset);
    QByteArray salt = file.mid(saltOffset, saltSize);
    std::optional<VaultKey> key = derive(passphrase, salt, operations, memory);
    if (!key) {
        return std::nullopt;
    }
    return WrappingKey(std::move(*key), std::move(salt), operations, memory);
}

bool PassphraseKeyFile::wellFormed(const QByteArray &file)
{
    // The size is compared first: the short-circuit keeps memcmp and the index from reading past a
    // short or empty array.
    if (file.size() != fileSize || std::memcmp(file.constData(), magic, sizeof(magic)) != 0 ||
        file[sizeof(magic)] != formatVersion) {
        return false;
    }
    const quint64 operations = qFromLittleEndian<quint64>(file.constData() + operationsOffset);
    const quint64 memory = qFromLittleEndian<quint64>(file.constData() + memoryOffset);
    // A file may not make Parlima spend more than the strongest limits libsodium names.
    return operations >= crypto_pwhash_OPSLIMIT_MIN && operations <= crypto_pwhash_OPSLIMIT_SENSITIVE &&
           memory >= crypto_pwhash_MEMLIMIT_MIN && memory <= crypto_pwhash_MEMLIMIT_SENSITIVE;
}

QByteArray PassphraseKeyFile::wrap(const VaultKey &key, const WrappingKey &wrapping)
{
    QByteArray file(fileSize, Qt::Uninitialized);
    char *out = file.data();
    std::memcpy(out, magic, sizeof(magic));
    out[sizeof(magic)] = formatVersion;
    qToLittleEndian<quint64>(wrapping.operations(), out + operationsOffset);
    qToLittleEndian<quint64>(wrapping.memory(), out + memoryOffset);
    std::memcpy(out + saltOffset, wrapping.salt().constData(), std::size_t(saltSize));
    auto *nonce = reinterpret_cast<unsigned char *>(out + nonceOffset);
    // Each call draws a new nonce, since the same wrapping key may seal more than once and
    // XChaCha20-Poly1305 must not see a nonce twice under one key. It has to be in place before
    // sealing, as it is part of the header that is authenticated.
    randombytes_buf(nonce, std::size_t(nonceSize));
    unsigned long long sealedSize = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        reinterpret_cast<unsigned char *>(out + headerSize), &sealedSize, key.data(), VaultKey::size,
        bytesOf(out), std::size_t(headerSize), nullptr, nonce, wrapping.key().data());
    Q_ASSERT(qsizetype(sealedSize) == fileSize - headerSize);
    return file;
}

std::optional<VaultKey> PassphraseKeyFile::unwrap(const QByteArray &file, const WrappingKey &wrapping)
{
    // A wrapping key derived with another salt is turned away before any decryption. The limits
    // are not compared, but they lie in the authenticated header, so changing them makes the
    // decryption fail.
    if (file.size() != fileSize || std::memcmp(file.constData(), magic, sizeof(magic)) != 0 ||
        file[sizeof(magic)] != formatVersion ||
        std::memcmp(file.constData() + saltOffset, wrapping.salt().constData(), std::size_t(saltSize)) != 0) {
        return std::nullopt;
    }
    const unsigned char *in = bytesOf(file.constData());
    return VaultKey::filledBy([&](unsigned char *out) {
        unsigned long long keySize = 0;
        // Decryption fails alike for a wrong passphrase and for altered bytes, so the caller
        // cannot tell the two apart.
        return crypto_aead_xchacha20poly1305_ietf_decrypt(
                   out, &keySize, nullptr, in + headerSize, std::size_t(fileSize - headerSize), in,
                   std::size_t(headerSize), in + nonceOffset, wrapping.key().data()) == 0 &&
               keySize == VaultKey::size;
    });
}

} // namespace parlima
