// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Parsing JSON from stored or imported bytes within bounds set before any value is built: the
// library builds (and copies) nested values recursively, so a small text nested a hundred thousand
// levels deep would overflow the stack. Every decoder of outside bytes goes through here.

#include "app/data/services/json_fields.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <optional>
#include <string_view>

namespace parlima::json {

/** @brief How large and how deeply nested an accepted JSON text may be. */
struct JsonBounds
{
    /** Longest accepted text, in bytes. */
    std::size_t maxBytes = 0;
    /** Deepest accepted nesting of arrays and objects; the outermost value is level 1. */
    int maxDepth = 64;
};

/**
 * Whether no array or object in @p text lies deeper than @p maxDepth. One pass over the bytes
 * without recursion: strings (with their escapes) are skipped, every other byte is only counted, so
 * the check is safe on any input, JSON or not.
 */
[[nodiscard]] bool jsonNestingWithin(std::string_view text, int maxDepth);

/** The document in @p text; nothing when it exceeds @p bounds or is not one JSON value. */
[[nodiscard]] std::optional<Json> parseBoundedJson(std::string_view text, JsonBounds bounds);
[[nodiscard]] std::optional<Json> parseBoundedJson(const QByteArray &bytes, JsonBounds bounds);
[[nodiscard]] std::optional<Json> parseBoundedJson(const QString &text, JsonBounds bounds);

/** Bounds of a record of the vault: the vault holds no value over 5 MiB. */
inline constexpr JsonBounds storedRecordBounds{.maxBytes = 5 * 1024 * 1024, .maxDepth = 64};

} // namespace parlima::json
