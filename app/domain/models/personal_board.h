// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board_card.h"

#include <QList>
#include <QString>

namespace parlima {

/**
 * @brief A personal board: a random id, a name and up to 36 cards with ids unique on the board.
 *
 * The value does not check its limits; PersonalBoards::save and the content codec do.
 */
class PersonalBoard
{
public:
    static constexpr qsizetype maxCards = 36;

    PersonalBoard(QString id, QString name, QList<BoardCard> cards = {})
        : m_id(std::move(id))
        , m_name(std::move(name))
        , m_cards(std::move(cards))
    {
    }

    [[nodiscard]] const QString &id() const { return m_id; }
    [[nodiscard]] const QString &name() const { return m_name; }
    [[nodiscard]] const QList<BoardCard> &cards() const { return m_cards; }

    bool operator==(const PersonalBoard &other) const = default;

private:
    QString m_id;
    QString m_name;
    QList<BoardCard> m_cards;
};

} // namespace parlima
