// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The sentence of an expected error, for comparing with the text users see.

#include "tests/support/run_task.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <exception>
#include <type_traits>

namespace parlima::testing {

inline const QString noError = QStringLiteral("<no error>");

/** The message an error carries: its sentence where it has one, else what() as UTF-8. */
template <typename Error>
QString textOf(const Error &error)
{
    if constexpr (requires { error.message(); }) {
        return error.message();
    } else {
        return QString::fromUtf8(error.what());
    }
}

/** The message of the @p Error that @p call throws, or noError when it throws none. */
template <typename Error, typename Call>
QString messageOf(Call &&call)
{
    try {
        call();
    } catch (const Error &error) {
        return textOf(error);
    }
    return noError;
}

/** The message of the @p Error that @p task fails with (run to its end), or noError. */
template <typename Error = std::exception, typename T>
QString errorOf(QCoro::Task<T> task)
{
    return messageOf<Error>([&task]() {
        if constexpr (std::is_void_v<T>) {
            runTask(std::move(task));
        } else {
            (void)runTask(std::move(task));
        }
    });
}

} // namespace parlima::testing
