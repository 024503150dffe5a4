// SPDX-License-Identifier: GPL-3.0-or-later
#include "personal_boards.h"

#include "app/core/errors/app_errors.h"
#include "local_profile.h"

#include <QHash>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

[[noreturn]] void throwOverCapacity()
{
    throw StateError(u"El tablero supera su capacidad."_s);
}

[[noreturn]] void throwBoardMissing()
{
    throw StateError(u"El tablero ya no está en el perfil."_s);
}

} // namespace

// The pointer refers into this object's own list, so it must not outlive the object or be taken
// from a temporary.
const PersonalBoard *PersonalBoards::find(const QString &boardId) const
{
    for (const PersonalBoard &board : m_boards) {
        if (board.id() == boardId) {
            return &board;
        }
    }
    return nullptr;
}

PersonalBoards PersonalBoards::save(const PersonalBoard &board) const
{
    PersonalBoards next = stored(board);
    checkMediaBudget(next.m_boards);
    return next;
}

// Boards are applied one after another to a growing copy, so a later board with the same id
// replaces an earlier one. The budget waits until the end because one board may grow before
// another shrinks. A throw leaves this object untouched.
PersonalBoards PersonalBoards::saveAll(const QList<PersonalBoard> &boards) const
{
    PersonalBoards next = *this;
    for (const PersonalBoard &board : boards) {
        next = next.stored(board);
    }
    checkMediaBudget(next.m_boards);
    return next;
}

// Does the checks and the replacement for save and saveAll but leaves out the media budget, which
// the caller must check afterwards.
PersonalBoards PersonalBoards::stored(const PersonalBoard &board) const
{
    qsizetype index = -1;
    for (qsizetype i = 0; i < m_boards.size(); ++i) {
        if (m_boards.at(i).id() == board.id()) {
            index = i;
            break;
        }
    }
    // The board limit applies only to a new id, so a full set of 100 can still have its boards
    // replaced.
    if ((index < 0 && m_boards.size() >= maxBoards) || board.cards().size() > PersonalBoard::maxCards) {
        throwOverCapacity();
    }
    QSet<QString> cardIds;
    for (const BoardCard &card : board.cards()) {
        if (cardIds.contains(card.id())) {
            throwOverCapacity();
        }
        cardIds.insert(card.id());
    }
    const BoardGrid &grid = board.grid();
    // Rows and columns must be both zero or both positive, and the cells must fill the grid
    // exactly: 3 × 4 needs 12, and no grid needs none.
    if (grid.rows < 0 || grid.columns < 0 || grid.rows > BoardGrid::maxRows ||
        grid.columns > BoardGrid::maxColumns || (grid.rows == 0) != (grid.columns == 0) ||
        grid.cells.size() != qsizetype(grid.rows) * grid.columns) {
        throwOverCapacity();
    }
    const PersonalBoard stored = PersonalBoard(board.id(), LocalProfile::checkedName(board.name()),
                                               board.cards(), board.cleanGrid(), board.exchange());
    QList<PersonalBoard> next = m_boards;
    if (index < 0) {
        next.append(stored);
    } else {
        next[index] = stored;
    }
    return PersonalBoards(std::move(next));
}

PersonalBoards PersonalBoards::remove(const QString &boardId) const
{
    QList<PersonalBoard> next;
    for (const PersonalBoard &board : m_boards) {
        if (board.id() != boardId) {
            next.append(board);
        }
    }
    return PersonalBoards(std::move(next));
}

PersonalBoards PersonalBoards::duplicateBoard(const QString &boardId, const QString &name) const
{
    const PersonalBoard *source = find(boardId);
    if (!source) {
        throwBoardMissing();
    }
    QList<BoardCard> cards;
    cards.reserve(source->cards().size());
    QHash<QString, QString> renamed;
    for (const BoardCard &card : source->cards()) {
        const QString id = LocalProfile::newId();
        renamed.insert(card.id(), id);
        cards.append(card.withId(id));
    }
    BoardGrid grid = source->grid();
    for (QString &cell : grid.cells) {
        // An empty cell, or one naming a card not on the source, isn't in the map, so value
        // returns an empty string and the cell stays empty.
        cell = renamed.value(cell);
    }
    // The exchange data isn't passed on, so the copy doesn't share the source's external id.
    return save(PersonalBoard(LocalProfile::newId(), name, std::move(cards), std::move(grid)));
}

PersonalBoards PersonalBoards::moveCard(const QString &cardId, const QString &fromBoardId,
                                        const QString &toBoardId) const
{
    if (fromBoardId == toBoardId) {
        return *this;
    }
    // Both pointers stay valid through the chained saves below, since save returns new values and
    // never changes this object.
    const PersonalBoard *from = find(fromBoardId);
    const PersonalBoard *to = find(toBoardId);
    if (!from || !to) {
        throwBoardMissing();
    }
    QList<BoardCard> fromCards = from->cards();
    qsizetype index = -1;
    for (qsizetype i = 0; i < fromCards.size(); ++i) {
        if (fromCards.at(i).id() == cardId) {
            index = i;
            break;
        }
    }
    if (index < 0) {
        throw StateError(u"La tarjeta ya no está en este tablero."_s);
    }
    if (to->cards().size() >= PersonalBoard::maxCards) {
        throwOverCapacity();
    }
    const BoardCard moved = fromCards.takeAt(index);
    // The source is saved first so that the moved card isn't counted twice against the media
    // budget. With the order reversed, a profile close to the limit would throw although the move
    // adds no media. If the target already holds a card with this id, the second save throws the
    // capacity error.
    return save(from->withCards(std::move(fromCards))).save(to->withAppended(moved));
}

// Adds up card by card, so identical media on two cards counts twice. A total exactly equal to the
// budget passes.
void PersonalBoards::checkMediaBudget(const QList<PersonalBoard> &boards)
{
    qint64 total = 0;
    for (const PersonalBoard &board : boards) {
        for (const BoardCard &card : board.cards()) {
            total += card.mediaBytes();
        }
    }
    if (total > mediaBudgetBytes) {
        throw StateError(u"Los medios del perfil superan los 3 MB."_s);
    }
}

} // namespace parlima
