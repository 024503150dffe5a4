// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/features/communication/views/keyboard_navigation.h"

#include <QQuickItem>

#include <gtest/gtest.h>

using namespace parlima;

namespace {

// Checks the grid index arithmetic and the item ancestry test through static calls, with no window
// or key events. A step blocked by an edge gives back the starting index, while -1 is the answer
// for a key or a grid that cannot be handled.
TEST(KeyboardNavigation, MovesByCardByRowAndToTheEndsStayingAtTheEdges)
{
    // 10 cards in rows of 4: 0 1 2 3 / 4 5 6 7 / 8 9.
    const struct
    {
        int key;
        int modifiers;
        int from;
        int expected;
    } cases[] = {
        {Qt::Key_Right, 0, 1, 2},
        {Qt::Key_Right, 0, 3, 4},
        {Qt::Key_Right, 0, 9, 9},
        {Qt::Key_Left, 0, 4, 3},
        {Qt::Key_Left, 0, 0, 0},
        {Qt::Key_Down, 0, 1, 5},
        {Qt::Key_Down, 0, 6, 9},
        {Qt::Key_Down, 0, 9, 9},
        {Qt::Key_Down, 0, 8, 8},
        {Qt::Key_Up, 0, 9, 5},
        {Qt::Key_Up, 0, 2, 2},
        {Qt::Key_Home, 0, 6, 4},
        {Qt::Key_End, 0, 5, 7},
        {Qt::Key_End, 0, 8, 9},
        {Qt::Key_Home, Qt::ControlModifier, 9, 0},
        {Qt::Key_End, Qt::ControlModifier, 1, 9},
    };
    // Down from 6 aims at 10, past the last card, but a shorter row lies below, so it lands on 9;
    // from 8, already in the last row, it stays. End from 8 stops at 9, not at column end 11. Home
    // from 6 gives 4, its row's start.
    for (const auto &step : cases) {
        EXPECT_EQ(KeyboardNavigation::gridStep(step.key, step.modifiers, step.from, 10, 4), step.expected)
            << "key " << step.key << " from " << step.from;
    }
}

// The starting index must lie from 0 to count - 1, so both 10 of 10 and -1 are refused, as is a
// grid with zero columns.
TEST(KeyboardNavigation, OtherKeysAndEmptyOrInvalidGridsMoveNothing)
{
    EXPECT_EQ(KeyboardNavigation::gridStep(Qt::Key_Space, 0, 1, 10, 4), -1);
    EXPECT_EQ(KeyboardNavigation::gridStep(Qt::Key_Tab, 0, 1, 10, 4), -1);
    EXPECT_EQ(KeyboardNavigation::gridStep(Qt::Key_Right, 0, 0, 0, 4), -1);
    EXPECT_EQ(KeyboardNavigation::gridStep(Qt::Key_Right, 0, 10, 10, 4), -1);
    EXPECT_EQ(KeyboardNavigation::gridStep(Qt::Key_Right, 0, -1, 10, 4), -1);
    EXPECT_EQ(KeyboardNavigation::gridStep(Qt::Key_Down, 0, 0, 3, 0), -1);
    // One row: up and down stay, Home and End are the grid's ends.
    EXPECT_EQ(KeyboardNavigation::gridStep(Qt::Key_Down, 0, 1, 3, 6), 1);
    // The row has room for six but holds three cards, so End gives 2, not 5.
    EXPECT_EQ(KeyboardNavigation::gridStep(Qt::Key_End, 0, 0, 3, 6), 2);
}

TEST(KeyboardNavigation, AnItemIsInsideItselfAndItsAncestorsOnly)
{
    // Declared before its child so that it is destroyed after it; a parent destroyed first would
    // try to delete a child living on the stack.
    QQuickItem zone;
    QQuickItem card(&zone);
    card.setParentItem(&zone);
    QQuickItem other;
    EXPECT_TRUE(KeyboardNavigation::contains(&zone, &card));
    EXPECT_TRUE(KeyboardNavigation::contains(&zone, &zone));
    EXPECT_FALSE(KeyboardNavigation::contains(&card, &zone));
    EXPECT_FALSE(KeyboardNavigation::contains(&zone, &other));
    EXPECT_FALSE(KeyboardNavigation::contains(nullptr, &card));
    EXPECT_FALSE(KeyboardNavigation::contains(&zone, nullptr));
}

} // namespace
