// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "arasaac_export.h"

#include <QString>

#include <optional>

namespace parlima::catalog {

/**
 * @p text made safe for one field of the compact catalog: tabs, line breaks and unit separators
 * become spaces, runs of white space one space, and surrounding white space is removed.
 */
[[nodiscard]] QString cleanCatalogField(const QString &text);

/**
 * The compact catalog line of @p pictogram (number, boost flag, popularity, keywords, tags,
 * categories; lists joined by U+001F), ending in a line feed; nothing when no keyword is left.
 */
[[nodiscard]] std::optional<QString> compactCatalogLine(const ExportPictogram &pictogram);

} // namespace parlima::catalog
