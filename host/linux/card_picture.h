// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace parlima {

/**
 * @brief A picture a person chose for a card, turned into the form cards keep: a JPEG of at most
 * 512 × 512 pixels and 262,144 bytes that passes the host's picture check.
 *
 * PNG, JPEG and WebP files are read, recognised by their contents (not their names). The file is
 * at most 16 MiB and its frame at most 12,000 pixels a side and 40 million pixels in all, checked
 * from its header before anything is decoded; decoding also runs under an allocation limit. The
 * picture is turned upright by its orientation tag, shrunk to fit 512 × 512 (never enlarged),
 * drawn over white (transparent parts become white) and written anew as a JPEG, so nothing of the
 * file but its pixels is kept: no location, camera, comment or color profile. A JPEG that already is
 * such a card picture, with nothing but its pixels, is kept byte for byte; a JPEG that does not decode
 * whole (truncated, corrupt) is refused as damaged.
 */
struct CardPicture
{
    /** Largest picture file read. */
    static constexpr qsizetype maxFileBytes = 16 * 1024 * 1024;
    /** Largest width or height read. */
    static constexpr int maxSourceSide = 12000;
    /** Largest number of pixels read. */
    static constexpr qint64 maxSourcePixels = 40'000'000;

    /** @brief Why a file cannot become a card picture. */
    enum class Problem {
        none,
        byteSize,  /**< empty, or more than maxFileBytes */
        type,      /**< not a PNG, JPEG or WebP picture */
        pixelSize, /**< wider, higher or larger than the limits above */
        damaged,   /**< a picture that does not decode */
    };

    Problem problem = Problem::none;
    /** The card's JPEG when there is no problem. */
    QByteArray jpeg;

    /** Turns the bytes of a chosen file into a card picture. */
    [[nodiscard]] static CardPicture fromFile(const QByteArray &file);
};

/** The name a refusal gives the application ("too_large", "wrong_type", …); empty for none. */
[[nodiscard]] QString reasonOf(CardPicture::Problem problem);

} // namespace parlima
