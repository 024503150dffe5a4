// SPDX-License-Identifier: GPL-3.0-or-later
// The saved-items dialog over a real profile session: favourites from the message, a phrase found by
// search and put into the message, the history switch with its confirmation, and an unreadable library.
#include "tests/support/dialog_harness.h"
#include "tests/support/run_task.h"
#include "tests/support/startup_fixture.h"

#include <QQuickWindow>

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
    required property CommunicationViewModel viewModel
    ProfileLibraryDialog { objectName: "library-dialog"; viewModel: host.viewModel }
}
)";

class ProfileLibraryDialogTest : public parlima::testing::StartupFixture
{
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        prepareVault();
        ASSERT_TRUE(start());
    }

    virtual void prepareVault() {}

    void open(DialogHarness &harness)
    {
        ASSERT_NE(harness.loadQml(host, {{u"viewModel"_s, QVariant::fromValue(&viewModel())}}), nullptr);
        ASSERT_TRUE(harness.openPopup(u"library-dialog"_s));
        ASSERT_TRUE(waitUntil([&] { return !harness.property(u"library-loading"_s, "visible").toBool(); }));
    }

    ProfileLibrary storedLibrary() { return runTask(viewModel().loadLibrary()); }
};

TEST_F(ProfileLibraryDialogTest, TheMessagePictogramsBecomeFavouritesAndAFavouriteGoesIntoTheMessage)
{
    const AacSymbol first = viewModel().symbols().front();
    viewModel().addSymbol(first);
    DialogHarness harness;
    open(harness);
    EXPECT_EQ(harness.property(u"library-dialog"_s, "title"), u"Guardados"_s);
    harness.click(u"library-save-message"_s);
    ASSERT_TRUE(waitUntil([&] { return storedLibrary().favorites().size() == 1; }));
    ASSERT_TRUE(waitUntil([&] { return harness.find(u"library-favorite-0"_s) != nullptr; }));
    EXPECT_EQ(harness.property(u"library-favorite-0"_s, "title"), first.label());
    // Saving again adds nothing: the pictogram is a favourite already.
    harness.click(u"library-save-message"_s);
    ASSERT_TRUE(waitUntil([&] { return harness.usable(u"library-save-message"_s); }));
    EXPECT_EQ(storedLibrary().favorites().size(), 1);

    harness.click(u"library-favorite-0"_s);
    ASSERT_TRUE(harness.waitClosed(u"library-dialog"_s));
    EXPECT_EQ(viewModel().messageLength(), 2);
}

TEST_F(ProfileLibraryDialogTest, SearchFindsAPhraseByItsTextAndTappingItPutsItIntoTheMessage)
{
    const CommunicationViewModel::LibraryChange add = [](const ProfileLibrary &library) {
        return library.addPhrase(u"Saludo"_s, u"Hola, ¿cómo estás?"_s).addPhrase(u"Agua"_s, u"Quiero agua"_s);
    };
    (void)runTask(viewModel().updateLibrary(add));
    DialogHarness harness;
    open(harness);
    harness.click(u"library-tab-1"_s);
    ASSERT_TRUE(harness.item(u"library-search"_s)->hasActiveFocus() || harness.tabTo(u"library-search"_s));
    harness.type(u"como"_s);
    ASSERT_TRUE(waitUntil([&] { return harness.property(u"library-phrase-0"_s, "title") == u"Saludo"_s; }));
    EXPECT_EQ(harness.accessibleName(u"library-phrase-0"_s), u"Saludo. Hola, ¿cómo estás?"_s);
    EXPECT_EQ(harness.property(u"library-phrases"_s, "count").toInt(), 1);
    harness.click(u"library-search-clear"_s);
    EXPECT_EQ(harness.property(u"library-phrases"_s, "count").toInt(), 2);

    ASSERT_TRUE(harness.tabTo(u"library-phrase-1"_s));
    harness.key(Qt::Key_Return);
    ASSERT_TRUE(harness.waitClosed(u"library-dialog"_s));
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
    EXPECT_FALSE(harness.property(u"library-history"_s, "checked").toBool()) << "not before confirmation";
    harness.click(u"library-history-confirm-accept"_s);
    ASSERT_TRUE(waitUntil([&] { return harness.property(u"library-history"_s, "checked").toBool(); }));
    ASSERT_TRUE(harness.waitClosed(u"library-history-confirm-dialog"_s));
    ASSERT_TRUE(waitUntil([&] { return harness.usable(u"library-history"_s); }));
    EXPECT_TRUE(storedLibrary().historyEnabled());

    harness.click(u"library-history"_s);
    ASSERT_TRUE(waitUntil([&] { return !storedLibrary().historyEnabled(); }));
}

class ProfileLibraryDialogDamagedTest : public ProfileLibraryDialogTest
{
protected:
    void prepareVault() override
    {
        runTask(snapshotsOf(LocalProfile::primaryId())->save(u"library.v1"_s, u"{\"version\": 7}"_s));
    }
};

TEST_F(ProfileLibraryDialogDamagedTest, AnUnreadableLibraryShowsWhyAndOffersToReadItAgain)
{
    DialogHarness harness;
    open(harness);
    EXPECT_TRUE(harness.property(u"library-empty"_s, "visible").toBool());
    EXPECT_TRUE(harness.usable(u"library-retry"_s));
    EXPECT_FALSE(harness.property(u"library-tabs"_s, "visible").toBool());
    harness.click(u"library-retry"_s);
    ASSERT_TRUE(waitUntil([&] { return !harness.property(u"library-loading"_s, "visible").toBool(); }));
    EXPECT_TRUE(harness.property(u"library-empty"_s, "visible").toBool());
    harness.click(u"library-close"_s);
    EXPECT_TRUE(harness.waitClosed(u"library-dialog"_s));
}

} // namespace
