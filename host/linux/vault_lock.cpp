// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault_lock.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace parlima {

// Takes a non-blocking exclusive flock on a descriptor that the returned object owns, so closing
// it in the destructor releases the lock; a failed open also gives null.
std::unique_ptr<VaultLock> VaultLock::acquire(const QString &path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        return nullptr;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor);
        return nullptr;
    }
    return std::unique_ptr<VaultLock>(new VaultLock(descriptor));
}

VaultLock::~VaultLock()
{
    ::close(m_descriptor);
}

} // namespace parlima
