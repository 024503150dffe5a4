// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <functional>
#include <optional>

namespace parlima {

/**
 * @brief The 256-bit key that seals the vault, held in locked memory that is wiped when released.
 * Move-only.
 */
class VaultKey
{
public:
    static constexpr qsizetype size = 32;

    /** A fresh random key; nothing when no secure memory can be had. */
    [[nodiscard]] static std::optional<VaultKey> generate();
    /** The key held in @p bytes; nothing unless they are exactly size bytes. */
    [[nodiscard]] static std::optional<VaultKey> fromBytes(const QByteArray &bytes);
    /** The key @p fill writes into its size bytes of secure memory; nothing when it returns false. */
    [[nodiscard]] static std::optional<VaultKey> filledBy(const std::function<bool(unsigned char *)> &fill);

    VaultKey(const VaultKey &) = delete;
    VaultKey &operator=(const VaultKey &) = delete;
    VaultKey(VaultKey &&other) noexcept;
    VaultKey &operator=(VaultKey &&other) noexcept;
    ~VaultKey();

    [[nodiscard]] const unsigned char *data() const { return m_key; }
    /** A copy of the key bytes for the keyring; the caller wipes it. */
    [[nodiscard]] QByteArray toBytes() const;

private:
    explicit VaultKey(unsigned char *key)
        : m_key(key)
    {
    }

    unsigned char *m_key = nullptr;
};

} // namespace parlima
