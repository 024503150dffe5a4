// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading the members of the stored and imported JSON records; each format decides what a missing
// or mistyped member means and which sentence it fails with.

#include <QString>

#include <nlohmann/json.hpp>

#include <string>

namespace parlima::json {

using Json = nlohmann::ordered_json;

/** The member @p key of @p object, or a null value when the object has none (or is not an object). */
[[nodiscard]] inline const Json &memberOf(const Json &object, const char *key)
{
    static const Json missing;
    if (!object.is_object()) {
        return missing;
    }
    const auto found = object.find(key);
    return found == object.end() ? missing : *found;
}

/** The text of a JSON string value (callers check is_string() first). */
[[nodiscard]] inline QString textOf(const Json &string)
{
    const std::string &bytes = string.get_ref<const std::string &>();
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

} // namespace parlima::json
