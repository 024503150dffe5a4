// SPDX-License-Identifier: GPL-3.0-or-later
#include "card_media.h"

#include "app/core/errors/app_errors.h"

#include <cstdint>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

std::uint32_t readUint32(const QByteArray &bytes, qsizetype offset)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData() + offset);
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

std::uint16_t readUint16(const QByteArray &bytes, qsizetype offset)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData() + offset);
    return std::uint16_t(p[0] | (p[1] << 8));
}

} // namespace

CardMedia::CardMedia(std::optional<QByteArray> image, std::optional<QByteArray> audio)
{
    if (image && !isValidJpeg(*image)) {
        throw FormatError(u"Imagen JPEG inválida."_s);
    }
    if (audio && !isValidWav(*audio)) {
        throw FormatError(u"Usá audio WAV PCM de hasta 10 segundos."_s);
    }
    // Detach so that the caller's buffer can never change what this value holds.
    if (image) {
        m_image = QByteArray(image->constData(), image->size());
    }
    if (audio) {
        m_audio = QByteArray(audio->constData(), audio->size());
    }
}

bool CardMedia::isValidJpeg(const QByteArray &bytes)
{
    const qsizetype n = bytes.size();
    return n >= 4 && n <= maxImageBytes && quint8(bytes[0]) == 0xFF && quint8(bytes[1]) == 0xD8 &&
           quint8(bytes[n - 2]) == 0xFF && quint8(bytes[n - 1]) == 0xD9;
}

bool CardMedia::isValidWav(const QByteArray &bytes)
{
    const qsizetype length = bytes.size();
    if (length < 44 || length > maxAudioBytes) {
        return false;
    }
    if (bytes.first(4) != "RIFF" || bytes.sliced(8, 4) != "WAVE" ||
        qsizetype(readUint32(bytes, 4)) + 8 != length) {
        return false;
    }
    bool haveFormat = false;
    bool haveData = false;
    std::uint16_t blockAlign = 0;
    std::uint32_t byteRate = 0;
    std::uint32_t dataSize = 0;
    qsizetype offset = 12;
    while (length - offset >= 8) {
        const QByteArray id = bytes.sliced(offset, 4);
        const std::uint32_t size = readUint32(bytes, offset + 4);
        // 64-bit arithmetic: a chunk size near 4 GiB must not wrap around.
        const std::int64_t next = std::int64_t(offset) + 8 + size + (size % 2);
        if (next > length) {
            return false;
        }
        const qsizetype body = offset + 8;
        if (id == "fmt ") {
            if (size < 16 || haveFormat) {
                return false;
            }
            const std::uint16_t format = readUint16(bytes, body);
            const std::uint16_t channels = readUint16(bytes, body + 2);
            const std::uint32_t sampleRate = readUint32(bytes, body + 4);
            byteRate = readUint32(bytes, body + 8);
            blockAlign = readUint16(bytes, body + 12);
            const std::uint16_t bitsPerSample = readUint16(bytes, body + 14);
            if (format != 1 || (channels != 1 && channels != 2) || sampleRate < 8000 || sampleRate > 48000 ||
                bitsPerSample != 16 || blockAlign != channels * 2 || byteRate != sampleRate * channels * 2u) {
                return false;
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat || haveData || size == 0) {
                return false;
            }
            dataSize = size;
            haveData = true;
        }
        offset = qsizetype(next);
    }
    if (offset != length || !haveFormat || !haveData) {
        return false;
    }
    return dataSize % blockAlign == 0 && std::uint64_t(byteRate) * 10 >= dataSize;
}

} // namespace parlima
