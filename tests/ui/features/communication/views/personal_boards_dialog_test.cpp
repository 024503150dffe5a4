// SPDX-License-Identifier: GPL-3.0-or-later
// The personal boards dialog and the card editor over a live profile session (real vault, documents
// handler with scripted file dialogs, catalog and view models), worked by mouse and keyboard.
#include "app/data/services/board_package.h"
#include "app/data/services/open_board_format.h"
#include "app/domain/models/card_media.h"
#include "app/ui/core/images/pictogram_image_provider.h"
#include "app/ui/features/communication/view_models/personal_boards_state.h"
#include "app/ui/features/communication/view_models/pictogram_catalog_view_model.h"
#include "tests/support/dialog_harness.h"
#include "tests/support/media_fixtures.h"
#include "tests/support/qt_printers.h"
#include "tests/support/run_task.h"
#include "tests/support/screen_capture.h"
#include "tests/support/startup_fixture.h"

#include <QAudioDevice>
#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QMediaDevices>
#include <QPointer>
#include <functional>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::DialogHarness;
using parlima::testing::runTask;
using parlima::testing::waitUntil;

namespace {

// The two required properties are filled by the map open() passes to loadQml(), so their names
// must match the keys used there. The dialog is reached later only by its object name, which
// openPopup(), property() and waitClosed() take.
const QByteArray host = parlima::testing::lookHostQml("boards-host", R"(
    required property CommunicationViewModel communication
    required property PictogramCatalogViewModel catalogModel
    PersonalBoardsDialog {
        objectName: "personal-boards-dialog"
        viewModel: host.communication
        catalog: host.catalogModel
    }
)");

// The characters go to the window, which hands them to the item that has the focus, so a caller
// must have put the focus into a field first. Each QChar is one key click that carries its text
// and no real key code, so accented letters need no keyboard layout; a character made of two
// UTF-16 units would be split.
void typeText(DialogHarness &harness, const QString &text)
{
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Click, &harness.window(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

/** A shown item whose `text` is @p text, under @p root (popups included). */
QQuickItem *visibleItemWithText(QQuickItem *root, const QString &text)
{
    // An item without a `text` property reads as an empty string here, so the search is only
    // meaningful for a text that is not empty. The width test skips items that are visible but
    // collapsed to nothing.
    if (root->isVisible() && root->property("text").toString() == text && root->width() > 0) {
        return root;
    }
    // The walk follows the visual tree, depth first, and the first match wins. If the same text
    // shows twice, the caller gets the one nearer the start, so a caller that cares passes a
    // narrower root, such as one tile.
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
    // The lambda calls itself, which it can only do through a named std::function captured by
    // reference; a plain `auto` lambda cannot name itself.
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
    // Null means either that no item has the name or that the one that has it is hidden. The tests
    // use this to wait until something disappears.
    return search(harness.window().contentItem());
}

QByteArray encoded(const QImage &image, const char *format)
{
    // The buffer writes straight into `bytes`, and it must be open before save() can write to it.
    // The check is an EXPECT because a gtest ASSERT returns without a value and so cannot stand in
    // a function that returns one.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes;
}

/** A drawing whose left half is transparent and whose right half is blue. */
QImage halfBlueDrawing()
{
    // The format needs an alpha channel, or the left half would not stay transparent. The 400 ×
    // 200 size gives a ratio of 2, which the import test later measures on the card to see that
    // the picture is not stretched.
    QImage image(400, 200, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = image.width() / 2; x < image.width(); ++x) {
            image.setPixelColor(x, y, QColor(20, 60, 200));
        }
    }
    return image;
}

/**
 * Two linked boards, the first on a 2 × 3 grid with empty cells: a JPEG, a PNG with transparency, a
 * truncated PNG and one too wide to read.
 */
QByteArray linkedSet()
{
    // A plain opaque picture, small enough that nothing but its format matters. It becomes the
    // JPEG of the set, the one picture that is already in the format the cards store.
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const QByteArray png = encoded(halfBlueDrawing(), "PNG");
    // One pixel over the 12,000 a side may have. With 12001 × 2 = 24,002 pixels in total it stays
    // far below the limit on the whole area, so only the side can be the reason for the refusal.
    QImage wide(12001, 2, QImage::Format_RGB32);
    wide.fill(Qt::red);
    // The raw string needs its own delimiter: the colour `rgb(255, 200, 0)` is followed by a
    // quote, and that pair of characters would end a plain raw string in the middle of the JSON.
    // The order puts button 1 in cell 0, nothing in cell 1, button 2 in cell 2, buttons 3 and 4 in
    // cells 3 and 4, and nothing in cell 5.
    const QByteArray home = R"obf({"format":"open-board-0.1","id":"home","name":"Inicio",
        "buttons":[{"id":1,"label":"comida","load_board":{"id":"food","path":"boards/food.obf"},"image_id":"a"},
                   {"id":2,"label":"sol","image_id":"b","background_color":"rgb(255, 200, 0)"},
                   {"id":3,"label":"roto","image_id":"c"},{"id":4,"label":"enorme","image_id":"d"}],
        "grid":{"rows":2,"columns":3,"order":[[1,null,2],[3,4,null]]},
        "images":[{"id":"a","content_type":"image/jpeg","path":"images/a.jpg"},
                  {"id":"b","content_type":"image/png","path":"images/b.png"},
                  {"id":"c","content_type":"image/png","path":"images/c.png"},
                  {"id":"d","content_type":"image/png","path":"images/d.png"}]})obf";
    // The link back to the first board gives only an id, while the link to this board gives id and
    // path, so the set covers both ways of naming a target.
    const QByteArray food = R"obf({"format":"open-board-0.1","id":"food","name":"Comida",
        "buttons":[{"id":1,"label":"pan"},{"id":2,"label":"volver","load_board":{"id":"home"}}],
        "grid":{"rows":1,"columns":2,"order":[[1,2]]}})obf";
    // Picture c is the first half of a good PNG: it still starts with the PNG signature, so it is
    // recognised as one and fails only while it is being decoded. The buttons, the image entries
    // and the manifest refer to each other by these ids and paths, so a rename has to be made in
    // every place.
    return BoardPackage::write(
        {{u"manifest.json"_s,
          R"({"format":"open-board-0.1","root":"boards/home.obf","paths":{"boards":{"home":"boards/home.obf","food":"boards/food.obf"}}})"},
         {u"boards/home.obf"_s, home},
         {u"boards/food.obf"_s, food},
         {u"images/a.jpg"_s, encoded(image, "JPEG")},
         {u"images/b.png"_s, png},
         {u"images/c.png"_s, png.first(png.size() / 2)},
         {u"images/d.png"_s, encoded(wide, "PNG")}});
}

// Adds the steps that several tests share to the startup fixture. Each test calls start() before
// it uses viewModel() or open(), because the profile session has to be there first. Results are
// checked twice over: on the screen through the harness, and in the boards that stored() loads
// again.
class PersonalBoardsDialogTest : public parlima::testing::StartupFixture
{
protected:
    // Loads the host, opens the dialog and returns once its close button can be used. Call it once
    // for a harness; a test that closes the dialog and wants it back calls openPopup() instead.
    // Callers compare the result with null, since the checks in here only record a failure and do
    // not stop the test.
    QQuickItem *open(DialogHarness &harness)
    {
        harness.showPictograms();
        // The QML property is declared with the concrete view model type, so what catalog()
        // returns is cast to it before it is wrapped in a QVariant.
        auto *catalog = qobject_cast<PictogramCatalogViewModel *>(session()->catalog());
        QQuickItem *item = harness.loadQml(host, {{u"communication"_s, QVariant::fromValue(&viewModel())},
                                                  {u"catalogModel"_s, QVariant::fromValue(catalog)}});
        // The order matters: when the host did not load, the short circuit keeps openPopup() from
        // looking for a dialog that does not exist.
        EXPECT_TRUE(item && harness.openPopup(u"personal-boards-dialog"_s));
        EXPECT_TRUE(waitUntil([&] { return harness.usable(u"boards-close"_s); }));
        return item;
    }

    // Loads the boards anew on every call and blocks until the task is done. That is why it can be
    // used inside waitUntil(): each poll sees what has been saved by then.
    PersonalBoards stored() { return runTask(viewModel().loadBoards()); }

    /** Stores @p boards as the profile's boards, with editing left as it was. */
    void store(const QList<PersonalBoard> &boards)
    {
        // toggleEditLock() only flips the state, so the state is read first and flipped back only
        // if it was locked. Without this a test that is already unlocked would end up locked after
        // storing.
        const bool locked = viewModel().editingLocked();
        if (locked) {
            viewModel().toggleEditLock();
        }
        // The update ignores the boards it is given and returns the new list, so whatever was
        // stored before is replaced and not merged.
        runTask(viewModel().updateBoards([&](const PersonalBoards &) { return PersonalBoards(boards); }));
        if (locked) {
            viewModel().toggleEditLock();
        }
    }

    /** Opens the board @p boardId from the list and waits until its grid or its empty text shows. */
    void openBoard(DialogHarness &harness, const QString &boardId)
    {
        // A failed ASSERT in this helper leaves only the helper; the test itself goes on and fails
        // at its next step. The row in the list is found by the board's id, never by its name. The
        // back button exists for an open board, so its being usable is the sign that the list has
        // been left.
        ASSERT_TRUE(waitUntil([&] { return harness.usable(u"open-board-"_s + boardId); }));
        harness.click(u"open-board-"_s + boardId);
        ASSERT_TRUE(waitUntil([&] { return harness.usable(u"boards-back"_s); }));
    }

    /** Chooses the entry @p text of the item menu @p menu by mouse. */
    void chooseFromMenu(DialogHarness &harness, const QString &menu, const QString &text)
    {
        // Menu entries are found by their shown text, because the callers know the text and not an
        // object name. The menu opens with a delay, so the entry is looked up again on each poll,
        // and the pointer kept is the one from the last, successful poll.
        harness.click(menu);
        QQuickItem *entry = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            entry = visibleItemWithText(harness.window().contentItem(), text);
            return entry != nullptr && entry->isEnabled();
        }));
        // The click needs window coordinates, so the middle of the entry is mapped out of its own
        // coordinate system first.
        const QPointF center = entry->mapToScene(QPointF(entry->width() / 2, entry->height() / 2));
        QTest::mouseClick(&harness.window(), Qt::LeftButton, Qt::NoModifier, center.toPoint());
    }

    /** Writes @p bytes into the scratch folder as @p name; its path. */
    QString scratchFile(const QString &name, const QByteArray &bytes)
    {
        // Opening for writing empties an existing file of that name. The file is closed by the
        // destructor on return, so all bytes are written by the time the caller hands the path to
        // a scripted file dialog.
        QFile file(m_scratch.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    /**
     * Moves the focus to @p name with Tab, as a keyboard user does, and presses Space. A field of the
     * card editor that gets the focus is scrolled into sight first.
     */
    static void press(DialogHarness &harness, const QString &name)
    {
        ASSERT_TRUE(harness.tabTo(name)) << name.toStdString();
        QQuickItem *control = harness.item(name);
        // A closed or missing card editor gives no item here, and the check on the position is
        // skipped. It is skipped too for a control that is not inside the editor's content item.
        auto *fields = qvariant_cast<QQuickItem *>(harness.property(u"board-card-dialog"_s, "contentItem"));
        if (fields && fields->isAncestorOf(control)) {
            const QPointF center =
                control->mapToItem(fields, QPointF(control->width() / 2, control->height() / 2));
            // The middle of the control is expressed in the coordinates of the content item and
            // must lie between (0, 0) and its size. A field that has the focus but is scrolled
            // above or below the visible part falls outside and fails here, although Space would
            // still work on it.
            EXPECT_TRUE(QRectF(QPointF(0, 0), fields->size()).contains(center))
                << name.toStdString() << " is out of sight";
        }
        harness.key(Qt::Key_Space);
    }

    // A null default output means that there is no device to play on. Playback would then never
    // start and the waits for it would run out, so the sound test skips itself.
    static bool soundServerAnswers() { return !QMediaDevices::defaultAudioOutput().isNull(); }

    /** Names a new board through the main action and waits until it is stored and open. */
    void createBoard(DialogHarness &harness, const QString &name)
    {
        // The main action changes its meaning with the view: in the list it makes a board, inside
        // a board it makes a card. This helper therefore has to be called while the list is
        // showing. The name is typed without a click because the name field takes the focus when
        // its dialog opens.
        harness.click(u"boards-main-action"_s);
        ASSERT_TRUE(waitUntil([&] { return harness.property(u"board-name-dialog"_s, "opened").toBool(); }));
        typeText(harness, name);
        harness.click(u"saved-label-save"_s);
        ASSERT_TRUE(
            waitUntil([&] { return harness.property(u"personal-boards-dialog"_s, "title") == name; }));
    }

    // Returns the id of the first card with this label, in the order of the boards and their
    // cards, or an empty string if there is none. Tests wait for a non-empty result to learn that
    // a card was saved, so the label must be unique in the test.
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

// Goes through the whole life of a card: board, card, refused picture, accepted picture, saved
// card, message. The dialog is closed and opened again in the middle, which shows that the new
// board was stored and was not just on the screen.
TEST_F(PersonalBoardsDialogTest, CreatesABoardAndACardThenPutsTheCardIntoTheMessage)
{
    ASSERT_TRUE(start());
    // A fresh session starts with editing locked, so one toggle unlocks it. The same call further
    // down locks it again for the part where cards are used and not edited.
    viewModel().toggleEditLock();
    DialogHarness harness;
    ASSERT_NE(open(harness), nullptr);
    EXPECT_EQ(harness.property(u"boards-message"_s, "text"), u"Todavía no hay tableros propios."_s);
    createBoard(harness, u"Casa"_s);
    EXPECT_EQ(harness.property(u"boards-message"_s, "text"), u"Este tablero está vacío."_s);

    // A new card with a picture that passes the check and a sound; the first pick is refused.
    QFile notPicture(m_scratch.filePath(u"nota.jpg"_s));
    // The name ends in .jpg but the content is text, so the refusal has to come from looking at
    // the bytes. The file is closed by hand because this object lives to the end of the test and
    // the text could otherwise still sit in its buffer when the picture is read.
    ASSERT_TRUE(notPicture.open(QIODevice::WriteOnly));
    notPicture.write("no es una imagen");
    notPicture.close();
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(QColor(0xE0, 0x60, 0x20));
    ASSERT_TRUE(picture.save(m_scratch.filePath(u"foto.jpg"_s), "JPG"));
    // Each file dialog the app opens takes the next answer from this queue, so the order here must
    // be the order of the clicks below: first the text file, then the real photo.
    dialogs->answers.push_back(FileDialogChoice::chosen(notPicture.fileName()));
    dialogs->answers.push_back(FileDialogChoice::chosen(m_scratch.filePath(u"foto.jpg"_s)));

    EXPECT_EQ(harness.property(u"boards-main-action"_s, "text"), u"Nueva tarjeta"_s);
    // Escape is pressed while the board is open, and it closes the whole dialog instead of going
    // back to the list.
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
    // No field is clicked first: the label has the focus as soon as the editor opens, and this
    // line depends on it.
    typeText(harness, u"Hola"_s);
    harness.click(u"board-card-pick-image"_s);
    ASSERT_TRUE(waitUntil([&] { return harness.usable(u"board-card-image-error"_s); }));
    // The refusal says why.
    EXPECT_EQ(harness.property(u"board-card-image-error"_s, "text"),
              u"El archivo no es una imagen PNG, JPEG ni WebP."_s);
    // A refused picture must not cost the user what was already typed.
    EXPECT_EQ(harness.property(u"board-card-label"_s, "text"), u"Hola"_s);
    harness.click(u"board-card-pick-image"_s);
    ASSERT_TRUE(waitUntil([&] { return harness.usable(u"board-card-image-preview"_s); }));
    // The accepted picture also clears the earlier refusal, and the button now offers to change
    // the picture instead of choosing one.
    EXPECT_FALSE(harness.usable(u"board-card-image-error"_s));
    EXPECT_EQ(harness.property(u"board-card-pick-image"_s, "text"), u"Cambiar imagen"_s);
    // The selectors say what they choose, and with the preview the form no longer fits at 800 × 520:
    // the scroll bar shows before anyone scrolls.
    EXPECT_TRUE(harness.usable(u"board-card-pictogram-caption"_s));
    EXPECT_EQ(harness.property(u"board-card-pictogram-caption"_s, "text"), u"Pictograma de la tarjeta"_s);
    EXPECT_EQ(harness.property(u"board-card-color-caption"_s, "text"), u"Color"_s);
    EXPECT_TRUE(waitUntil([&] { return harness.property(u"board-card-scroll"_s, "opacity").toReal() > 0; }));
    parlima::testing::captureLooks(harness, harness.find(u"boards-host"_s), u"board-card"_s);
    harness.click(u"board-card-save"_s);
    // Saving runs in the background, so the stored card is the thing to wait for. Its id is made
    // by the app and is needed to find the tile by name.
    ASSERT_TRUE(waitUntil([&] { return !cardIdOf(u"Hola"_s).isEmpty(); }));
    const QString cardId = cardIdOf(u"Hola"_s);
    const BoardCard card = stored().boards().first().cards().first();
    ASSERT_TRUE(card.media().has_value());
    EXPECT_TRUE(card.media()->image().has_value());
    ASSERT_TRUE(waitUntil([&] { return harness.usable(u"board-card-"_s + cardId); }));

    // With editing locked, activating the tile puts its text into the message and closes the dialog.
    viewModel().toggleEditLock();
    // The lock reaches the dialog through its bindings. Waiting for the main action to go makes
    // sure that the tile is already in its locked behaviour when Space is pressed; unlocked, a
    // tile is there to be edited.
    ASSERT_TRUE(waitUntil([&] { return !harness.usable(u"boards-main-action"_s); }));
    ASSERT_TRUE(harness.tabTo(u"board-card-"_s + cardId));
    harness.key(Qt::Key_Space);
    ASSERT_TRUE(harness.waitClosed(u"personal-boards-dialog"_s));
    // One activation gives exactly one element, and without the mode for adding several the dialog
    // closes by itself.
    ASSERT_EQ(viewModel().message().size(), 1);
    EXPECT_EQ(viewModel().literalText(), u"Hola"_s);
}

TEST_F(PersonalBoardsDialogTest, AddSeveralCountsTheCardsAndAChangeRefusedByTheLockKeepsTheBoards)
{
    ASSERT_TRUE(start());
    // Repeating a two-character text 16 times gives an id of 32 characters, in a form that is easy
    // to tell apart when a check prints it.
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
    // The wait is for the board that does not match to leave the list. Checking only that "Café"
    // is there would pass even before the search had run, since it was in the list from the start.
    ASSERT_TRUE(waitUntil([&] { return shown(harness, u"open-board-"_s + board.id()) == nullptr; }));
    EXPECT_TRUE(harness.usable(u"open-board-"_s + other.id()));
    harness.click(u"boards-search"_s);
    ASSERT_TRUE(waitUntil([&] { return harness.usable(u"open-board-"_s + board.id()); }));

    harness.click(u"open-board-"_s + board.id());
    ASSERT_TRUE(waitUntil([&] { return harness.usable(u"board-card-"_s + board.cards().first().id()); }));
    harness.click(u"boards-add-several"_s);
    // The first card is tapped twice, so two different cards give three additions. The count must
    // therefore follow the taps and not the number of distinct cards.
    for (const int card : {0, 1, 0}) {
        harness.click(u"board-card-"_s + board.cards().at(card).id());
    }
    parlima::testing::captureLooks(harness, harness.find(u"boards-host"_s), u"personal-board-open"_s);
    EXPECT_EQ(harness.property(u"boards-added-count"_s, "text"), u"3 tarjetas agregadas"_s);
    EXPECT_EQ(harness.property(u"boards-close"_s, "text"), u"Volver al mensaje"_s);
    EXPECT_EQ(viewModel().message().size(), 3);
    // In this mode a tap leaves the dialog open, unlike in the first test, where the single tap
    // closed it.
    EXPECT_TRUE(harness.property(u"personal-boards-dialog"_s, "visible").toBool());

    // Locked, the boards have no editing controls.
    harness.click(u"boards-back"_s);
    ASSERT_TRUE(waitUntil([&] { return harness.usable(u"open-board-"_s + board.id()); }));
    EXPECT_FALSE(harness.usable(u"board-options-"_s + board.id()));
    EXPECT_FALSE(harness.usable(u"boards-main-action"_s));
    harness.key(Qt::Key_Escape);
    ASSERT_TRUE(harness.waitClosed(u"personal-boards-dialog"_s));
}

TEST_F(PersonalBoardsDialogTest, RemovingABoardAsksFirstWithCancelAsTheDefault)
{
    ASSERT_TRUE(start());
    const PersonalBoard kept(QString(32, u'a'), u"Casa"_s);
    const PersonalBoard removed(QString(32, u'b'), u"Escuela"_s);
    viewModel().toggleEditLock();
    // The list is stored before the dialog opens, so both boards are in it from the first moment.
    // Editing stays unlocked, because the options button is absent otherwise.
    store({kept, removed});
    DialogHarness harness;
    ASSERT_NE(open(harness), nullptr);
    const QString options = u"board-options-"_s + removed.id();
    // The confirmation is needed twice, once to cancel and once to accept. The names of the menu
    // button and its delete entry are both built from the id of the board to remove, so the other
    // board cannot be hit by mistake.
    const auto askToRemove = [&] {
        ASSERT_TRUE(waitUntil([&] { return harness.usable(options); }));
        harness.click(options);
        ASSERT_TRUE(waitUntil([&] { return harness.usable(options + u"-delete"_s); }));
        harness.click(options + u"-delete"_s);
        ASSERT_TRUE(
            waitUntil([&] { return harness.property(u"confirm-delete-board-dialog"_s, "opened").toBool(); }));
    };
    askToRemove();
    EXPECT_EQ(harness.property(u"confirm-delete-board-dialog"_s, "title"), u"¿Eliminar «Escuela»?"_s);
    // Return acts on the button that has the focus. This check explains the next one: the boards
    // survive Return because the focus starts on cancel.
    EXPECT_TRUE(harness.item(u"confirm-delete-board-cancel"_s)->hasActiveFocus());
    harness.key(Qt::Key_Return);
    ASSERT_TRUE(harness.waitClosed(u"confirm-delete-board-dialog"_s));
    EXPECT_EQ(stored().boards().size(), 2) << "Enter on the open confirmation removed the board";

    askToRemove();
    harness.click(u"confirm-delete-board-accept"_s);
    // Removal is stored in the background, so the test polls the stored boards. Checking the id
    // afterwards proves that the right one of the two is left.
    ASSERT_TRUE(waitUntil([&] { return stored().boards().size() == 1; }));
    EXPECT_EQ(stored().boards().front().id(), kept.id());
}

TEST_F(PersonalBoardsDialogTest, DuplicatingABoardBeyondTheLimitFailsAndKeepsTheList)
{
    ASSERT_TRUE(start());
    QList<PersonalBoard> twelve;
    for (int i = 1; i <= PersonalBoards::maxBoards; ++i) {
        // Padding on the left to 32 characters gives each board its own id: for i = 1 it is
        // thirty-one times `a` and then `1`. The loop runs up to and including maxBoards, so the
        // list is exactly full and one more board is one too many.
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
    // The options button opens a menu whose entry may take a moment to appear, so its text is
    // polled and the pointer is taken from the last poll.
    ASSERT_TRUE(waitUntil([&] {
        duplicate = visibleItemWithText(harness.window().contentItem(), u"Duplicar tablero"_s);
        return duplicate != nullptr;
    }));
    const QPointF center = duplicate->mapToScene(QPointF(duplicate->width() / 2, duplicate->height() / 2));
    QTest::mouseClick(&harness.window(), Qt::LeftButton, Qt::NoModifier, center.toPoint());
    ASSERT_TRUE(waitUntil([&] { return harness.property(u"board-name-dialog"_s, "opened").toBool(); }));
    EXPECT_EQ(harness.property(u"board-name-dialog"_s, "title"), u"Nombre de la copia"_s);
    typeText(harness, u"Copia"_s);
    harness.key(Qt::Key_Tab);
    ASSERT_TRUE(harness.tabTo(u"saved-label-save"_s));
    harness.key(Qt::Key_Space);
    // The menu offers the copy and the name can be entered even though the list is full; the
    // refusal comes only when the copy is to be saved.
    ASSERT_TRUE(waitUntil([&] { return harness.usable(u"boards-error"_s); }));
    EXPECT_EQ(harness.property(u"boards-error"_s, "text"),
              u"No se pudo completar la operación. Se conservó el tablero anterior."_s);
    // The size must still be the limit: a copy that got through, or a list cut down by the failed
    // save, would both show here.
    EXPECT_EQ(stored().boards().size(), PersonalBoards::maxBoards);
    EXPECT_TRUE(harness.usable(u"open-board-"_s + twelve.first().id()));
}

TEST_F(PersonalBoardsDialogTest, TheCardEditorLinksACatalogPictogramAndKeepsAPlayableSound)
{
    // This comes before start(), so a machine without sound skips the test before a session is set
    // up.
    if (!soundServerAnswers()) {
        GTEST_SKIP() << "no sound server answers (run the tests with tests/run-tests.sh)";
    }
    ASSERT_TRUE(start());
    const PersonalBoard board(u"b1"_s.repeated(16), u"Frutas"_s);
    viewModel().toggleEditLock();
    store({board});

    // Picked in this order: a picture, an 8-bit sound (refused), five seconds of 16-bit sound.
    QImage picture(48, 32, QImage::Format_RGB32);
    picture.fill(QColor(0x40, 0xA0, 0x60));
    ASSERT_TRUE(picture.save(m_scratch.filePath(u"foto.jpg"_s), "JPG"));
    QByteArray eightBit = parlima::testing::pcmWav(8000, 1, 800);
    // In a standard WAV header the two bytes at offset 34 hold the bits per sample, in
    // little-endian order. Only that field is changed. The sound is 800 / 8000 = 0.1 seconds long,
    // so neither its length nor its size can be the reason for the refusal.
    qToLittleEndian(quint16(8), eightBit.data() + 34);
    dialogs->answers.push_back(FileDialogChoice::chosen(m_scratch.filePath(u"foto.jpg"_s)));
    dialogs->answers.push_back(FileDialogChoice::chosen(scratchFile(u"ocho.wav"_s, eightBit)));
    // 110250 samples at 22050 a second are 5 seconds, and at two bytes each 220,500 bytes of
    // sound, well inside the 10 seconds and 1 MB that the message names.
    dialogs->answers.push_back(
        FileDialogChoice::chosen(scratchFile(u"voz.wav"_s, parlima::testing::pcmWav(22050, 1, 110250))));

    DialogHarness harness;
    ASSERT_NE(open(harness), nullptr);
    openBoard(harness, board.id());
    harness.click(u"boards-main-action"_s);
    ASSERT_TRUE(waitUntil([&] { return harness.property(u"board-card-dialog"_s, "opened").toBool(); }));

    // "Buscar pictograma" opens the catalog to choose only; the pictogram tapped there becomes the
    // card's and fills the empty label.
    harness.click(u"board-card-find-pictogram"_s);
    // The catalog here is a second dialog on top of the card editor. Its search field has the
    // focus once it is open, so the word is typed straight away and Return starts the search.
    ASSERT_TRUE(
        waitUntil([&] { return harness.property(u"pictogram-catalog-dialog"_s, "opened").toBool(); }));
    EXPECT_EQ(harness.property(u"pictogram-catalog-dialog"_s, "title"), u"Vincular pictograma"_s);
    typeText(harness, u"manzana"_s);
    harness.key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return harness.usable(u"catalog-card-arasaac:2462"_s); }));
    EXPECT_EQ(harness.accessibleName(u"catalog-card-arasaac:2462"_s), u"Vincular MANZANA"_s);
    // Closed, the catalog goes away.
    const QPointer<QObject> picker = harness.find(u"pictogram-catalog-dialog"_s);
    harness.click(u"catalog-card-arasaac:2462"_s);
    ASSERT_TRUE(waitUntil([&] { return picker.isNull(); }));
    EXPECT_EQ(harness.property(u"board-card-label"_s, "text"), u"MANZANA"_s);
    EXPECT_EQ(harness.property(u"board-card-pictogram"_s, "displayText"), u"MANZANA"_s);

    // A picture, then a sound the card rules refuse (8 bits): its message, and the rest is kept.
    press(harness, u"board-card-pick-image"_s);
    ASSERT_TRUE(waitUntil([&] { return harness.usable(u"board-card-image-preview"_s); }));
    press(harness, u"board-card-pick-audio"_s);
    ASSERT_TRUE(waitUntil([&] { return harness.usable(u"board-card-audio-error"_s); }));
    EXPECT_EQ(harness.property(u"board-card-audio-error"_s, "text"),
              u"Elegí un WAV PCM de 16 bits, de hasta 10 segundos y 1 MB."_s);
    // After a refusal the editor holds no sound: there is nothing to preview and the button still
    // says choose, not change.
    EXPECT_FALSE(harness.usable(u"board-card-preview-audio"_s));
    EXPECT_EQ(harness.property(u"board-card-pick-audio"_s, "text"), u"Elegir audio WAV"_s);
    EXPECT_EQ(harness.property(u"board-card-label"_s, "text"), u"MANZANA"_s);
    EXPECT_TRUE(harness.usable(u"board-card-image-preview"_s));

    // A good sound: previewed on the sound server, and stopped.
    press(harness, u"board-card-pick-audio"_s);
    ASSERT_TRUE(waitUntil([&] { return harness.usable(u"board-card-preview-audio"_s); }));
    EXPECT_FALSE(harness.usable(u"board-card-audio-error"_s));
    EXPECT_EQ(harness.property(u"board-card-pick-audio"_s, "text"), u"Cambiar audio"_s);
    EXPECT_EQ(harness.property(u"board-card-preview-audio"_s, "text"), u"Escuchar vista previa"_s);
    parlima::testing::captureLooks(harness, harness.find(u"boards-host"_s), u"board-card-media"_s);
    // The same button starts and stops the preview, and its text follows the playback. Each press
    // waits for the real state of the playback before the text is read.
    press(harness, u"board-card-preview-audio"_s);
    ASSERT_TRUE(waitUntil([&] { return playingCardAudio(); }));
    EXPECT_EQ(harness.property(u"board-card-preview-audio"_s, "text"), u"Detener vista previa"_s);
    press(harness, u"board-card-preview-audio"_s);
    ASSERT_TRUE(waitUntil([&] { return !playingCardAudio(); }));
    EXPECT_EQ(harness.property(u"board-card-preview-audio"_s, "text"), u"Escuchar vista previa"_s);

    // The voice may say the card instead of its sound.
    EXPECT_EQ(harness.property(u"board-card-voice-instead"_s, "text"),
              u"Decir con la voz en lugar del audio"_s);
    // The choice starts switched off, so a card with a sound is heard by its sound unless the user
    // decides otherwise.
    EXPECT_FALSE(harness.property(u"board-card-voice-instead"_s, "checked").toBool());
    press(harness, u"board-card-voice-instead"_s);
    EXPECT_TRUE(harness.property(u"board-card-voice-instead"_s, "checked").toBool());

    // Saved without the picture: the tile shows the linked pictogram.
    press(harness, u"board-card-remove-image"_s);
    EXPECT_FALSE(harness.usable(u"board-card-image-preview"_s));
    press(harness, u"board-card-save"_s);
    ASSERT_TRUE(waitUntil([&] { return !cardIdOf(u"MANZANA"_s).isEmpty(); }));
    const BoardCard card = stored().boards().first().cards().first();
    EXPECT_EQ(card.symbol(), u"arasaac:2462"_s);
    ASSERT_TRUE(card.media().has_value());
    EXPECT_FALSE(card.media()->image().has_value());
    // The sound is compared with the whole generated WAV, so it has to be stored exactly as it was
    // picked, without any conversion.
    EXPECT_EQ(card.media()->audio(), parlima::testing::pcmWav(22050, 1, 110250));
    EXPECT_TRUE(card.voiceInsteadOfAudio());
    // The sound is stored and yet heardAudio() gives nothing, because the card is set to be said
    // by the voice. The choice hides the sound without deleting it.
    EXPECT_EQ(card.heardAudio(), std::nullopt);
    const QString tile = u"board-card-"_s + card.id();
    ASSERT_TRUE(waitUntil([&] { return harness.usable(tile); }));
    // The picture of the pictogram arrives after the tile itself, so its source is waited for on
    // its own. It ends in the number of the linked pictogram, which shows that the link and not
    // the removed photo is used.
    ASSERT_TRUE(waitUntil([&] { return !harness.property(tile, "imageSource").toString().isEmpty(); }));
    EXPECT_TRUE(harness.property(tile, "imageSource").toString().endsWith(u"/2462.webp"_s));
    EXPECT_FALSE(harness.property(tile, "pictogramMissing").toBool());

    // Locked, the tile plays its sound and stops it again.
    viewModel().toggleEditLock();
    // The tile has a separate control for its sound. It plays the stored sound even though this
    // card is set to the voice, and its accessible name changes with the state so that a screen
    // reader says what the next press does.
    const QString audio = u"board-card-audio-"_s + card.id();
    ASSERT_TRUE(waitUntil([&] { return harness.usable(audio); }));
    EXPECT_EQ(harness.accessibleName(audio), u"Reproducir audio de MANZANA"_s);
    harness.click(audio);
    ASSERT_TRUE(waitUntil([&] { return playingCardAudio(); }));
    EXPECT_EQ(harness.accessibleName(audio), u"Detener audio de MANZANA"_s);
    harness.click(audio);
    ASSERT_TRUE(waitUntil([&] { return !playingCardAudio(); }));
    EXPECT_EQ(harness.accessibleName(audio), u"Reproducir audio de MANZANA"_s);

    // Closing the dialog stops a sound that still plays.
    harness.click(audio);
    ASSERT_TRUE(waitUntil([&] { return playingCardAudio(); }));
    harness.key(Qt::Key_Escape);
    ASSERT_TRUE(harness.waitClosed(u"personal-boards-dialog"_s));
    EXPECT_TRUE(waitUntil([&] { return !playingCardAudio(); }));
}

TEST_F(PersonalBoardsDialogTest, TheCardEditorTakesPicturesPeopleHaveAndSaysWhatIsWrongWithOthers)
{
    ASSERT_TRUE(start());
    const PersonalBoard board(u"c1"_s.repeated(16), u"Fotos"_s);
    viewModel().toggleEditLock();
    store({board});

    // Writes a picture in the given format into the scratch folder and hands back its path, so the
    // table below can build its files in place. The quality of 95 keeps the lossy formats close to
    // the drawn colours.
    const auto pictureFile = [&](const QString &name, const QImage &image, const char *format) {
        EXPECT_TRUE(image.save(m_scratch.filePath(name), format, 95)) << name.toStdString();
        return m_scratch.filePath(name);
    };
    // Left half transparent, right half blue: the transparent part becomes white.
    QImage seeThrough(640, 480, QImage::Format_ARGB32);
    seeThrough.fill(Qt::transparent);
    for (int y = 0; y < seeThrough.height(); ++y) {
        for (int x = seeThrough.width() / 2; x < seeThrough.width(); ++x) {
            seeThrough.setPixelColor(x, y, QColor(20, 60, 200));
        }
    }
    QImage photo(1600, 1200, QImage::Format_RGB32);
    photo.fill(QColor(200, 120, 40));
    // An entry with a size is a picture the editor must take; one whose size is left as `{}` must
    // be refused with `error`. A default QSize is (-1, -1), which isEmpty() reports as empty, so
    // the loop can tell the two kinds apart without another field.
    const struct
    {
        const char *name;
        QString path;
        QSize size;         // of the card picture; empty when refused
        QString error = {}; // what the editor says then
    } cases[] = {
        {"PNG with transparency", pictureFile(u"dibujo.png"_s, seeThrough, "PNG"), {512, 384}},
        {"WebP", pictureFile(u"foto.webp"_s, seeThrough.scaled(200, 100), "WEBP"), {200, 100}},
        {"JPEG over 512 pixels", pictureFile(u"camara.jpg"_s, photo, "JPG"), {512, 384}},
        {"not a picture, named .png",
         scratchFile(u"falso.png"_s, "no es una imagen"),
         {},
         u"El archivo no es una imagen PNG, JPEG ni WebP."_s},
        {"a file over 16 MB",
         scratchFile(u"enorme.png"_s, QByteArray(16 * 1024 * 1024 + 1, 'x')),
         {},
         u"La imagen pesa más de 16 MB. Elegí una más liviana."_s},
        // Last, so that the card is saved with it.
        {"PNG again", m_scratch.filePath(u"dibujo.png"_s), {512, 384}},
    };
    // One answer for each case, in the order in which the loop below presses the button. A case
    // added to the table brings its answer along.
    for (const auto &c : cases) {
        dialogs->answers.push_back(FileDialogChoice::chosen(c.path));
    }

    DialogHarness harness;
    ASSERT_NE(open(harness), nullptr);
    openBoard(harness, board.id());
    harness.click(u"boards-main-action"_s);
    ASSERT_TRUE(waitUntil([&] { return harness.property(u"board-card-dialog"_s, "opened").toBool(); }));
    typeText(harness, u"Dibujo"_s);
    // Holds the source of the last accepted preview. Two of the cases give pictures of the same
    // size, so only a changed source shows that the new picture has replaced the old one and that
    // the check is not looking at the previous case.
    QString previous;
    for (const auto &c : cases) {
        press(harness, u"board-card-pick-image"_s);
        if (c.size.isEmpty()) {
            ASSERT_TRUE(waitUntil([&] { return harness.usable(u"board-card-image-error"_s); })) << c.name;
            EXPECT_EQ(harness.property(u"board-card-image-error"_s, "text"), c.error) << c.name;
            continue;
        }
        ASSERT_TRUE(waitUntil([&] {
            // Status 1 is the ready state of a QML Image. Before that the source may be set while
            // nothing is decoded yet.
            return harness.usable(u"board-card-image-preview"_s) &&
                   harness.property(u"board-card-image-preview"_s, "status").toInt() == 1 &&
                   harness.property(u"board-card-image-preview"_s, "source").toString() != previous;
        })) << c.name;
        EXPECT_FALSE(harness.usable(u"board-card-image-error"_s)) << c.name;
        previous = harness.property(u"board-card-image-preview"_s, "source").toString();
        // The preview source is a data URL, so everything after its first comma is the picture in
        // base64. This lets the test examine the very bytes the editor holds before anything is
        // saved.
        const QByteArray jpeg = QByteArray::fromBase64(previous.section(u',', 1).toLatin1());
        // Whatever format was picked, the editor turns it into a JPEG, the one format a card
        // picture has.
        EXPECT_TRUE(CardMedia::isValidJpeg(jpeg)) << c.name;
        const QImage card = QImage::fromData(jpeg, "JPEG");
        EXPECT_EQ(card.size(), c.size) << c.name;
    }
    press(harness, u"board-card-save"_s);
    ASSERT_TRUE(waitUntil([&] { return !cardIdOf(u"Dibujo"_s).isEmpty(); }));
    const BoardCard saved = stored().boards().first().cards().first();
    // Both levels are checked because each may be empty, and the next line dereferences the image.
    ASSERT_TRUE(saved.media() && saved.media()->image());
    const QImage kept = QImage::fromData(*saved.media()->image(), "JPEG");
    ASSERT_EQ(kept.size(), QSize(512, 384));
    // The drawing changes from clear to blue at x = 256 in the reduced picture, so x = 60 lies in
    // the left half and x = 450 in the right one. JPEG has no transparency and alters colours a
    // little, so the checks leave room: white is 255 and must be over 245, the blue was drawn as
    // (20, 60, 200).
    EXPECT_GT(qGray(kept.pixel(60, 200)), 245) << "the transparent half is white";
    EXPECT_GT(qBlue(kept.pixel(450, 200)), 150);
    EXPECT_LT(qRed(kept.pixel(450, 200)), 60);
}

TEST_F(PersonalBoardsDialogTest, MovesACardToAnotherBoardOnlyWhereThereIsRoom)
{
    ASSERT_TRUE(start());
    // The bread has a colour and the cheese has none. The comparisons of whole cards after the
    // move would notice if the colour were lost on the way.
    const BoardCard bread({.id = u"c1"_s.repeated(16), .label = u"Pan"_s, .color = 1});
    const BoardCard cheese({.id = u"c2"_s.repeated(16), .label = u"Queso"_s});
    QList<BoardCard> many;
    // Fills the second board to exactly maxCards, so that a single further card does not fit. The
    // padded numbers give every card its own id of 32 characters.
    for (qsizetype i = 0; i < PersonalBoard::maxCards; ++i) {
        many.append(
            BoardCard({.id = QString::number(i).rightJustified(32, u'f'), .label = QString::number(i)}));
    }
    const PersonalBoard home(u"b1"_s.repeated(16), u"Casa"_s, {bread, cheese});
    const PersonalBoard full(u"b2"_s.repeated(16), u"Lleno"_s, many);
    // The cheese is on this board as well, with the same id as at home. The board is therefore not
    // empty, and the place of the bread after the cheese shows that a moved card goes to the end.
    const PersonalBoard school(u"b3"_s.repeated(16), u"Escuela"_s, {cheese});
    viewModel().toggleEditLock();
    // This order is what the indexes 0, 1 and 2 refer to after the move.
    store({home, full, school});

    DialogHarness harness;
    ASSERT_NE(open(harness), nullptr);
    openBoard(harness, home.id());
    ASSERT_TRUE(waitUntil([&] { return harness.usable(u"card-options-"_s + bread.id()); }));
    chooseFromMenu(harness, u"card-options-"_s + bread.id(), u"Mover a otro tablero"_s);
    ASSERT_TRUE(waitUntil([&] { return harness.property(u"move-card-chooser"_s, "opened").toBool(); }));
    EXPECT_EQ(harness.property(u"move-card-chooser"_s, "title"), u"Mover «Pan»"_s);
    // A full board stays in the list of targets and says why it cannot be chosen. The board the
    // card is on is left out altogether.
    EXPECT_EQ(harness.property(u"move-target-"_s + full.id(), "text"), u"Lleno · Sin lugar"_s);
    EXPECT_FALSE(harness.property(u"move-target-"_s + full.id(), "enabled").toBool());
    EXPECT_EQ(shown(harness, u"move-target-"_s + home.id()), nullptr);

    // A full board cannot be chosen, not even by clicking it.
    QQuickItem *fullTarget = harness.item(u"move-target-"_s + full.id());
    ASSERT_NE(fullTarget, nullptr);
    // The click is sent by hand to the middle of the disabled entry. The chooser must still be
    // there afterwards, since an accepted choice closes it.
    QTest::mouseClick(
        &harness.window(), Qt::LeftButton, Qt::NoModifier,
        fullTarget->mapToScene(QPointF(fullTarget->width() / 2, fullTarget->height() / 2)).toPoint());
    EXPECT_TRUE(harness.property(u"move-card-chooser"_s, "visible").toBool());

    // The bread goes to the end of the school board and is gone from home.
    harness.click(u"move-target-"_s + school.id());
    ASSERT_TRUE(harness.waitClosed(u"move-card-chooser"_s));
    // The tile goes once the move has been stored and the view has followed. Only then are the
    // boards read, so that all three are checked in the same state: one card fewer, unchanged, one
    // card more.
    ASSERT_TRUE(waitUntil([&] { return shown(harness, u"board-card-"_s + bread.id()) == nullptr; }));
    EXPECT_TRUE(harness.usable(u"board-card-"_s + cheese.id()));
    const PersonalBoards after = stored();
    ASSERT_EQ(after.boards().size(), 3);
    EXPECT_EQ(after.boards().at(0).cards(), QList<BoardCard>{cheese});
    EXPECT_EQ(after.boards().at(1).cards().size(), PersonalBoard::maxCards);
    EXPECT_EQ(after.boards().at(2).cards(), (QList<BoardCard>{cheese, bread}));
    EXPECT_FALSE(harness.usable(u"boards-error"_s));

    // With one board left there is nowhere to move to: the menu does not offer it.
    harness.click(u"boards-back"_s);
    store({after.boards().at(2)});
    harness.key(Qt::Key_Escape);
    ASSERT_TRUE(harness.waitClosed(u"personal-boards-dialog"_s));
    ASSERT_TRUE(harness.openPopup(u"personal-boards-dialog"_s));
    openBoard(harness, school.id());
    ASSERT_TRUE(waitUntil([&] { return harness.usable(u"card-options-"_s + bread.id()); }));
    harness.click(u"card-options-"_s + bread.id());
    // The wait for another entry of the same menu proves that the menu is open. Without it the
    // missing entry in the next line could simply be a menu that has not appeared yet.
    ASSERT_TRUE(waitUntil([&] { return visibleItemWithText(harness.window().contentItem(), u"Editar"_s); }));
    EXPECT_EQ(visibleItemWithText(harness.window().contentItem(), u"Mover a otro tablero"_s), nullptr);
    harness.key(Qt::Key_Escape);
}

TEST_F(PersonalBoardsDialogTest, ACardWhosePictogramIsGoneSaysSoAndGoesInAsText)
{
    ASSERT_TRUE(start());
    // The catalog has no pictogram 1; it has 2462 (an apple, with its picture).
    ASSERT_FALSE(runTask(bootstrap().services().catalog->findById(u"arasaac:1"_s)).has_value());
    const BoardCard gone(
        {.id = u"c1"_s.repeated(16), .label = u"Sol"_s, .symbol = u"arasaac:1"_s, .color = 3});
    const BoardCard apple(
        {.id = u"c2"_s.repeated(16), .label = u"Manzana roja"_s, .symbol = u"arasaac:2462"_s});
    const PersonalBoard board(u"b1"_s.repeated(16), u"Cielo"_s, {gone, apple});
    // This test never unlocks editing itself; store() does so for the moment of writing and locks
    // it again. The tiles below are therefore in their locked state, where a tap uses the card.
    store({board});

    DialogHarness harness;
    ASSERT_NE(open(harness), nullptr);
    openBoard(harness, board.id());
    const QString goneTile = u"board-card-"_s + gone.id();
    const QString appleTile = u"board-card-"_s + apple.id();
    // Both tiles look up their pictograms after they are shown. The test waits for the outcome of
    // each one, missing for the first and a picture for the second, before it checks that neither
    // has the other's state.
    ASSERT_TRUE(waitUntil([&] { return harness.property(goneTile, "pictogramMissing").toBool(); }));
    ASSERT_TRUE(waitUntil([&] { return !harness.property(appleTile, "imageSource").toString().isEmpty(); }));
    EXPECT_FALSE(harness.property(appleTile, "pictogramMissing").toBool());
    EXPECT_EQ(harness.property(goneTile, "imageSource"), u""_s);
    // The search starts at the tile, so a text on the neighbouring tile cannot be mistaken for
    // this one.
    QQuickItem *missing = visibleItemWithText(harness.item(goneTile), u"Pictograma ausente"_s);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(visibleItemWithText(harness.item(appleTile), u"Pictograma ausente"_s), nullptr);
    EXPECT_EQ(harness.accessibleName(goneTile), u"Sol, Pictograma ausente"_s);
    parlima::testing::captureLooks(harness, harness.find(u"boards-host"_s), u"board-card-missing"_s);

    // Tapped, it goes into the message as its text; the apple goes in as its pictogram, with its label.
    harness.click(u"boards-add-several"_s);
    harness.click(goneTile);
    harness.click(appleTile);
    ASSERT_EQ(viewModel().message().size(), 2);
    // The two cards differ in the kind of element they give. For the apple the text shown is the
    // card's own label, "Manzana roja", and not the name the catalog has for that pictogram.
    EXPECT_EQ(viewModel().message().elements().at(0)->type(), CommunicationElementType::text);
    EXPECT_EQ(viewModel().message().elements().at(0)->displayText(), u"Sol"_s);
    EXPECT_EQ(viewModel().message().elements().at(1)->type(), CommunicationElementType::symbol);
    EXPECT_EQ(viewModel().message().elements().at(1)->displayText(), u"Manzana roja"_s);
    harness.key(Qt::Key_Escape);
    ASSERT_TRUE(harness.waitClosed(u"personal-boards-dialog"_s));
}

TEST_F(PersonalBoardsDialogTest, ImportsALinkedSetAfterItsPreviewFollowsItsLinksAndExportsItAgain)
{
    ASSERT_TRUE(start());
    viewModel().toggleEditLock();
    DialogHarness harness;
    ASSERT_NE(open(harness), nullptr);

    // A file that is not what it claims is refused with its sentence and changes nothing.
    dialogs->answers.push_back(FileDialogChoice::chosen(scratchFile(u"roto.obz"_s, "PK\x03\x04 roto")));
    harness.click(u"boards-import"_s);
    ASSERT_TRUE(waitUntil([&] { return harness.usable(u"boards-notice"_s); }));
    EXPECT_EQ(harness.property(u"boards-notice"_s, "text"),
              u"«roto.obz» no se puede importar: el paquete .obz está dañado."_s);
    EXPECT_FALSE(harness.property(u"board-import-preview"_s, "opened").toBool());
    // Read from the stored boards, not from the screen: a refused file must leave no half-imported
    // board behind.
    EXPECT_TRUE(stored().boards().isEmpty());

    // The preview says what the file holds; nothing is stored until it is accepted.
    dialogs->answers.push_back(FileDialogChoice::chosen(scratchFile(u"set.obz"_s, linkedSet())));
    ASSERT_TRUE(harness.tabTo(u"boards-import"_s));
    harness.key(Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return harness.property(u"board-import-preview"_s, "opened").toBool(); }));
    // The scripted dialog also records what it was asked, so the file patterns the user would be
    // offered can be checked.
    EXPECT_EQ(dialogs->requests.back().patterns, (QStringList{u"*.obf"_s, u"*.obz"_s}));
    EXPECT_NE(visibleItemWithText(harness.window().contentItem(), u"Inicio · 4 tarjetas"_s), nullptr);
    EXPECT_NE(visibleItemWithText(harness.window().contentItem(), u"Comida · 2 tarjetas"_s), nullptr);
    // The JPEG and the PNG came in; the damaged and the oversized PNG are refused, each with its reason.
    EXPECT_EQ(harness.property(u"board-import-media"_s, "text"),
              u"Imágenes: 2 · Sonidos: 0 · 2 imágenes rechazadas"_s);
    EXPECT_NE(
        visibleItemWithText(harness.window().contentItem(),
                            u"• «roto»: la imagen no se guarda porque está dañada y no se puede leer."_s),
        nullptr);
    EXPECT_NE(
        visibleItemWithText(harness.window().contentItem(),
                            u"• «enorme»: la imagen no se guarda porque es demasiado grande: más de 12.000 "
                            u"píxeles de lado o de 40 millones en total."_s),
        nullptr);
    // Qt's PNG reader says what it found wrong with the damaged picture.
    DialogHarness::warnings().removeIf(
        [](const QString &warning) { return warning.startsWith(u"libpng error"_s); });
    // The preview has read and checked the whole file by now, and still nothing may have been
    // stored.
    EXPECT_TRUE(stored().boards().isEmpty());
    ASSERT_TRUE(harness.tabTo(u"board-import-accept"_s));
    harness.key(Qt::Key_Space);
    ASSERT_TRUE(waitUntil(
        [&] { return harness.property(u"boards-notice"_s, "text") == u"Se importaron 2 tableros."_s; }));
    // This copy is the reference for the rest of the test: the pictures in the exported file and
    // the boards left at the end are compared with it.
    const PersonalBoards imported = stored();
    const PersonalBoard home = imported.boards().at(0);
    const PersonalBoard food = imported.boards().at(1);
    // The cells run row by row, so index 1 is the `null` in the first row of the file, and an
    // empty cell is kept as an empty string. In the next line the link, which named a board of the
    // file, must now point at the id that board has in the profile.
    EXPECT_EQ(home.grid().cells.at(1), QString());
    EXPECT_EQ(home.cards().at(0).linkBoardId(), food.id());

    // With editing locked the grid keeps its empty cell and a link opens its board, with a way back.
    viewModel().toggleEditLock();
    openBoard(harness, home.id());
    EXPECT_TRUE(harness.item(u"board-empty-cell-1"_s) != nullptr);
    // The colour comes out with its opacity in front: `rgb(255, 200, 0)` is ff for opaque, ff for
    // 255, c8 for 200 and 00.
    EXPECT_EQ(harness.property(u"board-card-"_s + home.cards().at(1).id(), "customColor"), u"#ffffc800"_s);
    // Cards 2 and 3 had the damaged and the oversized picture. The cards themselves come in, only
    // without media.
    EXPECT_FALSE(home.cards().at(2).media().has_value());
    EXPECT_FALSE(home.cards().at(3).media().has_value());
    // The PNG shows on its card as drawn: its transparent half white, its other half blue.
    QQuickItem *picture = nullptr;
    // Walks the tile breadth first on each poll and starts over with a null pointer, because the
    // items may have been replaced since the last poll. Only a loaded, visible image with a data
    // source counts, which leaves out images that a tile takes from elsewhere.
    ASSERT_TRUE(waitUntil([&] {
        picture = nullptr;
        QList<QQuickItem *> items{harness.item(u"board-card-"_s + home.cards().at(1).id())};
        while (!items.isEmpty() && picture == nullptr) {
            QQuickItem *item = items.takeFirst();
            if (item->inherits("QQuickImage") && item->isVisible() && item->property("status").toInt() == 1 &&
                item->property("source").toString().startsWith(u"data:"_s)) {
                picture = item;
            }
            items.append(item->childItems());
        }
        return picture != nullptr;
    }));
    const QImage shot = harness.window().grabWindow();
    // The painted size can be smaller than the item, which may leave empty bands beside the
    // picture. Measuring from the painted width keeps the sample points inside the picture itself.
    const double paintedWidth = picture->property("paintedWidth").toDouble();
    const double paintedHeight = picture->property("paintedHeight").toDouble();
    ASSERT_GT(paintedWidth, 40);
    const QPointF middle(picture->width() / 2, picture->height() / 2);
    // Takes a place across the picture as a share of its painted width: 0.2 is 0.3 of the width to
    // the left of the middle, in the white half, and 0.8 lies as far to the right, in the blue
    // one. The grabbed image is in device pixels, so the point is multiplied by the pixel ratio.
    const auto colorAt = [&](double share) {
        const QPointF at = picture->mapToScene(middle + QPointF((share - 0.5) * paintedWidth, 0));
        return shot.pixelColor((at * shot.devicePixelRatio()).toPoint());
    };
    EXPECT_GT(qGray(colorAt(0.2).rgb()), 240) << colorAt(0.2).name().toStdString();
    EXPECT_GT(colorAt(0.8).blue(), 150) << colorAt(0.8).name().toStdString();
    EXPECT_LT(colorAt(0.8).red(), 60) << colorAt(0.8).name().toStdString();
    // The drawing is 400 × 200, so a ratio near 2 shows that neither the import nor the tile has
    // distorted it.
    EXPECT_NEAR(paintedWidth / paintedHeight, 2.0, 0.1);
    harness.click(u"board-card-"_s + home.cards().at(0).id());
    ASSERT_TRUE(
        waitUntil([&] { return harness.property(u"personal-boards-dialog"_s, "title") == u"Comida"_s; }));
    EXPECT_TRUE(viewModel().message().isEmpty()) << "opening a board puts nothing into the message";
    // The first step back leads to the board that held the link, and only the second to the list.
    // A single step to the list would mean that the way taken through the link was forgotten.
    harness.click(u"boards-back"_s);
    ASSERT_TRUE(
        waitUntil([&] { return harness.property(u"personal-boards-dialog"_s, "title") == u"Inicio"_s; }));
    harness.click(u"boards-back"_s);
    ASSERT_TRUE(
        waitUntil([&] { return harness.property(u"personal-boards-dialog"_s, "title") == u"Tableros"_s; }));

    // Every board goes out again as one package that reads back as the same boards.
    viewModel().toggleEditLock();
    const QString out = m_scratch.filePath(u"fuera.obz"_s);
    dialogs->answers.push_back(FileDialogChoice::chosen(out));
    ASSERT_TRUE(waitUntil([&] { return harness.usable(u"boards-export"_s); }));
    harness.click(u"boards-export"_s);
    ASSERT_TRUE(waitUntil(
        [&] { return harness.property(u"boards-notice"_s, "text") == u"Se exportaron 2 tableros."_s; }));
    // The suggested name is only what the dialog proposes; the file goes to the path the scripted
    // answer gives.
    EXPECT_EQ(dialogs->requests.back().suggestedName, u"Parlima-tableros.obz"_s);
    QFile written(out);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Reads the written file with the reader itself, without the dialog, so nothing is imported
    // and the profile still holds two boards.
    const BoardFileImport again = readBoardFile(u"fuera.obz"_s, written.readAll());
    ASSERT_EQ(again.boards.size(), 2);
    EXPECT_EQ(again.boards.at(0).name(), u"Inicio"_s);
    const QList<BoardCard> cards = again.boards.at(0).cards();
    // The expected grid is built from the ids of the cards as read back, since the point is that
    // each card is in its place: button 1, empty, button 2, then 3, 4 and empty, as in the first
    // file.
    EXPECT_EQ(
        again.boards.at(0).grid(),
        BoardGrid(
            {.rows = 2,
             .columns = 3,
             .cells = {cards.at(0).id(), {}, cards.at(1).id(), cards.at(2).id(), cards.at(3).id(), {}}}));
    EXPECT_EQ(cards.at(0).linkBoardId(), again.boards.at(1).id());
    // The pictures go out as the cards hold them, and read back byte for byte.
    ASSERT_EQ(again.pictureFiles.size(), 2);
    EXPECT_EQ(again.pictureFiles, (QList<QByteArray>{*home.cards().at(0).media()->image(),
                                                     *home.cards().at(1).media()->image()}));

    // The built-in board goes out as its groups, its ARASAAC pictures embedded with their licence.
    const QString builtIn = m_scratch.filePath(u"principal.obz"_s);
    dialogs->answers.push_back(FileDialogChoice::chosen(builtIn));
    harness.click(u"boards-export-builtin"_s);
    // The number of boards is not part of the check, only the start of the sentence. The wait is
    // much longer than the others, 20 seconds, because the pictures of a whole board are written
    // into the package.
    ASSERT_TRUE(waitUntil(
        [&] {
            return harness.property(u"boards-notice"_s, "text").toString().startsWith(u"Se exportaron"_s);
        },
        std::chrono::milliseconds(20000)));
    QFile main(builtIn);
    ASSERT_TRUE(main.open(QIODevice::ReadOnly));
    BoardPackage package(u"principal.obz"_s, main.readAll());
    const auto manifest = nlohmann::ordered_json::parse(package.read(u"manifest.json"_s).toStdString());
    const auto group = nlohmann::ordered_json::parse(package.read(u"boards/2.obf"_s).toStdString());
    // This has to stop the test when it fails: the lines below take the first element of a
    // constant JSON array, and on an empty one that is undefined behaviour.
    ASSERT_FALSE(group["images"].empty());
    EXPECT_EQ(group["images"][0]["content_type"], "image/webp");
    EXPECT_EQ(group["images"][0]["license"]["type"], "CC BY-NC-SA");
    EXPECT_EQ(group["images"][0]["license"]["author_name"], "Sergio Palao");
    EXPECT_EQ(group["images"][0]["license"]["ext_copyright_holder"], "Gobierno de Aragón");
    // The path in the board has to name a file that is really in the package; an entry without its
    // file would read as a broken picture elsewhere.
    EXPECT_TRUE(package.contains(QString::fromStdString(group["images"][0]["path"].get<std::string>())));
    EXPECT_EQ(stored(), imported) << "exporting changes nothing";
}
