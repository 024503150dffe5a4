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

} // namespace parlima
