// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QtEndian>

namespace parlima::testing {

/** Bytes that pass the JPEG check: FF D8, zeros, FF D9 (at least 4 bytes). */
inline QByteArray jpegBytes(qsizetype size)
{
    QByteArray bytes(size, '\0');
    bytes[0] = char(0xFF);
    bytes[1] = char(0xD8);
    bytes[size - 2] = char(0xFF);
    bytes[size - 1] = char(0xD9);
    return bytes;
}

/**
 * A 16-bit stereo 48 kHz PCM WAV of exactly `size` bytes (44-byte header, then silence); `size` − 44
 * must be a positive multiple of 4.
 */
inline QByteArray wavBytes(qsizetype size)
{
    QByteArray b(size, '\0');
    const auto put16 = [&b](qsizetype at, quint16 v) { qToLittleEndian(v, b.data() + at); };
    const auto put32 = [&b](qsizetype at, quint32 v) { qToLittleEndian(v, b.data() + at); };
    b.replace(0, 4, "RIFF");
    put32(4, quint32(size - 8));
    b.replace(8, 4, "WAVE");
    b.replace(12, 4, "fmt ");
    put32(16, 16);
    put16(20, 1);
    put16(22, 2);
    put32(24, 48000);
    put32(28, 48000 * 4);
    put16(32, 4);
    put16(34, 16);
    b.replace(36, 4, "data");
    put32(40, quint32(size - 44));
    return b;
}

} // namespace parlima::testing
