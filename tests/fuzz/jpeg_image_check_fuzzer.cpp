// SPDX-License-Identifier: GPL-3.0-or-later
// A card picture: libjpeg-turbo reads any bytes without a fault, and an accepted picture keeps the
// limits the check promises.
#include "host/linux/jpeg_image_check.h"
#include "tests/fuzz/fuzz_support.h"

using namespace parlima;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = fuzzing::bytesOf(data, size);
    if (isAcceptedJpegImage(bytes)) {
        FUZZ_CHECK(bytes.size() >= 4 && bytes.size() <= maxJpegImageBytes);
        FUZZ_CHECK(bytes.startsWith("\xFF\xD8") && bytes.endsWith("\xFF\xD9"));
    }
    return 0;
}
