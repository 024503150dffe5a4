// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "personal_board.h"

#include <QList>
#include <QString>

namespace parlima {

/**
 * @brief The personal boards of one profile, in display order: at most 12 boards with unique ids, and
 * at most 2 MiB of own pictures and sounds over all their cards.
 *
 * The constructor takes any list; the operations check the limits and return a new value or throw.
 */
class PersonalBoards
{
public:
    static constexpr qsizetype maxBoards = 12;
    static constexpr qint64 mediaBudgetBytes = 2'097'152;

    PersonalBoards() = default;
    explicit PersonalBoards(QList<PersonalBoard> boards)
        : m_boards(std::move(boards))
    {
    }

    [[nodiscard]] const QList<PersonalBoard> &boards() const { return m_boards; }

    /**
     * Replaces the board with the same id or appends it. StateError "El tablero supera su capacidad."
     * for a 13th board, more than 36 cards or a repeated card id; the name through
     * LocalProfile::checkedName; then the media budget.
     */
    [[nodiscard]] PersonalBoards save(const PersonalBoard &board) const;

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

    /** StateError "Los medios del perfil superan los 2 MB." when the media of all cards exceed 2 MiB. */
    static void checkMediaBudget(const QList<PersonalBoard> &boards);

    bool operator==(const PersonalBoards &other) const = default;

private:
    [[nodiscard]] const PersonalBoard *find(const QString &boardId) const;

    QList<PersonalBoard> m_boards;
};

} // namespace parlima
