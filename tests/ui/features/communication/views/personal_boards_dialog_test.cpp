// SPDX-License-Identifier: GPL-3.0-or-later
// The personal boards dialog and the card editor over a live profile session (real vault, documents
// handler with scripted file dialogs, catalogue and view models), worked by mouse and keyboard.
#include "app/ui/features/communication/view_models/personal_boards_state.h"
#include "tests/support/dialog_harness.h"
#include "tests/support/qt_printers.h"
#include "tests/support/run_task.h"
#include "tests/support/screen_capture.h"
#include "tests/support/startup_fixture.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <functional>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::DialogHarness;
using parlima::testing::runTask;
using parlima::testing::waitUntil;

namespace {

const QByteArray host = R"(
import QtQuick
import Parlima
Item {
    id: host
    objectName: "boards-host"
    function applyLook(scale, contrast) {
        Look.display = DisplayAdjuster.adjusted(scale, contrast, true);
        Look.theme = AppTheme.light(contrast, true);
    }
    required property CommunicationViewModel communication
    PersonalBoardsDialog {
        objectName: "personal-boards-dialog"
        viewModel: host.communication
    }
}
)";

void typeText(DialogHarness &harness, const QString &text)
{
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Click, &harness.window(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

/** A shown item whose `text` is @p text, under @p root (popups included). */
QQuickItem *visibleItemWithText(QQuickItem *root, const QString &text)
{
    if (root->isVisible() && root->property("text").toString() == text && root->width() > 0) {
        return root;
    }
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = visibleItemWithText(child, text)) {
            return found;
        }
    }
    return nullptr;
}

/** The shown item called @p name, or null (without failing the test). */
QQuickItem *shown(DialogHarness &harness, const QString &name)
{
    const std::function<QQuickItem *(QQuickItem *)> search = [&](QQuickItem *item) -> QQuickItem * {
        if (item->objectName() == name && item->isVisible()) {
            return item;
        }
        for (QQuickItem *child : item->childItems()) {
            if (QQuickItem *found = search(child)) {
                return found;
            }
        }
        return nullptr;
    };
    return search(harness.window().contentItem());
}

class PersonalBoardsDialogTest : public parlima::testing::StartupFixture
{
protected:
    QQuickItem *open(DialogHarness &harness)
    {
        QQuickItem *item = harness.loadQml(host, {{u"communication"_s, QVariant::fromValue(&viewModel())}});
        EXPECT_TRUE(item && harness.openPopup(u"personal-boards-dialog"_s));
        EXPECT_TRUE(waitUntil([&] { return harness.usable(u"boards-close"_s); }));
        return item;
    }

    PersonalBoards stored() { return runTask(viewModel().loadBoards()); }

    /** Names a new board through the main action and waits until it is stored and open. */
    void createBoard(DialogHarness &harness, const QString &name)
    {
        harness.click(u"boards-main-action"_s);
        ASSERT_TRUE(waitUntil([&] { return harness.property(u"board-name-dialog"_s, "opened").toBool(); }));
        typeText(harness, name);
        harness.click(u"saved-label-save"_s);
        ASSERT_TRUE(
            waitUntil([&] { return harness.property(u"personal-boards-dialog"_s, "title") == name; }));
    }

    QString cardIdOf(const QString &label)
    {
        const PersonalBoards boards = stored();
        for (const PersonalBoard &board : boards.boards()) {
            for (const BoardCard &card : board.cards()) {
                if (card.label() == label) {
                    return card.id();
                }
            }
        }
        return {};
    }
};

} // namespace

TEST_F(PersonalBoardsDialogTest, CreatesABoardAndACardThenPutsTheCardIntoTheMessage)
{
    ASSERT_TRUE(start());
    viewModel().toggleEditLock();
    DialogHarness harness;
    ASSERT_NE(open(harness), nullptr);
    EXPECT_EQ(harness.property(u"boards-message"_s, "text"), u"Todavía no hay tableros propios."_s);
    createBoard(harness, u"Casa"_s);
    EXPECT_EQ(harness.property(u"boards-message"_s, "text"), u"Este tablero está vacío."_s);

    // A new card with a picture that passes the check and a sound; the first pick is refused.
    QFile notPicture(m_scratch.filePath(u"nota.jpg"_s));
    ASSERT_TRUE(notPicture.open(QIODevice::WriteOnly));
    notPicture.write("no es una imagen");
    notPicture.close();
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(QColor(0xE0, 0x60, 0x20));
    ASSERT_TRUE(picture.save(m_scratch.filePath(u"foto.jpg"_s), "JPG"));
    dialogs->answers.push_back(FileDialogChoice::chosen(notPicture.fileName()));
    dialogs->answers.push_back(FileDialogChoice::chosen(m_scratch.filePath(u"foto.jpg"_s)));

    EXPECT_EQ(harness.property(u"boards-main-action"_s, "text"), u"Nueva tarjeta"_s);
    harness.key(Qt::Key_Escape);
    ASSERT_TRUE(harness.waitClosed(u"personal-boards-dialog"_s));
    ASSERT_EQ(stored().boards().size(), 1);
    EXPECT_EQ(stored().boards().first().name(), u"Casa"_s);

    // Opened again, the board is listed; in it, a new card.
    ASSERT_TRUE(harness.openPopup(u"personal-boards-dialog"_s));
    const QString boardId = stored().boards().first().id();
    ASSERT_TRUE(waitUntil([&] { return harness.usable(u"open-board-"_s + boardId); }));
    harness.click(u"open-board-"_s + boardId);
    ASSERT_TRUE(waitUntil([&] { return harness.usable(u"boards-main-action"_s); }));
    EXPECT_EQ(harness.property(u"boards-main-action"_s, "text"), u"Nueva tarjeta"_s);
    ASSERT_TRUE(harness.tabTo(u"boards-main-action"_s));
    harness.key(Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return harness.property(u"board-card-dialog"_s, "opened").toBool(); }));
    EXPECT_EQ(harness.property(u"board-card-dialog"_s, "title"), u"Nueva tarjeta"_s);
    typeText(harness, u"Hola"_s);
    harness.click(u"board-card-pick-image"_s);
    ASSERT_TRUE(waitUntil([&] { return harness.usable(u"board-card-image-error"_s); }));
    EXPECT_EQ(harness.property(u"board-card-image-error"_s, "text"),
              u"Elegí una imagen PNG o JPEG válida."_s);
    EXPECT_EQ(harness.property(u"board-card-label"_s, "text"), u"Hola"_s);
    harness.click(u"board-card-pick-image"_s);
    ASSERT_TRUE(waitUntil([&] { return harness.usable(u"board-card-image-preview"_s); }));
    EXPECT_FALSE(harness.usable(u"board-card-image-error"_s));
    EXPECT_EQ(harness.property(u"board-card-pick-image"_s, "text"), u"Cambiar imagen"_s);
    parlima::testing::captureLooks(harness, harness.find(u"boards-host"_s), u"board-card"_s);
    harness.click(u"board-card-save"_s);
    ASSERT_TRUE(waitUntil([&] { return !cardIdOf(u"Hola"_s).isEmpty(); }));
    const QString cardId = cardIdOf(u"Hola"_s);
    const BoardCard card = stored().boards().first().cards().first();
    ASSERT_TRUE(card.media().has_value());
    EXPECT_TRUE(card.media()->image().has_value());
    ASSERT_TRUE(waitUntil([&] { return harness.usable(u"board-card-"_s + cardId); }));

    // With editing locked, activating the tile puts its text into the message and closes the dialog.
    viewModel().toggleEditLock();
    ASSERT_TRUE(waitUntil([&] { return !harness.usable(u"boards-main-action"_s); }));
    ASSERT_TRUE(harness.tabTo(u"board-card-"_s + cardId));
    harness.key(Qt::Key_Space);
    ASSERT_TRUE(harness.waitClosed(u"personal-boards-dialog"_s));
    ASSERT_EQ(viewModel().message().size(), 1);
    EXPECT_EQ(viewModel().literalText(), u"Hola"_s);
}

TEST_F(PersonalBoardsDialogTest, AddSeveralCountsTheCardsAndAChangeRefusedByTheLockKeepsTheBoards)
{
    ASSERT_TRUE(start());
    const PersonalBoard board(u"b1"_s.repeated(16), u"Comidas"_s,
                              {BoardCard({.id = u"c1"_s.repeated(16), .label = u"Pan"_s}),
                               BoardCard({.id = u"c2"_s.repeated(16), .label = u"Queso"_s, .color = 1})});
    const PersonalBoard other(u"b2"_s.repeated(16), u"Café"_s);
    viewModel().toggleEditLock();
    runTask(viewModel().updateBoards([&](const PersonalBoards &) { return PersonalBoards({board, other}); }));
    viewModel().toggleEditLock();

    DialogHarness harness;
    ASSERT_NE(open(harness), nullptr);
    // The search folds accents: "cafe" finds "Café".
    harness.click(u"boards-search"_s);
    typeText(harness, u"cafe"_s);
    ASSERT_TRUE(waitUntil([&] { return shown(harness, u"open-board-"_s + board.id()) == nullptr; }));
    EXPECT_TRUE(harness.usable(u"open-board-"_s + other.id()));
    harness.click(u"boards-search"_s);
    ASSERT_TRUE(waitUntil([&] { return harness.usable(u"open-board-"_s + board.id()); }));

    harness.click(u"open-board-"_s + board.id());
    ASSERT_TRUE(waitUntil([&] { return harness.usable(u"board-card-"_s + board.cards().first().id()); }));
    harness.click(u"boards-add-several"_s);
    for (const int card : {0, 1, 0}) {
        harness.click(u"board-card-"_s + board.cards().at(card).id());
    }
    parlima::testing::captureLooks(harness, harness.find(u"boards-host"_s), u"personal-board-open"_s);
    EXPECT_EQ(harness.property(u"boards-added-count"_s, "text"), u"3 tarjetas agregadas"_s);
    EXPECT_EQ(harness.property(u"boards-close"_s, "text"), u"Volver al mensaje"_s);
    EXPECT_EQ(viewModel().message().size(), 3);
    EXPECT_TRUE(harness.property(u"personal-boards-dialog"_s, "visible").toBool());

    // Locked, the boards have no editing controls.
    harness.click(u"boards-back"_s);
    ASSERT_TRUE(waitUntil([&] { return harness.usable(u"open-board-"_s + board.id()); }));
    EXPECT_FALSE(harness.usable(u"board-options-"_s + board.id()));
    EXPECT_FALSE(harness.usable(u"boards-main-action"_s));
    harness.key(Qt::Key_Escape);
    ASSERT_TRUE(harness.waitClosed(u"personal-boards-dialog"_s));
}

TEST_F(PersonalBoardsDialogTest, DuplicatingATwelfthBoardFailsAndKeepsTheList)
{
    ASSERT_TRUE(start());
    QList<PersonalBoard> twelve;
    for (int i = 1; i <= 12; ++i) {
        twelve.append(
            PersonalBoard(QString::number(i).rightJustified(32, u'a'), u"Tablero "_s + QString::number(i)));
    }
    viewModel().toggleEditLock();
    runTask(viewModel().updateBoards([&](const PersonalBoards &) { return PersonalBoards(twelve); }));

    DialogHarness harness;
    ASSERT_NE(open(harness), nullptr);
    ASSERT_TRUE(waitUntil([&] { return harness.usable(u"board-options-"_s + twelve.first().id()); }));
    parlima::testing::captureLooks(harness, harness.find(u"boards-host"_s), u"personal-boards"_s);
    harness.click(u"board-options-"_s + twelve.first().id());
    QQuickItem *duplicate = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        duplicate = visibleItemWithText(harness.window().contentItem(), u"Duplicar tablero"_s);
        return duplicate != nullptr;
    }));
    const QPointF centre = duplicate->mapToScene(QPointF(duplicate->width() / 2, duplicate->height() / 2));
    QTest::mouseClick(&harness.window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    ASSERT_TRUE(waitUntil([&] { return harness.property(u"board-name-dialog"_s, "opened").toBool(); }));
    EXPECT_EQ(harness.property(u"board-name-dialog"_s, "title"), u"Nombre de la copia"_s);
    typeText(harness, u"Copia"_s);
    harness.key(Qt::Key_Tab);
    ASSERT_TRUE(harness.tabTo(u"saved-label-save"_s));
    harness.key(Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return harness.usable(u"boards-error"_s); }));
    EXPECT_EQ(harness.property(u"boards-error"_s, "text"),
              u"No se pudo completar la operación. Se conservó el tablero anterior."_s);
    EXPECT_EQ(stored().boards().size(), 12);
    EXPECT_TRUE(harness.usable(u"open-board-"_s + twelve.first().id()));
}
