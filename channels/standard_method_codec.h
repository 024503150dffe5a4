// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "encodable_value.h"
#include "platform_exception.h"
#include "standard_message_codec.h"

#include <QByteArray>
#include <QString>

#include <variant>

namespace parlima {

/** @brief A method name and its arguments. */
struct MethodCall
{
    QString method;
    EncodableValue arguments;
};

/** @brief The error half of a reply envelope. */
struct MethodError
{
    QString code;
    QString message; /**< null when the error has no message */
    EncodableValue details;
};

/** @brief A decoded reply: a result value or an error. */
using MethodEnvelope = std::variant<EncodableValue, MethodError>;

/**
 * @brief The standard method encoding over StandardMessageCodec.
 *
 * A call is the method name (a string value) followed by the arguments value. A reply is the byte 0
 * followed by the result value, or the byte 1 followed by the code (string), the message (string or
 * null) and the details (any value). Decoding refuses trailing bytes and wrong kinds with CodecError.
 */
class StandardMethodCodec
{
public:
    [[nodiscard]] static QByteArray encodeMethodCall(const MethodCall &call);
    [[nodiscard]] static MethodCall decodeMethodCall(const QByteArray &bytes);
    [[nodiscard]] static QByteArray encodeSuccessEnvelope(const EncodableValue &result);
    [[nodiscard]] static QByteArray encodeErrorEnvelope(const MethodError &error);
    [[nodiscard]] static MethodEnvelope decodeEnvelope(const QByteArray &bytes);
};

} // namespace parlima
