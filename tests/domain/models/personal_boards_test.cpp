// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/errors/app_errors.h"
#include "app/domain/models/local_profile.h"
#include "app/domain/models/personal_boards.h"
#include "tests/support/error_message.h"
#include "tests/support/media_fixtures.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::jpegBytes;
using parlima::testing::messageOf;
using parlima::testing::wavBytes;

namespace {

// One message covers several limits: the number of boards, the number of cards, repeated card ids
// and the grid's shape. A test that expects it should break a single limit, or it cannot tell
// which one was hit.
const QString overCapacity = u"El tablero supera su capacidad."_s;
// Kept apart from overCapacity, so a test can tell too many bytes from too many items.
const QString overBudget = u"Los medios del perfil superan los 3 MB."_s;

// Each call draws a new id, so cards with equal labels still count as different cards. To repeat a
// card, a test has to reuse the same object.
BoardCard card(const QString &label, std::optional<CardMedia> media = std::nullopt)
{
    return BoardCard({.id = LocalProfile::newId(),
                      .label = label,
                      .symbol = u"arasaac:1"_s,
                      .color = 2,
                      .media = std::move(media)});
}

// Cards are labelled c0, c1 and so on, in order; a count of 0 gives an empty board.
PersonalBoard board(const QString &name, int cards)
{
    QList<BoardCard> list;
    for (int i = 0; i < cards; ++i) {
        list << card(u"c%1"_s.arg(i));
    }
    return PersonalBoard(LocalProfile::newId(), name, list);
}

// save() returns a new collection and leaves the old one as it was, so each result must be
// assigned back. The boards have new ids, so every save appends instead of replacing.
PersonalBoards fullBoards()
{
    PersonalBoards boards;
    for (int i = 0; i < PersonalBoards::maxBoards; ++i) {
        boards = boards.save(board(u"T%1"_s.arg(i), 1));
    }
    return boards;
}

} // namespace

TEST(PersonalBoards, SaveAppendsOrReplacesAndChecksTheName)
{
    const PersonalBoard casa = board(u"Casa"_s, 2);
    // The name is trimmed on the way in, so what is stored differs from the board that was passed.
    const PersonalBoards one = PersonalBoards().save(PersonalBoard(casa.id(), u"  Casa "_s, casa.cards()));
    ASSERT_EQ(one.boards().size(), 1);
    EXPECT_EQ(one.boards().at(0).name(), u"Casa"_s);

    // The id decides between adding and replacing. "Escuela" has a new id and goes last; "Hogar"
    // carries the id of "Casa", so it takes over the first place with its own, empty, card list.
    // Nothing of the old board is merged in.
    const PersonalBoards renamed =
        one.save(board(u"Escuela"_s, 0)).save(PersonalBoard(casa.id(), u"Hogar"_s, {}));
    ASSERT_EQ(renamed.boards().size(), 2);
    EXPECT_EQ(renamed.boards().at(0).name(), u"Hogar"_s);
    EXPECT_TRUE(renamed.boards().at(0).cards().isEmpty());

    // Board names follow the same limits as profile names: blank, 41 characters and a line break
    // are refused.
    for (const QString &name : QStringList{u" "_s, QString(41, u'n'), u"a\nb"_s}) {
        EXPECT_EQ(messageOf<ArgumentError>([&] { (void)one.save(board(name, 0)); }),
                  u"Usá un nombre de 1 a 40 caracteres."_s);
    }
}

TEST(PersonalBoards, SaveRefusesWhatOverflowsABoard)
{
    const PersonalBoards full = fullBoards();
    EXPECT_EQ(messageOf<StateError>([&] { (void)full.save(board(u"101"_s, 0)); }), overCapacity);
    // Replacing a board does not raise the count, so it must still work when the collection is
    // full.
    const PersonalBoard first = full.boards().at(0);
    EXPECT_EQ(full.save(PersonalBoard(first.id(), u"Nuevo"_s, {})).boards().at(0).name(), u"Nuevo"_s);

    // A board may hold exactly 100 cards; the next line goes one over.
    EXPECT_NO_THROW((void)PersonalBoards().save(board(u"100"_s, 100)));
    EXPECT_EQ(messageOf<StateError>([&] { (void)PersonalBoards().save(board(u"101"_s, 101)); }),
              overCapacity);
    // Two cards are far below the limit, so the refusal here comes from their shared id. Ids must
    // be unique within a board for a card to be found, moved or placed in a cell.
    const BoardCard repeated = card(u"x"_s);
    EXPECT_EQ(
        messageOf<StateError>([&] {
            (void)PersonalBoards().save(PersonalBoard(LocalProfile::newId(), u"Dos"_s, {repeated, repeated}));
        }),
        overCapacity);
}

TEST(PersonalBoards, MediaBudgetCountsEveryCardOfEveryBoard)
{
    // Two sounds of 1,048,576 bytes use 2,097,152 of the 3,145,728 bytes in the budget, which
    // leaves 1,048,576 for the other boards.
    const PersonalBoards first =
        PersonalBoards().save(PersonalBoard(LocalProfile::newId(), u"Uno"_s,
                                            {card(u"a"_s, CardMedia(std::nullopt, wavBytes(1048576))),
                                             card(u"a2"_s, CardMedia(std::nullopt, wavBytes(1048576)))}));
    // The sound takes 1,048,572 of the remaining bytes. An image of 4 bytes then fills the budget
    // exactly and is accepted, while one of 5 goes over by a single byte. This shows that images
    // and sounds share one sum across boards.
    const auto second = [](qsizetype image) {
        return PersonalBoard(LocalProfile::newId(), u"Dos"_s,
                             {card(u"b"_s, CardMedia(jpegBytes(image), wavBytes(1048572)))});
    };
    EXPECT_NO_THROW((void)first.save(second(4)));
    EXPECT_EQ(messageOf<StateError>([&] { (void)first.save(second(5)); }), overBudget);
}

TEST(PersonalBoards, RemoveAndDuplicate)
{
    // One card has an image and the other has no media, so the copy is checked for both kinds.
    const PersonalBoard casa(LocalProfile::newId(), u"Casa"_s,
                             {card(u"a"_s, CardMedia(jpegBytes(10))), card(u"b"_s)});
    const PersonalBoards boards = PersonalBoards().save(casa);
    EXPECT_TRUE(boards.remove(casa.id()).boards().isEmpty());
    // Removing an unknown board is no error, unlike duplicating one below.
    EXPECT_EQ(boards.remove(u"nope"_s), boards);

    const PersonalBoards duplicated = boards.duplicateBoard(casa.id(), u"Casa 2"_s);
    ASSERT_EQ(duplicated.boards().size(), 2);
    const PersonalBoard &copy = duplicated.boards().at(1);
    EXPECT_NE(copy.id(), casa.id());
    EXPECT_EQ(copy.name(), u"Casa 2"_s);
    ASSERT_EQ(copy.cards().size(), 2);
    for (qsizetype i = 0; i < 2; ++i) {
        EXPECT_NE(copy.cards().at(i).id(), casa.cards().at(i).id());
        // Putting the original id back on the copied card makes the comparison cover the remaining
        // content, so the id is shown to be the sole difference.
        EXPECT_EQ(copy.cards().at(i).withId(casa.cards().at(i).id()), casa.cards().at(i));
    }
    EXPECT_EQ(messageOf<StateError>([&] { (void)boards.duplicateBoard(u"nope"_s, u"X"_s); }),
              u"El tablero ya no está en el perfil."_s);
    // A duplicate is one more board, so it meets the same limit as a new one.
    const PersonalBoards full = fullBoards();
    EXPECT_EQ(messageOf<StateError>([&] { (void)full.duplicateBoard(full.boards().at(0).id(), u"X"_s); }),
              overCapacity);
}

TEST(PersonalBoards, AGridKeepsItsCellsThroughEdits)
{
    const PersonalBoard plain = board(u"Grilla"_s, 3);
    const QList<BoardCard> &cards = plain.cards();
    // 2 × 2 with the second cell empty; the third card is on the board but in no cell.
    const PersonalBoard gridded =
        plain.withGrid({.rows = 2, .columns = 2, .cells = {cards[0].id(), {}, cards[1].id(), {}}});
    const PersonalBoards boards = PersonalBoards().save(gridded);
    EXPECT_EQ(boards.boards().at(0).grid(), gridded.grid());

    // A new card takes the first empty cell; a full grid grows by a row.
    const BoardCard d = card(u"d"_s);
    const BoardCard e = card(u"e"_s);
    const BoardCard f = card(u"f"_s);
    // Index 1 is the first gap, so d goes there and not after the last placed card.
    const PersonalBoard added = gridded.withAppended(d);
    EXPECT_EQ(added.grid().cells, (QList<QString>{cards[0].id(), d.id(), cards[1].id(), {}}));
    // e takes the last free cell, index 3. f finds none, so a third row adds indices 4 and 5: f
    // goes into the first and the other stays empty.
    const PersonalBoard grown = added.withAppended(e).withAppended(f);
    EXPECT_EQ(grown.grid().rows, 3);
    EXPECT_EQ(grown.grid().cells.mid(3), (QList<QString>{e.id(), f.id(), {}}));

    // A removed card leaves its cell empty; a copy keeps the layout under its new ids.
    const PersonalBoard removed = gridded.withCards(cards.mid(1));
    EXPECT_EQ(removed.grid().cells, (QList<QString>{{}, {}, cards[1].id(), {}}));
    const PersonalBoards copied = boards.duplicateBoard(gridded.id(), u"Copia"_s);
    const PersonalBoard &copy = copied.boards().at(1);
    // The cells must point at the copied cards. With the old ids they would name cards that are
    // not on this board. The third card is copied too and still has no cell.
    EXPECT_EQ(copy.grid().cells, (QList<QString>{copy.cards()[0].id(), {}, copy.cards()[1].id(), {}}));

    // Cells that do not match the grid's size, or a grid beyond 12 × 12, do not fit.
    EXPECT_EQ(messageOf<StateError>([&] {
                  (void)PersonalBoards().save(plain.withGrid({.rows = 2, .columns = 2, .cells = {}}));
              }),
              overCapacity);
    // Thirteen cells match 13 × 1, so the number of rows is the one thing out of range.
    EXPECT_EQ(messageOf<StateError>([&] {
                  (void)PersonalBoards().save(
                      plain.withGrid({.rows = 13, .columns = 1, .cells = QList<QString>(13)}));
              }),
              overCapacity);
}

TEST(PersonalBoards, MoveCard)
{
    const PersonalBoard from = board(u"Origen"_s, 3);
    const PersonalBoard to = board(u"Destino"_s, 1);
    const PersonalBoards boards = PersonalBoards().save(from).save(to);
    const BoardCard moving = from.cards().at(1);

    // The card goes to the end of the target with its id and content unchanged, and the cards left
    // behind keep their order.
    const PersonalBoards moved = boards.moveCard(moving.id(), from.id(), to.id());
    EXPECT_EQ(moved.boards().at(0).cards(), (QList<BoardCard>{from.cards().at(0), from.cards().at(2)}));
    EXPECT_EQ(moved.boards().at(1).cards(), (QList<BoardCard>{to.cards().at(0), moving}));

    // Moving within one board changes nothing; the card is not even sent to the end.
    EXPECT_EQ(boards.moveCard(moving.id(), from.id(), from.id()), boards);
    EXPECT_EQ(messageOf<StateError>([&] { (void)boards.moveCard(moving.id(), from.id(), u"nope"_s); }),
              u"El tablero ya no está en el perfil."_s);
    EXPECT_EQ(messageOf<StateError>([&] { (void)boards.moveCard(moving.id(), u"nope"_s, to.id()); }),
              u"El tablero ya no está en el perfil."_s);
    // Both boards exist here, but the card belongs to the target and not to the source, which has
    // its own message.
    EXPECT_EQ(
        messageOf<StateError>([&] { (void)boards.moveCard(to.cards().at(0).id(), from.id(), to.id()); }),
        u"La tarjeta ya no está en este tablero."_s);

    const PersonalBoard full = board(u"Lleno"_s, 100);
    const PersonalBoards withFull = boards.save(full);
    // A refused move must not lose the card: the source still equals the original board
    // afterwards.
    EXPECT_EQ(messageOf<StateError>([&] { (void)withFull.moveCard(moving.id(), from.id(), full.id()); }),
              overCapacity);
    EXPECT_EQ(withFull.boards().at(0), from);
}

TEST(PersonalBoards, ACardSetToTheVoiceBringsNoSoundOfItsOwn)
{
    const QByteArray bark = parlima::testing::pcmWav(16000, 1, 1600);
    const BoardCard own({.id = u"a"_s, .label = u"Toby"_s, .media = CardMedia(std::nullopt, bark)});
    // fields() gives a copy to edit, so setting the flag leaves the original card with its sound.
    BoardCard::Fields voiced = own.fields();
    voiced.voiceInsteadOfAudio = true;
    EXPECT_EQ(own.heardAudio(), bark);
    // The recording is still among the card's fields, but the flag keeps it from being heard.
    // Clearing the flag would bring it back.
    EXPECT_EQ(BoardCard(voiced).heardAudio(), std::nullopt);
    EXPECT_EQ(BoardCard({.id = u"b"_s, .label = u"Sol"_s}).heardAudio(), std::nullopt);
}
