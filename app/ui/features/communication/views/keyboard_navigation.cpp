// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboard_navigation.h"

#include <algorithm>

namespace parlima {

int KeyboardNavigation::gridStep(int key, int modifiers, int index, int count, int columns)
{
    // This check comes before the row arithmetic because index % columns would divide by zero
    // without columns. The results below also count on index lying between 0 and count - 1.
    if (count <= 0 || columns <= 0 || index < 0 || index >= count) {
        return -1;
    }
    const bool control = (modifiers & Qt::ControlModifier) != 0;
    const int rowStart = index - index % columns;
    // The last card rounded down to its row's start: 7 cards in 3 columns give 6 - 6 % 3 = 6. Down
    // from card 4 is then min(7, 6) = 6.
    const int lastRowStart = (count - 1) - (count - 1) % columns;
    switch (key) {
    case Qt::Key_Right:
        return std::min(index + 1, count - 1);
    case Qt::Key_Left:
        return std::max(index - 1, 0);
    case Qt::Key_Down:
        // From a column the shorter last row lacks, down goes to that row's last card.
        return rowStart == lastRowStart ? index : std::min(index + columns, count - 1);
    case Qt::Key_Up:
        return index >= columns ? index - columns : index;
    case Qt::Key_Home:
        return control ? 0 : rowStart;
    case Qt::Key_End:
        // The cap matters in a shorter last row, where rowStart + columns - 1 lies past the last
        // card.
        return control ? count - 1 : std::min(rowStart + columns - 1, count - 1);
    default:
        return -1;
    }
}

bool KeyboardNavigation::contains(const QQuickItem *ancestor, const QQuickItem *item)
{
    return ancestor != nullptr && item != nullptr && (ancestor == item || ancestor->isAncestorOf(item));
}

} // namespace parlima
