// SPDX-License-Identifier: GPL-3.0-or-later
// The personal vocabulary dialog over a live profile session (real vault, catalog and view models),
// worked by mouse and keyboard.
#include "app/ui/core/images/pictogram_image_provider.h"
#include "app/ui/features/communication/view_models/pictogram_catalog_view_model.h"
#include "tests/support/dialog_harness.h"
#include "tests/support/qt_printers.h"
#include "tests/support/run_task.h"
#include "tests/support/screen_capture.h"
#include "tests/support/startup_fixture.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::DialogHarness;
using parlima::testing::runTask;
using parlima::testing::waitUntil;

namespace {

// Puts the dialog in a QML host that receives both view models as required properties, and its
// chosen signal runs addChosenToMessage on the catalog model, which is the path from a picked card
// to the message. The tests prepare the vocabulary through the view model, then open the dialog,
// work it, and compare what the dialog shows with what the view model holds.
const QByteArray host = parlima::testing::lookHostQml("vocabulary-host", R"(
    required property CommunicationViewModel communication
    required property PictogramCatalogViewModel catalogModel
    PersonalVocabularyDialog {
        objectName: "personal-vocabulary-dialog"
        viewModel: host.communication
        catalog: host.catalogModel
        onChosen: host.catalogModel.addChosenToMessage()
    }
)");

class PersonalVocabularyDialogTest : public parlima::testing::StartupFixture
{
protected:
    PictogramCatalogViewModel &catalog()
    {
        // Needs a started session, because the result of the cast is dereferenced directly.
        return *qobject_cast<PictogramCatalogViewModel *>(session()->catalog());
    }

    /** The first catalog matches of @p query. */
    QList<AacSymbol> search(const QString &query)
    {
        // This is the same catalog model that the dialog gets later, so the search opens it, waits
        // for the results, copies them and closes it again before returning.
        catalog().start(u"Inicio"_s, CommunicationSequence());
        catalog().submitQuery(query);
        EXPECT_TRUE(waitUntil([this] { return !catalog().loading(); }));
        QList<AacSymbol> found = catalog().items();
        catalog().close();
        return found;
    }

    QStringList savedIds()
    {
        // Keeps the order of savedPictograms, so comparing the list checks the positions as well
        // as the contents.
        QStringList ids;
        for (const SavedPictogram &entry : viewModel().savedPictograms()) {
            ids.append(entry.catalogId());
        }
        return ids;
    }

    QQuickItem *open(DialogHarness &harness)
    {
        harness.showPictograms();
        QQuickItem *item = harness.loadQml(host, {{u"communication"_s, QVariant::fromValue(&viewModel())},
                                                  {u"catalogModel"_s, QVariant::fromValue(&catalog())}});
        // EXPECT is used because a fatal ASSERT cannot be used in a function that returns a value;
        // the callers assert on the returned item instead.
        EXPECT_TRUE(item && harness.openPopup(u"personal-vocabulary-dialog"_s));
        return item;
    }
};

} // namespace

TEST_F(PersonalVocabularyDialogTest, MovesEditsAndRemovesPersonalPictograms)
{
    ASSERT_TRUE(start());
    ASSERT_TRUE(unlockEditing());
    // Pictograms that have a picture in the build's data (not every catalog pictogram has one).
    QList<AacSymbol> water;
    // Two searches are joined to get enough pictures, so the list can also hold matches for "casa"
    // despite its name.
    for (const AacSymbol &symbol : search(u"agua"_s) + search(u"casa"_s)) {
        if (QFile::exists(QStringLiteral(PARLIMA_BUILD_DATA_DIR "/") + symbol.imageAsset())) {
            water.append(symbol);
        }
    }
    // Stops the test here if there are too few, since indexes 0 to 2 are read below.
    ASSERT_GE(water.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // Each save finishes before the next begins, which fixes the order. The labels "Agua 0" to
        // "Agua 2" keep the original index, so an entry can still be recognised after it moves.
        ASSERT_TRUE(runTask(viewModel().savePictogram(water.at(i), u"Bebidas"_s,
                                                      u"Agua "_s + QString::number(i), u"noun"_s)));
    }
    const QStringList ids{water.at(0).symbolId(), water.at(1).symbolId(), water.at(2).symbolId()};
    ASSERT_EQ(savedIds(), ids);

    DialogHarness harness;
    ASSERT_NE(open(harness), nullptr);
    EXPECT_EQ(harness.property(u"personal-vocabulary-dialog"_s, "title"), u"Mis pictogramas"_s);
    // The first entry has nothing before it and the last nothing after it, so those two buttons
    // are not usable.
    EXPECT_FALSE(harness.usable(u"move-before-"_s + ids[0]));
    EXPECT_FALSE(harness.usable(u"move-after-"_s + ids[2]));
    parlima::testing::captureLooks(harness, harness.find(u"vocabulary-host"_s), u"personal-vocabulary"_s);

    harness.click(u"move-after-"_s + ids[0]);
    // Waiting for the new order as well as for the busy flag keeps the check from passing before
    // the move has started.
    ASSERT_TRUE(waitUntil([&] { return !viewModel().vocabularyBusy() && savedIds().first() == ids[1]; }));
    EXPECT_EQ(savedIds(), (QStringList{ids[1], ids[0], ids[2]}));

    harness.click(u"remove-"_s + ids[2]);
    ASSERT_TRUE(waitUntil([&] { return !viewModel().vocabularyBusy() && savedIds().size() == 2; }));
    EXPECT_EQ(savedIds(), (QStringList{ids[1], ids[0]}));

    // Keyboard: the list takes the focus, Enter on the first row opens the editor with its settings;
    // "Usar en esta frase" closes both with the card, which goes into the message.
    ASSERT_TRUE(harness.tabTo(u"personal-vocabulary-rows"_s));
    harness.key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return harness.property(u"pictogram-editor-dialog"_s, "opened").toBool(); }));
    EXPECT_EQ(harness.property(u"pictogram-editor-dialog"_s, "title"), u"Editar pictograma"_s);
    // After the move the first row is ids[1], which was saved as "Agua 1", while its position
    // index is now 0.
    EXPECT_EQ(harness.property(u"pictogram-label"_s, "text"), u"Agua 1"_s);
    EXPECT_EQ(harness.property(u"pictogram-position"_s, "currentIndex"), 0);
    harness.click(u"pictogram-use-in-phrase"_s);
    ASSERT_TRUE(harness.waitClosed(u"personal-vocabulary-dialog"_s));
    ASSERT_TRUE(waitUntil([&] { return viewModel().message().size() == 1; }));
    EXPECT_EQ(viewModel().messageSymbols().first().label(), u"Agua 1"_s);
}

TEST_F(PersonalVocabularyDialogTest, ShowsWhenThereIsNothingYetAndClosesWithEscape)
{
    ASSERT_TRUE(start());
    ASSERT_TRUE(unlockEditing());
    DialogHarness harness;
    ASSERT_NE(open(harness), nullptr);
    // Nothing has been saved in this test, so the dialog shows its empty text and the focus starts
    // on the close button.
    EXPECT_TRUE(harness.usable(u"personal-vocabulary-empty"_s));
    EXPECT_EQ(harness.property(u"personal-vocabulary-empty"_s, "text"),
              u"Todavía no agregaste pictogramas a tu tablero."_s);
    EXPECT_TRUE(harness.item(u"personal-vocabulary-close"_s)->hasActiveFocus());
    harness.key(Qt::Key_Escape);
    ASSERT_TRUE(harness.waitClosed(u"personal-vocabulary-dialog"_s));
}
