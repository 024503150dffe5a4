// SPDX-License-Identifier: GPL-3.0-or-later
#include "encodable_value.h"

#include <limits>

namespace parlima {

// Implements the map as a plain vector of entries searched from the front, plus the integer
// helpers of the value type. Lookups take linear time and return the first match, which matters
// because only one way of adding entries checks for an existing key.
EncodableMap::EncodableMap() = default;
EncodableMap::EncodableMap(std::initializer_list<EncodableEntry> entries)
    : m_entries(entries)
{
}
EncodableMap::EncodableMap(const EncodableMap &) = default;
EncodableMap::EncodableMap(EncodableMap &&) noexcept = default;
EncodableMap &EncodableMap::operator=(const EncodableMap &) = default;
EncodableMap &EncodableMap::operator=(EncodableMap &&) noexcept = default;
EncodableMap::~EncodableMap() = default;

// Defined here, where EncodableEntry is complete: a vector's size needs its element type.
std::size_t EncodableMap::size() const
{
    return m_entries.size();
}

bool EncodableMap::empty() const
{
    return m_entries.empty();
}

const EncodableValue *EncodableMap::find(const EncodableValue &key) const
{
    for (const auto &entry : m_entries) {
        // Kinds must match too: an int32 key 5 does not find an int64 key 5.
        if (entry.key == key) {
            return &entry.value;
        }
    }
    return nullptr;
}

// Without this overload a QString argument would be ambiguous, as it converts to both a view and a
// value.
const EncodableValue *EncodableMap::find(const QString &key) const
{
    return find(QStringView(key));
}

// Compares text directly without building a temporary value; keys of other kinds are skipped. The
// pointer returned is invalidated when the entries reallocate.
const EncodableValue *EncodableMap::find(QStringView key) const
{
    for (const auto &entry : m_entries) {
        if (const auto *text = entry.key.getIf<QString>(); text && *text == key) {
            return &entry.value;
        }
    }
    return nullptr;
}

void EncodableMap::set(EncodableValue key, EncodableValue value)
{
    for (auto &entry : m_entries) {
        if (entry.key == key) {
            entry.value = std::move(value);
            return;
        }
    }
    append(std::move(key), std::move(value));
}

// Does not look for the key. Appending "a" twice leaves two entries, and lookups see only the
// first.
void EncodableMap::append(EncodableValue key, EncodableValue value)
{
    m_entries.push_back(EncodableEntry{std::move(key), std::move(value)});
}

// Order counts: the same pairs inserted in a different order compare unequal.
bool EncodableMap::operator==(const EncodableMap &other) const
{
    return m_entries == other.m_entries;
}

// 2147483647 becomes an int32, while 2147483648 stays an int64.
EncodableValue EncodableValue::integer(std::int64_t value)
{
    if (value >= std::numeric_limits<std::int32_t>::min() &&
        value <= std::numeric_limits<std::int32_t>::max()) {
        return EncodableValue(static_cast<std::int32_t>(value));
    }
    return EncodableValue(value);
}

bool EncodableValue::isInteger() const
{
    return is<std::int32_t>() || is<std::int64_t>();
}

std::int64_t EncodableValue::toInt64() const
{
    if (const auto *small = getIf<std::int32_t>()) {
        return *small;
    }
    if (const auto *large = getIf<std::int64_t>()) {
        return *large;
    }
    // A stored 0 gives the same result, so callers that must tell them apart check isInteger()
    // first.
    return 0;
}

} // namespace parlima
