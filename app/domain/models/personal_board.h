// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board_card.h"

#include <QList>
#include <QString>

namespace parlima {

/**
 * @brief Where the cards of a board sit: rows × columns cells in reading order, each naming a card of
 * the board or empty. A board without a grid (0 rows) shows its cards in list order.
 */
struct BoardGrid
{
    static constexpr int maxRows = 12;
    static constexpr int maxColumns = 12;

    int rows = 0;
    int columns = 0;
    /** rows × columns card ids; an empty id is an empty cell. */
    QList<QString> cells{};

    [[nodiscard]] bool isEmpty() const { return rows == 0; }
    bool operator==(const BoardGrid &other) const = default;
};

/**
 * @brief What a board keeps from a board exchange file: its id there and the fields Parlima does not
 * understand (its locale among them), as a compact JSON object text written back on export.
 */
struct BoardExchange
{
    std::optional<QString> externalId{};
    QString extra{};

    bool operator==(const BoardExchange &other) const = default;
};

/**
 * @brief A personal board: a random id, a name, up to 100 cards with ids unique on the board, and
 * optionally the grid that places them.
 *
 * The value does not check its limits; PersonalBoards::save and the content codec do.
 */
class PersonalBoard
{
public:
    static constexpr qsizetype maxCards = 100;

    PersonalBoard(QString id, QString name, QList<BoardCard> cards = {}, BoardGrid grid = {},
                  BoardExchange exchange = {})
        : m_id(std::move(id))
        , m_name(std::move(name))
        , m_cards(std::move(cards))
        , m_grid(std::move(grid))
        , m_exchange(std::move(exchange))
    {
    }

    [[nodiscard]] const QString &id() const { return m_id; }
    [[nodiscard]] const QString &name() const { return m_name; }
    [[nodiscard]] const QList<BoardCard> &cards() const { return m_cards; }
    [[nodiscard]] const BoardGrid &grid() const { return m_grid; }
    [[nodiscard]] const BoardExchange &exchange() const { return m_exchange; }

    /** The same board with other cards; the grid keeps the cells of cards still on it. */
    [[nodiscard]] PersonalBoard withCards(QList<BoardCard> cards) const;
    /** The same board with another grid. */
    [[nodiscard]] PersonalBoard withGrid(BoardGrid grid) const;
    /**
     * The same board with @p card appended; on a grid it takes the first empty cell, or a new row when
     * none is left and the grid may grow.
     */
    [[nodiscard]] PersonalBoard withAppended(const BoardCard &card) const;
    /**
     * The grid with only the cells of cards on this board (a cell of a missing card, or a second cell
     * of one card, becomes empty).
     */
    [[nodiscard]] BoardGrid cleanGrid() const;

    bool operator==(const PersonalBoard &other) const = default;

private:
    QString m_id;
    QString m_name;
    QList<BoardCard> m_cards;
    BoardGrid m_grid;
    BoardExchange m_exchange;
};

} // namespace parlima
