// SPDX-License-Identifier: GPL-3.0-or-later
// The communication view model over the real built-in cards, the real vault handler (keyring and
// files) and the real barrier.
#include "app/ui/features/communication/view_models/communication_view_model.h"

#include "app/data/repositories/local_recommendation_repository.h"
#include "app/data/repositories/local_symbol_repository.h"
#include "app/data/services/local_symbol_provider.h"
#include "app/data/services/prediction_preference_store.h"
#include "tests/host/linux/vault_test_fixture.h"
#include "tests/support/gate.h"
#include "tests/support/qt_printers.h"
#include "tests/support/run_task.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::runTask;

namespace {

const QString profileId = u"cccccccccccccccccccccccccccccccc"_s;

/** The built-in card with @p id. */
AacSymbol card(const QString &id)
{
    for (const SymbolRecord &record : builtInSymbolRecords()) {
        if (record.identifier == id) {
            return toSymbol(record);
        }
    }
    throw std::invalid_argument("no such built-in card");
}

QCoro::Task<int> nothing()
{
    co_return 0;
}

/** An exclusive operation that lasts until @p gate opens. */
QCoro::Task<int> heldUntil(parlima::testing::Gate gate)
{
    co_await gate;
    co_return 0;
}

/** Runs an empty exclusive operation: it starts once every running write has finished. */
void waitForWrites(DataMutationBarrier &barrier)
{
    std::function<QCoro::Task<int>()> quiet = nothing;
    runTask(barrier.exclusive(std::move(quiet)));
}

QStringList idsOf(const CommunicationSequence &message)
{
    QStringList ids;
    for (const ElementPtr &element : message.elements()) {
        ids << element->id();
    }
    return ids;
}

QStringList textsOf(const CommunicationSequence &message)
{
    QStringList texts;
    for (const ElementPtr &element : message.elements()) {
        texts << element->displayText();
    }
    return texts;
}

class CommunicationViewModelTest : public parlima::testing::VaultTestFixture
{
protected:
    void SetUp() override
    {
        VaultTestFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        counts = std::make_shared<PreferencesPredictionPreferenceStore>(snapshotsOf(profileId));
        auto recommendations = std::make_shared<LocalRecommendationRepository>(
            std::make_shared<LocalSymbolRepository>(std::make_shared<const LocalSymbolProvider>()),
            PredictionGraph::curated(), counts);
        viewModel = CommunicationViewModel::create(CommunicationViewModel::Dependencies{
            .selections = recommendations,
            .barrier = barrier,
        });
        QObject::connect(viewModel.get(), &CommunicationViewModel::changed, [this]() { ++notifications; });
    }

    void TearDown() override
    {
        if (viewModel) {
            viewModel->dispose();
            // Writes still running finish before the vault goes away.
            waitForWrites(*barrier);
        }
        VaultTestFixture::TearDown();
    }

    /** The learned counts as stored, read through a fresh store once every write has finished. */
    TransitionCounts storedCounts()
    {
        waitForWrites(*barrier);
        auto fresh = std::make_shared<PreferencesPredictionPreferenceStore>(snapshotsOf(profileId));
        return runTask(fresh->loadTransitionCounts());
    }

    std::shared_ptr<DataMutationBarrier> barrier = std::make_shared<DataMutationBarrier>();
    std::shared_ptr<PreferencesPredictionPreferenceStore> counts;
    std::shared_ptr<CommunicationViewModel> viewModel;
    int notifications = 0;
};

TEST_F(CommunicationViewModelTest, EditsNumberElementsAndNotifyOncePerChange)
{
    viewModel->addSymbol(card(u"symbol_me"_s));
    viewModel->addText(u"  quiero  "_s);
    viewModel->addSymbol(card(u"symbol_eat"_s));
    EXPECT_EQ(idsOf(viewModel->message()), (QStringList{u"element-1"_s, u"element-2"_s, u"element-3"_s}));
    EXPECT_EQ(textsOf(viewModel->message()), (QStringList{u"YO"_s, u"quiero"_s, u"COMER"_s}));
    EXPECT_EQ(notifications, 3);
    EXPECT_EQ(viewModel->compositionRevision(), 3);

    viewModel->reorder(2, 0);
    EXPECT_EQ(idsOf(viewModel->message()), (QStringList{u"element-3"_s, u"element-1"_s, u"element-2"_s}));
    viewModel->removeElement(u"element-1"_s);
    viewModel->removeLast();
    EXPECT_EQ(idsOf(viewModel->message()), QStringList{u"element-3"_s});
    viewModel->replaceMessageWith(u" hola "_s);
    EXPECT_EQ(idsOf(viewModel->message()), QStringList{u"element-4"_s});
    EXPECT_EQ(textsOf(viewModel->message()), QStringList{u"hola"_s});
    EXPECT_EQ(notifications, 7);

    // Nothing to do: no change, no notification, no new revision.
    const std::int64_t revision = viewModel->compositionRevision();
    viewModel->addText(u"   "_s);
    viewModel->replaceMessageWith(u"\t"_s);
    viewModel->removeElement(u"element-1"_s);
    viewModel->reorder(0, 0);
    viewModel->reorder(0, 5);
    viewModel->removeAt(3);
    viewModel->clear();
    viewModel->clear();
    viewModel->removeLast();
    EXPECT_TRUE(viewModel->message().isEmpty());
    EXPECT_EQ(viewModel->compositionRevision(), revision + 1);
    EXPECT_EQ(notifications, 8);
}

TEST_F(CommunicationViewModelTest, UndoKeepsFiftyStepsAndAnEditEmptiesRedo)
{
    for (int edit = 1; edit <= 51; ++edit) {
        viewModel->addText(QString::number(edit));
    }
    for (int step = 0; step < 50; ++step) {
        viewModel->undo();
    }
    EXPECT_EQ(textsOf(viewModel->message()), QStringList{u"1"_s});
    EXPECT_FALSE(viewModel->canUndo());
    const int before = notifications;
    viewModel->undo();
    EXPECT_EQ(textsOf(viewModel->message()), QStringList{u"1"_s});
    EXPECT_EQ(notifications, before);

    viewModel->redo();
    viewModel->redo();
    EXPECT_EQ(textsOf(viewModel->message()), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_TRUE(viewModel->canRedo());
    viewModel->undo();
    EXPECT_EQ(textsOf(viewModel->message()), (QStringList{u"1"_s, u"2"_s}));

    viewModel->addText(u"otra"_s);
    EXPECT_FALSE(viewModel->canRedo());
    viewModel->redo();
    EXPECT_EQ(textsOf(viewModel->message()), (QStringList{u"1"_s, u"2"_s, u"otra"_s}));
    viewModel->undo();
    EXPECT_EQ(textsOf(viewModel->message()), (QStringList{u"1"_s, u"2"_s}));
    EXPECT_TRUE(viewModel->canRedo());
}

TEST_F(CommunicationViewModelTest, AReviewOrderIsTakenOnlyAsAPermutationOfTheSameElements)
{
    viewModel->addSymbol(card(u"symbol_want"_s));
    viewModel->addSymbol(card(u"symbol_me"_s));
    viewModel->addText(u"agua"_s);
    const QList<ElementPtr> e = viewModel->message().elements();
    // Same id and text as the first element, but another object.
    const ElementPtr lookalike = SymbolElement::create(e[0]->id(), card(u"symbol_want"_s));

    const QList<QList<ElementPtr>> ignored = {
        {e[1], e[0]},             // drops one
        {e[1], e[0], e[1]},       // holds one twice
        {e[1], lookalike, e[2]},  // holds an element that is not in the message
        {e[0], e[1], e[2]},       // same order
        {e[1], e[0], e[2], e[2]}, // longer
    };
    const std::int64_t revision = viewModel->compositionRevision();
    for (const QList<ElementPtr> &order : ignored) {
        viewModel->applyReviewOrder(CommunicationSequence(order));
    }
    EXPECT_EQ(viewModel->message().elements(), e);
    EXPECT_EQ(viewModel->compositionRevision(), revision);

    viewModel->applyReviewOrder(CommunicationSequence({e[1], e[0], e[2]}));
    EXPECT_EQ(idsOf(viewModel->message()), (QStringList{u"element-2"_s, u"element-1"_s, u"element-3"_s}));
    viewModel->undo();
    EXPECT_EQ(viewModel->message().elements(), e);
}

TEST_F(CommunicationViewModelTest, MessageSymbolsAreDistinctInOrderOfFirstAppearance)
{
    viewModel->addSymbol(card(u"symbol_want"_s));
    viewModel->addText(u"y"_s);
    viewModel->addSymbol(card(u"symbol_drink"_s));
    viewModel->addSymbol(card(u"symbol_want"_s));
    QStringList ids;
    for (const AacSymbol &symbol : viewModel->messageSymbols()) {
        ids << symbol.symbolId();
    }
    EXPECT_EQ(ids, (QStringList{u"symbol_want"_s, u"symbol_drink"_s}));
}

TEST_F(CommunicationViewModelTest, EachCardIsLearnedAfterThePreviousCardSkippingText)
{
    viewModel->addSymbol(card(u"symbol_me"_s));
    viewModel->addText(u"ya"_s);
    viewModel->addSymbol(card(u"symbol_want"_s));
    viewModel->addSymbol(card(u"symbol_drink"_s));
    const TransitionCounts learned = storedCounts();
    EXPECT_EQ(learned.count(transitionKey(std::nullopt, u"symbol_me"_s)), 1);
    EXPECT_EQ(learned.count(transitionKey(u"symbol_me"_s, u"symbol_want"_s)), 1);
    EXPECT_EQ(learned.count(transitionKey(u"symbol_want"_s, u"symbol_drink"_s)), 1);

    // A write refused by a running deletion loses the transition, never the card.
    parlima::testing::Gate deletionEnds;
    std::function<QCoro::Task<int>()> erase = [deletionEnds]() { return heldUntil(deletionEnds); };
    auto deletion = barrier->exclusive(std::move(erase));
    viewModel->addSymbol(card(u"symbol_eat"_s));
    deletionEnds.open();
    runTask(std::move(deletion));
    EXPECT_EQ(textsOf(viewModel->message()),
              (QStringList{u"YO"_s, u"ya"_s, u"QUERER"_s, u"BEBER"_s, u"COMER"_s}));
    EXPECT_EQ(storedCounts().count(transitionKey(u"symbol_drink"_s, u"symbol_eat"_s)), 0);
}

} // namespace
