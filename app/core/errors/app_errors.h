// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace parlima {

/** @brief Base of the application's failures; each carries one short Spanish sentence for the user. */
class AppError : public std::exception
{
public:
    explicit AppError(QString message)
        : m_message(std::move(message))
        , m_what(m_message.toUtf8())
    {
    }

    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
};

/** @brief Bad stored or imported content. */
class FormatError : public AppError
{
public:
    using AppError::AppError;
};

/** @brief Bad user input, such as a name or a label. */
class ArgumentError : public AppError
{
public:
    using AppError::AppError;
};

/** @brief A limit was reached or the operation is refused in the current state. */
class StateError : public AppError
{
public:
    using AppError::AppError;
};

} // namespace parlima
