// SPDX-License-Identifier: GPL-3.0-or-later
#include "standard_message_codec.h"

#include <QHash>
#include <QStringDecoder>

#include <bit>
#include <cstring>
#include <limits>
#include <unordered_map>

// Turns an EncodableValue into bytes and back. The encoding side runs a Writer, which visits the
// held variant and appends a type byte followed by size and content; the decoding side runs an
// EncodedReader, whose private readValue switches on that byte and consumes the same layout. Both
// recurse into lists and maps and count alignment from the start of the whole buffer, so a layout
// change on one side needs the same change on the other. Numbers are copied in host byte order,
// which this assertion ties to the wire order. ValueHasher serves only map reading, where it helps
// to find repeated keys.
static_assert(std::endian::native == std::endian::little,
              "the encoding is little-endian, as is every host we build");

namespace parlima {

namespace {

// These numbers go onto the wire as they stand, so changing one breaks bytes already encoded. 5 is
// unassigned and ends in the default branch of readValue.
enum TypeByte : std::uint8_t {
    Null = 0,
    True = 1,
    False = 2,
    Int32 = 3,
    Int64 = 4,
    Float64 = 6,
    String = 7,
    Uint8List = 8,
    Int32List = 9,
    Int64List = 10,
    Float64List = 11,
    List = 12,
    Map = 13,
    Float32List = 14,
};

// Appends to a buffer it only refers to. Bytes already in that buffer stay and count towards
// alignment, so several values can be written one after another.
class Writer
{
public:
    explicit Writer(QByteArray &target)
        : out(target)
    {
    }
    QByteArray &out;

    void byte(std::uint8_t value) { out.append(static_cast<char>(value)); }

    template <typename T>
    void scalar(T value)
    {
        char raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        out.append(raw, sizeof(T));
    }

    void align(int width)
    {
        // Pads up to the next multiple of the width and adds nothing when already there: at size 9
        // and width 8 the remainder is 1 and 7 zero bytes follow, at size 16 none.
        const auto remainder = out.size() % width;
        if (remainder != 0) {
            out.append(width - remainder, '\0');
        }
    }

    void size(std::size_t value)
    {
        // The longest size form has four bytes. Without this check the cast below would drop the
        // high bits, and the prefix would no longer match the content.
        if (value > std::numeric_limits<std::uint32_t>::max()) {
            throw CodecError("value too large to encode");
        }
        StandardMessageCodec::writeSize(out, static_cast<std::uint32_t>(value));
    }

    template <typename T>
    void typedList(std::uint8_t type, const std::vector<T> &values)
    {
        byte(type);
        size(values.size());
        // Padding comes after the size because the size prefix itself varies in length. Three
        // int32 values in an empty buffer give one type byte, one size byte, two zero bytes and
        // the elements from offset 4. An empty list is padded as well, and readTypedList expects
        // that.
        align(sizeof(T));
        out.append(reinterpret_cast<const char *>(values.data()), qsizetype(values.size() * sizeof(T)));
    }

    void value(const EncodableValue &value)
    {
        // Overload resolution picks the write for the held kind. Give a new kind its own overload,
        // or it may fail to compile or slip into another one through an implicit conversion.
        std::visit([this](const auto &held) { write(held); }, value.variant());
    }

private:
    void write(std::monostate) { byte(Null); }
    void write(bool value) { byte(value ? True : False); }
    void write(std::int32_t value)
    {
        byte(Int32);
        scalar(value);
    }
    void write(std::int64_t value)
    {
        // Integers follow their type byte without padding, even at eight bytes; only a double and
        // typed lists are aligned.
        byte(Int64);
        scalar(value);
    }
    void write(double value)
    {
        byte(Float64);
        // In an empty buffer the type byte takes offset 0, seven zero bytes follow and the number
        // starts at offset 8.
        align(8);
        scalar(value);
    }
    void write(const QString &value)
    {
        // The size counts UTF-8 bytes, not the UTF-16 units of QString: "é" has length 1 as a
        // QString but is written with size 2.
        const QByteArray utf8 = value.toUtf8();
        byte(String);
        size(std::size_t(utf8.size()));
        out.append(utf8);
    }
    void write(const QByteArray &value)
    {
        byte(Uint8List);
        size(std::size_t(value.size()));
        out.append(value);
    }
    void write(const std::vector<std::int32_t> &values) { typedList(Int32List, values); }
    void write(const std::vector<std::int64_t> &values) { typedList(Int64List, values); }
    void write(const std::vector<float> &values) { typedList(Float32List, values); }
    void write(const std::vector<double> &values) { typedList(Float64List, values); }
    void write(const EncodableList &values)
    {
        byte(List);
        size(values.size());
        // The parameter is named values so that value(item) still calls the method that writes the
        // type byte and content.
        for (const auto &item : values) {
            value(item);
        }
    }
    void write(const EncodableMap &map)
    {
        byte(Map);
        size(map.size());
        for (const auto &entry : map.entries()) {
            value(entry.key);
            value(entry.value);
        }
    }
};

// Mixes one more hash into a running one, depending on order, so swapped items usually give
// another result. Two zeros give the constant, not zero, so a zero hash still leaves a trace.
std::size_t combined(std::size_t hash, std::size_t next)
{
    return hash ^ (next + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2));
}

/** Zero and minus zero compare equal, so they must hash alike. */
template <typename Float>
Float withoutSignedZero(Float value)
{
    return value == Float(0) ? Float(0) : value;
}

/**
 * A hash that agrees with EncodableValue's equality: equal values hash alike, whatever their kind.
 * Strings and integers go through Qt's seeded hashes, so crafted keys cannot aim at one bucket.
 */
class ValueHasher
{
public:
    explicit ValueHasher(std::size_t seed)
        : m_seed(seed)
    {
    }

    std::size_t operator()(const EncodableValue &value) const
    {
        const std::size_t content =
            std::visit([this](const auto &held) { return hashOf(held); }, value.variant());
        // The index of the held kind is mixed in, so an int32 1 and an int64 1 normally hash apart
        // although their content hashes may match.
        return combined(qHash(value.variant().index(), m_seed), content);
    }

private:
    // A constant is enough, because operator() adds the kind.
    std::size_t hashOf(std::monostate) const { return 0; }
    std::size_t hashOf(bool held) const { return qHash(held, m_seed); }
    std::size_t hashOf(std::int32_t held) const { return qHash(held, m_seed); }
    std::size_t hashOf(std::int64_t held) const { return qHash(held, m_seed); }
    std::size_t hashOf(double held) const { return qHash(withoutSignedZero(held), m_seed); }
    std::size_t hashOf(const QString &held) const { return qHash(held, m_seed); }
    std::size_t hashOf(const QByteArray &held) const { return qHash(held, m_seed); }
    template <typename T>
    std::size_t hashOf(const std::vector<T> &held) const
    {
        std::size_t hash = qHash(held.size(), m_seed);
        for (const T &item : held) {
            if constexpr (std::is_floating_point_v<T>) {
                hash = combined(hash, qHash(withoutSignedZero(item), m_seed));
            } else if constexpr (std::is_same_v<T, EncodableValue>) {
                // Goes back through operator() so that the kind of each nested item counts too.
                // The recursion is bounded, as the keys hashed here come from readValue with its
                // depth limit.
                hash = combined(hash, (*this)(item));
            } else {
                hash = combined(hash, qHash(item, m_seed));
            }
        }
        return hash;
    }
    std::size_t hashOf(const EncodableMap &held) const
    {
        // Map equality follows entry order, and so does this hash.
        std::size_t hash = qHash(held.size(), m_seed);
        for (const auto &entry : held.entries()) {
            hash = combined(hash, (*this)(entry.key));
            hash = combined(hash, (*this)(entry.value));
        }
        return hash;
    }

    // Must stay the same for one table's whole life, or keys stored earlier would not be found.
    std::size_t m_seed;
};

} // namespace

void StandardMessageCodec::writeSize(QByteArray &out, std::uint32_t size)
{
    // 254 and 255 are markers, so 253 is the largest size in one byte. 254 becomes FE FE 00, and
    // 70000 becomes FF 70 11 01 00.
    if (size < 254) {
        out.append(static_cast<char>(size));
    } else if (size <= 0xffff) {
        out.append(static_cast<char>(254));
        const auto narrow = static_cast<std::uint16_t>(size);
        out.append(reinterpret_cast<const char *>(&narrow), 2);
    } else {
        out.append(static_cast<char>(255));
        out.append(reinterpret_cast<const char *>(&size), 4);
    }
}

QByteArray StandardMessageCodec::encode(const EncodableValue &value)
{
    QByteArray out;
    encodeInto(out, value);
    return out;
}

void StandardMessageCodec::encodeInto(QByteArray &out, const EncodableValue &value)
{
    Writer writer(out);
    writer.value(value);
}

EncodableValue StandardMessageCodec::decode(const QByteArray &bytes)
{
    // The reader keeps a reference to the buffer, not a copy, so the buffer must outlive it.
    EncodedReader reader(bytes);
    EncodableValue value = reader.readValue();
    reader.expectEnd();
    return value;
}

EncodableValue EncodedReader::readValue()
{
    return readValue(0);
}

void EncodedReader::expectEnd() const
{
    if (!atEnd()) {
        throw CodecError("trailing bytes after the encoded value");
    }
}

std::uint8_t EncodedReader::readByte()
{
    return static_cast<std::uint8_t>(*take(1));
}

const char *EncodedReader::take(qsizetype count)
{
    // The other read methods get their bytes through here, so this is the central bounds check.
    // Comparing with what is left avoids adding count to the offset, which could overflow. The
    // offset moves only after the check has passed.
    if (count < 0 || count > m_bytes.size() - m_offset) {
        throw CodecError("encoded value is truncated");
    }
    const char *start = m_bytes.constData() + m_offset;
    m_offset += count;
    return start;
}

void EncodedReader::align(int width)
{
    // Mirrors Writer::align and must use the same widths. A reader that began at offset 1 still
    // measures from byte 0 of the buffer.
    const auto remainder = m_offset % width;
    if (remainder != 0) {
        take(width - remainder);
    }
}

template <typename T>
T EncodedReader::readScalar()
{
    T value;
    // Copied rather than cast, because the source can sit at an odd offset: an int32 at the start
    // of a message begins at offset 1.
    std::memcpy(&value, take(sizeof(T)), sizeof(T));
    return value;
}

std::uint32_t EncodedReader::readSize()
{
    const std::uint8_t first = readByte();
    // A first byte below 254 is the size itself; otherwise it tells how wide the number after it
    // is. FE 2C 01 reads as 300.
    if (first < 254) {
        return first;
    }
    if (first == 254) {
        return readScalar<std::uint16_t>();
    }
    return readScalar<std::uint32_t>();
}

template <typename T>
std::vector<T> EncodedReader::readTypedList(int width)
{
    const std::uint32_t count = readSize();
    align(width);
    // Bound the size by what is left before multiplying, so a huge count cannot overflow.
    if (count > std::uint64_t(m_bytes.size() - m_offset) / sizeof(T)) {
        throw CodecError("typed list runs past the end");
    }
    // The check above also limits this allocation to the input's size: with 20 bytes left, two
    // doubles pass and three are refused.
    std::vector<T> values(count);
    // An empty vector may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (count > 0) {
        std::memcpy(values.data(), take(qsizetype(count * sizeof(T))), count * sizeof(T));
    }
    return values;
}

// Reads one value at the current offset and leaves the offset just behind it, so calls in a row
// read neighbouring values. The depth is the number of lists and maps around the value.
EncodableValue EncodedReader::readValue(int depth)
{
    const std::uint8_t type = readByte();
    switch (type) {
    case Null:
        return EncodableValue();
    case True:
        return EncodableValue(true);
    case False:
        return EncodableValue(false);
    case Int32:
        return EncodableValue(readScalar<std::int32_t>());
    case Int64:
        return EncodableValue(readScalar<std::int64_t>());
    case Float64:
        align(8);
        return EncodableValue(readScalar<double>());
    case String: {
        const std::uint32_t length = readSize();
        // Compared as 64-bit numbers, before the length is cast to a signed type.
        if (length > std::uint64_t(m_bytes.size() - m_offset)) {
            throw CodecError("string runs past the end");
        }
        const char *start = take(qsizetype(length));
        // A leading U+FEFF is content, not a byte-order mark to drop. Stateless: a sequence cut off at
        // the end is an error, not bytes held back for more input that never comes.
        QStringDecoder decoder(QStringDecoder::Utf8,
                               QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
        // The decoder's call returns a lazy result, and the conversion to QString does the work.
        // With auto here, hasError below would be asked before anything was decoded.
        QString text = decoder(QByteArrayView(start, qsizetype(length)));
        if (decoder.hasError()) {
            throw CodecError("string is not valid UTF-8");
        }
        return EncodableValue(std::move(text));
    }
    case Uint8List: {
        const std::uint32_t length = readSize();
        if (length > std::uint64_t(m_bytes.size() - m_offset)) {
            throw CodecError("byte list runs past the end");
        }
        // This constructor copies the bytes, so the value does not depend on the input buffer
        // afterwards.
        return EncodableValue(QByteArray(take(qsizetype(length)), qsizetype(length)));
    }
    case Int32List:
        return EncodableValue(readTypedList<std::int32_t>(4));
    case Int64List:
        return EncodableValue(readTypedList<std::int64_t>(8));
    case Float32List:
        return EncodableValue(readTypedList<float>(4));
    case Float64List:
        return EncodableValue(readTypedList<double>(8));
    case List: {
        // Bounds the recursion and with it the stack. Depths 0 to 255 may open a list or map; at
        // depth 256 only other kinds are accepted.
        if (depth >= StandardMessageCodec::maxDepth) {
            throw CodecError("values are nested too deeply");
        }
        const std::uint32_t count = readSize();
        // Every element takes at least one byte, which bounds what may be reserved.
        if (count > std::uint64_t(m_bytes.size() - m_offset)) {
            throw CodecError("list runs past the end");
        }
        EncodableList items;
        items.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            items.push_back(readValue(depth + 1));
        }
        return EncodableValue(std::move(items));
    }
    case Map: {
        if (depth >= StandardMessageCodec::maxDepth) {
            throw CodecError("values are nested too deeply");
        }
        const std::uint32_t count = readSize();
        // An entry needs at least two bytes, a type byte each for key and value, so 7 bytes left
        // allow at most 3 entries.
        if (count > std::uint64_t(m_bytes.size() - m_offset) / 2) {
            throw CodecError("map runs past the end");
        }
        EncodableMap map;
        // Keys are found again through their hashes, so a large map stays linear to read whatever
        // kind its keys are; the hash maps to the indices of the entries that have it.
        const ValueHasher hasher(QHashSeed::globalSeed());
        std::unordered_multimap<std::size_t, std::size_t> entriesByHash;
        entriesByHash.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            EncodableValue key = readValue(depth + 1);
            EncodableValue value = readValue(depth + 1);
            // Must come before the key is moved into the map below.
            const std::size_t hash = hasher(key);
            const auto [first, last] = entriesByHash.equal_range(hash);
            for (auto it = first; it != last; ++it) {
                // Different keys can share a hash, so only a real comparison decides that a key is
                // repeated.
                if (map.entries()[it->second].key == key) {
                    throw CodecError("map holds the same key twice");
                }
            }
            // The loop counter is the entry's index, since each completed pass appends exactly one
            // entry. An index also stays usable when the map's storage grows.
            entriesByHash.emplace(hash, std::size_t(i));
            map.append(std::move(key), std::move(value));
        }
        return EncodableValue(std::move(map));
    }
    default:
        throw CodecError("unknown type byte");
    }
}

} // namespace parlima
