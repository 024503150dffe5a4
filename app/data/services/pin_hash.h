// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace parlima::pin_hash {

/** Fewest and most digits of an edit PIN. */
inline constexpr int shortestPin = 4;
inline constexpr int longestPin = 8;

/** Whether @p pin is 4 to 8 digits 0–9 and nothing else. */
[[nodiscard]] bool isWellFormed(const QString &pin);

/**
 * The salted hash of @p pin in libsodium's password-hash string form (Argon2id, interactive limits).
 * Slow on purpose (about a tenth of a second and 64 MiB): call it off the UI thread. StateError when
 * the hash cannot be made (memory).
 */
[[nodiscard]] QString hash(const QString &pin);

/** Whether @p pin is the PIN of @p hash; false for a hash that is not of this form. Slow like hash(). */
[[nodiscard]] bool matches(const QString &hash, const QString &pin);

} // namespace parlima::pin_hash
