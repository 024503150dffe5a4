// SPDX-License-Identifier: GPL-3.0-or-later
#include "sealed_store_file.h"

#include <sodium.h>

#include <cstring>

namespace parlima {

namespace {

// These bytes are authenticated but not stored in the file. seal() and open() must pass the same
// ones, so changing the text makes existing stores fail to open.
constexpr unsigned char associatedData[] = "Parlima local profiles";
// The terminating null is left out: the array has 23 bytes, of which 22 count.
constexpr unsigned long long associatedDataSize = sizeof(associatedData) - 1;

static_assert(SealedStoreFile::nonceSize == crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
static_assert(SealedStoreFile::tagSize == crypto_aead_xchacha20poly1305_ietf_ABYTES);
static_assert(VaultKey::size == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);

const unsigned char *bytesOf(const char *data)
{
    return reinterpret_cast<const unsigned char *>(data);
}

} // namespace

QByteArray SealedStoreFile::seal(const WipedBytes &plain, const VaultKey &key)
{
    // A plain form of 100 bytes gives 29 + 100 + 16 = 145 bytes. The buffer can start
    // uninitialized because every byte is written below: magic at 0 to 3, version at 4, nonce at 5
    // to 28, ciphertext and tag from 29.
    QByteArray file(headerSize + plain.size() + tagSize, Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(file.data());
    std::memcpy(out, magic, sizeof(magic));
    out[sizeof(magic)] = formatVersion;
    unsigned char *nonce = out + sizeof(magic) + 1;
    randombytes_buf(nonce, nonceSize);
    unsigned long long sealedSize = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(out + headerSize, &sealedSize, bytesOf(plain.constData()),
                                               std::size_t(plain.size()), associatedData, associatedDataSize,
                                               nullptr, nonce, key.data());
    Q_ASSERT(qsizetype(sealedSize) == plain.size() + tagSize);
    return file;
}

std::optional<WipedBytes> SealedStoreFile::open(const QByteArray &file, const VaultKey &key)
{
    // The size is tested first, so the comparisons after it stay inside the buffer. The smallest
    // file accepted here has 45 bytes, which is an empty plain form.
    if (file.size() < headerSize + tagSize || file.size() > maxFileBytes ||
        std::memcmp(file.constData(), magic, sizeof(magic)) != 0 || file[sizeof(magic)] != formatVersion) {
        return std::nullopt;
    }
    const unsigned char *nonce = bytesOf(file.constData()) + sizeof(magic) + 1;
    WipedBytes plain(file.size() - headerSize - tagSize);
    unsigned long long plainSize = 0;
    // Decryption checks the tag as well: a wrong key or a changed byte gives a non-zero result,
    // and the caller gets nothing instead of partial data.
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(
            reinterpret_cast<unsigned char *>(plain.data()), &plainSize, nullptr,
            bytesOf(file.constData()) + headerSize, std::size_t(file.size() - headerSize), associatedData,
            associatedDataSize, nonce, key.data()) != 0) {
        return std::nullopt;
    }
    return plain;
}

} // namespace parlima
