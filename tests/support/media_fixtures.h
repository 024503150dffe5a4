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

/** A 16-bit PCM WAV (44-byte header) of @p frames frames of a quiet tone. */
inline QByteArray pcmWav(int sampleRate, int channels, qsizetype frames)
{
    const qsizetype dataBytes = frames * channels * 2;
    QByteArray b(44 + dataBytes, '\0');
    const auto put16 = [&b](qsizetype at, quint16 v) { qToLittleEndian(v, b.data() + at); };
    const auto put32 = [&b](qsizetype at, quint32 v) { qToLittleEndian(v, b.data() + at); };
    b.replace(0, 4, "RIFF");
    put32(4, quint32(b.size() - 8));
    b.replace(8, 4, "WAVE");
    b.replace(12, 4, "fmt ");
    put32(16, 16);
    put16(20, 1);
    put16(22, quint16(channels));
    put32(24, quint32(sampleRate));
    put32(28, quint32(sampleRate * channels * 2));
    put16(32, quint16(channels * 2));
    put16(34, 16);
    b.replace(36, 4, "data");
    put32(40, quint32(dataBytes));
    for (qsizetype i = 44; i + 1 < b.size(); i += 2) {
        put16(i, quint16((i / 2) % 64 * 40));
    }
    return b;
}

/**
 * A 16-bit stereo 48 kHz PCM WAV of exactly `size` bytes; `size` − 44 must be a positive multiple of 4.
 */
inline QByteArray wavBytes(qsizetype size)
{
    return pcmWav(48000, 2, (size - 44) / 4);
}

} // namespace parlima::testing
