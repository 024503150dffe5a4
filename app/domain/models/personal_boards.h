// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "personal_board.h"

#include <QList>
#include <QString>

namespace parlima {

/**
 * @brief The personal boards of one profile, in display order: at most 100 boards with unique ids, and
 * at most 3 MiB of own pictures and sounds over all their cards.
 *
 * The limits fit the sets of linked boards people bring from other programs (dozens of boards of a few
 * dozen cells) while the whole boards record, its media as base64, stays within what one record of
 * the encrypted store holds (5 MiB) and a save stays quick.
 *
 * The constructor takes any list; the operations check the limits and return a new value or throw.
 */
class PersonalBoards
{
public:
    static constexpr qsizetype maxBoards = 100;
    static constexpr qint64 mediaBudgetBytes = 3'145'728;

    PersonalBoards() = default;
    explicit PersonalBoards(QList<PersonalBoard> boards)
        : m_boards(std::move(boards))
    {
    }

    [[nodiscard]] const QList<PersonalBoard> &boards() const { return m_boards; }
    /** The board with that id, or null. */
    [[nodiscard]] const PersonalBoard *board(const QString &boardId) const { return find(boardId); }

    /**
     * Replaces the board with the same id or appends it. StateError "El tablero supera su capacidad."
     * for a board over the limit, more than 100 cards, a repeated card id or a grid over 12 × 12 (or
     * whose cells do not match its size); the name through LocalProfile::checkedName; cells of cards
     * not on the board become empty; then the media budget.
     */
    [[nodiscard]] PersonalBoards save(const PersonalBoard &board) const;

    /**
     * Saves every board of @p boards as save does (replacing or appending), checking the media budget
     * once over the result: all of them or none.
     */
    [[nodiscard]] PersonalBoards saveAll(const QList<PersonalBoard> &boards) const;

    /** The boards without that id. */
    [[nodiscard]] PersonalBoards remove(const QString &boardId) const;

    /**
     * A copy of the board with a fresh id, the given name and copies of its cards under fresh ids,
     * added through save. StateError "El tablero ya no está en el perfil." when the board is missing.
     */
    [[nodiscard]] PersonalBoards duplicateBoard(const QString &boardId, const QString &name) const;

    /**
     * Moves the card to the end of the target board, both boards stored through save; unchanged when
     * source and target are the same. StateError "El tablero ya no está en el perfil." or "La tarjeta
     * ya no está en este tablero.".
     */
    [[nodiscard]] PersonalBoards moveCard(const QString &cardId, const QString &fromBoardId,
                                          const QString &toBoardId) const;

    /** StateError "Los medios del perfil superan los 3 MB." when the media of all cards exceed 2 MiB. */
    static void checkMediaBudget(const QList<PersonalBoard> &boards);

    bool operator==(const PersonalBoards &other) const = default;

private:
    [[nodiscard]] const PersonalBoard *find(const QString &boardId) const;
    [[nodiscard]] PersonalBoards stored(const PersonalBoard &board) const;

    QList<PersonalBoard> m_boards;
};

} // namespace parlima
