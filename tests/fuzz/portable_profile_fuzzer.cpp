// SPDX-License-Identifier: GPL-3.0-or-later
// A portable copy from a file: it decodes, and then writes a copy that decodes to the same, or it
// fails with a FormatError.
#include "app/core/errors/app_errors.h"
#include "app/data/services/portable_profile.h"
#include "tests/fuzz/fuzz_support.h"

using namespace parlima;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::optional<PortableProfile> copy;
    try {
        copy = PortableProfile::decode(fuzzing::bytesOf(data, size));
    } catch (const FormatError &) {
        return 0;
    }
    try {
        FUZZ_CHECK(PortableProfile::decode(copy->encode()) == *copy);
    } catch (const AppError &) {
        FUZZ_CHECK(!"a decoded copy does not decode again once encoded");
    }
    return 0;
}
