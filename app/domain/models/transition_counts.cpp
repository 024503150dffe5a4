// SPDX-License-Identifier: GPL-3.0-or-later
#include "transition_counts.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Keeps counts in an insertion-ordered list, with a hash from key to list position for quick
// lookup. The two must change together, because a stale position would read or raise another key's
// count. Updates return a new object and leave the current one as it was.
QString transitionKey(const std::optional<QString> &previous, const QString &chosen)
{
    return previous.value_or(rootTransitionId()) + u">"_s + chosen;
}

TransitionCounts::TransitionCounts(const QList<Entry> &entries)
{
    m_entries.reserve(entries.size());
    for (const Entry &entry : entries) {
        const auto found = m_index.constFind(entry.first);
        if (found != m_index.constEnd()) {
            // For example, (a, 1), (b, 2), (a, 5) becomes (a, 5), (b, 2).
            m_entries[*found].second = entry.second;
            continue;
        }
        // The size before the append is the position the new entry will take.
        m_index.insert(entry.first, m_entries.size());
        m_entries.append(entry);
    }
}

qint64 TransitionCounts::count(const QString &key) const
{
    const auto found = m_index.constFind(key);
    return found == m_index.constEnd() ? 0 : m_entries.at(*found).second;
}

TransitionCounts TransitionCounts::incremented(const QString &key) const
{
    TransitionCounts copy = *this;
    const auto found = copy.m_index.constFind(key);
    if (found == copy.m_index.constEnd()) {
        copy.m_index.insert(key, copy.m_entries.size());
        copy.m_entries.append({key, 1});
    } else if (qint64 &value = copy.m_entries[*found].second; value < std::numeric_limits<qint64>::max()) {
        ++value;
    }
    return copy;
}

TransitionCounts TransitionCounts::limitedTo(qsizetype maximum) const
{
    if (m_entries.size() <= maximum) {
        return *this;
    }
    // Positions are sorted instead of entries, so the survivors can keep their insertion order.
    std::vector<qsizetype> byCount(size_t(m_entries.size()));
    std::iota(byCount.begin(), byCount.end(), 0);
    // A stable sort keeps insertion order among equal counts, so the earlier key is removed first.
    std::stable_sort(byCount.begin(), byCount.end(), [this](qsizetype a, qsizetype b) {
        return m_entries.at(a).second < m_entries.at(b).second;
    });
    std::vector<bool> removed(size_t(m_entries.size()), false);
    // A negative maximum counts as 0. With counts 3, 1, 1 and a maximum of 2, the excess is 1 and
    // the sorted positions are 1, 2, 0, so position 1 goes.
    const qsizetype excess = m_entries.size() - std::max<qsizetype>(maximum, 0);
    for (qsizetype i = 0; i < excess; ++i) {
        removed[size_t(byCount[size_t(i)])] = true;
    }
    QList<Entry> kept;
    kept.reserve(m_entries.size() - excess);
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (!removed[size_t(i)]) {
            kept.append(m_entries.at(i));
        }
    }
    // Removal shifts positions, so the constructor builds a fresh index.
    return TransitionCounts(kept);
}

} // namespace parlima
