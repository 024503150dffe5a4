// SPDX-License-Identifier: GPL-3.0-or-later
#include "wave_sound.h"

#include <QtEndian>

#include <cstdint>

namespace parlima {

namespace {

// Writes and checks RIFF WAVE bytes for short 16-bit PCM sounds. The writer puts a fixed 44-byte
// header in front of the samples. The parser walks the chunk list once, keeps the format fields
// and the place of the samples, and returns offsets into the caller's bytes instead of a copy. The
// two little-endian readers check no bounds, so the parser has to prove that the bytes exist
// before each read.
std::uint32_t readUint32(const QByteArray &bytes, qsizetype offset)
{
    return qFromLittleEndian<std::uint32_t>(bytes.constData() + offset);
}

std::uint16_t readUint16(const QByteArray &bytes, qsizetype offset)
{
    return qFromLittleEndian<std::uint16_t>(bytes.constData() + offset);
}

} // namespace

QByteArray WaveSound::fileOf(const QByteArray &samples, int sampleRate, int channelCount)
{
    QByteArray file(44, '\0');
    const auto put16 = [&file](qsizetype at, std::uint16_t value) {
        qToLittleEndian(value, file.data() + at);
    };
    const auto put32 = [&file](qsizetype at, std::uint32_t value) {
        qToLittleEndian(value, file.data() + at);
    };
    const auto blockAlign = std::uint16_t(channelCount * 2);
    file.replace(0, 4, "RIFF");
    // Counts what follows the first 8 bytes: 1,000 bytes of samples give 1,036 in a file of 1,044,
    // the equality that parse tests.
    put32(4, std::uint32_t(36 + samples.size()));
    file.replace(8, 4, "WAVE");
    file.replace(12, 4, "fmt ");
    put32(16, 16);
    put16(20, 1);
    put16(22, std::uint16_t(channelCount));
    put32(24, std::uint32_t(sampleRate));
    put32(28, std::uint32_t(sampleRate) * blockAlign);
    put16(32, blockAlign);
    put16(34, 16);
    file.replace(36, 4, "data");
    put32(40, std::uint32_t(samples.size()));
    return file + samples;
}

std::optional<WaveSound> WaveSound::parse(const QByteArray &bytes)
{
    const qsizetype length = bytes.size();
    // Must come first, since the fixed reads of the RIFF header below rely on this minimum length.
    if (length < 44 || length > maxFileBytes) {
        return std::nullopt;
    }
    if (bytes.first(4) != "RIFF" || bytes.sliced(8, 4) != "WAVE" ||
        qsizetype(readUint32(bytes, 4)) + 8 != length) {
        return std::nullopt;
    }
    bool haveFormat = false;
    bool haveData = false;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint32_t byteRate = 0;
    qsizetype dataOffset = 0;
    std::uint32_t dataSize = 0;
    qsizetype offset = 12;
    // One to seven bytes left over cannot hold a chunk header; they end the loop and fail the
    // offset test after it.
    while (length - offset >= 8) {
        const QByteArray id = bytes.sliced(offset, 4);
        const std::uint32_t size = readUint32(bytes, offset + 4);
        // 64-bit arithmetic: a chunk size near 4 GiB must not wrap around.
        const std::int64_t next = std::int64_t(offset) + 8 + size + (size % 2);
        // A chunk of 5 bytes advances by 8 + 5 + 1 = 14. Passing this test also puts the whole
        // chunk body inside the file, which the format reads depend on.
        if (next > length) {
            return std::nullopt;
        }
        const qsizetype body = offset + 8;
        if (id == "fmt ") {
            if (size < 16 || haveFormat) {
                return std::nullopt;
            }
            const std::uint16_t format = readUint16(bytes, body);
            channels = readUint16(bytes, body + 2);
            sampleRate = readUint32(bytes, body + 4);
            byteRate = readUint32(bytes, body + 8);
            blockAlign = readUint16(bytes, body + 12);
            const std::uint16_t bitsPerSample = readUint16(bytes, body + 14);
            if (format != 1 || (channels != 1 && channels != 2) || sampleRate < 8000 || sampleRate > 48000 ||
                bitsPerSample != 16 || blockAlign != channels * 2 || byteRate != sampleRate * channels * 2u) {
                return std::nullopt;
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat || haveData || size == 0) {
                return std::nullopt;
            }
            dataOffset = body;
            dataSize = size;
            haveData = true;
        }
        offset = qsizetype(next);
    }
    if (offset != length || !haveFormat || !haveData) {
        return std::nullopt;
    }
    // An accepted format makes blockAlign 2 or 4, so the remainder never divides by zero. At 8,000
    // Hz mono the limit is 16,000 * 10 = 160,000 bytes.
    if (dataSize % blockAlign != 0 || std::uint64_t(byteRate) * maxSeconds < dataSize) {
        return std::nullopt;
    }
    return WaveSound{channels, int(sampleRate), dataOffset, qsizetype(dataSize)};
}

} // namespace parlima
