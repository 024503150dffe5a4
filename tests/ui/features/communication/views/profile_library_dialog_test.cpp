// SPDX-License-Identifier: GPL-3.0-or-later
// The saved-items dialog over a real profile session: favourites from the message, a phrase found by
// search and put into the message, phrases created, edited, duplicated and moved, the position
// chooser, the 100-phrase limit, a failed write, the history switch with its confirmation, and an
// unreadable library; over the home screen, using a phrase as the new message and reviewing the
// message to save it.
#include "app/ui/core/access/access_clock.h"
#include "app/ui/core/access/access_controller.h"
#include "app/ui/core/access/item_scan_tree.h"
#include "app/ui/core/access/scan_target.h"
#include "app/ui/core/theme/scan_highlight_style.h"
#include "tests/support/dialog_harness.h"
#include "tests/support/file_contents.h"
#include "tests/support/home_screen_fixture.h"
#include "tests/support/run_task.h"
#include "tests/support/startup_fixture.h"

#include <QDir>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::DialogHarness;
using parlima::testing::HomeScreenFixture;
using parlima::testing::runTask;
using parlima::testing::waitUntil;
using parlima::testing::WarningCatcher;

namespace {

// Drives the saved-items dialog as a user would, by pointer, keyboard, switches and dwell, and
// compares what it shows with what the profile session has stored. Tests fill the library through
// the view model first, then open the dialog, act on controls found by object name, and read the
// library back through the same view model. Changes run as tasks, so a test waits for the dialog
// to settle before it reads the store or goes on clicking. One fixture loads the dialog alone in a
// small QML host, a second starts it over a library that cannot be read, and a third reaches it
// through the menu of the home screen.
const QByteArray host = R"(
import QtQuick
import Parlima
Item {
    id: host
    required property CommunicationViewModel viewModel
    ProfileLibraryDialog { objectName: "library-dialog"; viewModel: host.viewModel }
}
)";

// The same dialog scanned with switches, the highlight drawn as on the home screen.
const QByteArray scannedHost = R"(
import QtQuick
import Parlima
Item {
    id: host
    required property CommunicationViewModel viewModel
    required property bool step
    property int method: AccessController.SwitchScanning
    anchors.fill: parent
    ManualAccessClock { id: clock; objectName: "clock" }
    AccessController {
        id: access
        objectName: "access"
        root: host
        clock: clock
        settings: AccessSettingsValues.of({ method: host.method, stepScanning: host.step })
        backLabel: "Volver"
    }
    ScanHighlight { controller: access }
    ProfileLibraryDialog { objectName: "library-dialog"; viewModel: host.viewModel }
}
)";

// Holds one started session per test and the steps the tests share. Fatal assertions inside these
// void helpers end only the helper, not the test that called it, so a test runs on after a failed
// helper and may report further failures that merely follow from the first.
class ProfileLibraryDialogTest : public parlima::testing::StartupFixture
{
protected:
    // The order matters: the base fixture comes first, then prepareVault() may write into the
    // profile storage, and only then does start() open the session, which therefore finds the
    // prepared content.
    void SetUp() override
    {
        StartupFixture::SetUp();
        // A skip raised in the base SetUp() returns only from that function, so it has to be
        // checked here before the rest is prepared.
        if (IsSkipped()) {
            return;
        }
        prepareVault();
        ASSERT_TRUE(start());
    }

    // Runs between the base set-up and start(). A derived fixture overrides it to put content in
    // place before the session begins; by default there is none.
    virtual void prepareVault() {}

    // Loads the plain host, opens the dialog and returns once the loading indicator is hidden, so
    // that callers find either the lists or the error state. What a test stores beforehand is then
    // already in the rows.
    void open(DialogHarness &harness)
    {
        ASSERT_NE(harness.loadQml(host, {{u"viewModel"_s, QVariant::fromValue(&viewModel())}}), nullptr);
        ASSERT_TRUE(harness.openPopup(u"library-dialog"_s));
        ASSERT_TRUE(waitUntil([&] { return !harness.property(u"library-loading"_s, "visible").toBool(); }));
    }

    // Asks the view model and not the dialog, so a check on it cannot be satisfied by rows that
    // only look right on screen.
    ProfileLibrary storedLibrary() { return runTask(viewModel().loadLibrary()); }

    // Applies a change, given as a function from the present library to the new one, and waits for
    // it to finish. The result is dropped, so a change that fails shows up only in the later
    // checks of the test.
    void store(const CommunicationViewModel::LibraryChange &change)
    {
        (void)runTask(viewModel().updateLibrary(change));
    }

    /** Phrases "Frase 1" … "Frase n" with the texts "Texto 1" … */
    void storePhrases(int count)
    {
        // The whole batch is one change. addPhrase() returns a new library and leaves its source
        // as it was, so each round must keep the result: with a count of 3, the library handed
        // back holds Frase 1, Frase 2 and Frase 3 after whatever was there before.
        store([count](const ProfileLibrary &library) {
            ProfileLibrary more = library;
            for (int i = 1; i <= count; ++i) {
                more = more.addPhrase(u"Frase %1"_s.arg(i), u"Texto %1"_s.arg(i));
            }
            return more;
        });
    }

    /** Opens the options menu of a row and chooses @p entry with the arrow keys and Space. */
    static void chooseFromMenu(DialogHarness &harness, const QString &menu, const QString &entry)
    {
        // Works by focus alone: Tab to the menu button, Space to open it, Down until the entry has
        // the focus, Space to choose. It waits for the entry to become usable first, because keys
        // sent while the menu is still opening could be lost.
        ASSERT_TRUE(harness.tabTo(menu));
        harness.key(Qt::Key_Space);
        ASSERT_TRUE(waitUntil([&] { return harness.usable(entry); })) << entry.toStdString();
        QQuickItem *choice = harness.item(entry);
        // Ten steps are the limit, so an entry that the arrow keys cannot reach fails the
        // assertion below and does not loop forever.
        for (int i = 0; i < 10 && !choice->hasActiveFocus(); ++i) {
            harness.key(Qt::Key_Down);
        }
        ASSERT_TRUE(choice->hasActiveFocus()) << entry.toStdString();
        harness.key(Qt::Key_Space);
    }

    /** Fills the phrase editor by keyboard, replacing what its fields hold, and saves. */
    static void fillEditor(DialogHarness &harness, const QString &name, const QString &text,
                           bool closes = true)
    {
        // Waits for the editor to be open and then for the name field to hold the focus, since
        // keys typed earlier would go to another control. Pass false for closes when the save is
        // expected to fail, as the editor then does not stay closed.
        ASSERT_TRUE(waitUntil([&] { return harness.property(u"saved-phrase-editor"_s, "opened").toBool(); }));
        ASSERT_TRUE(waitUntil([&] { return harness.item(u"saved-phrase-name"_s)->hasActiveFocus(); }));
        // Selecting everything first makes the typed name replace a prefilled one. When editing or
        // duplicating, the new name would otherwise be mixed with the old.
        harness.key(Qt::Key_A, Qt::ControlModifier);
        harness.type(name);
        harness.key(Qt::Key_Tab);
        ASSERT_TRUE(harness.item(u"saved-phrase-text"_s)->hasActiveFocus());
        harness.key(Qt::Key_A, Qt::ControlModifier);
        harness.type(text);
        ASSERT_TRUE(harness.tabTo(u"confirm-save-phrase"_s));
        harness.key(Qt::Key_Return);
        if (closes) {
            ASSERT_TRUE(harness.waitClosed(u"saved-phrase-editor"_s));
        }
    }

    /** Whether the control called @p name is shown and can be used; false, not a failure, when absent. */
    static bool offered(DialogHarness &harness, const QString &name)
    {
        QQuickItem *control = parlima::testing::findItem(harness.window().contentItem(), name);
        return control != nullptr && control->isEnabled();
    }

    /** Waits until no change runs. */
    static bool settled(DialogHarness &harness)
    {
        // Takes the close button as the sign: it cannot be used while a change is running and
        // becomes usable again afterwards. Call it before reading the store, or the old library
        // may still be there.
        return waitUntil([&] { return harness.usable(u"library-close"_s); });
    }
};

TEST_F(ProfileLibraryDialogTest, TheMessagePictogramsBecomeFavoritesAndAFavoriteGoesIntoTheMessage)
{
    // The message holds this single pictogram, so saving the message can yield one favourite at
    // most.
    const AacSymbol first = viewModel().symbols().front();
    viewModel().addSymbol(first);
    DialogHarness harness;
    open(harness);
    EXPECT_EQ(harness.property(u"library-dialog"_s, "title"), u"Guardados"_s);
    harness.click(u"library-save-message"_s);
    // The store and the list are waited for separately, because the row may appear later than the
    // stored favourite.
    ASSERT_TRUE(waitUntil([&] { return storedLibrary().favorites().size() == 1; }));
    ASSERT_TRUE(waitUntil([&] { return harness.find(u"library-favorite-0"_s) != nullptr; }));
    EXPECT_EQ(harness.property(u"library-favorite-0"_s, "title"), first.label());
    // Saving again adds nothing: the pictogram is a favourite already.
    harness.click(u"library-save-message"_s);
    // The button being usable again marks the end of the second save; counting earlier could miss
    // a duplicate that was still on its way.
    ASSERT_TRUE(waitUntil([&] { return harness.usable(u"library-save-message"_s); }));
    EXPECT_EQ(storedLibrary().favorites().size(), 1);

    harness.click(u"library-favorite-0"_s);
    ASSERT_TRUE(harness.waitClosed(u"library-dialog"_s));
    // The pictogram added at the start is still in the message, and the tapped favourite adds it
    // once more: 1 + 1 = 2.
    EXPECT_EQ(viewModel().messageLength(), 2);
}

TEST_F(ProfileLibraryDialogTest, SearchFindsAPhraseByItsTextAndTappingItPutsItIntoTheMessage)
{
    // Only the text of the first phrase contains the word searched for below. Its label does not,
    // and neither does any part of the second phrase, so a hit proves that texts are searched as
    // well as labels.
    const CommunicationViewModel::LibraryChange add = [](const ProfileLibrary &library) {
        return library.addPhrase(u"Saludo"_s, u"Hola, ¿cómo estás?"_s).addPhrase(u"Agua"_s, u"Quiero agua"_s);
    };
    (void)runTask(viewModel().updateLibrary(add));
    DialogHarness harness;
    open(harness);
    harness.click(u"library-tab-1"_s);
    // Accepts both cases: the tab may already have put the focus in the search field, or Tab has
    // to take it there.
    ASSERT_TRUE(harness.item(u"library-search"_s)->hasActiveFocus() || harness.tabTo(u"library-search"_s));
    // Typed without the accent, it must still find «cómo».
    harness.type(u"como"_s);
    ASSERT_TRUE(waitUntil([&] { return harness.property(u"library-phrase-0"_s, "title") == u"Saludo"_s; }));
    EXPECT_EQ(harness.accessibleName(u"library-phrase-0"_s), u"Saludo. Hola, ¿cómo estás?"_s);
    EXPECT_EQ(harness.property(u"library-phrases"_s, "count").toInt(), 1);
    harness.click(u"library-search-clear"_s);
    // Clearing the search brings back both phrases, so the row at index 1 used next is «Agua», the
    // second one added.
    EXPECT_EQ(harness.property(u"library-phrases"_s, "count").toInt(), 2);

    ASSERT_TRUE(harness.tabTo(u"library-phrase-1"_s));
    harness.key(Qt::Key_Return);
    ASSERT_TRUE(harness.waitClosed(u"library-dialog"_s));
    // The text of the phrase goes into the message, not its label «Agua».
    EXPECT_EQ(viewModel().literalText(), u"Quiero agua"_s);
}

TEST_F(ProfileLibraryDialogTest, HistoryIsSwitchedOnOnlyAfterConfirmation)
{
    DialogHarness harness;
    open(harness);
    harness.click(u"library-tab-2"_s);
    EXPECT_FALSE(harness.property(u"library-history"_s, "checked").toBool());
    harness.click(u"library-history"_s);
    ASSERT_TRUE(
        waitUntil([&] { return harness.property(u"library-history-confirm-dialog"_s, "opened").toBool(); }));
    // The click on the switch only opens the question. The switch must stay off until the answer,
    // so that it never shows a setting that is not stored.
    EXPECT_FALSE(harness.property(u"library-history"_s, "checked").toBool()) << "not before confirmation";
    harness.click(u"library-history-confirm-accept"_s);
    ASSERT_TRUE(waitUntil([&] { return harness.property(u"library-history"_s, "checked").toBool(); }));
    ASSERT_TRUE(harness.waitClosed(u"library-history-confirm-dialog"_s));
    // The switch is disabled while the change is being stored, and the second click below needs it
    // to be usable.
    ASSERT_TRUE(waitUntil([&] { return harness.usable(u"library-history"_s); }));
    EXPECT_TRUE(storedLibrary().historyEnabled());

    // Switching off asks nothing: the test answers no question and waits directly for the stored
    // setting to change.
    harness.click(u"library-history"_s);
    ASSERT_TRUE(waitUntil([&] { return !storedLibrary().historyEnabled(); }));
}

TEST_F(ProfileLibraryDialogTest, APhraseIsCreatedEditedAndDuplicatedByKeyboardAndStored)
{
    DialogHarness harness;
    open(harness);
    harness.click(u"library-tab-1"_s);
    ASSERT_TRUE(harness.tabTo(u"library-new-phrase"_s));
    harness.key(Qt::Key_Space);
    EXPECT_EQ(harness.property(u"saved-phrase-editor"_s, "title"), u"Nueva frase"_s);
    // The spaces typed before the name are dropped on saving, which the stored label «Saludo»
    // confirms below.
    fillEditor(harness, u"  Saludo "_s, u"Hola, ¿cómo estás?"_s);
    ASSERT_TRUE(settled(harness));
    ASSERT_EQ(storedLibrary().phrases().size(), 1);
    // Kept as a copy so that its id can be compared after the edit. An edit that removed the
    // phrase and added another would leave one phrase too, but with a different id.
    const SavedPhrase created = storedLibrary().phrases().front();
    EXPECT_EQ(created.label(), u"Saludo"_s);
    EXPECT_EQ(created.text(), u"Hola, ¿cómo estás?"_s);

    chooseFromMenu(harness, u"library-phrase-menu-0"_s, u"library-phrase-menu-0-edit"_s);
    EXPECT_EQ(harness.property(u"saved-phrase-editor"_s, "title"), u"Editar frase guardada"_s);
    EXPECT_EQ(harness.property(u"saved-phrase-name"_s, "text"), u"Saludo"_s) << "the editor opens prefilled";
    fillEditor(harness, u"Buen día"_s, u"Buen día a todos"_s);
    ASSERT_TRUE(settled(harness));
    ASSERT_EQ(storedLibrary().phrases().size(), 1);
    EXPECT_EQ(storedLibrary().phrases().front().id(), created.id()) << "editing keeps the phrase";
    EXPECT_EQ(storedLibrary().phrases().front().label(), u"Buen día"_s);

    chooseFromMenu(harness, u"library-phrase-menu-0"_s, u"library-phrase-menu-0-duplicatePhrase"_s);
    EXPECT_EQ(harness.property(u"saved-phrase-editor"_s, "title"), u"Duplicar frase"_s);
    // The duplicate starts from the edited text, not from the one the phrase was created with.
    EXPECT_EQ(harness.property(u"saved-phrase-text"_s, "text"), u"Buen día a todos"_s);
    fillEditor(harness, u"Buenas tardes"_s, u"Buenas tardes a todos"_s);
    ASSERT_TRUE(settled(harness));
    // Read once, so that all the checks below look at the same state of the library.
    const QList<SavedPhrase> phrases = storedLibrary().phrases();
    ASSERT_EQ(phrases.size(), 2);
    EXPECT_EQ(phrases[0].label(), u"Buen día"_s) << "duplicating leaves the original";
    EXPECT_EQ(phrases[1].text(), u"Buenas tardes a todos"_s);
    // A copy needs an id of its own, or later edits and moves could not tell the two phrases
    // apart.
    EXPECT_NE(phrases[1].id(), phrases[0].id());

    // Opened again, the dialog reads what was stored.
    harness.key(Qt::Key_Escape);
    // The dialog must be fully closed before it is opened again, or the second opening would not
    // start from a new read.
    ASSERT_TRUE(harness.waitClosed(u"library-dialog"_s));
    ASSERT_TRUE(harness.openPopup(u"library-dialog"_s));
    ASSERT_TRUE(waitUntil([&] { return harness.property(u"library-phrases"_s, "count").toInt() == 2; }));
    EXPECT_EQ(harness.property(u"library-phrase-1"_s, "title"), u"Buenas tardes"_s);
}

TEST_F(ProfileLibraryDialogTest, TheChooserMovesAFavoriteAndAPhraseToAnotherPosition)
{
    // copyWith() receives only the favourites here. The phrases are added in a second change,
    // which builds on the library that this one left.
    store([](const ProfileLibrary &library) {
        return library.copyWith({.favorites = QList<FavoritePictogram>{{u"symbol_me"_s, u"YO"_s},
                                                                       {u"symbol_you"_s, u"VOS"_s},
                                                                       {u"symbol_want"_s, u"QUERER"_s}}});
    });
    storePhrases(3);
    DialogHarness harness;
    open(harness);

    harness.click(u"library-favorite-menu-0"_s);
    ASSERT_TRUE(waitUntil([&] { return harness.usable(u"library-favorite-menu-0-moveToPosition"_s); }));
    harness.click(u"library-favorite-menu-0-moveToPosition"_s);
    ASSERT_TRUE(waitUntil([&] { return harness.property(u"position-chooser"_s, "opened").toBool(); }));
    EXPECT_EQ(harness.property(u"position-chooser"_s, "title"), u"Mover «YO» a la posición"_s);
    EXPECT_EQ(harness.accessibleName(u"position-0"_s), u"1. YO. Posición actual"_s);
    EXPECT_EQ(harness.accessibleName(u"position-2"_s), u"3. QUERER"_s);
    EXPECT_FALSE(harness.usable(u"position-0"_s)) << "its own position cannot be chosen";
    // The chosen position is the final index of the moved item, and those in between move up by
    // one: YO, VOS, QUERER becomes VOS, QUERER, YO when index 0 goes to 2.
    harness.click(u"position-2"_s);
    ASSERT_TRUE(harness.waitClosed(u"position-chooser"_s));
    // The chooser closes before the move is sure to be stored, so the order is read only once the
    // dialog has settled.
    ASSERT_TRUE(settled(harness));
    const ProfileLibrary moved = storedLibrary();
    QStringList order;
    for (const FavoritePictogram &favorite : moved.favorites()) {
        order.append(favorite.id());
    }
    EXPECT_EQ(order, (QStringList{u"symbol_you"_s, u"symbol_want"_s, u"symbol_me"_s}));
    EXPECT_EQ(harness.property(u"library-favorite-0"_s, "title"), u"VOS"_s);

    // Phrases by keyboard: the chooser takes the focus, Cancelar changes nothing, Enter on a row moves.
    harness.click(u"library-tab-1"_s);
    chooseFromMenu(harness, u"library-phrase-menu-0"_s, u"library-phrase-menu-0-moveToPosition"_s);
    ASSERT_TRUE(waitUntil([&] { return harness.property(u"position-chooser"_s, "opened").toBool(); }));
    harness.click(u"position-cancel"_s);
    ASSERT_TRUE(harness.waitClosed(u"position-chooser"_s));
    // Row 0 must still be «Frase 1» after cancelling. Had the cancelled chooser moved anything,
    // the final order checked below would come out differently.
    chooseFromMenu(harness, u"library-phrase-menu-0"_s, u"library-phrase-menu-0-moveToPosition"_s);
    ASSERT_TRUE(waitUntil([&] { return harness.property(u"position-chooser"_s, "opened").toBool(); }));
    ASSERT_TRUE(harness.tabTo(u"position-2"_s));
    harness.key(Qt::Key_Return);
    ASSERT_TRUE(harness.waitClosed(u"position-chooser"_s));
    ASSERT_TRUE(settled(harness));
    const ProfileLibrary reordered = storedLibrary();
    QStringList labels;
    for (const SavedPhrase &phrase : reordered.phrases()) {
        labels.append(phrase.label());
    }
    // The same rule as for favourites: 1, 2, 3 becomes 2, 3, 1 when the first phrase goes to index
    // 2.
    EXPECT_EQ(labels, (QStringList{u"Frase 2"_s, u"Frase 3"_s, u"Frase 1"_s}));

    // While a search narrows the list there are no positions to choose from.
    ASSERT_TRUE(harness.tabTo(u"library-search"_s));
    // All three labels contain this word, apart from the capital letter, so no row drops out. The
    // entry disappears because there is a search at all, not because the list got shorter.
    harness.type(u"frase"_s);
    ASSERT_TRUE(harness.tabTo(u"library-phrase-menu-0"_s));
    harness.key(Qt::Key_Space);
    // Another entry of the same menu is awaited first. Without that, the missing entry could
    // simply mean that the menu had not opened yet.
    ASSERT_TRUE(waitUntil([&] { return harness.usable(u"library-phrase-menu-0-useAsNew"_s); }));
    EXPECT_FALSE(offered(harness, u"library-phrase-menu-0-moveToPosition"_s));
    harness.key(Qt::Key_Escape);
}

TEST_F(ProfileLibraryDialogTest, AtOneHundredPhrasesNoneCanBeAddedOrDuplicatedUntilOneIsDeleted)
{
    // Exactly at the limit. The phrases are stored through the view model, as making a hundred in
    // the editor would be slow.
    storePhrases(100);
    DialogHarness harness;
    open(harness);
    harness.click(u"library-tab-1"_s);
    EXPECT_FALSE(harness.usable(u"library-new-phrase"_s));
    harness.click(u"library-phrase-menu-0"_s);
    // The delete entry shows that the menu is open, which gives the check on the missing duplicate
    // entry its meaning.
    ASSERT_TRUE(waitUntil([&] { return harness.usable(u"library-phrase-menu-0-delete"_s); }));
    EXPECT_FALSE(offered(harness, u"library-phrase-menu-0-duplicatePhrase"_s));
    // Deleting asks for no confirmation here and brings the count from 100 to 99, which makes room
    // for one phrase again.
    harness.click(u"library-phrase-menu-0-delete"_s);
    ASSERT_TRUE(settled(harness));
    EXPECT_EQ(storedLibrary().phrases().size(), 99);
    EXPECT_TRUE(harness.usable(u"library-new-phrase"_s));
    harness.click(u"library-phrase-menu-0"_s);
    EXPECT_TRUE(waitUntil([&] { return harness.usable(u"library-phrase-menu-0-duplicatePhrase"_s); }));
    harness.key(Qt::Key_Escape);
}

TEST_F(ProfileLibraryDialogTest, AFailedWriteShowsTheErrorAndKeepsWhatWasStored)
{
    storePhrases(1);
    DialogHarness harness;
    open(harness);
    harness.click(u"library-tab-1"_s);
    // The vault's pending file cannot be replaced: every write fails before the store is touched.
    const QString pending = QDir(m_scratch.filePath(u"vault"_s)).filePath(u"profiles-v1.pending"_s);
    // Puts a directory where the pending file belongs, with another directory inside it. As it is
    // not empty, it can be neither overwritten nor removed the way a file can. It is made after
    // the dialog has opened, so the first read is undisturbed.
    ASSERT_TRUE(QDir().mkpath(QDir(pending).filePath(u"inside"_s)));

    harness.click(u"library-new-phrase"_s);
    // Passes false because the editor comes back after the failed write, so waiting for it to stay
    // closed would depend on timing.
    fillEditor(harness, u"Agua"_s, u"Quiero agua"_s, false);
    ASSERT_TRUE(waitUntil([&] { return harness.usable(u"library-error"_s); }));
    EXPECT_EQ(harness.property(u"library-error"_s, "text"), u"No se pudieron leer o guardar los cambios."_s);
    EXPECT_TRUE(harness.property(u"library-dialog"_s, "visible").toBool());
    // The list still shows only the phrase that was stored at the start, not the one whose write
    // failed.
    EXPECT_EQ(harness.property(u"library-phrases"_s, "count").toInt(), 1);

    // What was typed is not lost: the editor comes back with it, and saving again works.
    ASSERT_TRUE(waitUntil([&] { return harness.property(u"saved-phrase-editor"_s, "opened").toBool(); }));
    EXPECT_EQ(harness.property(u"saved-phrase-editor"_s, "title"), u"Nueva frase"_s);
    EXPECT_EQ(harness.property(u"saved-phrase-text"_s, "text"), u"Quiero agua"_s);
    // Clears the way for the pending file, so the same save can now succeed without anything being
    // typed again.
    ASSERT_TRUE(QDir(pending).removeRecursively());
    ASSERT_TRUE(harness.tabTo(u"confirm-save-phrase"_s));
    harness.key(Qt::Key_Return);
    ASSERT_TRUE(harness.waitClosed(u"saved-phrase-editor"_s));
    ASSERT_TRUE(settled(harness));
    EXPECT_FALSE(harness.usable(u"library-error"_s));
    // One phrase from the start and one from the repeated save. A third would mean that the failed
    // attempt had left something behind.
    ASSERT_EQ(storedLibrary().phrases().size(), 2);
    EXPECT_EQ(storedLibrary().phrases()[1].text(), u"Quiero agua"_s);
}

/** The control keys of the targets switch scanning goes through, a group as "key(inner keys)". */
QString scanNames(const QList<ItemScanTree::Node> &nodes)
{
    // Calls itself for the children of a group and joins names with spaces. A row whose children
    // are its phrase and its menu button gives "library-phrase-0(Frase 1. Texto 1
    // library-phrase-menu-0)".
    QStringList names;
    for (const ItemScanTree::Node &node : nodes) {
        // Targets without an object name are listed by their spoken label, which is why the phrase
        // inside a row appears as its label and text.
        QString name = node.item ? node.item->objectName() : QString();
        if (name.isEmpty() && node.target) {
            name = node.target->spokenLabel();
        }
        names.append(node.group ? name + u'(' + scanNames(node.children) + u')' : name);
    }
    return names.join(u' ');
}

TEST_F(ProfileLibraryDialogTest, SwitchScanningReachesTheTabsTheActionsAndEachRowWithItsMenu)
{
    storePhrases(2);
    // With an empty message the review action is disabled, so a pictogram is needed for it to be
    // among the scanned targets.
    viewModel().addSymbol(viewModel().symbols().front());
    DialogHarness harness;
    open(harness);
    harness.click(u"library-tab-1"_s);
    ItemScanTree tree;
    // The tree starts at the item that the dialog's scan target gives, so the host around the
    // dialog is not part of it.
    tree.rebuild(ScanTarget::of(harness.find(u"library-dialog"_s))->item());
    // An empty path stands for the root. Its nine children are the search field, three tabs, two
    // actions, two rows and the close button.
    ASSERT_EQ(tree.childCount({}), 9);
    std::vector<QString> names;
    for (int i = 0; i < tree.childCount({}); ++i) {
        const ItemScanTree::Node *node = tree.node({i});
        names.push_back(scanNames({*node}));
    }
    EXPECT_EQ(names, (std::vector<QString>{
                         u"library-search"_s, u"library-tab-0"_s, u"library-tab-1"_s, u"library-tab-2"_s,
                         u"library-new-phrase"_s, u"library-review-and-save"_s,
                         u"library-phrase-0(Frase 1. Texto 1 library-phrase-menu-0)"_s,
                         u"library-phrase-1(Frase 2. Texto 2 library-phrase-menu-1)"_s, u"library-close"_s}));
}

/** Switches in @p harness: what the highlight is on, moving it and choosing, as a person presses them. */
class Switches
{
public:
    // Finds the controller and the clock by object name, so the harness must already have loaded
    // the scanned host; otherwise both pointers are null. The harness is held by reference and has
    // to outlive this object.
    Switches(DialogHarness &harness, bool step)
        : m_harness(harness)
        , m_step(step)
        , m_access(qobject_cast<AccessController *>(harness.find(u"access"_s)))
        , m_clock(qobject_cast<ManualAccessClock *>(harness.find(u"clock"_s)))
    {
    }

    [[nodiscard]] AccessController &access() const { return *m_access; }
    [[nodiscard]] QString highlighted() const
    {
        // An empty rectangle means that nothing is highlighted. The dash then stands in for the
        // label, so that a label left from before is not taken for the current target.
        return m_access->highlightRect().isEmpty() ? u"-"_s : m_access->highlightLabel();
    }
    [[nodiscard]] int presses() const { return m_presses; }

    /** Moves the highlight (a press of Space, or an interval) until it is on @p label; false if never. */
    bool reach(const QString &label)
    {
        // The label is compared before each move, so a target that is already highlighted costs no
        // press. Forty moves without success end the search.
        for (int moves = 0; moves < 40 && highlighted() != label; ++moves) {
            if (m_step) {
                press(Qt::Key_Space);
            } else {
                // With one switch the highlight moves by itself. Advancing the manual clock by
                // exactly one interval makes one move without real waiting.
                m_clock->advance(m_access->settings().intervalMilliseconds());
            }
        }
        return highlighted() == label;
    }
    /** Chooses what is highlighted: Enter with two switches, Space with one. */
    void choose() { press(m_step ? Qt::Key_Return : Qt::Key_Space); }

private:
    void press(Qt::Key key)
    {
        // Counts real presses only, not moves made by the clock. In the long-list test one switch
        // therefore counts just its three choices: block, row and phrase. Two switches add a press
        // per move, and the eighth block is the 14th stop: 1 search field + 3 tabs + 2 actions + 8
        // blocks.
        ++m_presses;
        // Sends the press and the release, since a switch press is complete only with both, then
        // lets pending events run so that the highlight is up to date when it is read next.
        QTest::keyPress(&m_harness.window(), key);
        QTest::keyRelease(&m_harness.window(), key);
        QCoreApplication::processEvents();
    }

    DialogHarness &m_harness;
    bool m_step;
    AccessController *m_access;
    ManualAccessClock *m_clock;
    int m_presses = 0;
};

TEST_F(ProfileLibraryDialogTest, EveryPhraseOfALongListIsReachedByOneOrTwoSwitchesAndDrawnWithTheRing)
{
    storePhrases(60);
    for (const bool step : {true, false}) {
        SCOPED_TRACE(step ? "two switches" : "one switch");
        // The first pass leaves «Texto 57» in the message; without clearing, the second pass would
        // not start from an empty one.
        viewModel().clear();
        DialogHarness harness;
        ASSERT_NE(harness.loadQml(scannedHost,
                                  {{u"viewModel"_s, QVariant::fromValue(&viewModel())}, {u"step"_s, step}}),
                  nullptr);
        ASSERT_TRUE(harness.openPopup(u"library-dialog"_s));
        ASSERT_TRUE(waitUntil([&] { return !harness.property(u"library-loading"_s, "visible").toBool(); }));
        harness.click(u"library-tab-1"_s);
        // The list makes only the rows near what it shows: the last ones are not made yet.
        ASSERT_EQ(harness.property(u"library-phrases"_s, "count").toInt(), 60);
        // Confirms that the row does not exist yet. Otherwise the test would not show that
        // scanning can reach rows the list has still to create.
        ASSERT_EQ(parlima::testing::findItem(harness.window().contentItem(), u"library-phrase-56"_s),
                  nullptr);

        Switches switches(harness, step);
        // The rows come in blocks of eight, each named by its first row.
        ASSERT_TRUE(switches.reach(u"Frase 57 …"_s)) << switches.highlighted().toStdString();
        // Choosing a block leads to the rows inside it, and choosing a row leads to its phrase and
        // its menu button. Only the third choice uses the phrase.
        switches.choose();
        ASSERT_TRUE(switches.reach(u"Frase 57"_s)) << switches.highlighted().toStdString();
        // The row has scrolled into view, and the ring is drawn round it there.
        QQuickItem *row = harness.item(u"library-phrase-56"_s);
        ASSERT_NE(row, nullptr);
        QQuickItem *list = harness.item(u"library-phrases"_s);
        // The list, the row and the highlight are all compared in scene coordinates, as each item
        // measures from its own corner.
        const QRectF shown = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
        const QRectF drawn = switches.access().highlightRect();
        EXPECT_TRUE(shown.contains(row->mapRectToScene(QRectF(0, 0, row->width(), row->height()))));
        EXPECT_EQ(drawn, row->mapRectToScene(QRectF(0, 0, row->width(), row->height())));
        const auto look = harness.find(u"scanHighlight"_s)->property("look").value<ScanHighlightStyle>();
        const QImage picture = harness.window().grabWindow();
        // Picks a point in the middle of the ring's lower edge: below the highlighted rectangle by
        // the gap and then half the thickness of the ring. The colour there shows that the ring
        // was really painted, not just computed.
        const QPointF onRing(drawn.center().x(), drawn.bottom() + look.gapWidth() + look.ringWidth() / 2);
        EXPECT_EQ(picture.pixelColor(onRing.toPoint()), look.ring());

        switches.choose();
        ASSERT_TRUE(switches.reach(u"Frase 57. Texto 57"_s)) << switches.highlighted().toStdString();
        switches.choose();
        ASSERT_TRUE(harness.waitClosed(u"library-dialog"_s));
        EXPECT_EQ(viewModel().literalText(), u"Texto 57"_s);
        // Few steps for the 57th of 60 rows: the search field, three tabs, two actions, eight blocks.
        EXPECT_LE(switches.presses(), step ? 20 : 4);
    }
}

/** Whether @p item lies wholly inside what @p view shows. */
bool shownIn(const QQuickItem *item, const QQuickItem *view)
{
    // Both rectangles are mapped to the scene to be comparable. A row cut off at the edge of the
    // view does not count as shown.
    return view->mapRectToScene(QRectF(0, 0, view->width(), view->height()))
        .contains(item->mapRectToScene(QRectF(0, 0, item->width(), item->height())));
}

TEST_F(ProfileLibraryDialogTest, ALongListIsScrolledByDwellOnItsScrollBarAndFollowsTheKeyboard)
{
    storePhrases(60);
    {
        SCOPED_TRACE("dwell");
        DialogHarness harness;
        // Replaces the host's default method, so the same QML is now operated by resting the
        // pointer.
        ASSERT_NE(harness.loadQml(scannedHost, {{u"viewModel"_s, QVariant::fromValue(&viewModel())},
                                                {u"step"_s, false},
                                                {u"method"_s, int(AccessController::Dwell)}}),
                  nullptr);
        ASSERT_TRUE(harness.openPopup(u"library-dialog"_s));
        ASSERT_TRUE(waitUntil([&] { return !harness.property(u"library-loading"_s, "visible").toBool(); }));
        harness.click(u"library-tab-1"_s);
        QQuickItem *list = harness.item(u"library-phrases"_s);
        QQuickItem *bar = nullptr;
        // The scroll bar has no object name to search for, so it is recognised by its class among
        // the direct children of the list.
        for (QQuickItem *child : list->childItems()) {
            bar = child->inherits("QQuickScrollBar") ? child : bar;
        }
        ASSERT_NE(bar, nullptr);
        auto *clock = qobject_cast<ManualAccessClock *>(harness.find(u"clock"_s));
        // Looked up anew on each call, because the list creates rows while it scrolls and a stored
        // pointer could be null or out of date.
        const auto lastRow = [&] {
            return parlima::testing::findItem(harness.window().contentItem(), u"library-phrase-59"_s);
        };
        // Resting low on the scroll bar pages the list down, page after page, until its end shows.
        const QRectF track = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height()));
        // Four pixels above the end of the bar, so the pointer stays on the track beneath the
        // handle while the list is near its top.
        QTest::mouseMove(&harness.window(), QPointF(track.center().x(), track.bottom() - 4).toPoint());
        // Goes on in steps of a tenth of a second on the manual clock, for 120 seconds at most.
        // The null check has to come first, since shownIn() reads from the row.
        for (int tenths = 0; tenths < 1200 && (lastRow() == nullptr || !shownIn(lastRow(), list)); ++tenths) {
            clock->advance(100);
        }
        ASSERT_NE(lastRow(), nullptr);
        ASSERT_TRUE(shownIn(lastRow(), list));
        // Resting on the last phrase chooses it.
        const QPointF onRow = lastRow()->mapToScene(QPointF(40, lastRow()->height() / 2));
        QTest::mouseMove(&harness.window(), onRow.toPoint());
        // Allows up to four seconds on the clock and stops as soon as the dialog begins to close,
        // so no further dwell time runs after the choice.
        for (int tenths = 0; tenths < 40 && harness.property(u"library-dialog"_s, "opened").toBool();
             ++tenths) {
            clock->advance(100);
        }
        ASSERT_TRUE(harness.waitClosed(u"library-dialog"_s));
        EXPECT_EQ(viewModel().literalText(), u"Texto 60"_s);
    }
    {
        SCOPED_TRACE("keyboard");
        // The message still holds «Texto 60» from the dwell part, which would make the final check
        // pass without the keyboard doing anything.
        viewModel().clear();
        DialogHarness harness;
        open(harness);
        harness.click(u"library-tab-1"_s);
        QQuickItem *list = harness.item(u"library-phrases"_s);
        const auto lastRow = [&] {
            return parlima::testing::findItem(harness.window().contentItem(), u"library-phrase-59"_s);
        };
        // Each row takes two stops, the phrase and its menu button, so sixty rows need about 120
        // presses besides the controls above them. The limit of 300 leaves room and still ends the
        // loop if the focus never arrives.
        for (int tabs = 0; tabs < 300 && (lastRow() == nullptr || !lastRow()->hasActiveFocus()); ++tabs) {
            harness.key(Qt::Key_Tab);
        }
        ASSERT_NE(lastRow(), nullptr);
        ASSERT_TRUE(lastRow()->hasActiveFocus());
        // Focus alone must scroll the list: the row has to be wholly visible, not merely created.
        EXPECT_TRUE(shownIn(lastRow(), list));
        harness.key(Qt::Key_Return);
        ASSERT_TRUE(harness.waitClosed(u"library-dialog"_s));
        EXPECT_EQ(viewModel().literalText(), u"Texto 60"_s);
    }
}

// Runs the same dialog over stored content that the library cannot be read from. Everything else
// comes from the base fixture.
class ProfileLibraryDialogDamagedTest : public ProfileLibraryDialogTest
{
protected:
    void prepareVault() override
    {
        // Saved under the library's own key before the session starts, so the first load already
        // meets it. It is well-formed JSON, so it is the content that is refused and not the
        // syntax.
        runTask(snapshotsOf(LocalProfile::primaryId())->save(u"library.v1"_s, u"{\"version\": 7}"_s));
    }
};

TEST_F(ProfileLibraryDialogDamagedTest, AnUnreadableLibraryShowsWhyAndOffersToReadItAgain)
{
    DialogHarness harness;
    open(harness);
    EXPECT_TRUE(harness.property(u"library-empty"_s, "visible").toBool());
    EXPECT_TRUE(harness.usable(u"library-retry"_s));
    // The tabs are hidden as long as no library could be read, so the dialog offers nothing that
    // would work on a missing one.
    EXPECT_FALSE(harness.property(u"library-tabs"_s, "visible").toBool());
    // The stored content has not changed, so reading again must end in the same state, with the
    // dialog still able to close.
    harness.click(u"library-retry"_s);
    ASSERT_TRUE(waitUntil([&] { return !harness.property(u"library-loading"_s, "visible").toBool(); }));
    EXPECT_TRUE(harness.property(u"library-empty"_s, "visible").toBool());
    harness.click(u"library-close"_s);
    EXPECT_TRUE(harness.waitClosed(u"library-dialog"_s));
}

/** The dialog as the home screen opens it from its menu, with the screen's composer and review. */
class ProfileLibraryFromScreenTest : public HomeScreenFixture
{
protected:
    // The dialog tests of this program set the style already; setting it again only complains.
    static void SetUpTestSuite()
    {
        // Qt Quick Controls needs its style chosen before the first controls are loaded, so this
        // happens once for the suite and not in each test.
        if (QQuickStyle::name() != u"Material"_s) {
            QQuickStyle::setStyle(u"Material"_s);
        }
    }

    void openSavedPhrases()
    {
        // Goes the way a user does, from the screen's menu to the saved items, and ends on the
        // phrases tab. The wait is needed because the dialog and its tabs exist only some time
        // after the menu entry is chosen.
        ASSERT_TRUE(screen.click(u"communication-menu"_s));
        ASSERT_TRUE(screen.click(u"menu-saved"_s));
        ASSERT_TRUE(waitUntil([this] { return screen.item(u"library-tab-1"_s) != nullptr; }));
        ASSERT_TRUE(screen.click(u"library-tab-1"_s));
    }

    void useFirstPhraseAsNewMessage()
    {
        ASSERT_TRUE(screen.click(u"library-phrase-menu-0"_s));
        ASSERT_TRUE(screen.click(u"library-phrase-menu-0-useAsNew"_s));
    }

    bool libraryClosed()
    {
        // On the home screen a closed dialog can no longer be found, so its absence is the sign
        // that it has closed.
        return waitUntil([this] { return screen.item(u"library-dialog"_s) == nullptr; });
    }
};

TEST_F(ProfileLibraryFromScreenTest, APhraseReplacesTheMessageAfterConfirmationAndDeshacerBringsItBack)
{
    (void)runTask(viewModel().updateLibrary(
        [](const ProfileLibrary &library) { return library.addPhrase(u"Agua"_s, u"Quiero agua"_s); }));
    // An empty message is replaced without asking.
    openSavedPhrases();
    // No question is answered here: the dialog closes straight after the choice, because there is
    // nothing in the message to lose.
    useFirstPhraseAsNewMessage();
    ASSERT_TRUE(libraryClosed());
    EXPECT_EQ(viewModel().literalText(), u"Quiero agua"_s);

    ASSERT_TRUE(screen.click(u"clear-message"_s));
    // Prepares a message in two parts, a pictogram already in it and a word that is still only in
    // the text field.
    ASSERT_TRUE(screen.click(u"quick-symbol_me"_s));
    ASSERT_TRUE(screen.click(u"phrase-text-input"_s));
    screen.type(u"buenas"_s);
    openSavedPhrases();
    useFirstPhraseAsNewMessage();
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"library-replace-confirm-dialog"_s) != nullptr; }));
    ASSERT_TRUE(screen.click(u"library-replace-confirm-cancel"_s));
    // The typed word is not in the message yet, so cancelling must not have moved it there either.
    EXPECT_EQ(viewModel().literalText(), u"YO"_s) << "cancelling keeps the message";
    ASSERT_NE(screen.item(u"library-dialog"_s), nullptr);

    // Cancelling left the dialog open on the same tab, so the row's menu can be used again
    // directly.
    useFirstPhraseAsNewMessage();
    ASSERT_TRUE(screen.click(u"library-replace-confirm-accept"_s));
    ASSERT_TRUE(libraryClosed());
    EXPECT_EQ(viewModel().literalText(), u"Quiero agua"_s);
    // The typed text went into the message before it was replaced, so undoing brings back both.
    ASSERT_TRUE(screen.click(u"undo-message"_s));
    // A single undo is enough: the message comes back as it stood just before the replacement,
    // with the typed word already joined to the pictogram.
    EXPECT_EQ(viewModel().literalText(), u"YO buenas"_s);
    EXPECT_EQ(WarningCatcher::caught(), QStringList());
}

TEST_F(ProfileLibraryFromScreenTest, ReviewAndSaveClosesTheDialogAndSavesTheReviewedMessage)
{
    openSavedPhrases();
    // Checked with both the message and the text field empty. The action needs something to save,
    // so the rest of the test composes a message first.
    EXPECT_FALSE(screen.item(u"library-review-and-save"_s)->isEnabled()) << "nothing to save yet";
    screen.key(Qt::Key_Escape);
    ASSERT_TRUE(libraryClosed());

    ASSERT_TRUE(screen.click(u"quick-symbol_me"_s));
    ASSERT_TRUE(screen.click(u"quick-symbol_want"_s));
    ASSERT_TRUE(screen.click(u"phrase-text-input"_s));
    screen.type(u"buenas"_s);
    openSavedPhrases();
    // The dialog has to close before the review opens, and the test waits for the two in that
    // order.
    ASSERT_TRUE(screen.click(u"library-review-and-save"_s));
    ASSERT_TRUE(libraryClosed());
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"sentence-review-dialog"_s) != nullptr; }));
    // The object name belongs to an item inside the review, and the title is a property of that
    // item's parent.
    EXPECT_EQ(screen.item(u"sentence-review-dialog"_s)->parent()->property("title"), u"Frase para guardar"_s);
    EXPECT_EQ(viewModel().literalText(), u"YO QUERER buenas"_s) << "the typed text joined the message";
    ASSERT_TRUE(screen.click(u"confirm-reviewed-message"_s));
    // Confirming starts the save without waiting for it, so the store is asked repeatedly until
    // the phrase is there.
    ASSERT_TRUE(waitUntil([this] { return runTask(viewModel().loadLibrary()).phrases().size() == 1; }));
    // Looks only for the typed word, so the check does not depend on the exact wording that the
    // review produces.
    EXPECT_TRUE(runTask(viewModel().loadLibrary()).phrases().front().text().contains(u"buenas"_s));
    EXPECT_EQ(WarningCatcher::caught(), QStringList());
}

} // namespace
