// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <chrono>
#include <optional>

namespace parlima {

/** An instant in UTC with microsecond resolution. */
using UtcInstant = std::chrono::sys_time<std::chrono::microseconds>;

/** The current time. */
[[nodiscard]] UtcInstant utcNow();

/**
 * ISO 8601 in UTC: four-digit year (a sign and six digits outside 0000–9999), milliseconds,
 * microseconds only when they are not zero, and "Z" — for example "2024-03-01T18:05:09.120Z".
 */
[[nodiscard]] QString isoUtcText(UtcInstant instant);

/**
 * Reads an ISO 8601 date-time ("YYYY-MM-DD", optionally "T" or a space, "hh:mm", optional ":ss",
 * optional fraction after "." or ",", optional "Z" or "±hh", "±hhmm", "±hh:mm"; without a zone the time
 * is local) and converts it to UTC. Digits beyond microseconds are dropped. None when the text is not
 * such a date-time or names a day that does not exist.
 */
[[nodiscard]] std::optional<UtcInstant> parseIsoDateTime(const QString &text);

} // namespace parlima
