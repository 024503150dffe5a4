// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/wiped_bytes.h"

#include <QByteArray>
#include <QByteArrayView>

#include <map>
#include <optional>

namespace parlima {

/**
 * @brief Every record of the snapshot vault: record ids mapped to their texts, both as UTF-8 bytes,
 * kept in ascending byte order of the ids.
 *
 * Its plain form is one map value of the standard message encoding whose keys and values are string
 * values, written in key order. The texts are wiped from memory when the store is destroyed.
 */
class VaultStore
{
public:
    /** Largest plain form the vault keeps. */
    static constexpr qsizetype maxPlainFormBytes = 67'043'328;

    VaultStore() = default;
    VaultStore(const VaultStore &) = delete;
    VaultStore &operator=(const VaultStore &) = delete;
    VaultStore(VaultStore &&) noexcept = default;
    VaultStore &operator=(VaultStore &&) noexcept;
    ~VaultStore();

    [[nodiscard]] const std::map<QByteArray, QByteArray> &entries() const { return m_entries; }
    [[nodiscard]] const QByteArray *find(QByteArrayView id) const;
    void set(const QByteArray &id, QByteArray value);
    /** Removes every record whose id begins with @p prefix. */
    void eraseWithPrefix(QByteArrayView prefix);

    /** The plain form, or nothing when it would exceed maxPlainFormBytes. */
    [[nodiscard]] std::optional<WipedBytes> plainForm() const;
    /**
     * Reads a plain form; nothing unless it is exactly one map whose keys are distinct strings and
     * whose values are strings, all in valid UTF-8.
     */
    [[nodiscard]] static std::optional<VaultStore> fromPlainForm(const WipedBytes &plain);

private:
    void wipe();

    std::map<QByteArray, QByteArray> m_entries;
};

} // namespace parlima
