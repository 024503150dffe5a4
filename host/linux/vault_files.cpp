// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace parlima::vault_files {

namespace {

/** Closes a descriptor when it goes out of scope, unless it was closed on purpose. */
class Descriptor
{
public:
    explicit Descriptor(int descriptor)
        : m_descriptor(descriptor)
    {
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor()
    {
        if (m_descriptor >= 0) {
            ::close(m_descriptor);
        }
    }

    [[nodiscard]] int get() const { return m_descriptor; }
    [[nodiscard]] bool valid() const { return m_descriptor >= 0; }
    /** Closes now and reports whether the close succeeded (a delayed write error shows here). */
    bool close() { return ::close(std::exchange(m_descriptor, -1)) == 0; }

private:
    int m_descriptor;
};

bool writeAll(int descriptor, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t written = ::write(descriptor, data, std::size_t(size));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

bool syncFolder(const QByteArray &folder)
{
    Descriptor descriptor(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return descriptor.valid() && ::fsync(descriptor.get()) == 0;
}

bool removeIfPresent(const QByteArray &path)
{
    return ::unlink(path.constData()) == 0 || errno == ENOENT;
}

} // namespace

bool ensureFolder(const QString &folder)
{
    if (folder.isEmpty()) {
        return false;
    }
    const QFileInfo info(folder);
    if (info.isDir()) {
        // A folder made open to others (by an earlier version, or by hand) becomes private again.
        struct stat status
        {
        };
        const QByteArray path = QFile::encodeName(folder);
        if (::stat(path.constData(), &status) == 0 && (status.st_mode & 077) != 0 &&
            status.st_uid == ::getuid()) {
            (void)::chmod(path.constData(), status.st_mode & 0700);
        }
        return true;
    }
    if (!QDir().mkpath(info.absolutePath())) {
        return false;
    }
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST) {
        return false;
    }
    return QFileInfo(folder).isDir();
}

ReadOutcome readWhole(const QString &path, qsizetype maxBytes)
{
    // Non-blocking open: a named pipe at the path must be refused, not waited on for a writer.
    // (Reads of a regular file are unaffected by the flag.)
    Descriptor descriptor(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!descriptor.valid()) {
        return errno == ENOENT ? ReadOutcome(Missing{}) : ReadOutcome(Unreadable{});
    }
    struct stat status
    {
    };
    if (::fstat(descriptor.get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 1 ||
        status.st_size > maxBytes) {
        return Unreadable{};
    }
    QByteArray bytes(qsizetype(status.st_size), Qt::Uninitialized);
    qsizetype offset = 0;
    while (offset < bytes.size()) {
        const ssize_t count =
            ::read(descriptor.get(), bytes.data() + offset, std::size_t(bytes.size() - offset));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return Unreadable{};
        }
        offset += count;
    }
    // A file that grew while it was read is not the file whose size was checked.
    char extra = 0;
    if (::read(descriptor.get(), &extra, 1) != 0) {
        return Unreadable{};
    }
    return bytes;
}

bool replaceAtomically(const QString &target, const QString &pending, const QByteArray &bytes)
{
    if (!removeIfPresent(QFile::encodeName(pending))) {
        return false;
    }
    return replaceThroughNewPending(target, pending, bytes);
}

bool replaceThroughNewPending(const QString &target, const QString &pending, const QByteArray &bytes)
{
    const QByteArray targetPath = QFile::encodeName(target);
    const QByteArray pendingPath = QFile::encodeName(pending);
    // Exclusive creation also refuses a symbolic link at the pending name.
    Descriptor descriptor(::open(pendingPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!descriptor.valid()) {
        return false;
    }
    const auto fail = [&pendingPath]() {
        ::unlink(pendingPath.constData());
        return false;
    };
    if (!writeAll(descriptor.get(), bytes.constData(), bytes.size()) || ::fsync(descriptor.get()) != 0 ||
        !descriptor.close()) {
        return fail();
    }
    if (::rename(pendingPath.constData(), targetPath.constData()) != 0) {
        return fail();
    }
    // The rename is only durable once the folder entry is on disk.
    return syncFolder(QFile::encodeName(QFileInfo(target).absolutePath()));
}

} // namespace parlima::vault_files
