// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/core/errors/app_errors.h"
#include "tests/fuzz/fuzz_support.h"

namespace parlima::fuzzing {

/**
 * One stored record text through its decoder: one of our typed errors, or a value that, once
 * encoded, decodes to the same value again.
 */
template <typename Decode, typename Encode>
void checkStoredRecord(const std::uint8_t *data, std::size_t size, Decode decode, Encode encode)
{
    // Record texts are stored as strings, which the vault keeps in valid UTF-8 only.
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const auto value = decode(text);
        try {
            FUZZ_CHECK(decode(encode(value)) == value);
        } catch (const AppError &) {
            FUZZ_CHECK(!"a decoded record does not decode again once encoded");
        }
    } catch (const AppError &) {
    }
}

} // namespace parlima::fuzzing
