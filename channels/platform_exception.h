// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "encodable_value.h"

#include <QString>

#include <exception>

namespace parlima {

/** @brief An error answered by the other side of a method channel: a stable code and a message. */
class PlatformException : public std::exception
{
public:
    PlatformException(QString code, QString message, EncodableValue details = {})
        : m_code(std::move(code))
        , m_message(std::move(message))
        , m_details(std::move(details))
        , m_what(m_message.toUtf8())
    {
    }

    [[nodiscard]] const QString &code() const { return m_code; }
    /** The message; a null QString when the error carried none. */
    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] const EncodableValue &details() const { return m_details; }
    [[nodiscard]] const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_code;
    QString m_message;
    EncodableValue m_details;
    QByteArray m_what;
};

/** @brief The other side has no handler for the channel, or does not know the method. */
class MethodNotImplemented : public std::exception
{
public:
    explicit MethodNotImplemented(QString channel, QString method)
        : m_channel(std::move(channel))
        , m_method(std::move(method))
        , m_what((QStringLiteral("No implementation for ") + m_method + QStringLiteral(" on ") + m_channel)
                     .toUtf8())
    {
    }

    [[nodiscard]] const QString &channel() const { return m_channel; }
    [[nodiscard]] const QString &method() const { return m_method; }
    [[nodiscard]] const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_channel;
    QString m_method;
    QByteArray m_what;
};

} // namespace parlima
