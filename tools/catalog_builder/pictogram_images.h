// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace parlima::catalog {

/** @brief What one run of the image conversion did. */
struct ImageConversion
{
    int converted = 0;
    int upToDate = 0;
    int failed = 0;
};

/**
 * Converts every "<number>.png" in @p sourceFolder into a 300 × 300 WebP "<number>.webp" in
 * @p targetFolder, on all cores. An image whose target is at least as new as its source is left
 * alone; each target is written to a temporary file first, so an interrupted run leaves no half image.
 */
[[nodiscard]] ImageConversion convertPictogramImages(const QString &sourceFolder, const QString &targetFolder,
                                                     int quality);

} // namespace parlima::catalog
