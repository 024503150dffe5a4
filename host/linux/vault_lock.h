// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>

namespace parlima {

/**
 * @brief An exclusive lock on a lock file, held while the object lives. The lock belongs to this
 * open file, so a second holder is refused whether it is another process or the same one; the lock
 * file itself is never written and stays on disk.
 */
class VaultLock
{
public:
    /** Opens (creating it when needed) and locks @p path without waiting; null when it is held. */
    [[nodiscard]] static std::unique_ptr<VaultLock> acquire(const QString &path);

    VaultLock(const VaultLock &) = delete;
    VaultLock &operator=(const VaultLock &) = delete;
    ~VaultLock();

private:
    explicit VaultLock(int descriptor)
        : m_descriptor(descriptor)
    {
    }

    int m_descriptor;
};

} // namespace parlima
