// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace parlima::testing {

/** The message of the @p Error that @p call throws, or "<no error>" when it throws none. */
template <typename Error, typename Call>
QString messageOf(Call &&call)
{
    try {
        call();
    } catch (const Error &error) {
        return error.message();
    }
    return QStringLiteral("<no error>");
}

} // namespace parlima::testing
