// SPDX-License-Identifier: GPL-3.0-or-later
#include "personal_board.h"

#include <QSet>

namespace parlima {

// The new board is built with the old grid first, because cleanGrid compares the cells with the
// cards of the object it is called on.
PersonalBoard PersonalBoard::withCards(QList<BoardCard> cards) const
{
    PersonalBoard next(m_id, m_name, std::move(cards), m_grid, m_exchange);
    next.m_grid = next.cleanGrid();
    return next;
}

PersonalBoard PersonalBoard::withGrid(BoardGrid grid) const
{
    return PersonalBoard(m_id, m_name, m_cards, std::move(grid), m_exchange);
}

PersonalBoard PersonalBoard::withAppended(const BoardCard &card) const
{
    QList<BoardCard> cards = m_cards;
    cards.append(card);
    PersonalBoard next = withCards(std::move(cards));
    BoardGrid &grid = next.m_grid;
    if (grid.isEmpty()) {
        return next;
    }
    const qsizetype free = grid.cells.indexOf(QString());
    // When the grid is full and already has 12 rows, neither branch runs: the card joins the list
    // but gets no cell.
    if (free >= 0) {
        grid.cells[free] = card.id();
    } else if (grid.rows < BoardGrid::maxRows) {
        grid.rows += 1;
        grid.cells.append(card.id());
        // Pads the new row to keep cells at rows × columns. A full 2 × 3 grid grows to 3 rows and
        // 7 cells, then gets two empty ones to reach 9.
        while (grid.cells.size() < qsizetype(grid.rows) * grid.columns) {
            grid.cells.append(QString());
        }
    }
    return next;
}

BoardGrid PersonalBoard::cleanGrid() const
{
    BoardGrid grid = m_grid;
    QSet<QString> onBoard;
    for (const BoardCard &card : m_cards) {
        onBoard.insert(card.id());
    }
    QSet<QString> placed;
    for (QString &cell : grid.cells) {
        if (cell.isEmpty()) {
            continue;
        }
        // The first cell in reading order keeps a card named twice.
        if (!onBoard.contains(cell) || placed.contains(cell)) {
            cell.clear();
        } else {
            placed.insert(cell);
        }
    }
    return grid;
}

} // namespace parlima
