// SPDX-License-Identifier: GPL-3.0-or-later
#include "saved_item_lists.h"

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Swaps an item with its neighbour in a by-value copy, leaving the caller's list untouched; with
// three items, "down" at index 2 targets 3 and changes nothing.
QVariantList SavedItemLists::move(const QString &action, int index, QVariantList items)
{
    const int target = action == u"up"_s ? index - 1 : index + 1;
    if (index < 0 || index >= items.size() || target < 0 || target >= items.size()) {
        return items;
    }
    items.swapItemsAt(index, target);
    return items;
}

} // namespace parlima
