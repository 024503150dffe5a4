// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace parlima {

/** Largest card picture, in bytes. */
inline constexpr qsizetype maxJpegImageBytes = 262144;
/** Largest width and height of a card picture, in pixels. */
inline constexpr int maxJpegImageSide = 512;

/**
 * Whether @p bytes are a card picture the host accepts: 4 to 262,144 bytes that start with FF D8
 * and end with FF D9, that libjpeg-turbo reads as a JPEG whose frame is 1 to 512 pixels wide and
 * high, and that decode completely, without a warning, into 32-bit BGRA pixels.
 */
[[nodiscard]] bool isAcceptedJpegImage(const QByteArray &bytes);

/** @brief Why a picture is refused. */
enum class JpegImageProblem {
    none,
    byteSize,  /**< empty, or more than 262,144 bytes */
    type,      /**< not a JPEG file */
    pixelSize, /**< wider or higher than 512 pixels */
    damaged,   /**< a JPEG that does not decode completely */
};

/** What keeps @p bytes from being a card picture; none when isAcceptedJpegImage() holds. */
[[nodiscard]] JpegImageProblem jpegImageProblem(const QByteArray &bytes);

/**
 * Whether a JPEG of any size decodes completely, without a warning: its whole frame is read at an
 * eighth of its size, so that a large photograph costs little memory. A truncated or corrupt file,
 * or a progressive one with an absurd number of scans, does not.
 */
[[nodiscard]] bool jpegDecodesWhole(const QByteArray &bytes);

} // namespace parlima
