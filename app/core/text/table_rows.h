// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QStringView>

namespace parlima {

/**
 * The rows of a tab-separated table written as text: its lines without their line breaks ("\n" or
 * "\r\n"), leaving out blank lines and notes (lines that begin with "#"). Views into @p text.
 */
[[nodiscard]] QList<QStringView> tableRows(QStringView text);

} // namespace parlima
