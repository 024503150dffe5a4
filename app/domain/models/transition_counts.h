// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace parlima {

/** The previous card of a transition that starts a message. */
inline QString rootTransitionId()
{
    return QStringLiteral("__root__");
}

/** The key of the transition from @p previous (none: the message's start) to @p chosen. */
[[nodiscard]] QString transitionKey(const std::optional<QString> &previous, const QString &chosen);

/**
 * @brief Learned transition counts: positive counts per transition key, in insertion order.
 */
class TransitionCounts
{
public:
    using Entry = std::pair<QString, qint64>;

    TransitionCounts() = default;
    /** Later entries for a key already given replace its count and keep its first position. */
    explicit TransitionCounts(const QList<Entry> &entries);

    [[nodiscard]] const QList<Entry> &entries() const { return m_entries; }
    [[nodiscard]] qsizetype size() const { return m_entries.size(); }
    [[nodiscard]] bool isEmpty() const { return m_entries.isEmpty(); }
    /** The count of @p key, 0 when absent. */
    [[nodiscard]] qint64 count(const QString &key) const;

    /** A copy with one more for @p key; a new key starts at 1 and goes last. Saturates at the maximum. */
    [[nodiscard]] TransitionCounts incremented(const QString &key) const;

    /**
     * A copy with at most @p maximum keys: the smallest counts go first, and among equal counts the
     * key inserted earlier.
     */
    [[nodiscard]] TransitionCounts limitedTo(qsizetype maximum) const;

    bool operator==(const TransitionCounts &other) const { return m_entries == other.m_entries; }

private:
    QList<Entry> m_entries;
    QHash<QString, qsizetype> m_index;
};

} // namespace parlima
