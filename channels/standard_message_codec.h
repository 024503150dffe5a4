// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "encodable_value.h"

#include <QByteArray>

#include <stdexcept>

namespace parlima {

/** @brief Raised when bytes are not one well-formed encoded value. */
class CodecError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/**
 * @brief The standard message encoding used by every method channel and by the vault's plain form.
 *
 * Type bytes: 0 null, 1 true, 2 false, 3 int32, 4 int64, 6 float64, 7 string (UTF-8), 8 uint8 list,
 * 9 int32 list, 10 int64 list, 11 float64 list, 12 list, 13 map, 14 float32 list. Numbers are
 * little-endian. Sizes take one byte below 254, else 254 + uint16 or 255 + uint32. A float64 and the
 * elements of a wider typed list start at an offset (from the start of the message) that is a
 * multiple of their width; the gap is filled with zero bytes.
 */
class StandardMessageCodec
{
public:
    /** Deepest nesting of lists and maps accepted when decoding; deeper input is refused. */
    static constexpr int maxDepth = 256;

    [[nodiscard]] static QByteArray encode(const EncodableValue &value);
    /** Appends @p value to @p out; alignment is counted from the start of @p out. */
    static void encodeInto(QByteArray &out, const EncodableValue &value);
    /** Decodes exactly one value that fills @p bytes; throws CodecError on anything else. */
    [[nodiscard]] static EncodableValue decode(const QByteArray &bytes);

    /** Writes the size prefix used by strings, lists and maps. */
    static void writeSize(QByteArray &out, std::uint32_t size);
};

/** @brief Reads values one after another from a buffer, refusing anything malformed. */
class EncodedReader
{
public:
    /** Reads from @p offset on; alignment is counted from the start of @p bytes. */
    explicit EncodedReader(const QByteArray &bytes, qsizetype offset = 0)
        : m_bytes(bytes)
        , m_offset(offset)
    {
    }

    [[nodiscard]] EncodableValue readValue();
    [[nodiscard]] bool atEnd() const { return m_offset == m_bytes.size(); }
    /** Throws CodecError when bytes are left over. */
    void expectEnd() const;

private:
    EncodableValue readValue(int depth);
    std::uint8_t readByte();
    std::uint32_t readSize();
    const char *take(qsizetype count);
    void align(int width);
    template <typename T>
    T readScalar();
    template <typename T>
    std::vector<T> readTypedList(int width);

    const QByteArray &m_bytes;
    qsizetype m_offset = 0;
};

} // namespace parlima
