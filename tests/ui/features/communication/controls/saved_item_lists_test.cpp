// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/features/communication/controls/saved_item_lists.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using parlima::SavedItemLists;

TEST(SavedItemLists, MovesAnItemOnePlaceAndLeavesTheListAloneAtItsEnds)
{
    const QVariantList items{u"a"_s, u"b"_s, u"c"_s};
    struct Case
    {
        QString action;
        int index;
        QVariantList expected;
    };
    // The index is the place the item has now. In a, b, c, moving 1 up gives b, a, c, and
    // moveToPosition with 0 swaps a with its successor. Moving 0 up, 2 down or 7, past the end,
    // returns the list unchanged.
    const QList<Case> cases{
        {u"up"_s, 1, {u"b"_s, u"a"_s, u"c"_s}},
        {u"down"_s, 1, {u"a"_s, u"c"_s, u"b"_s}},
        {u"moveToPosition"_s, 0, {u"b"_s, u"a"_s, u"c"_s}},
        {u"up"_s, 0, items},
        {u"down"_s, 2, items},
        {u"up"_s, 7, items},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SavedItemLists::move(c.action, c.index, items), c.expected)
            << c.action.toStdString() << " " << c.index;
    }
}
