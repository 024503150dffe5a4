// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace parlima {

/** Whether @p id is written only in the alphabet of stored symbol ids: ASCII letters, digits, "_", ":", "-".
 */
[[nodiscard]] bool isStoredSymbolId(QStringView id);

/** @p text without its diacritics: "según" gives "segun", "mañana" gives "manana". */
[[nodiscard]] QString withoutDiacritics(const QString &text);

/**
 * The stored form of the symbol id @p id: @p id itself when it already is one; an id of a built-in
 * card written with its lemma's accents, as earlier versions named ten of them
 * ("symbol_expanded_6480_él"), folded as they are named now ("symbol_expanded_6480_el"); nothing for
 * any other id.
 */
[[nodiscard]] std::optional<QString> storedSymbolIdOf(const QString &id);

} // namespace parlima
