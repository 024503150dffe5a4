// SPDX-License-Identifier: GPL-3.0-or-later
#include "standard_method_codec.h"

namespace parlima {

// Frames method calls and replies as several encoded values in one buffer. Encoding appends each
// part with encodeInto, and decoding takes the parts in the same order from a single
// EncodedReader. Alignment therefore runs over the whole message on both sides; encoding parts
// separately and joining them would put the padding in the wrong places.
QByteArray StandardMethodCodec::encodeMethodCall(const MethodCall &call)
{
    QByteArray out;
    StandardMessageCodec::encodeInto(out, EncodableValue(call.method));
    StandardMessageCodec::encodeInto(out, call.arguments);
    return out;
}

MethodCall StandardMethodCodec::decodeMethodCall(const QByteArray &bytes)
{
    EncodedReader reader(bytes);
    EncodableValue method = reader.readValue();
    // The pointer refers to the text held by method, which must stay alive and unchanged until the
    // return copies the name.
    const auto *name = method.getIf<QString>();
    if (name == nullptr) {
        throw CodecError("method name is not a string");
    }
    EncodableValue arguments = reader.readValue();
    reader.expectEnd();
    return MethodCall{*name, std::move(arguments)};
}

QByteArray StandardMethodCodec::encodeSuccessEnvelope(const EncodableValue &result)
{
    // The leading byte shifts what follows. For a double result the type byte is at offset 1, six
    // zero bytes follow and the number starts at offset 8.
    QByteArray out(1, '\0');
    StandardMessageCodec::encodeInto(out, result);
    return out;
}

QByteArray StandardMethodCodec::encodeErrorEnvelope(const MethodError &error)
{
    QByteArray out(1, '\1');
    StandardMessageCodec::encodeInto(out, EncodableValue(error.code));
    // A null QString travels as a null value, while an empty one that is not null stays a string.
    // decodeEnvelope turns the null value back into a null QString.
    StandardMessageCodec::encodeInto(out, error.message.isNull() ? EncodableValue()
                                                                 : EncodableValue(error.message));
    StandardMessageCodec::encodeInto(out, error.details);
    return out;
}

MethodEnvelope StandardMethodCodec::decodeEnvelope(const QByteArray &bytes)
{
    if (bytes.isEmpty()) {
        throw CodecError("reply envelope is empty");
    }
    // Alignment is counted from the start of the whole reply, envelope byte included.
    EncodedReader reader(bytes, 1);
    switch (bytes.front()) {
    case 0: {
        EncodableValue result = reader.readValue();
        reader.expectEnd();
        return result;
    }
    case 1: {
        EncodableValue code = reader.readValue();
        EncodableValue message = reader.readValue();
        EncodableValue details = reader.readValue();
        reader.expectEnd();
        const auto *codeText = code.getIf<QString>();
        const auto *messageText = message.getIf<QString>();
        if (codeText == nullptr || (messageText == nullptr && !message.isNull())) {
            throw CodecError("error envelope has the wrong kinds of values");
        }
        return MethodError{*codeText, messageText ? *messageText : QString(), std::move(details)};
    }
    default:
        throw CodecError("unknown reply envelope");
    }
}

} // namespace parlima
