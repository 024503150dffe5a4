// SPDX-License-Identifier: GPL-3.0-or-later
// The catalog dialog and the pictogram editor in a real window, worked by key and mouse, over the
// real catalog and a personal vocabulary stored in the real vault.
#include "app/data/repositories/local_symbol_repository.h"
#include "app/data/repositories/personal_symbol_repository.h"
#include "app/data/services/local_symbol_provider.h"
#include "app/data/services/preferences_personal_vocabulary_store.h"
#include "app/ui/core/images/pictogram_image_provider.h"
#include "app/ui/features/communication/view_models/pictogram_catalog_view_model.h"
#include "tests/support/catalog_fixture.h"
#include "tests/support/dialog_harness.h"
#include "tests/support/qt_printers.h"
#include "tests/support/run_task.h"
#include "tests/support/screen_capture.h"
#include "tests/support/vault_test_fixture.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::DialogHarness;
using parlima::testing::runTask;
using parlima::testing::waitUntil;

namespace {

// Hosts the catalog dialog with a switch between two uses: chosenId is recorded in both, but the
// pictogram is added to the message only when selectionOnly is false. The fixture builds the view
// model over a catalog in a temporary folder and a vault-backed vocabulary, and its callbacks
// write to or read from the fixture's members. The tests open the dialog, drive it by key and
// mouse, wait for the model to finish loading, and then compare the dialog, the model and those
// members.
const QByteArray host = parlima::testing::lookHostQml("catalog-host", R"(
    required property PictogramCatalogViewModel catalogModel
    property bool selectionOnly: false
    property string boardCategory: "Inicio"
    property string chosenId
    PictogramCatalogDialog {
        objectName: "pictogram-catalog-dialog"
        catalog: host.catalogModel
        selectionOnly: host.selectionOnly
        boardCategory: host.boardCategory
        onChosen: (symbolId, label) => {
            host.chosenId = symbolId;
            if (!host.selectionOnly)
                host.catalogModel.addChosenToMessage();
        }
    }
)");

/** The name assistive technology reads for @p object. */
QString accessibleName(QObject *object)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(object);
    // An object without an accessible interface gives an empty name, so a comparison fails instead
    // of crashing.
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

/** Types @p text into the focused field, one key press per character. */
void typeText(DialogHarness &harness, const QString &text)
{
    for (const QChar c : text) {
        // The character travels as the event's text with an unknown key code, so letters such as
        // "ü" need no key of their own. The event goes to the window, which passes it to whichever
        // item has the focus.
        QTest::sendKeyEvent(QTest::Click, &harness.window(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Builds the real repositories and the view model by hand, without a session. The callbacks given
// to the model capture the fixture and look up its members when they are called, so a test can
// replace m_vocabulary or change m_composed after SetUp and the existing model will use the new
// value.
class PictogramCatalogDialogTest : public parlima::testing::VaultTestFixture
{
protected:
    void SetUp() override
    {
        VaultTestFixture::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be checked here
        // before going on without a vault.
        if (IsSkipped()) {
            return;
        }
        ASSERT_TRUE(m_data.isValid());
        // Each test gets its own copy on disk. The catalog file is needed when the dialog loads,
        // not only here: removing it after SetUp is enough to bring up the error.
        ASSERT_TRUE(parlima::testing::writeCatalog(m_data.path(), parlima::testing::pagingCatalog()));
        ASSERT_TRUE(parlima::testing::writePictures(m_data.path(), parlima::testing::pagingCatalog()));
        m_catalog = parlima::testing::catalogIn(m_data.path());
        m_vocabulary = std::make_shared<PersonalSymbolRepository>(
            std::make_shared<LocalSymbolRepository>(std::make_shared<LocalSymbolProvider>()), m_catalog,
            std::make_shared<PreferencesPersonalVocabularyStore>(
                snapshotsOf(u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"_s)));

        PictogramCatalogViewModel::Dependencies dependencies;
        dependencies.catalog = m_catalog;
        // Only the label is kept, which is enough to tell a saved label such as "Agüita" from the
        // catalog's "AGUA".
        dependencies.addToMessage = [this](const AacSymbol &symbol) { m_message.append(symbol.label()); };
        dependencies.currentMessage = [this] { return m_composed; };
        // Saving as the communication view model does: store the entry, then show the new vocabulary.
        dependencies.vocabulary.savePictogram = [this](AacSymbol symbol, QString category, QString label,
                                                       QString partOfSpeech,
                                                       std::optional<qint64> position) -> QCoro::Task<bool> {
            // The local copy keeps the repository alive while the coroutine is suspended, and
            // reading the member at call time lets a test swap the vocabulary first.
            auto vocabulary = m_vocabulary;
            try {
                // Building the entry is inside the try as well, so an exception from it or from
                // the save becomes false, which the editor shows as a failed save. A missing
                // position becomes 0.
                const SavedPictogram entry(symbol.symbolId(), label, category, partOfSpeech,
                                           position.value_or(0));
                co_await vocabulary->savePictogram(entry);
            } catch (const std::exception &) {
                co_return false;
            }
            // The vocabulary is read back from the repository instead of being patched with the
            // new entry, so the model shows what was actually stored.
            const QList<SavedPictogram> saved = co_await vocabulary->savedPictograms();
            m_model->setVocabulary(saved, {u"Respuestas"_s});
            co_return true;
        };
        m_model = PictogramCatalogViewModel::create(std::move(dependencies));
    }

    QQuickItem *open(DialogHarness &harness, bool selectionOnly = false)
    {
        harness.showPictograms(m_data.path());
        QQuickItem *item = harness.loadQml(host, {{u"catalogModel"_s, QVariant::fromValue(m_model.get())}});
        if (item) {
            // Set between loading the host and opening the popup, so the dialog already opens in
            // the requested mode.
            item->setProperty("selectionOnly", selectionOnly);
            EXPECT_TRUE(harness.openPopup(u"pictogram-catalog-dialog"_s));
            // The first page loads asynchronously; waiting here lets the tests check the status
            // line straight after opening.
            EXPECT_TRUE(waitUntil([&] { return !m_model->loading(); }));
        }
        return item;
    }

    QString status(DialogHarness &harness)
    {
        return harness.property(u"catalog-status"_s, "text").toString();
    }

    // The folder is deleted with the fixture, so no catalog data carries over to the next test.
    QTemporaryDir m_data;
    std::shared_ptr<LocalPictogramCatalogRepository> m_catalog;
    std::shared_ptr<PersonalSymbolRepository> m_vocabulary;
    std::shared_ptr<PictogramCatalogViewModel> m_model;
    // Labels received through addToMessage, in the order they were added; it stands for the user's
    // message in these tests.
    QStringList m_message;
    /** The message being composed when the dialog opens. */
    CommunicationSequence m_composed;
};

} // namespace

TEST_F(PictogramCatalogDialogTest, SearchesByKeyboardAndAddsAPictogramThroughTheEditor)
{
    DialogHarness harness;
    ASSERT_NE(open(harness), nullptr);
    EXPECT_EQ(harness.property(u"pictogram-catalog-dialog"_s, "title"), u"Biblioteca de pictogramas"_s);
    // The catalog has 60 pictograms and the first page holds 24, hence 60 options and 24 visible.
    EXPECT_EQ(status(harness), u"Todas las categorías · 60 opciones · 24 visibles"_s);
    EXPECT_TRUE(harness.item(u"catalog-search"_s)->hasActiveFocus());
    parlima::testing::captureLooks(harness, harness.find(u"catalog-host"_s), u"catalog"_s);

    typeText(harness, u"agua"_s);
    harness.key(Qt::Key_Return);
    // The count is part of the condition because loading can still be false just after Enter,
    // while the 24 cards of the first page are there.
    ASSERT_TRUE(waitUntil([&] { return !m_model->loading() && m_model->loadedCount() == 1; }));
    EXPECT_EQ(status(harness), u"Todas las categorías · 1 opciones · 1 visibles"_s);
    // The pointer is used again after the save, so the test relies on this card surviving the
    // vocabulary update instead of being created anew.
    QObject *card = harness.find(u"catalog-card-arasaac:2247"_s);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(accessibleName(card), u"Agregar AGUA"_s);

    // Down from the search field reaches the results; Enter opens the editor for the current card.
    harness.key(Qt::Key_Down);
    ASSERT_TRUE(harness.item(u"catalog-results"_s)->hasActiveFocus());
    harness.key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return harness.property(u"pictogram-editor-dialog"_s, "opened").toBool(); }));
    EXPECT_EQ(harness.property(u"pictogram-editor-dialog"_s, "title"), u"Agregar pictograma"_s);
    EXPECT_EQ(harness.property(u"pictogram-label"_s, "text"), u"AGUA"_s);
    EXPECT_EQ(harness.property(u"pictogram-save"_s, "text"), u"Agregar a mi tablero"_s);
    // The keys that follow go to the focused item, so the label field must have the focus before
    // Ctrl+A and Backspace can empty it.
    ASSERT_TRUE(harness.item(u"pictogram-label"_s)->hasActiveFocus());
    parlima::testing::captureLooks(harness, harness.find(u"catalog-host"_s), u"pictogram-editor"_s);

    // An empty label is refused and keeps the focus in the field.
    harness.key(Qt::Key_A, Qt::ControlModifier);
    harness.key(Qt::Key_Backspace);
    harness.click(u"pictogram-save"_s);
    EXPECT_TRUE(harness.usable(u"pictogram-label-error"_s));
    EXPECT_EQ(harness.property(u"pictogram-label-error"_s, "text"), u"Escribí un texto."_s);
    EXPECT_TRUE(harness.item(u"pictogram-label"_s)->hasActiveFocus());

    // Typed without clicking the field, which works because the refused save left the focus there.
    typeText(harness, u"Agüita"_s);
    harness.click(u"pictogram-save"_s);
    ASSERT_TRUE(
        waitUntil([&] { return !harness.property(u"pictogram-editor-dialog"_s, "visible").toBool(); }));
    // Read through the repository and not the model, to prove that the entry reached the storage.
    const QList<SavedPictogram> saved = runTask(m_vocabulary->savedPictograms());
    ASSERT_EQ(saved.size(), 1);
    // The test typed only the label; the category "Bebidas" and the type "noun" were filled in by
    // the editor.
    EXPECT_EQ(saved.first(), SavedPictogram(u"arasaac:2247"_s, u"Agüita"_s, u"Bebidas"_s, u"noun"_s, 0));
    // The catalog stays open, and the card now says it is on the board.
    EXPECT_TRUE(harness.property(u"pictogram-catalog-dialog"_s, "visible").toBool());
    // Saving ends with setVocabulary on the model, and that is what the card reacts to, so the
    // change is waited for.
    EXPECT_TRUE(waitUntil([&] { return card->property("personal").toBool(); }));
    EXPECT_EQ(accessibleName(card), u"AGUA, en tu tablero"_s);

    // Opened again from the card, it edits the saved entry; "Usar en esta frase" puts it into the
    // message with its saved label and closes the catalog.
    harness.click(u"catalog-card-arasaac:2247"_s);
    ASSERT_TRUE(waitUntil([&] { return harness.property(u"pictogram-editor-dialog"_s, "opened").toBool(); }));
    EXPECT_EQ(harness.property(u"pictogram-editor-dialog"_s, "title"), u"Editar pictograma"_s);
    EXPECT_EQ(harness.property(u"pictogram-label"_s, "text"), u"Agüita"_s);
    // The extra text makes the field differ from the saved label. The message still receives
    // "Agüita", so an unsaved edit does not leak into it.
    typeText(harness, u" sin guardar"_s);
    harness.click(u"pictogram-use-in-phrase"_s);
    ASSERT_TRUE(harness.waitClosed(u"pictogram-catalog-dialog"_s));
    EXPECT_EQ(m_message, QStringList{u"Agüita"_s});
    EXPECT_FALSE(m_model->isOpen());
}

TEST_F(PictogramCatalogDialogTest, ChoosingOnlyPagesWithShowMoreAndReturnsTheTappedCard)
{
    DialogHarness harness;
    // In this mode a tap on a card is the whole choice: no editor opens, and the host only records
    // the id.
    QQuickItem *item = open(harness, true);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(harness.property(u"pictogram-catalog-dialog"_s, "title"), u"Vincular pictograma"_s);
    typeText(harness, u"perro"_s);
    harness.key(Qt::Key_Return);
    // total counts all matches, 57 of the 60 pictograms, while loadedCount counts those loaded so
    // far.
    ASSERT_TRUE(waitUntil([&] { return !m_model->loading() && m_model->total() == 57; }));
    // Pages add 24 at a time: 24, then 48, then the remaining 9 to reach 57. Each pass waits for
    // the load started by the previous click, and the button must be gone once all 57 are shown.
    for (const int shown : {24, 48, 57}) {
        ASSERT_TRUE(waitUntil([&] { return m_model->loadedCount() == shown && !m_model->loading(); }));
        EXPECT_EQ(harness.usable(u"catalog-show-more"_s), shown < 57) << shown;
        if (shown < 57) {
            harness.click(u"catalog-show-more"_s);
        }
    }
    EXPECT_EQ(status(harness), u"Todas las categorías · 57 opciones · 57 visibles"_s);

    // The filter menu narrows the search to one category.
    harness.click(u"catalog-filter"_s);
    ASSERT_TRUE(waitUntil([&] { return harness.usable(u"catalog-filter-Bebidas"_s); }));
    harness.click(u"catalog-filter-Bebidas"_s);
    ASSERT_TRUE(waitUntil([&] { return !m_model->loading() && m_model->categoryFilter().has_value(); }));
    // The filter is applied on top of the query still in the field, and none of the drinks matches
    // "perro", so the list is empty.
    EXPECT_TRUE(harness.usable(u"catalog-empty"_s));
    EXPECT_EQ(status(harness), u"Bebidas · 0 opciones · 0 visibles"_s);
    harness.click(u"catalog-clear-search"_s);
    // Clearing drops the query but keeps the category: one drink is left, where an unfiltered
    // catalog would load 24.
    ASSERT_TRUE(waitUntil([&] { return !m_model->loading() && m_model->loadedCount() == 1; }));

    // The accessible name follows the mode: "Vincular" here, "Agregar" when the card leads to the
    // editor.
    EXPECT_EQ(accessibleName(harness.find(u"catalog-card-arasaac:2247"_s)), u"Vincular AGUA"_s);
    harness.click(u"catalog-card-arasaac:2247"_s);
    ASSERT_TRUE(harness.waitClosed(u"pictogram-catalog-dialog"_s));
    EXPECT_EQ(item->property("chosenId"), u"arasaac:2247"_s);
    // The host skips addChosenToMessage in this mode, so the message stays empty although a
    // pictogram was chosen.
    EXPECT_TRUE(m_message.isEmpty());
    EXPECT_FALSE(harness.property(u"pictogram-editor-dialog"_s, "visible").toBool());
}

TEST_F(PictogramCatalogDialogTest, AnUnreadableCatalogShowsTheErrorAndRetriesOnceItIsThere)
{
    // Removed after SetUp has built the repository but before the dialog opens, so the first load
    // is the one that fails.
    QFile::remove(m_data.filePath(parlima::testing::catalogKey));
    DialogHarness harness;
    ASSERT_NE(open(harness), nullptr);
    ASSERT_TRUE(harness.usable(u"catalog-error"_s));
    EXPECT_EQ(harness.property(u"catalog-error"_s, "text"), u"No se pudo consultar la biblioteca local."_s);
    EXPECT_FALSE(harness.usable(u"catalog-results"_s));

    // Only the catalog file has to come back, since the pictures were left in place. The same
    // repository and model then succeed on retry, with no need to reopen the dialog.
    ASSERT_TRUE(parlima::testing::writeCatalog(m_data.path(), parlima::testing::pagingCatalog()));
    harness.click(u"catalog-retry"_s);
    ASSERT_TRUE(waitUntil([&] { return !m_model->loading() && m_model->loadedCount() == 24; }));
    EXPECT_FALSE(harness.usable(u"catalog-error"_s));
    EXPECT_TRUE(harness.usable(u"catalog-results"_s));

    // Escape closes the dialog and the view model with it.
    harness.key(Qt::Key_Escape);
    ASSERT_TRUE(harness.waitClosed(u"pictogram-catalog-dialog"_s));
    EXPECT_FALSE(m_model->isOpen());
}

TEST_F(PictogramCatalogDialogTest, WithoutStorageTheEditorKeepsItsFieldsAndSaysTheChangeWasNotSaved)
{
    // Replaces the repository after the model was created; the save callback picks it up because
    // it reads m_vocabulary when called. The extra argument to snapshotsOf is the only difference
    // from SetUp, and with it the save fails.
    m_vocabulary = std::make_shared<PersonalSymbolRepository>(
        std::make_shared<LocalSymbolRepository>(std::make_shared<LocalSymbolProvider>()), m_catalog,
        std::make_shared<PreferencesPersonalVocabularyStore>(
            snapshotsOf(u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"_s, true)));
    DialogHarness harness;
    ASSERT_NE(open(harness), nullptr);
    harness.click(u"catalog-card-arasaac:2247"_s);
    ASSERT_TRUE(waitUntil([&] { return harness.property(u"pictogram-editor-dialog"_s, "opened").toBool(); }));
    // The typed text is added after the catalog label, giving "AGUA FRESCA", which must still be
    // in the field after the failed save.
    typeText(harness, u" FRESCA"_s);
    // Saves by keyboard alone, Tab to the button and then Space, where the earlier test clicks it.
    ASSERT_TRUE(harness.tabTo(u"pictogram-save"_s));
    harness.key(Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return harness.usable(u"pictogram-save-error"_s); }));
    EXPECT_EQ(harness.property(u"pictogram-save-error"_s, "text"),
              u"No se pudo guardar el cambio. Intentá de nuevo."_s);
    EXPECT_TRUE(harness.property(u"pictogram-editor-dialog"_s, "visible").toBool());
    EXPECT_EQ(harness.property(u"pictogram-label"_s, "text"), u"AGUA FRESCA"_s);

    // Escape closes the editor only; the catalog stays.
    harness.key(Qt::Key_Escape);
    ASSERT_TRUE(harness.waitClosed(u"pictogram-editor-dialog"_s));
    EXPECT_TRUE(harness.property(u"pictogram-catalog-dialog"_s, "visible").toBool());
}

TEST_F(PictogramCatalogDialogTest, OpensOnWhatTheMessageAndTheBoardAskFor)
{
    // "quiero ir" asks for a place: browsing lists the house only; a search still finds the rest.
    m_composed = CommunicationSequence::empty()
                     .add(TextElement::create(u"element-1"_s, u"quiero"_s))
                     .add(TextElement::create(u"element-2"_s, u"ir"_s));
    // The message is composed before opening because the dialog takes its context as it opens.
    DialogHarness harness;
    QQuickItem *item = open(harness);
    ASSERT_NE(item, nullptr);
    // The status line names what the list is narrowed to, and every category once a query is typed.
    EXPECT_EQ(status(harness), u"Solo lo relacionado con Lugares · 1 opciones · 1 visibles"_s);
    EXPECT_TRUE(harness.usable(u"catalog-card-arasaac:7"_s));
    parlima::testing::captureLooks(harness, harness.find(u"catalog-host"_s), u"catalog-context"_s);
    // The water card is outside the suggested places, so finding it shows that a typed query lifts
    // the narrowing.
    typeText(harness, u"agua"_s);
    harness.key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !m_model->loading() && m_model->loadedCount() == 1; }));
    EXPECT_TRUE(harness.usable(u"catalog-card-arasaac:2247"_s));
    EXPECT_EQ(status(harness), u"Todas las categorías · 1 opciones · 1 visibles"_s);
    harness.key(Qt::Key_Escape);
    ASSERT_TRUE(harness.waitClosed(u"pictogram-catalog-dialog"_s));

    // Opened from the drinks with nothing composed, it offers the drinks.
    m_composed = CommunicationSequence::empty();
    // The message is now empty, so the board category is what narrows the list. The property is
    // changed while the dialog is closed, ready for the next opening.
    item->setProperty("boardCategory", u"Bebidas"_s);
    // The same dialog is opened again without reloading the host, so anything left over from the
    // previous visit would show up here.
    ASSERT_TRUE(harness.openPopup(u"pictogram-catalog-dialog"_s));
    ASSERT_TRUE(waitUntil([&] { return !m_model->loading() && m_model->loadedCount() == 1; }));
    EXPECT_EQ(status(harness), u"Solo lo relacionado con Bebidas · 1 opciones · 1 visibles"_s);
    EXPECT_TRUE(harness.usable(u"catalog-card-arasaac:2247"_s));
    // The earlier "agua" must not survive the reopening; the single result comes from the category
    // and not from an old query.
    EXPECT_EQ(harness.property(u"catalog-search"_s, "text"), u""_s);
    harness.key(Qt::Key_Escape);
    ASSERT_TRUE(harness.waitClosed(u"pictogram-catalog-dialog"_s));

    // From the start page the whole catalog is there.
    item->setProperty("boardCategory", u"Inicio"_s);
    ASSERT_TRUE(harness.openPopup(u"pictogram-catalog-dialog"_s));
    // "Inicio" narrows nothing, so the first page is back at 24 of 60, even though the previous
    // opening was limited to one drink.
    ASSERT_TRUE(waitUntil([&] { return !m_model->loading() && m_model->loadedCount() == 24; }));
    EXPECT_EQ(status(harness), u"Todas las categorías · 60 opciones · 24 visibles"_s);
}
