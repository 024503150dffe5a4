// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/personal_boards.h"
#include "app/domain/models/profile_library.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace parlima {

/** The record that holds a profile's saved-items library. */
inline QString libraryRecordName()
{
    return QStringLiteral("library.v1");
}

/** The record that holds a profile's personal boards. */
inline QString boardsRecordName()
{
    return QStringLiteral("boards.v1");
}

/**
 * The saved-items library as its stored JSON object ("version", "favorites", "phrases",
 * "historyEnabled", "recent", in that order). With `includeHistory` false the history is written as off
 * and empty. Nothing is validated here: the written object is read back before it is stored.
 */
[[nodiscard]] nlohmann::ordered_json encodeLibrary(const ProfileLibrary &library, bool includeHistory = true);

/** Reads a library object strictly; the first violation throws FormatError and nothing is returned. */
[[nodiscard]] ProfileLibrary decodeLibrary(const nlohmann::ordered_json &value);

/** The personal boards as their stored JSON object; pictures and sounds as padded standard base64. */
[[nodiscard]] nlohmann::ordered_json encodeBoards(const PersonalBoards &boards);

/**
 * Reads a boards object strictly: FormatError for the first violation, StateError when the media of
 * all cards exceed the budget.
 */
[[nodiscard]] PersonalBoards decodeBoards(const nlohmann::ordered_json &value);

/** A string that is not blank and has at most `maxLength` UTF-16 code units, returned untrimmed. */
[[nodiscard]] QString checkedText(const nlohmann::ordered_json &value, qsizetype maxLength);

/** Exactly 32 lowercase hexadecimal digits ("primary" is refused). */
[[nodiscard]] QString checkedId(const nlohmann::ordered_json &value);

/** A text of at most 80 code units made only of letters A–Z, a–z, digits, "_", ":" and "-"; a built-in id
 * stored with its accents by an earlier version comes back folded (storedSymbolIdOf). */
[[nodiscard]] QString checkedSymbol(const nlohmann::ordered_json &value);

/** An array of at most `maxCount` elements (a missing value is not an array). */
const nlohmann::ordered_json &checkedList(const nlohmann::ordered_json &value, qsizetype maxCount);

/**
 * None for null or a missing value; otherwise a text of at most 4·⌈maxBytes/3⌉ characters holding
 * strict RFC 4648 base64 (standard alphabet, padded, zero pad bits).
 */
[[nodiscard]] std::optional<QByteArray> mediaBytes(const nlohmann::ordered_json &value, qsizetype maxBytes);

} // namespace parlima
