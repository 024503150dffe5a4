// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

#include <algorithm>
#include <functional>

namespace parlima {

/** @brief What a list model tells its views while its rows change: the model's own protected calls. */
struct RowNotifications
{
    std::function<void(int first, int last)> beginRemove;
    std::function<void()> endRemove;
    std::function<void(int first, int last)> beginInsert;
    std::function<void()> endInsert;
    /** Rows [first, last] now show other values. */
    std::function<void(int first, int last)> changed;
    std::function<void()> beginReset;
    std::function<void()> endReset;
};

/**
 * Turns @p rows into @p next by rows, never by a reset: the rows both share at their start and end
 * (@p same says which stay as they are shown) are left untouched, the rows between are rewritten in
 * place, and only the difference in length is removed or inserted. A view then keeps the delegates
 * of every row still shown and rebinds the rewritten ones instead of building them again.
 * A list emptied or filled from empty is one reset: no row of it stays shown, and a view builds or
 * drops all its delegates at once instead of at its next layout.
 * @p commit runs once the list holds the rewritten rows (to update what the rows' values depend on).
 * Returns whether any row changed.
 */
template <typename T, typename Same>
bool updateRows(QList<T> &rows, QList<T> next, Same same, const RowNotifications &notify,
                const std::function<void()> &commit = {})
{
    const qsizetype oldCount = rows.size();
    const qsizetype newCount = next.size();
    qsizetype prefix = 0;
    while (prefix < oldCount && prefix < newCount && same(rows.at(prefix), next.at(prefix))) {
        ++prefix;
    }
    qsizetype suffix = 0;
    while (suffix < oldCount - prefix && suffix < newCount - prefix &&
           same(rows.at(oldCount - 1 - suffix), next.at(newCount - 1 - suffix))) {
        ++suffix;
    }
    const qsizetype oldMiddle = oldCount - prefix - suffix;
    const qsizetype newMiddle = newCount - prefix - suffix;
    if (oldMiddle == 0 && newMiddle == 0) {
        if (commit) {
            commit();
        }
        return false;
    }
    if (oldCount == 0 || newCount == 0) {
        notify.beginReset();
        rows = std::move(next);
        if (commit) {
            commit();
        }
        notify.endReset();
        return true;
    }
    const qsizetype rewritten = std::min(oldMiddle, newMiddle);
    const int first = static_cast<int>(prefix);
    const int rewrittenEnd = first + static_cast<int>(rewritten);
    if (oldMiddle > newMiddle) {
        notify.beginRemove(rewrittenEnd, rewrittenEnd + static_cast<int>(oldMiddle - newMiddle) - 1);
        rows.remove(prefix + rewritten, oldMiddle - newMiddle);
        notify.endRemove();
    }
    // Until their insertion begins, the list holds the new rows without the ones to insert.
    const bool inserting = newMiddle > oldMiddle;
    QList<T> shown = next;
    if (inserting) {
        shown.remove(prefix + rewritten, newMiddle - oldMiddle);
    }
    rows = std::move(shown);
    if (commit) {
        commit();
    }
    if (rewritten > 0) {
        notify.changed(first, rewrittenEnd - 1);
    }
    if (inserting) {
        notify.beginInsert(rewrittenEnd, rewrittenEnd + static_cast<int>(newMiddle - oldMiddle) - 1);
        rows = std::move(next);
        notify.endInsert();
    }
    return true;
}

} // namespace parlima
