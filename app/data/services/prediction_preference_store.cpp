// SPDX-License-Identifier: GPL-3.0-or-later
#include "prediction_preference_store.h"

#include "app/core/errors/app_errors.h"

#include <nlohmann/json.hpp>

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

/** The value of a member as a count, or 0 when it is not a positive integer. */
qint64 positiveCount(const nlohmann::ordered_json &value)
{
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        // A count beyond the range is kept at the largest one instead of wrapping round.
        return number > std::uint64_t(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max()
                                                                          : qint64(number);
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        return number > 0 ? qint64(number) : 0;
    }
    return 0;
}

} // namespace

TransitionCounts decodeTransitionCounts(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    const auto json = nlohmann::ordered_json::parse(bytes.cbegin(), bytes.cend(), nullptr, false);
    if (!json.is_object()) {
        throw FormatError(u"Conteos locales desconocidos."_s);
    }
    QList<TransitionCounts::Entry> entries;
    for (const auto &[key, value] : json.items()) {
        const QString name = QString::fromStdString(key);
        const qint64 count = positiveCount(value);
        if (!name.trimmed().isEmpty() && count > 0) {
            entries.append({name, count});
        }
    }
    return TransitionCounts(entries).limitedTo(maximumTransitionKeys);
}

QString encodeTransitionCounts(const TransitionCounts &counts)
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto &[key, count] : counts.entries()) {
        json[key.toStdString()] = count;
    }
    return QString::fromStdString(json.dump());
}

} // namespace parlima
