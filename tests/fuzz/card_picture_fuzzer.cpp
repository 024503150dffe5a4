// SPDX-License-Identifier: GPL-3.0-or-later
// A picture file chosen for a card: any bytes are read without a fault, and whatever is accepted
// becomes a picture the host's own check accepts.
#include "host/linux/card_picture.h"
#include "host/linux/jpeg_image_check.h"
#include "tests/fuzz/fuzz_support.h"

using namespace parlima;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const CardPicture picture = CardPicture::fromFile(fuzzing::bytesOf(data, size));
    if (picture.problem == CardPicture::Problem::none) {
        FUZZ_CHECK(isAcceptedJpegImage(picture.jpeg));
    } else {
        FUZZ_CHECK(picture.jpeg.isEmpty());
    }
    return 0;
}
