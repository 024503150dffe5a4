// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <optional>

namespace parlima {

/**
 * @brief Where the samples of an accepted card sound are, and how to play them.
 *
 * An accepted sound is a RIFF WAVE file of 44 to 1,048,576 bytes whose RIFF size is the file size
 * less 8, made of whole chunks (odd sizes padded) that end exactly at the end of the file, with one
 * "fmt " chunk (PCM, 1 or 2 channels, 8,000 to 48,000 Hz, 16 bits, consistent block alignment and
 * byte rate) and after it one non-empty "data" chunk of whole blocks and at most 10 seconds. Other
 * chunks are skipped.
 */
struct WaveSound
{
    static constexpr qsizetype maxFileBytes = 1048576;
    static constexpr int maxSeconds = 10;

    int channelCount = 0;
    int sampleRate = 0;
    qsizetype dataOffset = 0; /**< offset of the first sample in the file */
    qsizetype dataSize = 0;   /**< bytes of samples, a whole number of blocks */

    /**
     * A WAV file (a 44-byte header and one "data" chunk) of 16-bit @p samples; an accepted sound when
     * the samples are whole frames of at most ten seconds.
     */
    [[nodiscard]] static QByteArray fileOf(const QByteArray &samples, int sampleRate, int channelCount);

    /** The layout of @p file, or nothing when it is not an accepted sound. */
    [[nodiscard]] static std::optional<WaveSound> parse(const QByteArray &file);
};

} // namespace parlima
