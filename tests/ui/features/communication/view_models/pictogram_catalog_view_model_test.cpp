// SPDX-License-Identifier: GPL-3.0-or-later
// The catalog view model over the real catalog service and repository, reading catalog files
// written for each test, with a debounce timer the test fires itself.
#include "app/ui/features/communication/view_models/pictogram_catalog_view_model.h"

#include "tests/support/catalog_fixture.h"
#include "tests/support/gate.h"
#include "tests/support/qt_printers.h"
#include "tests/support/run_task.h"
#include "tests/support/wait_until.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::Gate;
using parlima::testing::runTask;
using parlima::testing::waitUntil;

namespace {

/** A debounce timer that runs only when the test fires it. */
class ManualTimer final : public RefreshTimer
{
public:
    // Kept outside the timer because the view model owns the timer itself. The test holds the same
    // state, so it can look at the pending action and run it.
    struct State
    {
        // Empty means that nothing is pending; pending() and the tests both read it that way.
        std::function<void()> action;
        std::chrono::milliseconds delay{0};
        // Counts each start, restarts included, so it tells how often the debounce began again.
        int starts = 0;
    };

    explicit ManualTimer(std::shared_ptr<State> state)
        : m_state(std::move(state))
    {
    }
    void start(std::chrono::milliseconds delay, std::function<void()> action) override
    {
        // A new start overwrites the action before it, so only the last one can still be fired, as
        // with a real debounce.
        m_state->delay = delay;
        m_state->action = std::move(action);
        ++m_state->starts;
    }
    void cancel() override { m_state->action = {}; }
    [[nodiscard]] bool pending() const override { return static_cast<bool>(m_state->action); }

private:
    std::shared_ptr<State> m_state;
};

// Each test gets its own folder with a catalog written before the test body runs. The view model
// is made by the test itself, through makeViewModel(), so a test can first change the folder,
// prepare the vocabulary side or wrap the repository.
class PictogramCatalogViewModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(parlima::testing::writeCatalog(folder.path(), parlima::testing::pagingCatalog()));
    }

    // Also sets the catalog member, which a test can wrap in a repository of its own. Without an
    // argument the view model gets an empty vocabulary access.
    std::shared_ptr<PictogramCatalogViewModel> makeViewModel(PersonalVocabularyAccess access = {})
    {
        catalog = parlima::testing::catalogIn(folder.path());
        PictogramCatalogViewModel::Dependencies dependencies;
        dependencies.catalog = catalog;
        dependencies.vocabulary = std::move(access);
        // Captures the fixture, so the model must not outlive it; the tests keep theirs as a local
        // of the test body.
        dependencies.addToMessage = [this](const AacSymbol &symbol) { addedToMessage.append(symbol); };
        // Each timer made here gets the one shared state, which is how the test reaches it through
        // the member named timer.
        dependencies.makeTimer = [state = timer] { return std::make_unique<ManualTimer>(state); };
        return PictogramCatalogViewModel::create(std::move(dependencies));
    }

    // Says only that no load is under way: a load that failed counts as settled too, so success
    // has to be checked separately.
    static bool settled(const PictogramCatalogViewModel &model) { return !model.loading(); }

    // Ids in the order of the results, so comparing lists also checks the order.
    static QStringList ids(const PictogramCatalogViewModel &model)
    {
        QStringList result;
        for (const AacSymbol &symbol : model.items()) {
            result.append(symbol.symbolId());
        }
        return result;
    }

    QTemporaryDir folder;
    std::shared_ptr<LocalPictogramCatalogRepository> catalog;
    std::shared_ptr<ManualTimer::State> timer = std::make_shared<ManualTimer::State>();
    // Filled by the addToMessage callback; an empty list proves that nothing was put into the
    // message.
    QList<AacSymbol> addedToMessage;
};

} // namespace

TEST_F(PictogramCatalogViewModelTest, PagesThroughMatchesUntilNoMoreRemain)
{
    auto model = makeViewModel();
    model->start(u"Inicio"_s, CommunicationSequence());
    ASSERT_TRUE(waitUntil([&] { return settled(*model); }));
    EXPECT_EQ(model->total(), 60);
    // Only the first page of 24 is loaded, while total() already counts all the matches.
    EXPECT_EQ(model->loadedCount(), 24);

    model->submitQuery(u"perro"_s);
    ASSERT_TRUE(waitUntil([&] { return settled(*model); }));
    EXPECT_EQ(model->total(), 57);
    // The 57 matches arrive as pages of 24, 24 and 9. Each pass checks the state before asking for
    // more, so the third pass calls loadMore() when nothing is left, and the check after the loop
    // shows that it added nothing.
    const QList<int> expected{24, 48, 57};
    for (const int count : expected) {
        EXPECT_EQ(model->loadedCount(), count);
        EXPECT_EQ(model->hasMore(), count < 57);
        model->loadMore();
        ASSERT_TRUE(waitUntil([&] { return settled(*model); }));
    }
    EXPECT_EQ(model->loadedCount(), 57); // a further loadMore does nothing
    // No id is repeated across the three pages, so the offsets neither overlap nor start over.
    EXPECT_EQ(ids(*model).removeDuplicates(), 0);
    EXPECT_EQ(model->results()->rowCount(), 57);

    // The category is combined with the query still in place, and no drink matches "perro", hence
    // 0. Clearing the query afterwards keeps the filter and leaves the single drink.
    model->filterByCategory(u"Bebidas"_s);
    ASSERT_TRUE(waitUntil([&] { return settled(*model); }));
    EXPECT_EQ(model->total(), 0);
    EXPECT_FALSE(model->hasMore());
    model->submitQuery(QString());
    ASSERT_TRUE(waitUntil([&] { return settled(*model); }));
    EXPECT_EQ(ids(*model), QStringList{u"arasaac:2247"_s});
    // A name that is no known category clears the filter instead of matching nothing, so all 60
    // are back.
    model->filterByCategory(u"no es un filtro"_s);
    ASSERT_TRUE(waitUntil([&] { return settled(*model); }));
    EXPECT_FALSE(model->categoryFilter().has_value());
    EXPECT_EQ(model->total(), 60);
}

TEST_F(PictogramCatalogViewModelTest, TypingSearchesOnceAfterTheLastKeyAndDropsStaleResults)
{
    auto model = makeViewModel();
    model->start(u"Inicio"_s, CommunicationSequence());
    ASSERT_TRUE(waitUntil([&] { return settled(*model); }));

    for (const QString &typed : {u"c"_s, u"ca"_s, u"casa"_s}) {
        model->updateQuery(typed);
        // Already loading although no search has run: the state covers the wait for the timer as
        // well.
        EXPECT_TRUE(model->loading());
    }
    // Each key restarts the timer, three starts for three keys, but only the action of the last
    // start remains.
    EXPECT_EQ(timer->starts, 3);
    EXPECT_EQ(timer->delay, std::chrono::milliseconds(220));
    const auto before = ids(*model);
    EXPECT_EQ(before.size(), 24); // nothing is searched until the timer fires
    // Takes the action out before running it, so the timer no longer counts as pending while the
    // search starts, and an action that starts the timer again would not overwrite the function
    // being run.
    std::exchange(timer->action, {})();
    ASSERT_TRUE(waitUntil([&] { return settled(*model); }));
    EXPECT_EQ(model->query(), u"casa"_s);
    EXPECT_EQ(ids(*model), QStringList{u"arasaac:7"_s});

    // A submitted search cancels a pending one.
    model->updateQuery(u"perro"_s);
    // Searches without waiting for the timer and drops the pending "perro" action, which could
    // otherwise fire later and replace these results.
    model->submitQuery(u"agua"_s);
    EXPECT_FALSE(timer->action);
    ASSERT_TRUE(waitUntil([&] { return settled(*model); }));
    EXPECT_EQ(ids(*model), QStringList{u"arasaac:2247"_s});
}

namespace {

/**
 * The real repository, with each search held until the test lets it through: the only way to have an
 * older search answer after a newer one.
 */
class HeldCatalog final : public PictogramCatalogRepository
{
public:
    explicit HeldCatalog(std::shared_ptr<PictogramCatalogRepository> inner)
        : m_inner(std::move(inner))
    {
    }

    QCoro::Task<PictogramSearchPage> search(QString query, std::optional<QString> category, qsizetype offset,
                                            PictogramSearchContext context) override
    {
        // The stored copy and the awaited one stand for the same gate, so opening the entry in
        // gates resumes this search. It is stored before the first suspension, so positions in the
        // list follow the order in which searches were asked for.
        Gate gate;
        gates.append(gate);
        co_await gate;
        // The local copy lives in the coroutine's frame and keeps the inner repository alive for
        // as long as its search runs.
        auto inner = m_inner;
        co_return co_await inner->search(std::move(query), std::move(category), offset, std::move(context));
    }
    // Lookups by id pass straight through; only searches are held.
    QCoro::Task<std::optional<AacSymbol>> findById(QString symbolId) override
    {
        auto inner = m_inner;
        co_return co_await inner->findById(std::move(symbolId));
    }

    QList<Gate> gates;

private:
    std::shared_ptr<PictogramCatalogRepository> m_inner;
};

} // namespace

TEST_F(PictogramCatalogViewModelTest, AnOlderSearchThatAnswersLastIsDropped)
{
    // Called only to set the catalog member. The view model it returns is discarded, and the one
    // under test is built below around the held repository.
    makeViewModel();
    auto held = std::make_shared<HeldCatalog>(catalog);
    PictogramCatalogViewModel::Dependencies dependencies;
    dependencies.catalog = held;
    dependencies.makeTimer = [state = timer] { return std::make_unique<ManualTimer>(state); };
    auto model = PictogramCatalogViewModel::create(std::move(dependencies));

    model->start(u"Inicio"_s, CommunicationSequence());
    model->submitQuery(u"perro"_s);
    model->submitQuery(u"agua"_s);
    // Each call reached the repository at once, without an answer to the one before: gate 0 is the
    // search from start(), gate 1 "perro" and gate 2 "agua".
    ASSERT_EQ(held->gates.size(), 3);
    // The newest search answers first and settles the model, although two older ones are still on
    // their way.
    held->gates[2].open();
    ASSERT_TRUE(waitUntil([&] { return settled(*model); }));
    EXPECT_EQ(ids(*model), QStringList{u"arasaac:2247"_s});
    held->gates[1].open();
    held->gates[0].open();
    // The expected outcome is that nothing changes, and the model is already settled, so there is
    // no condition to wait for. Draining the events gives the late answers their chance to do harm
    // before the checks.
    parlima::testing::drainEvents();
    EXPECT_EQ(ids(*model), QStringList{u"arasaac:2247"_s});
    // An accepted late answer would show here as 57 for "perro" or 60 for the opening search.
    EXPECT_EQ(model->total(), 1);
    EXPECT_FALSE(model->loading());

    // Closing while a search is on its way, then opening again, starts fresh with an empty query; the
    // closed search's answer is dropped too.
    model->submitQuery(u"perro"_s);
    // The "perro" search is still held at gate 3. Closing ends the loading state without waiting
    // for its answer.
    model->close();
    EXPECT_FALSE(model->loading());
    model->updateQuery(u"casa"_s); // ignored while closed
    // Closing leaves the old query in place; it is start() that empties it.
    EXPECT_EQ(model->query(), u"perro"_s);
    EXPECT_FALSE(timer->action);
    model->start(u"Comida"_s, CommunicationSequence());
    EXPECT_EQ(model->query(), QString());
    EXPECT_EQ(model->boardCategory(), u"Comida"_s);
    // This answer belongs to the session that was closed. The new one waits at gate 4, so the
    // model must stay loading with nothing in its list.
    held->gates[3].open();
    parlima::testing::drainEvents();
    EXPECT_TRUE(model->loading());
    EXPECT_EQ(model->loadedCount(), 0);
    held->gates[4].open();
    ASSERT_TRUE(waitUntil([&] { return settled(*model); }));
    EXPECT_EQ(model->total(), 57); // browsing the food board lists the food
}

TEST_F(PictogramCatalogViewModelTest, AMissingCatalogFailsAndARetryLoadsItOnceItExists)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    const QString filled = folder.path();
    // Removes the catalog written by SetUp, and the folder is then made again, empty.
    // makeViewModel() reads the same path, so the view model points at a folder that exists but
    // holds no catalog.
    folder.remove();
    ASSERT_TRUE(QDir().mkpath(filled));
    auto model = makeViewModel();
    // Attached before start() so that signals sent during the call are counted too.
    QSignalSpy changes(model.get(), &PictogramCatalogViewModel::resultsChanged);
    model->start(u"Inicio"_s, CommunicationSequence());
    ASSERT_TRUE(waitUntil([&] { return settled(*model); }));
    EXPECT_TRUE(model->failed());
    EXPECT_EQ(model->loadedCount(), 0);
    // A lower bound, so extra notifications do not break the test.
    EXPECT_GE(changes.count(), 2);

    ASSERT_TRUE(parlima::testing::writeCatalog(filled, parlima::testing::pagingCatalog()));
    // The same view model and repository as in the failed load, so an earlier failure must not be
    // remembered once the files are there.
    model->retry();
    // The failure is cleared by retry() itself, before the new load has answered.
    EXPECT_FALSE(model->failed());
    ASSERT_TRUE(waitUntil([&] { return settled(*model); }));
    EXPECT_FALSE(model->failed());
    EXPECT_EQ(model->total(), 60);
}

TEST_F(PictogramCatalogViewModelTest, ChoosingOnlyReturnsTheCardAndLeavesTheMessageAlone)
{
    auto model = makeViewModel();
    QSignalSpy chosen(model.get(), &PictogramCatalogViewModel::symbolChosen);
    // The last argument turns on choosing: activating a card then reports it through symbolChosen,
    // and the editor stays closed.
    model->start(u"Inicio"_s, CommunicationSequence(), true);
    model->submitQuery(u"agua"_s);
    ASSERT_TRUE(waitUntil([&] { return settled(*model); }));
    // Only a card among the current results can be activated; another id is ignored without a
    // signal.
    model->activate(u"arasaac:9999"_s); // not among the results
    EXPECT_EQ(chosen.count(), 0);
    model->activate(u"arasaac:2247"_s);
    ASSERT_EQ(chosen.count(), 1);
    // The signal carries the symbol id first and the label second.
    EXPECT_EQ(chosen.at(0).at(0).toString(), u"arasaac:2247"_s);
    EXPECT_EQ(chosen.at(0).at(1).toString(), u"AGUA"_s);
    EXPECT_TRUE(addedToMessage.isEmpty());
    EXPECT_FALSE(model->editor()->isOpen());
}

namespace {

/** The vocabulary side the editor talks to, recording what it was asked to store. */
struct RecordedVocabulary
{
    // The arguments of one savePictogram call, as the editor passed them on.
    struct Save
    {
        QString symbolId, category, label, partOfSpeech;
        std::optional<qint64> position;
    };
    QList<Save> saves;
    bool storeSucceeds = true;
    // When set, a save waits at this gate, which lets a test look at the editor halfway through.
    // Empty, the save answers without waiting.
    std::optional<Gate> saveGate;
    bool favorite = false;
    bool favoriteReadFails = false;

    // The callbacks capture this object, so it must outlive the view model. The tests declare it
    // before the model, which makes it the later of the two to be destroyed.
    PersonalVocabularyAccess access()
    {
        PersonalVocabularyAccess result;
        // The parameters are taken by value, so the coroutine owns them even while it is suspended
        // at the gate.
        result.savePictogram = [this](AacSymbol symbol, QString category, QString label, QString partOfSpeech,
                                      std::optional<qint64> position) -> QCoro::Task<bool> {
            // Recorded before the gate and whatever the result, so saves lists what was attempted,
            // not what succeeded.
            saves.append({symbol.symbolId(), category, label, partOfSpeech, position});
            if (saveGate) {
                co_await *saveGate;
            }
            co_return storeSucceeds;
        };
        result.readFavorite = [this](QString) -> QCoro::Task<bool> {
            if (favoriteReadFails) {
                // Thrown inside the coroutine, so it reaches whoever awaits the task, the way a
                // failed read would.
                throw std::runtime_error("library unreadable");
            }
            co_return favorite;
        };
        result.setFavorite = [this](AacSymbol, bool wanted) -> QCoro::Task<> {
            favorite = wanted;
            co_return;
        };
        return result;
    }
};

} // namespace

TEST_F(PictogramCatalogViewModelTest, EditorChecksItsFieldsAndSavesTheChosenSettings)
{
    RecordedVocabulary vocabulary;
    auto model = makeViewModel(vocabulary.access());
    const QList<SavedPictogram> saved{{u"arasaac:7"_s, u"Mi casa"_s, u"Lugares"_s, u"noun"_s, 0},
                                      {u"arasaac:1001"_s, u"Pancho"_s, u"Comida"_s, u"noun"_s, 1}};
    model->setVocabulary(saved, {u"Respuestas"_s, u"Comida"_s});
    model->start(u"Inicio"_s, CommunicationSequence());
    model->submitQuery(u"apagar"_s);
    ASSERT_TRUE(waitUntil([&] { return settled(*model); }));
    // Neither saved pictogram is the one found here, so the result must not be marked as personal.
    EXPECT_FALSE(model->results()->data(model->results()->index(0), SymbolListModel::PersonalRole).toBool());

    model->activate(u"arasaac:21365"_s);
    PictogramEditorForm &editor = *model->editor();
    ASSERT_TRUE(editor.isOpen());
    EXPECT_TRUE(editor.isNew());
    EXPECT_EQ(editor.label(), u"APAGAR"_s);
    // The board's categories, then the pictogram's own; the new-category entry comes after them.
    EXPECT_EQ(editor.categories(), (QStringList{u"Respuestas"_s, u"Comida"_s, u"Acciones"_s}));
    // The categories are indexed from 0, so 2 is "Acciones", the pictogram's own category, which
    // the board did not have.
    EXPECT_EQ(editor.categoryIndex(), 2);
    EXPECT_EQ(editor.partsOfSpeech().value(editor.partOfSpeechIndex()), u"verb"_s);
    // Places count the pictograms already saved, two here. Index 0 puts the new one before both
    // and index 2 after both.
    EXPECT_EQ(editor.placeCount(), 2);
    EXPECT_EQ(editor.placeIndex(), 2); // at the end

    // A blank label and then a blank new category are refused, each naming the field to focus.
    editor.setLabel(u"   "_s);
    // Three categories occupy 0 to 2, so 3 is the entry for a new category, whose name is still
    // blank.
    editor.setCategoryIndex(3);
    EXPECT_TRUE(editor.newCategoryChosen());
    // Label and category are both wrong at this point, and the label is reported first. The
    // returned name tells the screen which field to focus.
    EXPECT_EQ(editor.save(), u"label"_s);
    EXPECT_TRUE(editor.labelMissing());
    // The blanks around the text are there to be trimmed: the saved label below is "apagá", and
    // the category " Casa " likewise arrives as "Casa".
    editor.setLabel(u" apagá "_s);
    EXPECT_EQ(editor.save(), u"newCategory"_s);
    EXPECT_TRUE(editor.categoryMissing());
    EXPECT_TRUE(vocabulary.saves.isEmpty());
    EXPECT_TRUE(editor.isOpen());

    editor.setNewCategoryName(u" Casa "_s);
    editor.setPartOfSpeechIndex(2);
    editor.setPlaceIndex(0);
    QSignalSpy stored(&editor, &PictogramEditorForm::saved);
    // An empty string means that the fields were accepted and the save began. Whether it was
    // stored is known only later, through the saved signal.
    EXPECT_EQ(editor.save(), QString());
    ASSERT_TRUE(waitUntil([&] { return stored.count() == 1; }));
    ASSERT_EQ(vocabulary.saves.size(), 1);
    const RecordedVocabulary::Save &save = vocabulary.saves.first();
    EXPECT_EQ(save.symbolId, u"arasaac:21365"_s);
    EXPECT_EQ(save.label, u"apagá"_s);
    EXPECT_EQ(save.category, u"Casa"_s);
    EXPECT_EQ(save.partOfSpeech, u"adjective"_s);
    // The place chosen in the form is passed on as the position, here 0 for the front.
    EXPECT_EQ(save.position, 0);
    EXPECT_FALSE(editor.isOpen());
}

TEST_F(PictogramCatalogViewModelTest, EditorStaysOpenWhenSavingFailsAndCannotBeClosedWhileSaving)
{
    RecordedVocabulary vocabulary;
    vocabulary.storeSucceeds = false;
    // Holds the save halfway, so that the checks below see the editor while it is still saving.
    vocabulary.saveGate = Gate();
    auto model = makeViewModel(vocabulary.access());
    model->start(u"Inicio"_s, CommunicationSequence());
    model->submitQuery(u"agua"_s);
    ASSERT_TRUE(waitUntil([&] { return settled(*model); }));
    model->activate(u"arasaac:2247"_s);
    PictogramEditorForm &editor = *model->editor();
    EXPECT_EQ(editor.save(), QString());
    EXPECT_TRUE(editor.saving());
    // close() reports by its result whether it closed; during a save it refuses.
    EXPECT_FALSE(editor.close());
    editor.setLabel(u"otro"_s); // fields are locked while saving
    EXPECT_EQ(editor.label(), u"AGUA"_s);
    vocabulary.saveGate->open();
    ASSERT_TRUE(waitUntil([&] { return !editor.saving(); }));
    // The refused store leaves the editor open with the failure shown, and closing works again
    // because no save is running.
    EXPECT_TRUE(editor.saveFailed());
    EXPECT_TRUE(editor.isOpen());
    EXPECT_TRUE(editor.close());
}

TEST_F(PictogramCatalogViewModelTest, UsingASavedPictogramInThePhraseTakesItsSavedSettingsNotTheEdits)
{
    RecordedVocabulary vocabulary;
    auto model = makeViewModel(vocabulary.access());
    model->setVocabulary({{u"arasaac:2247"_s, u"Agüita"_s, u"Mis bebidas"_s, u"noun"_s, 0}}, {});
    QSignalSpy chosen(model.get(), &PictogramCatalogViewModel::symbolChosen);
    model->start(u"Inicio"_s, CommunicationSequence());
    model->submitQuery(u"agua"_s);
    ASSERT_TRUE(waitUntil([&] { return settled(*model); }));
    EXPECT_TRUE(model->results()->data(model->results()->index(0), SymbolListModel::PersonalRole).toBool());
    model->activate(u"arasaac:2247"_s);
    PictogramEditorForm &editor = *model->editor();
    EXPECT_FALSE(editor.isNew());
    // The saved label and category take the place of the catalog's own, "AGUA" among them, when
    // the editor opens.
    EXPECT_EQ(editor.label(), u"Agüita"_s);
    // The board was given no categories at all, yet the saved one is offered and selected.
    EXPECT_EQ(editor.categories().value(editor.categoryIndex()), u"Mis bebidas"_s);
    EXPECT_EQ(editor.placeIndex(), 0);
    editor.setLabel(u"sin guardar"_s);
    // Reports the card through symbolChosen and closes the editor, without saving. The card goes
    // into the message only when addChosenToMessage() is called, and that hands it over a single
    // time.
    model->useEditedInPhrase();
    EXPECT_TRUE(addedToMessage.isEmpty()); // the screen inserts it
    EXPECT_TRUE(model->addChosenToMessage());
    EXPECT_FALSE(model->addChosenToMessage()); // once
    ASSERT_EQ(addedToMessage.size(), 1);
    // The edit "sin guardar" was never saved, so the card carries the stored label.
    EXPECT_EQ(addedToMessage.first().label(), u"Agüita"_s);
    EXPECT_EQ(addedToMessage.first().category(), u"Mis bebidas"_s);
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_FALSE(editor.isOpen());
    EXPECT_TRUE(vocabulary.saves.isEmpty());

    // The personal vocabulary dialog opens the editor for a pictogram that is not among the results.
    EXPECT_TRUE(runTask(model->openEditorFor(u"arasaac:7"_s)));
    // The reference taken earlier still serves: the view model reuses one editor and fills it with
    // the new pictogram.
    EXPECT_EQ(editor.symbolId(), u"arasaac:7"_s);
    // An id that is not in the catalog gives false.
    EXPECT_FALSE(runTask(model->openEditorFor(u"arasaac:424242"_s)));
}

TEST_F(PictogramCatalogViewModelTest, FavoriteStarReadsTogglesAndRecoversFromAFailedRead)
{
    RecordedVocabulary vocabulary;
    vocabulary.favoriteReadFails = true;
    auto model = makeViewModel(vocabulary.access());
    model->start(u"Inicio"_s, CommunicationSequence());
    model->submitQuery(u"casa"_s);
    ASSERT_TRUE(waitUntil([&] { return settled(*model); }));
    model->activate(u"arasaac:7"_s);
    PictogramEditorForm &editor = *model->editor();
    ASSERT_TRUE(editor.favoritesAvailable());
    ASSERT_TRUE(waitUntil([&] { return !editor.favoriteBusy(); }));
    // After a failed read the state is unknown, which is kept apart from not being a favorite.
    EXPECT_FALSE(editor.favoriteKnown());
    EXPECT_EQ(editor.favoriteFailure(), PictogramEditorForm::FavoriteFailure::readFailed);

    vocabulary.favoriteReadFails = false;
    editor.toggleFavorite(); // reads first, then adds
    ASSERT_TRUE(waitUntil([&] { return !editor.favoriteBusy() && editor.favoriteKnown(); }));
    // Lets the write that follows the repeated read finish before its effect is checked.
    parlima::testing::drainEvents();
    EXPECT_TRUE(editor.favorite());
    EXPECT_TRUE(vocabulary.favorite);
    EXPECT_EQ(editor.favoriteFailure(), PictogramEditorForm::FavoriteFailure::none);
    // The state is known by now, so this toggle only has to write, turning the favorite off again.
    editor.toggleFavorite();
    ASSERT_TRUE(waitUntil([&] { return !editor.favoriteBusy(); }));
    EXPECT_FALSE(vocabulary.favorite);
}

TEST_F(PictogramCatalogViewModelTest, TodasLasCategoriasListsEverythingAlsoWhenOpenedFromAGroup)
{
    auto model = makeViewModel();
    // Opened from "Comida", browsing lists what fits the group.
    model->start(u"Comida"_s, CommunicationSequence());
    ASSERT_TRUE(waitUntil([&] { return settled(*model); }));
    // Without a query or a filter, the group the catalog was opened from narrows 60 pictograms to
    // 57.
    EXPECT_EQ(model->total(), 57);
    EXPECT_EQ(model->narrowedTo(), QStringList{u"Comida"_s});

    // "Todas las categorías" chosen: all 60, the group's first (it only orders).
    model->filterByCategory(QString());
    ASSERT_TRUE(waitUntil([&] { return settled(*model); }));
    EXPECT_EQ(model->total(), 60);
    // Choosing all the categories lifts the narrowing for good within this session, unlike the
    // state right after start(), where no filter was chosen either.
    EXPECT_EQ(model->narrowedTo(), QStringList());
    EXPECT_TRUE(ids(*model).first().startsWith(u"arasaac:10"_s)) << ids(*model).first().toStdString();
    // And so it stays while typing, until the dialog is opened again.
    model->submitQuery(QString());
    ASSERT_TRUE(waitUntil([&] { return settled(*model); }));
    EXPECT_EQ(model->total(), 60);
    // Opening again forgets that choice, so the group narrows the list to 57 once more.
    model->start(u"Comida"_s, CommunicationSequence());
    ASSERT_TRUE(waitUntil([&] { return settled(*model); }));
    EXPECT_EQ(model->total(), 57);
}
