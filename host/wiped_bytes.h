// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <sodium.h>

namespace parlima {

/**
 * @brief A byte buffer for secrets: allocated once at its final size and overwritten with zeros
 * before its memory is released. Move-only, so that no second owner can keep the bytes alive.
 */
class WipedBytes
{
public:
    WipedBytes() = default;
    explicit WipedBytes(qsizetype size)
        : m_bytes(size, Qt::Uninitialized)
    {
    }
    WipedBytes(const WipedBytes &) = delete;
    WipedBytes &operator=(const WipedBytes &) = delete;
    WipedBytes(WipedBytes &&other) noexcept
        : m_bytes(std::exchange(other.m_bytes, QByteArray()))
    {
    }
    WipedBytes &operator=(WipedBytes &&other) noexcept
    {
        if (this != &other) {
            wipe();
            m_bytes = std::exchange(other.m_bytes, QByteArray());
        }
        return *this;
    }
    ~WipedBytes() { wipe(); }

    /**
     * Overwrites @p bytes with zeros when this is its only owner, then empties it. A buffer another
     * QByteArray still shares is left to that owner, which may still need the bytes.
     */
    static void wipe(QByteArray &bytes)
    {
        if (!bytes.isEmpty() && bytes.isDetached()) {
            sodium_memzero(bytes.data(), std::size_t(bytes.size()));
        }
        bytes.clear();
    }

    [[nodiscard]] char *data() { return m_bytes.data(); }
    [[nodiscard]] const char *constData() const { return m_bytes.constData(); }
    [[nodiscard]] qsizetype size() const { return m_bytes.size(); }
    /** The bytes, for reading; a copy made from this reference must not outlive the buffer. */
    [[nodiscard]] const QByteArray &bytes() const { return m_bytes; }

private:
    void wipe() { wipe(m_bytes); }

    QByteArray m_bytes;
};

} // namespace parlima
