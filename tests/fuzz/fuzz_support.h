// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace parlima::fuzzing {

/** The fuzzer's input as bytes (copied: the decoders may keep them). */
inline QByteArray bytesOf(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

/** Ends the run with @p what: a broken promise of the decoder, which the fuzzer reports with its input. */
[[noreturn]] inline void fault(const char *what, const char *file, int line)
{
    std::fprintf(stderr, "fuzz check failed at %s:%d: %s\n", file, line, what);
    std::abort();
}

} // namespace parlima::fuzzing

/** A promise every accepted input keeps (a round trip, an agreement between two readers). */
#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            ::parlima::fuzzing::fault(#condition, __FILE__, __LINE__);                                       \
        }                                                                                                    \
    } while (false)
