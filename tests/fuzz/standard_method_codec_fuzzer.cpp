// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes, read both as a method call and as a reply envelope: a value or a CodecError, and what
// was read writes back to bytes that read the same.
#include "channels/standard_method_codec.h"
#include "tests/fuzz/fuzz_support.h"

using namespace parlima;

namespace {

// Feeds the same bytes to two independent checks, one reading them as a method call and one as a
// reply envelope. Each check ends quietly when the first decode refuses the input. Otherwise it
// encodes what it read, decodes that and encodes again, and the two encodings must match byte for
// byte. Refusing its own encoding counts as a failure.
void checkCall(const QByteArray &input)
{
    MethodCall call;
    try {
        call = StandardMethodCodec::decodeMethodCall(input);
    } catch (const CodecError &) {
        return;
    }
    const QByteArray encoded = StandardMethodCodec::encodeMethodCall(call);
    try {
        const MethodCall again = StandardMethodCodec::decodeMethodCall(encoded);
        FUZZ_CHECK(again.method == call.method);
        FUZZ_CHECK(StandardMethodCodec::encodeMethodCall(again) == encoded);
    } catch (const CodecError &) {
        // A negated string literal is false, so reaching this line fails the check and prints the
        // text.
        FUZZ_CHECK(!"a decoded call does not decode again once encoded");
    }
}

// Picks the encoder by the alternative the envelope holds, so an error is written back as an error
// and a success as a success.
QByteArray encodedEnvelope(const MethodEnvelope &envelope)
{
    if (const auto *error = std::get_if<MethodError>(&envelope)) {
        return StandardMethodCodec::encodeErrorEnvelope(*error);
    }
    return StandardMethodCodec::encodeSuccessEnvelope(std::get<EncodableValue>(envelope));
}

void checkEnvelope(const QByteArray &input)
{
    MethodEnvelope envelope;
    try {
        envelope = StandardMethodCodec::decodeEnvelope(input);
    } catch (const CodecError &) {
        return;
    }
    const QByteArray encoded = encodedEnvelope(envelope);
    try {
        FUZZ_CHECK(encodedEnvelope(StandardMethodCodec::decodeEnvelope(encoded)) == encoded);
    } catch (const CodecError &) {
        FUZZ_CHECK(!"a decoded envelope does not decode again once encoded");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = fuzzing::bytesOf(data, size);
    checkCall(input);
    checkEnvelope(input);
    return 0;
}
