// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <variant>
#include <vector>

namespace parlima {

class EncodableValue;
struct EncodableEntry;

/** @brief An ordered list of values (type byte 12). */
using EncodableList = std::vector<EncodableValue>;

/**
 * @brief A map of values (type byte 13) that keeps its entries in insertion order.
 *
 * Order matters: the encoding writes entries as they are held, so callers that need a canonical
 * form sort the entries first.
 */
class EncodableMap
{
public:
    EncodableMap();
    EncodableMap(std::initializer_list<EncodableEntry> entries);
    EncodableMap(const EncodableMap &);
    EncodableMap(EncodableMap &&) noexcept;
    EncodableMap &operator=(const EncodableMap &);
    EncodableMap &operator=(EncodableMap &&) noexcept;
    ~EncodableMap();

    [[nodiscard]] const std::vector<EncodableEntry> &entries() const { return m_entries; }
    [[nodiscard]] std::size_t size() const;
    [[nodiscard]] bool empty() const;

    /** The value stored under @p key, or nullptr. */
    [[nodiscard]] const EncodableValue *find(const EncodableValue &key) const;
    [[nodiscard]] const EncodableValue *find(const QString &key) const;
    [[nodiscard]] const EncodableValue *find(QStringView key) const;

    /** Replaces the value of an existing key in place, or appends a new entry. */
    void set(EncodableValue key, EncodableValue value);
    void append(EncodableValue key, EncodableValue value);

    bool operator==(const EncodableMap &other) const;

private:
    std::vector<EncodableEntry> m_entries;
};

/**
 * @brief One value of the standard message encoding.
 *
 * Integers keep their width (int32 and int64 are distinct kinds), and each typed list is its own
 * kind, so that a decoded value re-encodes to the same bytes.
 */
class EncodableValue
{
public:
    using Variant = std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, QString,
                                 QByteArray, std::vector<std::int32_t>, std::vector<std::int64_t>,
                                 std::vector<float>, std::vector<double>, EncodableList, EncodableMap>;

    EncodableValue() = default;
    EncodableValue(std::nullptr_t) {}
    EncodableValue(bool value)
        : m_value(value)
    {
    }
    EncodableValue(std::int32_t value)
        : m_value(value)
    {
    }
    EncodableValue(std::int64_t value)
        : m_value(value)
    {
    }
    EncodableValue(double value)
        : m_value(value)
    {
    }
    EncodableValue(QString value)
        : m_value(std::move(value))
    {
    }
    /** A text held as a QString: the channel contracts name their keys and values as views. */
    EncodableValue(QStringView value)
        : m_value(value.toString())
    {
    }
    EncodableValue(QByteArray value)
        : m_value(std::move(value))
    {
    }
    EncodableValue(std::vector<std::int32_t> value)
        : m_value(std::move(value))
    {
    }
    EncodableValue(std::vector<std::int64_t> value)
        : m_value(std::move(value))
    {
    }
    EncodableValue(std::vector<float> value)
        : m_value(std::move(value))
    {
    }
    EncodableValue(std::vector<double> value)
        : m_value(std::move(value))
    {
    }
    EncodableValue(EncodableList value)
        : m_value(std::move(value))
    {
    }
    EncodableValue(EncodableMap value)
        : m_value(std::move(value))
    {
    }
    // A string literal would otherwise silently become a bool.
    EncodableValue(const char *) = delete;

    /** The narrowest integer kind that holds @p value, as the encoding's writers choose it. */
    static EncodableValue integer(std::int64_t value);

    [[nodiscard]] const Variant &variant() const { return m_value; }
    [[nodiscard]] bool isNull() const { return std::holds_alternative<std::monostate>(m_value); }

    template <typename T>
    [[nodiscard]] bool is() const
    {
        return std::holds_alternative<T>(m_value);
    }
    /** Pointer to the held value when it is a @p T, else nullptr. */
    template <typename T>
    [[nodiscard]] const T *getIf() const
    {
        return std::get_if<T>(&m_value);
    }

    /** Whether the value is an int32 or an int64. */
    [[nodiscard]] bool isInteger() const;
    /** The integer held by an int32 or int64 value; 0 for any other kind. */
    [[nodiscard]] std::int64_t toInt64() const;

    bool operator==(const EncodableValue &other) const { return m_value == other.m_value; }

private:
    Variant m_value;
};

/** @brief One key and value of an EncodableMap. */
struct EncodableEntry
{
    EncodableValue key;
    EncodableValue value;
    bool operator==(const EncodableEntry &other) const = default;
};

} // namespace parlima
