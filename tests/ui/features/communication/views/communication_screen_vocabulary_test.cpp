// SPDX-License-Identifier: GPL-3.0-or-later
// The home screen's ways into the catalogue, the personal pictograms and the personal boards, over the
// live start-up of a fresh profile, driven by the controls' keys with real mouse and key events.
#include "app/ui/core/images/decoded_image_cache.h"
#include "app/ui/core/images/pictogram_image_provider.h"
#include "app/ui/core/qml/qml_module.h"
#include "app/ui/features/communication/view_models/pictogram_catalog_view_model.h"
#include "tests/support/home_screen_fixture.h"
#include "tests/support/qt_printers.h"
#include "tests/support/screen_driver.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using namespace parlima::testing;

namespace {

// Works the home screen through its controls' keys and checks what appears on screen and what
// reaches the view models. The class adds typed access to the session's catalogue; the screen, the
// session and the message come from the base fixture. Loading and opening finish after the click
// that starts them, so the tests wait for a result before they act on it. Both tests end by
// requiring that no warning was caught on the way.
class CommunicationScreenVocabularyTest : public HomeScreenFixture
{
protected:
    // Needs a live session whose catalogue object is a PictogramCatalogViewModel, because the
    // result of the cast is dereferenced directly.
    PictogramCatalogViewModel &catalog()
    {
        return *qobject_cast<PictogramCatalogViewModel *>(session()->catalog());
    }
};

} // namespace

TEST_F(CommunicationScreenVocabularyTest, ACataloguePictogramUsedInThePhraseGoesIntoTheMessage)
{
    ASSERT_TRUE(screen.click(u"add-board-pictograms"_s));
    // Waits for the opening load as well as for the field, so that load is over before the search
    // is typed.
    ASSERT_TRUE(
        waitUntil([this] { return screen.item(u"catalog-search"_s) != nullptr && !catalog().loading(); }));
    screen.type(u"agua"_s);
    screen.key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return !catalog().loading() && catalog().loadedCount() > 0; }));
    // The id is read from the results, so the test does not depend on which pictogram the search
    // puts first.
    const QString first = catalog().items().first().symbolId();
    ASSERT_TRUE(screen.click(u"catalog-card-"_s + first));
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"pictogram-use-in-phrase"_s) != nullptr; }));
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"pictogram-use-in-phrase"_s)->isVisible(); }));
    ASSERT_TRUE(screen.click(u"pictogram-use-in-phrase"_s));
    ASSERT_TRUE(waitUntil([this] { return viewModel().message().size() == 1; }));
    EXPECT_EQ(viewModel().messageSymbols().first().symbolId(), first);
    EXPECT_TRUE(waitUntil([this] { return !catalog().isOpen(); }));
    EXPECT_EQ(WarningCatcher::caught(), QStringList());
}

TEST_F(CommunicationScreenVocabularyTest, TheBoardOpensThePersonalPictogramsAndThePersonalBoards)
{
    ASSERT_TRUE(screen.click(u"manage-personal-vocabulary"_s));
    ASSERT_TRUE(waitUntil([this] {
        QQuickItem *empty = screen.item(u"personal-vocabulary-empty"_s);
        return empty != nullptr && empty->isVisible();
    }));
    screen.key(Qt::Key_Escape);
    // Destroyed and hidden both count as closed. The next control lies on the board behind, so the
    // dialog has to be gone before it is clicked.
    ASSERT_TRUE(waitUntil([this] {
        QQuickItem *dialog = screen.item(u"personal-vocabulary-dialog"_s);
        return dialog == nullptr || !dialog->isVisible();
    }));

    ASSERT_TRUE(screen.click(u"open-personal-boards"_s));
    ASSERT_TRUE(waitUntil([this] {
        QQuickItem *message = screen.item(u"boards-message"_s);
        return message != nullptr && message->isVisible() &&
               message->property("text") == u"Todavía no hay tableros propios."_s;
    }));
    screen.key(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([this] {
        QQuickItem *dialog = screen.item(u"personal-boards-dialog"_s);
        return dialog == nullptr || !dialog->isVisible();
    }));
    EXPECT_EQ(WarningCatcher::caught(), QStringList());
}
