// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes: one value or a CodecError. A decoded value encodes to bytes that decode to a value that
// encodes to the same bytes again (bytes, not values, are compared: NaN is not equal to itself).
#include "channels/standard_message_codec.h"
#include "tests/fuzz/fuzz_support.h"

using namespace parlima;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = fuzzing::bytesOf(data, size);
    EncodableValue value;
    try {
        value = StandardMessageCodec::decode(input);
    } catch (const CodecError &) {
        return 0;
    }
    const QByteArray encoded = StandardMessageCodec::encode(value);
    try {
        FUZZ_CHECK(StandardMessageCodec::encode(StandardMessageCodec::decode(encoded)) == encoded);
    } catch (const CodecError &) {
        FUZZ_CHECK(!"a decoded value does not decode again once encoded");
    }
    return 0;
}
