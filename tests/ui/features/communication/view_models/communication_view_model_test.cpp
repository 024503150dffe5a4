// SPDX-License-Identifier: GPL-3.0-or-later
// The communication view model over the real built-in cards, the real vault handler (keyring and
// files) and the real barrier.
#include "app/ui/features/communication/view_models/communication_view_model.h"

#include "app/core/errors/app_errors.h"
#include "app/data/repositories/configurable_sentence_realizer.h"
#include "app/data/repositories/device_speech_repository.h"
#include "app/data/repositories/local_recommendation_repository.h"
#include "app/data/repositories/local_symbol_repository.h"
#include "app/data/repositories/preferences_profile_repository.h"
#include "app/data/services/local_content_codec.h"
#include "app/data/services/local_symbol_provider.h"
#include "app/data/services/prediction_preference_store.h"
#include "host/linux/speech_handler.h"
#include "tests/support/error_message.h"
#include "tests/support/gate.h"
#include "tests/support/media_fixtures.h"
#include "tests/support/qt_printers.h"
#include "tests/support/run_task.h"
#include "tests/support/startup_fixture.h"
#include "tests/support/vault_test_fixture.h"
#include "tests/support/wait_until.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::Gate;
using parlima::testing::messageOf;
using parlima::testing::runTask;
using parlima::testing::waitUntil;
using Status = PlaybackStatus;

namespace {

// Exercises the communication view model at two levels: assembled by hand over a vault fixture,
// and as a complete profile session builds it. Tests that need an audible voice sit in derived
// fixtures that skip when the machine has none. Many tests start an operation without awaiting it,
// inspect the state it shows meanwhile, let it end through runTask, and then compare status,
// notifications and stored data. Gates hold a coroutine at a known point so that an edit, a cancel
// or a disposal can overtake it. Learned counts and history are written behind the call that
// causes them, so the helpers that read them back first wait on the shared barrier.
const QString profileId = u"cccccccccccccccccccccccccccccccc"_s;

/** The built-in card with @p id. */
AacSymbol card(const QString &id)
{
    for (const SymbolRecord &record : builtInSymbolRecords()) {
        if (record.identifier == id) {
            return toSymbol(record);
        }
    }
    // Throwing makes a mistyped id fail where it is used, instead of letting an empty card travel
    // through a test.
    throw std::invalid_argument("no such built-in card");
}

QCoro::Task<int> nothing()
{
    co_return 0;
}

/** An exclusive operation that lasts until @p gate opens. */
QCoro::Task<int> heldUntil(parlima::testing::Gate gate)
{
    // The gate is copied into the coroutine, while the test opens its own copy. This relies on
    // copies of a Gate sharing one state.
    co_await gate;
    co_return 0;
}

/** Runs an empty exclusive operation: it starts once every running write has finished. */
void waitForWrites(DataMutationBarrier &barrier)
{
    std::function<QCoro::Task<int>()> quiet = nothing;
    runTask(barrier.exclusive(std::move(quiet)));
}

/** How the test's lexicon loader answers the realiser, which asks for it only for "ser" and "estar". */
enum class LexiconAnswer {
    ready,
    held,    /**< once the test opens the gate */
    failing, /**< a damaged lexicon */
    heldThenFailing,
};

// The two checks combine: held passes only the first, failing only the second, heldThenFailing
// both, and ready neither. Both arguments are taken by value, so changing the fixture's fields
// later does not alter a load that is already waiting.
QCoro::Task<SpanishMorphologyLexicon> lexiconFor(LexiconAnswer answer, Gate gate)
{
    if (answer == LexiconAnswer::held || answer == LexiconAnswer::heldThenFailing) {
        co_await gate;
    }
    if (answer == LexiconAnswer::failing || answer == LexiconAnswer::heldThenFailing) {
        throw FormatError(u"Léxico dañado."_s);
    }
    // An empty lexicon is enough, because the tests that need one check only whether a result
    // arrives, not its wording.
    co_return SpanishMorphologyLexicon();
}

// QCoro tasks start running when they are called, so this one is already finished when the caller
// receives it.
QCoro::Task<> ready()
{
    co_return;
}

QCoro::Task<> failingAction()
{
    throw StateError(u"No."_s);
    // Not reached, but it makes the function a coroutine: the exception is then kept in the task
    // and surfaces when that is awaited, not at the call.
    co_return;
}

/** A sentence that keeps the voice busy for several seconds. */
QString longText()
{
    QString text;
    for (int i = 0; i < 12; ++i) {
        text += u"Esta frase es larga para que la voz siga hablando un buen rato. "_s;
    }
    // The view model trims what it speaks, so the trailing space has to go for speakingText() and
    // the history to equal this text.
    return text.trimmed();
}

QStringList recentTextsOf(const ProfileLibrary &library)
{
    QStringList texts;
    for (const RecentPhrase &phrase : library.recent()) {
        texts << phrase.text();
    }
    return texts;
}

// These are the ids of the elements in the message, not of their cards: the same card added twice
// yields two different ids.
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

/**
 * The device's speech with voices that cannot hold their place, as the desktop speech service's
 * cannot: pausing is refused, so the view model stops the voice and says the sentence again.
 */
class SpeechWithoutPause : public SpeechRepository
{
public:
    // The overridden calls below go to the wrapped device. Pausing is not among them and falls to
    // the base class, which is where the refusal comes from.
    explicit SpeechWithoutPause(std::shared_ptr<SpeechRepository> device)
        : m_device(std::move(device))
    {
    }
    QCoro::Task<std::vector<SpeechVoice>> listVoices(QString locale) override
    {
        return m_device->listVoices(std::move(locale));
    }
    // Not a coroutine itself: it hands on the device's own task, so completion and errors reach
    // the view model just as without the wrapper.
    QCoro::Task<> speak(QString locale, SpeechEventHandler onEvent, QString text,
                        std::optional<QString> voiceEngine, std::optional<QString> voiceName, double pitch,
                        double rate, std::optional<double> volume) override
    {
        return m_device->speak(std::move(locale), std::move(onEvent), std::move(text), std::move(voiceEngine),
                               std::move(voiceName), pitch, rate, volume);
    }
    QCoro::Task<> previewVoice(QString text, SpeechVoice voice, double pitch, double rate) override
    {
        return m_device->previewVoice(std::move(text), std::move(voice), pitch, rate);
    }
    QCoro::Task<> stopSpeaking() override { return m_device->stopSpeaking(); }
    QCoro::Task<bool> requestMicrophonePermission() override
    {
        return m_device->requestMicrophonePermission();
    }
    QCoro::Task<QString> listen(QString locale) override { return m_device->listen(std::move(locale)); }
    QCoro::Task<> cancelListening() override { return m_device->cancelListening(); }
    QCoro::Task<> openTtsSettings() override { return m_device->openTtsSettings(); }

private:
    std::shared_ptr<SpeechRepository> m_device;
};

// Builds the view model from its parts without a session, so a test can change single parts, such
// as the lexicon's answer, and watch each changed signal. It needs no sound output; tests that
// have to hear the voice through belong in the speech fixture derived from it.
class CommunicationViewModelTest : public parlima::testing::VaultTestFixture
{
protected:
    void SetUp() override
    {
        VaultTestFixture::SetUp();
        // On a skip viewModel stays null, which TearDown allows for.
        if (IsSkipped()) {
            return;
        }
        counts = std::make_shared<PreferencesPredictionPreferenceStore>(snapshotsOf(profileId));
        auto recommendations = std::make_shared<LocalRecommendationRepository>(
            std::make_shared<LocalSymbolRepository>(std::make_shared<const LocalSymbolProvider>()),
            PredictionGraph::curated(), counts);
        library = CommunicationViewModel::LibraryStore::create(
            snapshotsOf(profileId), u"library.v1"_s, ProfileLibrary(),
            [](const nlohmann::ordered_json &value) { return decodeLibrary(value); },
            [](const ProfileLibrary &value) { return encodeLibrary(value); });
        // The lambda reads both fields at each load, so a test can choose another answer or a new
        // gate after SetUp has built the view model.
        auto local =
            std::make_shared<LocalSentenceRealizer>([this]() { return lexiconFor(lexicon, lexiconGate); });
        // The host side that answers the speech calls. Without it speaking ends in an error, which
        // one test brings about by resetting this pointer.
        speechHandler = std::make_unique<SpeechHandler>(m_messenger.hostSide());
        viewModel = CommunicationViewModel::create(CommunicationViewModel::Dependencies{
            .libraryStore = library,
            .selections = recommendations,
            .realizer = std::make_shared<ConfigurableSentenceRealizer>(local),
            .barrier = barrier,
            .speech = speechOfTheDevice(),
            .playCardAudio =
                [this](QByteArray bytes) {
                    played << bytes;
                    // Taken while the sound is being played, because the status afterwards could
                    // not show whether the voice had stopped first.
                    statusWhenPlayed = viewModel->playbackStatus();
                    return ready();
                },
        });
        // Connected once the view model exists, so both records cover what happens after
        // construction. Each signal adds one entry to statuses, even if the status is the same as
        // before; tests that compare the whole list clear it first.
        QObject::connect(viewModel.get(), &CommunicationViewModel::changed, [this]() {
            ++notifications;
            statuses << viewModel->playbackStatus();
        });
    }

    std::shared_ptr<SpeechRepository> speechOfTheDevice()
    {
        auto device =
            std::make_shared<DeviceSpeechRepository>(DeviceSpeechService::create(m_messenger.appSide()));
        if (voicesCannotPause) {
            return std::make_shared<SpeechWithoutPause>(device);
        }
        return device;
    }

    Status status() const { return viewModel->playbackStatus(); }

    // Looks only at the present status. The path through short-lived ones is kept in statuses.
    bool waitForStatus(Status wanted)
    {
        return waitUntil([&]() { return viewModel->playbackStatus() == wanted; });
    }

    // Goes through the view model's own update and waits for it, so the setting is in place before
    // a test speaks. The change returns a modified copy and leaves the library it was given alone.
    void enableHistory()
    {
        CommunicationViewModel::LibraryChange historyOn = [](const ProfileLibrary &value) {
            return value.copyWith({.historyEnabled = true});
        };
        runTask(viewModel->updateLibrary(std::move(historyOn)));
    }

    /** The history as stored, once every write has finished. */
    QStringList storedHistory()
    {
        waitForWrites(*barrier);
        return recentTextsOf(*runTask(library->load()));
    }

    void TearDown() override
    {
        // GoogleTest runs TearDown even after a skipped SetUp, when there is no view model to
        // dispose.
        if (viewModel) {
            viewModel->dispose();
            // Writes still running finish before the vault goes away.
            waitForWrites(*barrier);
        }
        // The handler was built on the messenger of the base fixture, so it goes before that
        // fixture is torn down.
        speechHandler.reset();
        VaultTestFixture::TearDown();
    }

    /** The learned counts as stored, read through a fresh store once every write has finished. */
    TransitionCounts storedCounts()
    {
        waitForWrites(*barrier);
        auto fresh = std::make_shared<PreferencesPredictionPreferenceStore>(snapshotsOf(profileId));
        return runTask(fresh->loadTransitionCounts());
    }

    // The view model writes through this same barrier. That is what lets waitForWrites wait for
    // its writes, and lets a test occupy the barrier to have one refused.
    std::shared_ptr<DataMutationBarrier> barrier = std::make_shared<DataMutationBarrier>();
    std::shared_ptr<PreferencesPredictionPreferenceStore> counts;
    std::shared_ptr<CommunicationViewModel::LibraryStore> library;
    LexiconAnswer lexicon = LexiconAnswer::ready;
    Gate lexiconGate;
    std::unique_ptr<SpeechHandler> speechHandler;
    QList<QByteArray> played;
    // Empty until a sound is played, which keeps "not played" apart from "played while idle".
    std::optional<Status> statusWhenPlayed;
    std::shared_ptr<CommunicationViewModel> viewModel;
    int notifications = 0;
    QList<Status> statuses;
    /** Set before SetUp: the voices cannot hold their place when paused. */
    bool voicesCannotPause = false;
};

/** The same, for behaviour that needs the voice: eSpeak NG and a sound server. */
class CommunicationViewModelSpeechTest : public CommunicationViewModelTest
{
protected:
    // The check comes before the base SetUp, so without a voice or sound output the test is
    // skipped before a vault or view model is built.
    void SetUp() override
    {
        if (QMediaDevices::defaultAudioOutput().isNull() || !EspeakEngine::shared()->isAvailable()) {
            GTEST_SKIP() << "no sound server or no eSpeak NG (run the tests with tests/run-tests.sh)";
        }
        CommunicationViewModelTest::SetUp();
    }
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

    // The last element moves to the front: 1, 2, 3 becomes 3, 1, 2. Removing element-1 and then
    // the last one, element-2, leaves only element-3.
    viewModel->reorder(2, 0);
    EXPECT_EQ(idsOf(viewModel->message()), (QStringList{u"element-3"_s, u"element-1"_s, u"element-2"_s}));
    viewModel->removeElement(u"element-1"_s);
    viewModel->removeLast();
    EXPECT_EQ(idsOf(viewModel->message()), QStringList{u"element-3"_s});
    viewModel->replaceMessageWith(u" hola "_s);
    // Numbering goes on after a replacement: the new element gets 4, so an id held from the old
    // message cannot name it.
    EXPECT_EQ(idsOf(viewModel->message()), QStringList{u"element-4"_s});
    EXPECT_EQ(textsOf(viewModel->message()), QStringList{u"hola"_s});
    // Three additions, then the reorder, two removals and the replacement: seven edits, one
    // notification each.
    EXPECT_EQ(notifications, 7);

    // Nothing to do: no change, no notification, no new revision.
    const std::int64_t revision = viewModel->compositionRevision();
    viewModel->addText(u"   "_s);
    viewModel->replaceMessageWith(u"\t"_s);
    viewModel->removeElement(u"element-1"_s);
    viewModel->reorder(0, 0);
    // The message holds one element here, so positions 5 and 3 lie outside it and both calls are
    // ignored.
    viewModel->reorder(0, 5);
    viewModel->removeAt(3);
    // The first clear does empty the message and is the only change in this run of calls: revision
    // + 1, and 7 + 1 = 8 notifications. The second clear and the removeLast find it already empty.
    viewModel->clear();
    viewModel->clear();
    viewModel->removeLast();
    EXPECT_TRUE(viewModel->message().isEmpty());
    EXPECT_EQ(viewModel->compositionRevision(), revision + 1);
    EXPECT_EQ(notifications, 8);
}

TEST_F(CommunicationViewModelTest, UndoKeepsFiftyStepsAndAnEditEmptiesRedo)
{
    // One edit more than undo keeps. The step back to the empty message is the one lost, so fifty
    // undos end at "1" and not at nothing.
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

    // Two steps forward from "1" give 1, 2, 3, and the undo below returns to 1, 2 with "3" waiting
    // in redo.
    viewModel->redo();
    viewModel->redo();
    EXPECT_EQ(textsOf(viewModel->message()), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_TRUE(viewModel->canRedo());
    viewModel->undo();
    EXPECT_EQ(textsOf(viewModel->message()), (QStringList{u"1"_s, u"2"_s}));

    // A new edit drops the waiting "3", so the redo that follows does nothing. After the next undo
    // it is "otra" that can be redone.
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
    // Since each order must be ignored, the message stays the same and all of them are tried
    // against the same starting point. An unchanged revision also shows that no edit was counted.
    for (const QList<ElementPtr> &order : ignored) {
        viewModel->applyReviewOrder(CommunicationSequence(order));
    }
    EXPECT_EQ(viewModel->message().elements(), e);
    EXPECT_EQ(viewModel->compositionRevision(), revision);

    viewModel->applyReviewOrder(CommunicationSequence({e[1], e[0], e[2]}));
    EXPECT_EQ(idsOf(viewModel->message()), (QStringList{u"element-2"_s, u"element-1"_s, u"element-3"_s}));
    // An accepted order is one ordinary edit: a single undo brings back the original elements, the
    // same objects and not just equal ones.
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
    // The text "y" contributes no card and the second "want" is dropped, so its first place
    // decides the order.
    EXPECT_EQ(ids, (QStringList{u"symbol_want"_s, u"symbol_drink"_s}));
}

TEST_F(CommunicationViewModelTest, EachCardIsLearnedAfterThePreviousCardSkippingText)
{
    viewModel->addSymbol(card(u"symbol_me"_s));
    viewModel->addText(u"ya"_s);
    viewModel->addSymbol(card(u"symbol_want"_s));
    viewModel->addSymbol(card(u"symbol_drink"_s));
    const TransitionCounts learned = storedCounts();
    // The first card has no predecessor and is counted from nullopt. "ya" stands between the next
    // two, yet the count goes from "me" to "want".
    EXPECT_EQ(learned.count(transitionKey(std::nullopt, u"symbol_me"_s)), 1);
    EXPECT_EQ(learned.count(transitionKey(u"symbol_me"_s, u"symbol_want"_s)), 1);
    EXPECT_EQ(learned.count(transitionKey(u"symbol_want"_s, u"symbol_drink"_s)), 1);

    // A write refused by a running deletion loses the transition, never the card.
    parlima::testing::Gate deletionEnds;
    std::function<QCoro::Task<int>()> erase = [deletionEnds]() { return heldUntil(deletionEnds); };
    // Left unawaited so that the barrier stays occupied while the card is added. Awaiting it here
    // would not return, because its gate is opened only further down.
    auto deletion = barrier->exclusive(std::move(erase));
    viewModel->addSymbol(card(u"symbol_eat"_s));
    deletionEnds.open();
    runTask(std::move(deletion));
    EXPECT_EQ(textsOf(viewModel->message()),
              (QStringList{u"YO"_s, u"ya"_s, u"QUERER"_s, u"BEBER"_s, u"COMER"_s}));
    // storedCounts waits for all writes first, so a zero means the transition was refused and not
    // merely postponed.
    EXPECT_EQ(storedCounts().count(transitionKey(u"symbol_drink"_s, u"symbol_eat"_s)), 0);
}

TEST_F(CommunicationViewModelTest, RealisesTheMessageIntoItsOptionsForReview)
{
    // An empty message is answered at once with nothing, without passing through the realizing
    // status: no notification is sent.
    EXPECT_EQ(runTask(viewModel->realizeOptionsForReview()), std::nullopt);
    EXPECT_EQ(notifications, 0);

    viewModel->addSymbol(card(u"symbol_want"_s));
    viewModel->addSymbol(card(u"symbol_eat"_s));
    // Drops the two entries left by adding the cards, so only the realisation's own path is
    // compared.
    statuses.clear();
    const std::optional<QStringList> options = runTask(viewModel->realizeOptionsForReview());
    EXPECT_EQ(options, (QStringList{u"Quiero comer."_s, u"Yo quiero comer."_s}));
    EXPECT_EQ(statuses, (QList<Status>{Status::realizing, Status::idle}));
}

TEST_F(CommunicationViewModelTest, ARealisationOvertakenByAnEditOrACancelIsDropped)
{
    // The card for "estar" makes the realiser ask for the lexicon, and the closed gate then keeps
    // the realisation pending for as long as the test needs.
    lexicon = LexiconAnswer::held;
    viewModel->addSymbol(card(u"symbol_me"_s));
    viewModel->addSymbol(card(u"symbol_expanded_5465_estar"_s));
    auto pending = viewModel->realizeOptionsForReview();
    const std::int64_t revision = viewModel->reviewRevision();
    EXPECT_EQ(status(), Status::realizing);
    EXPECT_TRUE(viewModel->isReviewCurrent(revision));
    // One realisation at a time.
    EXPECT_EQ(runTask(viewModel->realizeOptionsForReview()), std::nullopt);

    viewModel->addText(u"bien"_s);
    // The edit itself returns the status to idle, while the realisation is still suspended at the
    // gate.
    EXPECT_EQ(status(), Status::idle);
    EXPECT_FALSE(viewModel->isReviewCurrent(revision));
    const int before = notifications;
    lexiconGate.open();
    EXPECT_EQ(runTask(std::move(pending)), std::nullopt);
    // The late result is dropped without a notification, so the screen does not redraw for it.
    EXPECT_EQ(notifications, before);

    // The screen cancels before it opens a dialog; the late result is dropped the same way.
    lexiconGate = Gate();
    // The gate was replaced just before, because the opened one would let this realisation through
    // without a pause.
    auto behindDialog = viewModel->realizeOptionsForReview();
    EXPECT_EQ(status(), Status::realizing);
    viewModel->cancelPendingReview();
    EXPECT_EQ(status(), Status::idle);
    lexiconGate.open();
    EXPECT_EQ(runTask(std::move(behindDialog)), std::nullopt);
    EXPECT_EQ(status(), Status::idle);
    EXPECT_EQ(viewModel->errorMessage(), std::nullopt);

    // After disposal a late result changes nothing and nothing new starts.
    lexiconGate = Gate();
    auto atDisposal = viewModel->realizeOptionsForReview();
    viewModel->dispose();
    // Counted after dispose, so a notification sent by the disposal itself would not disturb the
    // comparison; only what comes later has to stay silent.
    const int disposedAt = notifications;
    lexiconGate.open();
    EXPECT_EQ(runTask(std::move(atDisposal)), std::nullopt);
    EXPECT_EQ(runTask(viewModel->realizeOptionsForReview()), std::nullopt);
    // On a disposed view model speak returns normally, with no exception, no status change and no
    // text being spoken.
    runTask(viewModel->speak(u"Hola."_s));
    EXPECT_EQ(notifications, disposedAt);
    EXPECT_EQ(viewModel->speakingText(), std::nullopt);
}

TEST_F(CommunicationViewModelTest, TheReviewKeepsItsDraftForTheSameMessageAndActsOnlyWhileCurrent)
{
    MessageReview *review = viewModel->review();
    viewModel->addSymbol(card(u"symbol_want"_s));
    viewModel->addSymbol(card(u"symbol_eat"_s));
    review->start(false, true);
    // start returns no task to await, so the review's end is seen through dialogDue.
    ASSERT_TRUE(waitUntil([&]() { return review->dialogDue(); }));
    EXPECT_TRUE(review->current());
    EXPECT_EQ(review->options(), (QStringList{u"Quiero comer."_s, u"Yo quiero comer."_s}));
    EXPECT_EQ(review->literal(), u"QUERER COMER"_s);
    EXPECT_EQ(review->originals().size(), 3);
    // Acknowledges the request to open. Without it the review would remain due and the dialog
    // could be asked for again.
    review->dialogShown();
    EXPECT_FALSE(review->dialogDue());

    // The person picks the second wording and edits it; reviewed again, the same message keeps both.
    review->edit(1, u"Yo quiero comer ya."_s);
    // Editing a wording also selects it: nothing else in the test moved the selection to 1.
    EXPECT_EQ(review->selected(), 1);
    EXPECT_TRUE(review->selectedEdited());
    review->start(false, true);
    ASSERT_TRUE(waitUntil([&]() { return review->dialogDue(); }));
    EXPECT_EQ(review->selected(), 1);
    EXPECT_EQ(review->texts().at(1), u"Yo quiero comer ya."_s);
    // Puts back the generated wording of the selected text but leaves the selection where it is.
    review->restore();
    EXPECT_EQ(review->texts().at(1), u"Yo quiero comer."_s);
    EXPECT_FALSE(review->selectedEdited());

    // An edit of the message overtakes the review: it is no longer due, confirms nothing and the
    // next review starts afresh.
    review->useLiteral();
    EXPECT_TRUE(review->literalShown());
    viewModel->addSymbol(card(u"symbol_water"_s));
    EXPECT_FALSE(review->current());
    EXPECT_FALSE(review->dialogDue());
    EXPECT_FALSE(review->confirm(false));
    EXPECT_EQ(viewModel->playbackStatus(), PlaybackStatus::idle);
    review->start(false, true);
    ASSERT_TRUE(waitUntil([&]() { return review->dialogDue(); }));
    // The draft belonged to the message without water. With the third card the selection falls
    // from 1 to 0 and each text is the generated one again.
    EXPECT_EQ(review->selected(), 0);
    EXPECT_EQ(review->texts(), review->originals());
}

TEST_F(CommunicationViewModelTest, AFailedRealisationShowsItsErrorUntilClearedOrTheMessageChanges)
{
    const QString failed = u"No se pudo generar la oración. Podés seguir usando el tablero."_s;
    // Only the card for "estar" leads to the lexicon; a message without it would not reach the
    // failing loader.
    lexicon = LexiconAnswer::failing;
    viewModel->addSymbol(card(u"symbol_me"_s));
    viewModel->addSymbol(card(u"symbol_expanded_5465_estar"_s));
    EXPECT_EQ(runTask(viewModel->realizeOptionsForReview()), std::nullopt);
    EXPECT_EQ(status(), Status::error);
    // The loader's own "Léxico dañado." does not get through: the person sees a sentence about
    // what failed and what can still be done.
    EXPECT_EQ(viewModel->errorMessage(), failed);
    viewModel->clearError();
    EXPECT_EQ(status(), Status::idle);
    EXPECT_EQ(viewModel->errorMessage(), std::nullopt);

    // A new attempt may start from the error; an edit clears it too.
    EXPECT_EQ(runTask(viewModel->realizeOptionsForReview()), std::nullopt);
    EXPECT_EQ(viewModel->errorMessage(), failed);
    viewModel->removeLast();
    EXPECT_EQ(status(), Status::idle);
    EXPECT_EQ(viewModel->errorMessage(), std::nullopt);
}

TEST_F(CommunicationViewModelTest, AReviewedSentenceIsSavedWithAShortLabelAndItsDistinctCards)
{
    viewModel->addSymbol(card(u"symbol_want"_s));
    viewModel->addSymbol(card(u"symbol_drink"_s));
    viewModel->addSymbol(card(u"symbol_want"_s));
    // 100 code points, the first one outside the basic plane (two UTF-16 units).
    const QString text = u"\U0001F600"_s + QString(99, u'a');
    runTask(viewModel->saveReviewedPhrase(u"  "_s + text + u"\n"_s));
    const ProfileLibrary stored = *runTask(library->load());
    ASSERT_EQ(stored.phrases().size(), 1);
    // The label takes 40 code points: the emoji and 39 letters, which make 41 UTF-16 units.
    // Counting units instead would leave 38 letters, and a cut elsewhere could split the emoji.
    EXPECT_EQ(stored.phrases()[0].label(), u"\U0001F600"_s + QString(39, u'a'));
    EXPECT_EQ(stored.phrases()[0].text(), text);
    EXPECT_EQ(stored.phrases()[0].symbols(), (QStringList{u"symbol_want"_s, u"symbol_drink"_s}));

    // White space is trimmed first, so this text becomes empty and is refused by the length
    // limits.
    EXPECT_EQ(messageOf<ArgumentError>([&]() { runTask(viewModel->saveReviewedPhrase(u"  "_s)); }),
              u"La frase o el nombre están fuera de los límites."_s);
    viewModel->dispose();
    EXPECT_EQ(messageOf<StateError>([&]() { runTask(viewModel->saveReviewedPhrase(u"Hola."_s)); }),
              u"El perfil no está disponible."_s);
    // Neither refused call wrote anything: the phrase saved first is still the only one.
    EXPECT_EQ(runTask(library->load())->phrases().size(), 1);
}

TEST_F(CommunicationViewModelTest, LoadingTheLibraryPrunesHistoryOlderThanThirtyDays)
{
    enableHistory();
    const UtcInstant now = utcNow();
    // Both phrases go in by one change, one of them 31 days old and so just past the limit of
    // thirty.
    CommunicationViewModel::LibraryChange spoken = [now](const ProfileLibrary &value) {
        return value.record(u"Hace mucho."_s, now - std::chrono::days(31)).record(u"Recién."_s, now);
    };
    runTask(viewModel->updateLibrary(std::move(spoken)));
    EXPECT_EQ(recentTextsOf(runTask(viewModel->loadLibrary())), QStringList{u"Recién."_s});
    // Checked in the store as well, since loading has to write the pruned library back and not
    // just leave old phrases out of what it returns.
    EXPECT_EQ(storedHistory(), QStringList{u"Recién."_s});
}

TEST_F(CommunicationViewModelTest, AVoiceThatCannotBeReachedOrStoppedIsReported)
{
    // With the host side gone there is nobody to answer the speech calls. No voice is needed for
    // this, so the test runs on machines without sound too.
    speechHandler.reset();
    runTask(viewModel->speak(u"Hola."_s));
    EXPECT_EQ(status(), Status::error);
    EXPECT_EQ(viewModel->speakingText(), std::nullopt);
    EXPECT_EQ(viewModel->errorMessage(),
              u"No se pudo reproducir la voz. Abrí Elegir voz para revisar el motor TTS y elegir una voz "
              u"instalada; luego volvé a intentar. Podés seguir usando el tablero y el texto."_s);
    // Stopping reaches the device even though no text is being spoken, and its failure replaces
    // the playback message with its own.
    runTask(viewModel->stopSpeaking());
    EXPECT_EQ(status(), Status::error);
    EXPECT_EQ(viewModel->errorMessage(), u"No se pudo detener la voz del dispositivo. Volvé a intentar."_s);
}

TEST_F(CommunicationViewModelSpeechTest, SpeaksThroughStartingAndSpeakingAndRecordsTheSentenceOnce)
{
    enableHistory();
    statuses.clear();
    runTask(viewModel->speak(u"  Hola, ¿querés jugar?  "_s));
    // speak's task ends when the voice has finished, so the whole path is there once runTask
    // returns.
    EXPECT_EQ(statuses, (QList<Status>{Status::starting, Status::speaking, Status::idle}));
    EXPECT_EQ(viewModel->speakingText(), std::nullopt);
    // The second argument keeps the sentence out of the history, which is why only the first one
    // is found there, in its trimmed form.
    runTask(viewModel->speak(u"Sin historial."_s, false));
    EXPECT_EQ(storedHistory(), QStringList{u"Hola, ¿querés jugar?"_s});

    // A quieter voice (a scanning label's) reaches the host, which checks it like its other arguments.
    runTask(viewModel->speak(u"Agua."_s, false, 0.5));
    EXPECT_EQ(status(), Status::idle);
    runTask(viewModel->speak(u"Agua."_s, false, 2.0));
    EXPECT_EQ(status(), Status::error);

    // A text the host refuses (longer than it accepts) ends in the playback error.
    runTask(viewModel->speak(QString(20000, u'a')));
    EXPECT_EQ(status(), Status::error);
    EXPECT_TRUE(viewModel->errorMessage().has_value());
}

TEST_F(CommunicationViewModelSpeechTest, APauseHoldsTheVoiceWhereItIsAndResumeGoesOnFromThere)
{
    enableHistory();
    // Kept as a running task, because awaiting it would wait until the long text had been said to
    // its end.
    auto speaking = viewModel->speak(longText());
    ASSERT_TRUE(waitForStatus(Status::speaking));
    auto pausing = viewModel->pauseSpeaking();
    EXPECT_EQ(status(), Status::pausing);
    // While a pause is being carried out another sentence is ignored: the call returns, the held
    // text stays the same, and the history below holds no trace of it.
    runTask(viewModel->speak(u"Otra cosa."_s));
    runTask(std::move(pausing));
    EXPECT_EQ(status(), Status::paused);
    EXPECT_TRUE(viewModel->playbackHeld());
    EXPECT_EQ(viewModel->speakingText(), longText());
    // Held, not ended: the utterance is still under way.
    EXPECT_FALSE(speaking.isReady());

    runTask(viewModel->resumeSpeaking());
    EXPECT_EQ(status(), Status::speaking);
    EXPECT_FALSE(viewModel->playbackHeld());
    EXPECT_FALSE(speaking.isReady());
    runTask(viewModel->stopSpeaking());
    EXPECT_EQ(status(), Status::idle);
    EXPECT_EQ(viewModel->speakingText(), std::nullopt);
    // The first call's task ends only now, after the stop. Its late end must not change the
    // status.
    runTask(std::move(speaking));
    EXPECT_EQ(status(), Status::idle);
    // One entry for the whole of speaking, pausing, resuming and stopping. The sentence is
    // recorded although it was cut off before its end.
    EXPECT_EQ(storedHistory(), QStringList{longText()});

    // A held utterance that the composer discards, or that a card's edit replaces, is let go.
    auto discarded = viewModel->speak(u"Una vez más, con calma y sin apuro."_s, false);
    ASSERT_TRUE(waitForStatus(Status::speaking));
    runTask(viewModel->pauseSpeaking());
    ASSERT_TRUE(viewModel->playbackHeld());
    // Discarding a held utterance also lets its task finish, so the runTask below returns instead
    // of waiting for a resume.
    runTask(viewModel->discardPausedSpeech());
    EXPECT_EQ(status(), Status::idle);
    runTask(std::move(discarded));
    auto edited = viewModel->speak(u"Una vez más, con calma y sin apuro."_s, false);
    ASSERT_TRUE(waitForStatus(Status::speaking));
    runTask(viewModel->pauseSpeaking());
    ASSERT_TRUE(viewModel->playbackHeld());
    viewModel->addText(u"agua"_s);
    // The edit returns the status to idle at once, without a task to await. The host is checked at
    // the end, when the abandoned utterance has finished.
    EXPECT_EQ(status(), Status::idle);
    runTask(std::move(edited));
    EXPECT_FALSE(speechHandler->isSpeaking());
}

// Runs over the same skip conditions as the speech fixture, but with the wrapper that cannot hold
// a voice, so pausing takes the other way: stop now and say the text again later.
class CommunicationViewModelRestartingSpeechTest : public CommunicationViewModelSpeechTest
{
protected:
    void SetUp() override
    {
        // Has to be set before the base SetUp, which picks the speech repository when it builds
        // the view model.
        voicesCannotPause = true;
        CommunicationViewModelSpeechTest::SetUp();
    }
};

TEST_F(CommunicationViewModelRestartingSpeechTest,
       PauseKeepsTheTextAndResumeSaysItAgainWithoutANewHistoryEntry)
{
    enableHistory();
    auto speaking = viewModel->speak(longText());
    ASSERT_TRUE(waitForStatus(Status::speaking));
    auto pausing = viewModel->pauseSpeaking();
    EXPECT_EQ(status(), Status::pausing);
    runTask(viewModel->speak(u"Otra cosa."_s));
    EXPECT_EQ(viewModel->speakingText(), longText());
    runTask(std::move(pausing));
    EXPECT_EQ(status(), Status::paused);
    EXPECT_EQ(viewModel->speakingText(), longText());
    // Here the pause really ends the utterance, so its task finishes while the view model is
    // paused. That end must not turn the status to idle or the text to resume would be lost.
    runTask(std::move(speaking));
    EXPECT_EQ(status(), Status::paused);

    auto resumed = viewModel->resumeSpeaking();
    // Starting, not speaking as with a held voice, because the sentence is sent to the device
    // again from its beginning.
    EXPECT_EQ(status(), Status::starting);
    ASSERT_TRUE(waitForStatus(Status::speaking));
    runTask(viewModel->stopSpeaking());
    EXPECT_EQ(status(), Status::idle);
    EXPECT_EQ(viewModel->speakingText(), std::nullopt);
    runTask(std::move(resumed));
    EXPECT_EQ(status(), Status::idle);
    // Said twice but recorded once: resuming counts as the same utterance.
    EXPECT_EQ(storedHistory(), QStringList{longText()});

    // A paused utterance that the composer discards goes back to idle.
    auto again = viewModel->speak(u"Una vez más, con calma y sin apuro."_s, false);
    ASSERT_TRUE(waitForStatus(Status::speaking));
    runTask(viewModel->pauseSpeaking());
    runTask(viewModel->discardPausedSpeech());
    EXPECT_EQ(status(), Status::idle);
    EXPECT_EQ(viewModel->speakingText(), std::nullopt);
    runTask(std::move(again));
}

TEST_F(CommunicationViewModelSpeechTest, ANewerUtteranceOrAnEditOrphansTheOldOne)
{
    enableHistory();
    auto first = viewModel->speak(longText());
    // Called before the first one has begun to speak, so the first is replaced while still
    // starting.
    auto second = viewModel->speak(u"Chau."_s);
    runTask(std::move(second));
    // Awaited last on purpose: the end of the replaced utterance must leave the newer one's state
    // alone.
    runTask(std::move(first));
    EXPECT_EQ(status(), Status::idle);
    // The long text was replaced before its voice began and leaves no entry, unlike a sentence
    // stopped midway.
    EXPECT_EQ(storedHistory(), QStringList{u"Chau."_s});

    // A card added while the voice speaks stops it.
    auto third = viewModel->speak(longText(), false);
    ASSERT_TRUE(waitForStatus(Status::speaking));
    const std::int64_t context = viewModel->contextToken();
    viewModel->addSymbol(card(u"symbol_more"_s));
    EXPECT_EQ(status(), Status::idle);
    EXPECT_EQ(viewModel->speakingText(), std::nullopt);
    EXPECT_GT(viewModel->contextToken(), context);
    // The view model is idle at once, but the host stops a little later, hence the wait.
    EXPECT_TRUE(waitUntil([&]() { return !speechHandler->isSpeaking(); }));
    runTask(std::move(third));
    EXPECT_EQ(status(), Status::idle);
}

TEST_F(CommunicationViewModelSpeechTest, ALabelSaidAsideLeavesTheMessagesPlaybackAloneAndGivesWayToIt)
{
    enableHistory();
    viewModel->addSymbol(card(u"symbol_me"_s));
    viewModel->addSymbol(card(u"symbol_want"_s));
    statuses.clear();
    auto label = viewModel->speakAside(longText());
    // The host is asked, because a label said aside does not show in the view model's status.
    ASSERT_TRUE(waitUntil([&]() { return speechHandler->isSpeaking(); })) << "the label is not said";
    EXPECT_EQ(status(), Status::idle);
    EXPECT_FALSE(viewModel->playbackControlsShown()) << "a label must not turn speaking into stopping";

    // The review is not held up by the label, and the message cuts it off.
    const std::optional<QStringList> options = runTask(viewModel->realizeOptionsForReview());
    ASSERT_TRUE(options.has_value());
    auto message = viewModel->speak(options->first());
    // The label lasts several seconds by itself. Its task ends here because the message has taken
    // the voice from it.
    runTask(std::move(label));
    ASSERT_TRUE(waitForStatus(Status::speaking));
    runTask(std::move(message));
    EXPECT_EQ(status(), Status::idle);
    EXPECT_EQ(storedHistory(), QStringList{options->first()}) << "only the message is history";

    // A label the host refuses (too long) is dropped without an error.
    runTask(viewModel->speakAside(QString(20000, u'a')));
    EXPECT_EQ(status(), Status::idle);
    EXPECT_EQ(viewModel->errorMessage(), std::nullopt);
}

TEST_F(CommunicationViewModelSpeechTest, ARealisationEndingWhileTheVoiceSpeaksLeavesTheVoicesStatus)
{
    viewModel->addSymbol(card(u"symbol_me"_s));
    viewModel->addSymbol(card(u"symbol_expanded_5465_estar"_s));
    for (const LexiconAnswer answer : {LexiconAnswer::held, LexiconAnswer::heldThenFailing}) {
        SCOPED_TRACE(static_cast<int>(answer));
        lexicon = answer;
        // A new gate for each round, since the one opened in the round before would not hold
        // anything back.
        lexiconGate = Gate();
        auto review = viewModel->realizeOptionsForReview();
        auto speaking = viewModel->speak(u"Hola, ¿cómo andás?"_s, false);
        // The voice takes over the status from the realisation that is still waiting at the gate.
        EXPECT_EQ(status(), Status::starting);
        lexiconGate.open();
        // Speaking is not an edit, so the held realisation still delivers its options. The failing
        // one delivers none, and its error is not shown because it would displace the status of
        // the voice.
        EXPECT_EQ(runTask(std::move(review)).has_value(), answer == LexiconAnswer::held);
        EXPECT_TRUE(viewModel->playbackActive());
        EXPECT_EQ(viewModel->errorMessage(), std::nullopt);
        runTask(std::move(speaking));
        EXPECT_EQ(status(), Status::idle);
    }
}

TEST_F(CommunicationViewModelSpeechTest, ACardsOwnSoundPlaysOnceTheVoiceHasStopped)
{
    auto speaking = viewModel->speak(longText(), false);
    ASSERT_TRUE(waitForStatus(Status::speaking));
    const QByteArray sound = parlima::testing::wavBytes(48);
    // Started while the voice is in the middle of the long text; the view model has to stop it
    // before it hands over the bytes, which statusWhenPlayed confirms.
    runTask(viewModel->playPersonalAudio(sound));
    EXPECT_EQ(played, QList<QByteArray>{sound});
    EXPECT_EQ(statusWhenPlayed, Status::idle);
    runTask(std::move(speaking));

    viewModel->dispose();
    runTask(viewModel->playPersonalAudio(sound));
    // After disposal the call returns without playing, so the count stays at the one sound from
    // before.
    EXPECT_EQ(played.size(), 1);
}

/** The view model as a profile session builds it, over the real start-up. */
class CommunicationViewModelInSessionTest : public parlima::testing::StartupFixture
{
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        ASSERT_TRUE(start());
        // The tests built on this save pictograms and settings, so editing is unlocked for them
        // here.
        ASSERT_TRUE(unlockEditing());
    }

    AacSymbol catalogPictogram(const QString &query, qsizetype index = 0)
    {
        const PictogramSearchPage page =
            runTask(bootstrap().services().catalog->search(query, std::nullopt, 0));
        // Only the first page of results is looked at. An index past its end, or an empty page,
        // stops the test with a clear message instead of reading outside the list.
        if (page.symbols.size() <= index) {
            throw std::runtime_error("the built catalog has no such pictogram");
        }
        return page.symbols.at(index);
    }
};

TEST_F(CommunicationViewModelInSessionTest, PersonalPictogramsMoveWithinTheListOneChangeAtATime)
{
    CommunicationViewModel &subject = viewModel();
    const AacSymbol first = catalogPictogram(u"casa"_s);
    const AacSymbol second = catalogPictogram(u"perro"_s);
    ASSERT_TRUE(runTask(subject.savePictogram(first, u"Lugares"_s, u"CASA"_s, u"noun"_s)));
    // One change at a time: the second waits its turn and is refused while the first runs.
    auto saving = subject.savePictogram(second, u"Animales"_s, u"PERRO"_s, u"noun"_s);
    EXPECT_TRUE(subject.vocabularyBusy());
    // The second change is turned down with false and not queued, so the card it names is still
    // there afterwards.
    EXPECT_FALSE(runTask(subject.removePictogram(first.symbolId())));
    ASSERT_TRUE(runTask(std::move(saving)));
    EXPECT_EQ(subject.selectedCategory(), u"Animales"_s);

    // Moves are offsets, kept within the list. With two cards, the second goes from 1 by -5 to 0,
    // and then from 0 by 9 back to 1.
    ASSERT_TRUE(runTask(subject.movePictogram(second.symbolId(), -5)));
    EXPECT_EQ(subject.savedSettingsFor(second.symbolId())->position(), 0);
    ASSERT_TRUE(runTask(subject.movePictogram(second.symbolId(), 9)));
    EXPECT_EQ(subject.savedSettingsFor(second.symbolId())->position(), 1);
    // This id was not saved as a personal pictogram, so there is nothing to move and the result is
    // false.
    EXPECT_FALSE(runTask(subject.movePictogram(u"arasaac:1"_s, 1)));

    // Removing the last card of the selected group brings the board back to the start page.
    ASSERT_TRUE(runTask(subject.removePictogram(second.symbolId())));
    EXPECT_EQ(subject.selectedCategory(), u"Inicio"_s);
    EXPECT_FALSE(subject.categories().contains(u"Animales"_s));

    // Stored references: a profile card at once, a catalog pictogram from the catalog, cached.
    EXPECT_EQ(runTask(subject.findPersonalReference(u"symbol_yes"_s))->label(), u"SÍ"_s);
    // This pictogram was removed above, so the profile no longer has it and the answer comes from
    // the catalog.
    EXPECT_EQ(runTask(subject.findPersonalReference(second.symbolId())), second);
    EXPECT_EQ(subject.knownSymbol(second.symbolId()), second);
    EXPECT_EQ(runTask(subject.findPersonalReference(u"arasaac:999999999"_s)), std::nullopt);
}

TEST_F(CommunicationViewModelInSessionTest, EachGroupOfStateHasItsOwnNotification)
{
    CommunicationViewModel &subject = viewModel();
    QSignalSpy accessibility(subject.preferences(), &ProfilePreferences::accessibilityChanged);
    QSignalSpy profile(subject.preferences(), &ProfilePreferences::profileChanged);
    QSignalSpy message(&subject, &CommunicationViewModel::messageChanged);
    QSignalSpy editing(&subject, &CommunicationViewModel::editingLockedChanged);

    // A voice setting does not touch the root's settings; an accessibility one does, once.
    ASSERT_TRUE(runTask(subject.voices()->setVoiceRate(0.7)));
    // The spies are attached before any change, so zero means that setting the voice rate left
    // this signal alone, though the profile as a whole did change.
    EXPECT_EQ(accessibility.count(), 0);
    EXPECT_GE(profile.count(), 1);
    EXPECT_DOUBLE_EQ(subject.voiceRate(), 0.7);
    ASSERT_TRUE(runTask(subject.saveAccessibility(AccessibilityPreferences(1.2, false, false, 300))));
    EXPECT_EQ(accessibility.count(), 1);
    EXPECT_EQ(subject.holdMilliseconds(), 300);
    EXPECT_EQ(message.count(), 0);

    subject.addSymbol(u"symbol_yes"_s);
    subject.addSymbol(u"no such card"_s);
    // Only the known card counts. An id without a card is ignored, with no exception and no
    // notification.
    EXPECT_EQ(message.count(), 1);
    EXPECT_EQ(subject.messageElements()->count(), 1);
    EXPECT_TRUE(subject.messageHasSymbols());
    // The card's literal text is "SÍ". "Sí." differs from it only in case and the final stop, so
    // offering the literal would add nothing; "Sí, claro." says something else, so it is offered.
    EXPECT_FALSE(subject.offersLiteralText({u"Sí."_s}));
    EXPECT_TRUE(subject.offersLiteralText({u"Sí, claro."_s}));
    subject.toggleEditLock();
    EXPECT_EQ(editing.count(), 1);
    EXPECT_EQ(message.count(), 1);
}

TEST_F(CommunicationViewModelInSessionTest, HidingAndShowingReloadsBehindTheBoard)
{
    CommunicationViewModel &subject = viewModel();
    subject.suspendScreen();
    EXPECT_FALSE(subject.isActive());
    subject.addSymbol(u"symbol_yes"_s);
    // With the screen suspended a save is refused with false instead of being kept for later.
    EXPECT_FALSE(runTask(subject.saveAccessibility(AccessibilityPreferences(1.1, false, false, 0))));
    QList<bool> loadingSeen;
    // Connected before the screen resumes, so even a loading state that lasted a moment would be
    // recorded.
    QObject::connect(&subject, &CommunicationViewModel::loadStateChanged,
                     [&]() { loadingSeen << subject.loading(); });
    subject.resumeScreen();
    EXPECT_TRUE(subject.isActive());
    ASSERT_TRUE(waitUntil([&]() { return clock.latest().pending(); }));
    EXPECT_FALSE(loadingSeen.contains(true));
    EXPECT_FALSE(subject.loading());

    // Leaving fails while the screen is closed, and a failed leave brings the screen back.
    subject.closeScreen();
    EXPECT_EQ(messageOf<StateError>([&]() { runTask(subject.leaveProfile([]() { return ready(); })); }),
              u"El perfil está ocupado."_s);
    subject.openScreen();
    ASSERT_TRUE(waitUntil([&]() { return subject.isActive(); }));
    const auto failing = []() -> QCoro::Task<> { return failingAction(); };
    // The action's own error reaches the caller unchanged, and the view model undoes the leave:
    // the screen is active again and no longer marked as leaving.
    EXPECT_EQ(messageOf<StateError>([&]() { runTask(subject.leaveProfile(failing)); }), u"No."_s);
    EXPECT_TRUE(subject.isActive());
    EXPECT_FALSE(subject.leavingProfile());
}

// Repeats the voice check of the speech fixture because it derives from the session fixture
// instead, where the view model comes with its real voices and stored preferences.
class CommunicationViewModelVoicesTest : public CommunicationViewModelInSessionTest
{
protected:
    void SetUp() override
    {
        if (QMediaDevices::defaultAudioOutput().isNull() || !EspeakEngine::shared()->isAvailable()) {
            GTEST_SKIP() << "no sound server or no eSpeak NG (run the tests with tests/run-tests.sh)";
        }
        CommunicationViewModelInSessionTest::SetUp();
    }
};

TEST_F(CommunicationViewModelVoicesTest, TheVoiceDialogListsPreviewsAndStoresTheVoice)
{
    CommunicationViewModel &subject = viewModel();
    runTask(subject.voices()->loadAvailableVoices());
    ASSERT_TRUE(subject.voices()->voicesLoaded());
    EXPECT_FALSE(subject.voices()->loadingVoices());
    ASSERT_FALSE(subject.voices()->voiceList().empty());
    // The model that QML shows and the list used from C++ must agree in size.
    EXPECT_EQ(subject.voices()->availableVoices()->count(),
              static_cast<int>(subject.voices()->voiceList().size()));
    EXPECT_EQ(subject.voices()->voiceAvailabilityMessage(), std::nullopt);
    const SpeechVoice voice = subject.voices()->voiceList().front();

    auto previewing = subject.voices()->previewVoice(voice);
    // Set as soon as the preview starts and cleared when its task ends, so it marks the voice
    // being heard.
    EXPECT_EQ(subject.voices()->previewingVoiceId(), voice.id());
    runTask(std::move(previewing));
    EXPECT_EQ(subject.voices()->previewingVoiceId(), std::nullopt);
    EXPECT_EQ(subject.voices()->voiceError(), std::nullopt);

    ASSERT_TRUE(runTask(subject.voices()->selectVoice(voice)));
    EXPECT_TRUE(subject.voices()->isSelectedVoice(voice));
    ASSERT_TRUE(runTask(subject.voices()->setMasculineVoiceTone(false)));
    EXPECT_DOUBLE_EQ(subject.voicePitch(), 1.0);
    EXPECT_EQ(subject.voices()->pendingVoiceSaves(), 0);
    // Read from the repository and not from the view model, to show that the choice was stored and
    // not just displayed.
    const UserProfile stored = runTask(session()->preferencesRepository()->load());
    EXPECT_EQ(stored.voiceName(), voice.id());
    EXPECT_DOUBLE_EQ(stored.voicePitch(), 1.0);

    // A voice that needs the network is never sent to the speech service.
    runTask(subject.voices()->previewVoice(SpeechVoice(u"remota"_s, u"es-AR"_s, true, std::nullopt)));
    // The voice is marked as needing a network, so it is refused before a preview starts, and
    // previewingVoiceId stays empty.
    EXPECT_EQ(subject.voices()->voiceError(), u"Esta voz requiere conexión. Elegí una voz local."_s);
    EXPECT_EQ(subject.voices()->previewingVoiceId(), std::nullopt);

    // Closing the dialog while the list loads drops the late list.
    auto listing = subject.voices()->loadAvailableVoices();
    EXPECT_TRUE(subject.voices()->loadingVoices());
    subject.voices()->closeVoiceSettings();
    EXPECT_FALSE(subject.voices()->loadingVoices());
    runTask(std::move(listing));
    // The list loaded at the start of the test is gone too: closing empties what was there, and
    // the late answer does not fill it again.
    EXPECT_FALSE(subject.voices()->voicesLoaded());
    EXPECT_TRUE(subject.voices()->voiceList().empty());
}

TEST_F(CommunicationViewModelInSessionTest, QmlReadsTheStateAndCallsTheVerbsWithoutErrors)
{
    // Declared before the component and the object made from it, because locals are destroyed in
    // reverse order and both need a living engine.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Parlima
        QtObject {
            required property CommunicationViewModel viewModel
            readonly property bool idle: viewModel.playback.playbackStatus === MessagePlayback.Idle
            readonly property int quickCards: viewModel.quickAccess.count
            readonly property int elements: viewModel.message.messageElements.count
            readonly property string firstLabel: viewModel.quickAccess.get(0).label
            property bool deletionResult: true
            readonly property Connections results: Connections {
                target: viewModel.erasure
                function onDeletionFinished(successful: bool): void { deletionResult = successful }
            }
            function compose(): void {
                viewModel.message.addSymbol("symbol_yes")
                viewModel.message.addText("ya")
                viewModel.selectCategory("Acciones")
                viewModel.search("quier")
                viewModel.erasure.requestDeletePrivateData([CommunicationViewModel.Message, 99])
            }
        }
    )",
                      QUrl(u"qrc:/test/ViewModelFace.qml"_s));
    std::unique_ptr<QObject> face(
        component.createWithInitialProperties({{u"viewModel"_s, QVariant::fromValue(&viewModel())}}));
    // Creation yields null if the QML has an error or the required property is not given; the
    // component's error text then explains the failure.
    ASSERT_NE(face, nullptr) << component.errorString().toStdString();
    EXPECT_TRUE(face->property("idle").toBool());
    EXPECT_EQ(face->property("quickCards").toInt(), 36);
    EXPECT_EQ(face->property("firstLabel").toString(), u"YO"_s);
    QMetaObject::invokeMethod(face.get(), "compose");
    EXPECT_EQ(face->property("elements").toInt(), 2);
    EXPECT_EQ(viewModel().selectedCategory(), u"Acciones"_s);
    EXPECT_GT(viewModel().selectedCategorySymbols()->count(), 0);
    // "quier" is not part of the label "QUERER", so the search has to find the card by a
    // conjugated form.
    EXPECT_EQ(viewModel().searchResults()->symbols().first().symbolId(), u"symbol_want"_s);
    // An area that does not exist is refused as a result, never thrown into QML.
    EXPECT_FALSE(face->property("deletionResult").toBool());
    // The request named the message as well as the unknown area 99. Both elements are still there,
    // so one bad area stops the whole request.
    EXPECT_EQ(viewModel().messageLength(), 2);
}

TEST_F(CommunicationViewModelInSessionTest, PreferenceSavesInQuickSuccessionEachBuildOnTheLastOneStored)
{
    CommunicationViewModel &subject = viewModel();
    auto larger = subject.saveProfile([](const UserProfile &profile) {
        return profile.copyWith({.accessibility = profile.accessibility().copyWith({.textScale = 1.3})});
    });
    auto slower = subject.saveProfile([](const UserProfile &profile) {
        return profile.copyWith(
            {.accessibility = profile.accessibility().copyWith({.holdMilliseconds = 700})});
    });
    // Both saves were started before either was awaited. Each gets the profile by argument and
    // changes only its own field.
    EXPECT_TRUE(runTask(std::move(larger)));
    EXPECT_TRUE(runTask(std::move(slower)));
    const UserProfile stored = runTask(session()->preferencesRepository()->load());
    // Both values are present. Had the second save been built on the profile as it was when
    // called, the text scale of 1.3 would have been overwritten.
    EXPECT_EQ(stored.accessibility(), AccessibilityPreferences(1.3, false, false, 700));
    EXPECT_EQ(subject.profile(), stored);
}

/** Personal cards that cannot be read at all: a fault the real stores never show on loading. */
class UnreadableCards : public PersonalVocabularyRepository
{
public:
    QCoro::Task<QList<AacSymbol>> all() override { return fail<QList<AacSymbol>>(); }
    QCoro::Task<QList<SavedPictogram>> savedPictograms() override { return fail<QList<SavedPictogram>>(); }
    QCoro::Task<> savePictogram(SavedPictogram) override { return fail<void>(); }
    QCoro::Task<> removePictogram(QString) override { return fail<void>(); }
    QCoro::Task<> clearPictograms() override { return fail<void>(); }

private:
    // One template serves all return types: the exception travels inside the task and surfaces
    // where the view model awaits it.
    template <typename T>
    static QCoro::Task<T> fail()
    {
        throw FormatError(u"Registro inválido."_s);
        // Not reached, but needed to make this a coroutine. For void it becomes co_return void(),
        // which is valid.
        co_return T();
    }
};

TEST_F(CommunicationViewModelTest, ALoadThatFailsWithNothingOnScreenShowsTheRetryView)
{
    // A second view model with only the parts that loading needs here; the one built by the
    // fixture stays untouched.
    auto failing = CommunicationViewModel::create(CommunicationViewModel::Dependencies{
        .personalSymbols = std::make_shared<UnreadableCards>(),
        .preferences = std::make_shared<PreferencesProfileRepository>(snapshotsOf(profileId)),
        .barrier = barrier,
        .speech =
            std::make_shared<DeviceSpeechRepository>(DeviceSpeechService::create(m_messenger.appSide())),
    });
    // The failed read does not come out of the task as an exception. It turns into the loadFailed
    // state and a message for the person.
    runTask(failing->initialize());
    EXPECT_FALSE(failing->loading());
    EXPECT_TRUE(failing->loadFailed());
    EXPECT_EQ(failing->errorMessage(), u"No se pudieron cargar los datos locales."_s);
    // A reload in the background with nothing loaded still has nothing to show.
    runTask(failing->initialize(false));
    EXPECT_TRUE(failing->loadFailed());
    // TearDown disposes only the fixture's own view model, so this one is disposed here.
    failing->dispose();
}

} // namespace
