// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_package.h"

#include "app/core/errors/app_errors.h"
#include "app/core/localization/board_file_strings.h"

#include <zip.h>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

// Reads a zip held in memory and writes new ones through libzip. On construction the archive is
// opened and its directory is checked in full, which fills the entry list; lookups and reads then
// use only that list, and reading checks the real sizes against the claimed ones. The open archive
// points into the object's own copy of the bytes, so that copy must stay unchanged until the
// archive is discarded. The handle is stored as an untyped pointer, which keeps libzip out of the
// header, and is cast back here. Writing is independent of any open package.
zip_t *archiveOf(void *archive)
{
    return static_cast<zip_t *>(archive);
}

/** The path without a leading "./"; empty when it leaves the package or is not a plain relative path. */
QString insidePath(const QString &name)
{
    QString path = name;
    // Repeated prefixes are dropped too, so "././a/b" becomes "a/b".
    while (path.startsWith(u"./"_s)) {
        path = path.mid(2);
    }
    // Refusing the colon rules out drive paths such as "C:x", which do not start with a slash.
    if (path.isEmpty() || path.startsWith(u'/') || path.contains(u'\\') || path.contains(u':')) {
        return {};
    }
    for (const QChar c : std::as_const(path)) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            return {};
        }
    }
    const QStringList segments = path.split(u'/');
    for (qsizetype i = 0; i < segments.size(); ++i) {
        // "images/" splits into "images" and an empty last segment, which is allowed, while the
        // empty middle segment of "a//b" is refused.
        const QString &segment = segments.at(i);
        // Only a directory entry may end in "/"; no segment may climb out.
        if (segment == u".."_s || segment == u"."_s || (segment.isEmpty() && i + 1 != segments.size())) {
            return {};
        }
    }
    return path;
}

} // namespace

BoardPackage::BoardPackage(QString fileName, const QByteArray &bytes)
    : m_fileName(std::move(fileName))
    , m_bytes(bytes)
{
    const BoardFileStrings strings;
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer. It does not copy the bytes either but reads them
    // from m_bytes, which is why the member exists.
    zip_source_t *source =
        zip_source_buffer_create(m_bytes.constData(), zip_uint64_t(m_bytes.size()), 0, &error);
    zip_t *archive =
        source == nullptr ? nullptr : zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    zip_error_fini(&error);
    if (archive == nullptr) {
        // A successful open hands the source to the archive; after a failed one it still belongs
        // to this code and must be freed.
        if (source != nullptr) {
            zip_source_free(source);
        }
        throw FormatError(strings.damagedPackage(m_fileName));
    }
    m_archive = archive;
    // A constructor that throws runs no destructor: the archive is let go here.
    try {
        readEntries();
    } catch (...) {
        zip_discard(archive);
        m_archive = nullptr;
        throw;
    }
}

void BoardPackage::readEntries()
{
    const BoardFileStrings strings;
    zip_t *archive = archiveOf(m_archive);
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0) {
        throw FormatError(strings.damagedPackage(m_fileName));
    }
    if (count > maxEntries) {
        throw FormatError(strings.tooManyEntries(m_fileName, QString::number(maxEntries)));
    }
    qint64 claimed = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        // A stat field has meaning only when its bit in valid is set, so an entry without a name
        // or either size is refused before those fields are used.
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat) != 0 || (stat.valid & ZIP_STAT_NAME) == 0 ||
            (stat.valid & ZIP_STAT_SIZE) == 0 || (stat.valid & ZIP_STAT_COMP_SIZE) == 0) {
            throw FormatError(strings.damagedPackage(m_fileName));
        }
        const QString name = QString::fromUtf8(stat.name);
        const QString path = insidePath(name);
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        // For entries made on Unix, the upper 16 bits of the attributes hold the file mode.
        // 0xA1FF0000 gives mode 0120777, whose type bits mark a symbolic link.
        const bool link =
            zip_file_get_external_attributes(archive, zip_uint64_t(i), 0, &system, &attributes) == 0 &&
            system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
        if (path.isEmpty() || link) {
            throw FormatError(strings.unsafePath(m_fileName, name.left(200)));
        }
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE) {
            throw FormatError(strings.damagedPackage(m_fileName));
        }
        // Sizes are what the package claims; reading checks them again.
        const qint64 size = qint64(std::min<zip_uint64_t>(stat.size, zip_uint64_t(maxTotalBytes) * 4));
        // Both sizes are capped at 256 MiB before the cast, so a huge unsigned claim cannot turn
        // negative. The cap is still far above the entry limit, so such a claim is refused below.
        const qint64 packed = qint64(std::min<zip_uint64_t>(stat.comp_size, zip_uint64_t(maxTotalBytes) * 4));
        // The ratio applies only above 65,536 bytes, as small repetitive files can pack very
        // tightly. A claim of 1,000,000 bytes packed into 9,000 is refused because 9,000 times 100
        // is just 900,000.
        if (size > maxEntryBytes || (size > 65536 && size > packed * maxRatio)) {
            throw FormatError(strings.zipBomb(m_fileName));
        }
        claimed += size;
        if (claimed > maxTotalBytes) {
            throw FormatError(strings.zipBomb(m_fileName));
        }
        // Directory entries go through the checks above but are not listed, so they cannot be
        // found or read. The stored index is the one libzip needs to open the entry.
        if (!path.endsWith(u'/')) {
            m_entries.append(Entry{path, i, size});
        }
    }
}

BoardPackage::~BoardPackage()
{
    if (m_archive != nullptr) {
        zip_discard(archiveOf(m_archive));
    }
}

// Normalises the path as the stored names were. A path that leaves the package becomes empty and
// matches nothing, since no empty name is ever stored. If two entries share a name, the first
// wins.
const BoardPackage::Entry *BoardPackage::find(const QString &path) const
{
    const QString wanted = insidePath(path);
    for (const Entry &entry : m_entries) {
        if (entry.name == wanted) {
            return &entry;
        }
    }
    return nullptr;
}

bool BoardPackage::contains(const QString &path) const
{
    return find(path) != nullptr;
}

QByteArray BoardPackage::read(const QString &path)
{
    const BoardFileStrings strings;
    // The lookup would also fail for such a path; testing it first gives the caller the more exact
    // message.
    if (insidePath(path).isEmpty()) {
        throw FormatError(strings.unsafePath(m_fileName, path.left(200)));
    }
    const Entry *entry = find(path);
    if (entry == nullptr) {
        throw FormatError(strings.missingEntry(m_fileName, path.left(200)));
    }
    zip_file_t *file = zip_fopen_index(archiveOf(m_archive), zip_uint64_t(entry->index), 0);
    if (file == nullptr) {
        throw FormatError(strings.damagedPackage(m_fileName));
    }
    QByteArray bytes(entry->size, Qt::Uninitialized);
    zip_int64_t done = 0;
    // One call may deliver fewer bytes than asked for. An early end or a read error leaves done
    // below the claimed size, which is refused after the loop, so the uninitialised buffer is
    // never returned partly filled.
    while (done < entry->size) {
        const zip_int64_t got = zip_fread(file, bytes.data() + done, zip_uint64_t(entry->size - done));
        if (got <= 0) {
            break;
        }
        done += got;
    }
    // One byte more than claimed means the entry lies about its size.
    char extra = 0;
    const zip_int64_t beyond = done == entry->size ? zip_fread(file, &extra, 1) : 0;
    zip_fclose(file);
    if (done != entry->size || beyond != 0) {
        throw FormatError(beyond > 0 ? strings.zipBomb(m_fileName) : strings.damagedPackage(m_fileName));
    }
    // Counts each read, including repeated reads of one entry: an 8 MiB file can be read eight
    // times, and the ninth passes the 64 MiB limit.
    m_unpacked += entry->size;
    if (m_unpacked > maxTotalBytes) {
        throw FormatError(strings.zipBomb(m_fileName));
    }
    return bytes;
}

QByteArray BoardPackage::write(const QList<std::pair<QString, QByteArray>> &files)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t *archive = target == nullptr ? nullptr : zip_open_from_source(target, ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    if (archive == nullptr) {
        if (target != nullptr) {
            zip_source_free(target);
        }
        throw StateError(BoardFileStrings().saveFailed());
    }
    // Closing the archive gives up its reference to the target. This extra one keeps the finished
    // bytes readable afterwards and is released by the free near the end.
    zip_source_keep(target);
    bool added = true;
    for (const auto &[path, bytes] : files) {
        const QByteArray name = path.toUtf8();
        // The data is borrowed, not copied, and libzip reads it when the archive is closed, so the
        // files must stay alive until then.
        zip_source_t *source = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        if (source == nullptr || zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            // The archive owns the source only once the add succeeds; before that it has to be
            // freed here.
            if (source != nullptr) {
                zip_source_free(source);
            }
            added = false;
            break;
        }
    }
    QByteArray out;
    // Closing is what writes the zip. It is skipped after a failed add, and when it fails the
    // archive is still open, so both cases end in a discard.
    const bool closed = added && zip_close(archive) == 0;
    if (!closed) {
        zip_discard(archive);
    } else if (zip_source_open(target) == 0) {
        // The position at the end gives the size of the finished zip; the second seek goes back to
        // the start for reading.
        zip_source_seek(target, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(target);
        zip_source_seek(target, 0, SEEK_SET);
        if (size > 0) {
            out.resize(qsizetype(size));
            if (zip_source_read(target, out.data(), zip_uint64_t(size)) != size) {
                out.clear();
            }
        }
        zip_source_close(target);
    }
    zip_source_free(target);
    // A failed add, close, open or read leaves the result empty, so this one test reports them
    // together.
    if (out.isEmpty()) {
        throw StateError(BoardFileStrings().saveFailed());
    }
    return out;
}

} // namespace parlima
