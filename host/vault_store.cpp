// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault_store.h"

#include "channels/standard_message_codec.h"

#include <cstring>
#include <limits>

namespace parlima {

namespace {

// Turns a map of record ids and texts into one flat byte string and back, and zeroes texts that
// the map drops. plainForm() works in two passes: it adds up the exact encoded length, then
// PlainWriter fills a buffer of that size. fromPlainForm() walks the same layout with PlainReader
// and gives up at the first thing that does not fit. The length helpers must therefore agree with
// the prefixes StandardMessageCodec::writeSize() produces.
constexpr char mapType = 13;
constexpr char stringType = 7;

// Bytes the size prefix takes: 253 gives 1, 254 and 65,535 give 3 (a marker and 16 bits), 65,536
// gives 5 (a marker and 32 bits).
qint64 sizePrefixLength(qint64 size)
{
    return size < 254 ? 1 : size <= 0xFFFF ? 3 : 5;
}

qint64 encodedStringLength(qint64 size)
{
    return 1 + sizePrefixLength(size) + size;
}

/** Writes into a buffer allocated at its final size, so the plain form is never copied on growth. */
class PlainWriter
{
public:
    explicit PlainWriter(WipedBytes &target)
        : m_target(target)
    {
    }

    void byte(char value) { put(&value, 1); }
    void size(qsizetype value)
    {
        QByteArray prefix;
        StandardMessageCodec::writeSize(prefix, std::uint32_t(value));
        put(prefix.constData(), prefix.size());
    }
    void string(const QByteArray &utf8)
    {
        byte(stringType);
        size(utf8.size());
        put(utf8.constData(), utf8.size());
    }
    [[nodiscard]] bool full() const { return m_offset == m_target.size(); }

private:
    void put(const char *bytes, qsizetype count)
    {
        Q_ASSERT(m_offset + count <= m_target.size());
        std::memcpy(m_target.data() + m_offset, bytes, std::size_t(count));
        m_offset += count;
    }

    WipedBytes &m_target;
    qsizetype m_offset = 0;
};

// Borrows the bytes of its source, which must outlive it. A failed read may already have moved the
// offset, so the caller has to stop there.
class PlainReader
{
public:
    explicit PlainReader(const WipedBytes &source)
        : m_data(reinterpret_cast<const unsigned char *>(source.constData()))
        , m_size(source.size())
    {
    }

    [[nodiscard]] std::optional<unsigned char> byte()
    {
        if (m_offset >= m_size) {
            return std::nullopt;
        }
        return m_data[m_offset++];
    }

    [[nodiscard]] std::optional<qsizetype> size()
    {
        const auto first = byte();
        if (!first) {
            return std::nullopt;
        }
        if (*first < 254) {
            return *first;
        }
        // 254 announces two little-endian bytes and 255 four: 254, 0x2C, 0x01 reads as 0x012C,
        // which is 300.
        const int width = *first == 254 ? 2 : 4;
        if (m_size - m_offset < width) {
            return std::nullopt;
        }
        std::uint32_t value = 0;
        for (int index = 0; index < width; ++index) {
            value |= std::uint32_t(m_data[m_offset + index]) << (8 * index);
        }
        m_offset += width;
        return qsizetype(value);
    }

    [[nodiscard]] std::optional<QByteArray> string()
    {
        // An empty optional differs from the tag too, so this also covers the end of the input.
        if (byte() != stringType) {
            return std::nullopt;
        }
        const auto length = size();
        if (!length || *length > m_size - m_offset) {
            return std::nullopt;
        }
        QByteArray text(reinterpret_cast<const char *>(m_data + m_offset), *length);
        m_offset += *length;
        if (!text.isValidUtf8()) {
            WipedBytes::wipe(text);
            return std::nullopt;
        }
        return text;
    }

    [[nodiscard]] bool atEnd() const { return m_offset == m_size; }

private:
    const unsigned char *m_data;
    qsizetype m_size;
    qsizetype m_offset = 0;
};

} // namespace

VaultStore &VaultStore::operator=(VaultStore &&other) noexcept
{
    if (this != &other) {
        // Moving the map in would free the old texts without zeroing them, so they are wiped
        // first.
        wipe();
        m_entries = std::move(other.m_entries);
    }
    return *this;
}

VaultStore::~VaultStore()
{
    wipe();
}

void VaultStore::wipe()
{
    for (auto &entry : m_entries) {
        WipedBytes::wipe(entry.second);
    }
    m_entries.clear();
}

// The pointer leads into the map: it ends with the record, and a later set() of the same id
// changes the text behind it.
const QByteArray *VaultStore::find(QByteArrayView id) const
{
    const auto found = m_entries.find(id.toByteArray());
    return found == m_entries.end() ? nullptr : &found->second;
}

void VaultStore::set(const QByteArray &id, QByteArray value)
{
    auto found = m_entries.find(id);
    if (found == m_entries.end()) {
        m_entries.emplace(id, std::move(value));
        return;
    }
    // Assignment alone would release the old text without zeroing it. If the new value shares that
    // buffer, the wipe only lets go of it, so setting a record to its own text works.
    WipedBytes::wipe(found->second);
    found->second = std::move(value);
}

// Compares plain bytes, so "a.b" also removes "a.bc", and an empty prefix removes everything.
void VaultStore::eraseWithPrefix(QByteArrayView prefix)
{
    for (auto entry = m_entries.begin(); entry != m_entries.end();) {
        if (QByteArrayView(entry->first).startsWith(prefix)) {
            WipedBytes::wipe(entry->second);
            entry = m_entries.erase(entry);
        } else {
            ++entry;
        }
    }
}

std::optional<WipedBytes> VaultStore::plainForm() const
{
    // Map tag and count, then the pairs: a single record "a" with the text "bc" takes 2 + 3 + 4 =
    // 9 bytes.
    qint64 length = 1 + sizePrefixLength(qint64(m_entries.size()));
    for (const auto &[id, value] : m_entries) {
        length += encodedStringLength(id.size()) + encodedStringLength(value.size());
        if (length > maxPlainFormBytes) {
            return std::nullopt;
        }
    }
    WipedBytes plain{qsizetype(length)};
    PlainWriter writer(plain);
    writer.byte(mapType);
    writer.size(qsizetype(m_entries.size()));
    for (const auto &[id, value] : m_entries) {
        writer.string(id);
        writer.string(value);
    }
    Q_ASSERT(writer.full());
    return plain;
}

std::optional<VaultStore> VaultStore::fromPlainForm(const WipedBytes &plain)
{
    PlainReader reader(plain);
    if (reader.byte() != mapType) {
        return std::nullopt;
    }
    const auto count = reader.size();
    if (!count) {
        return std::nullopt;
    }
    VaultStore store;
    // The count reserves no memory, so one that is too large only makes a read fail at the end of
    // the input. On an early return the store's destructor wipes the texts read so far.
    for (qsizetype index = 0; index < *count; ++index) {
        auto id = reader.string();
        if (!id) {
            return std::nullopt;
        }
        auto value = reader.string();
        if (!value) {
            return std::nullopt;
        }
        // A repeated id rejects the whole form. This text is wiped here because the store does not
        // own it yet.
        if (store.m_entries.contains(*id)) {
            WipedBytes::wipe(*value);
            return std::nullopt;
        }
        store.m_entries.emplace(std::move(*id), std::move(*value));
    }
    if (!reader.atEnd()) {
        return std::nullopt;
    }
    return store;
}

} // namespace parlima
