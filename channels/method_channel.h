// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "binary_messenger.h"
#include "standard_method_codec.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace parlima {

/**
 * @brief The answer to one incoming method call; the first of its calls wins, later ones are ignored.
 *
 * Copies share the answer. Dropping every copy unanswered answers "not implemented".
 */
class MethodResult
{
public:
    explicit MethodResult(BinaryReply reply);

    void success(const EncodableValue &result = {}) const;
    void error(const QString &code, const QString &message, const EncodableValue &details = {}) const;
    void notImplemented() const;

private:
    struct Once;
    std::shared_ptr<Once> m_once;
};

using MethodCallHandler = std::function<void(const MethodCall &call, MethodResult result)>;

/**
 * @brief A named channel of method calls in the standard method encoding, usable from either side.
 */
class MethodChannel
{
public:
    MethodChannel(BinaryMessenger &messenger, QString name);

    [[nodiscard]] const QString &name() const { return m_name; }

    /**
     * Calls @p method on the other side. Returns its result; throws PlatformException for an error
     * answer, MethodNotImplemented when nobody handles it, CodecError for a malformed answer.
     */
    [[nodiscard]] QCoro::Task<EncodableValue> invokeMethod(QString method,
                                                           EncodableValue arguments = {}) const;

    /** Installs, replaces or (with an empty handler) removes this side's handler for the channel. */
    void setMethodCallHandler(MethodCallHandler handler) const;

private:
    BinaryMessenger &m_messenger;
    QString m_name;
};

} // namespace parlima
