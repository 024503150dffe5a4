// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault_key.h"

#include <sodium.h>

#include <cstring>
#include <utility>

namespace parlima {

namespace {

// Creates and owns vault keys in libsodium's guarded memory. The three factories get their buffer
// from one helper, which gives null when the library cannot start or the allocation fails, and
// hand it to a VaultKey whose destructor frees it. Moving leaves null in the source, so a buffer
// has one owner at a time.
unsigned char *secureKeyMemory()
{
    // A repeated call returns 1, which is success too; only a negative result is a failure.
    if (sodium_init() < 0) {
        return nullptr;
    }
    return static_cast<unsigned char *>(sodium_malloc(VaultKey::size));
}

} // namespace

std::optional<VaultKey> VaultKey::generate()
{
    unsigned char *key = secureKeyMemory();
    if (key == nullptr) {
        return std::nullopt;
    }
    randombytes_buf(key, size);
    return VaultKey(key);
}

std::optional<VaultKey> VaultKey::fromBytes(const QByteArray &bytes)
{
    if (bytes.size() != size) {
        return std::nullopt;
    }
    unsigned char *key = secureKeyMemory();
    if (key == nullptr) {
        return std::nullopt;
    }
    std::memcpy(key, bytes.constData(), size);
    return VaultKey(key);
}

std::optional<VaultKey> VaultKey::filledBy(const std::function<bool(unsigned char *)> &fill)
{
    unsigned char *key = secureKeyMemory();
    if (key == nullptr) {
        return std::nullopt;
    }
    // Ownership is taken before the callback runs, so a false return or an exception still frees
    // the buffer.
    VaultKey filled(key);
    if (!fill(key)) {
        return std::nullopt;
    }
    return filled;
}

VaultKey::VaultKey(VaultKey &&other) noexcept
    : m_key(std::exchange(other.m_key, nullptr))
{
}

VaultKey &VaultKey::operator=(VaultKey &&other) noexcept
{
    if (this != &other) {
        sodium_free(m_key);
        m_key = std::exchange(other.m_key, nullptr);
    }
    return *this;
}

VaultKey::~VaultKey()
{
    // sodium_free wipes the memory before releasing it.
    sodium_free(m_key);
}

QByteArray VaultKey::toBytes() const
{
    return QByteArray(reinterpret_cast<const char *>(m_key), size);
}

} // namespace parlima
