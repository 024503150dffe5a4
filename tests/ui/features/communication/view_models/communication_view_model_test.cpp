// SPDX-License-Identifier: GPL-3.0-or-later
// The communication view model over the real built-in cards, the real vault handler (keyring and
// files) and the real barrier.
#include "app/ui/features/communication/view_models/communication_view_model.h"

#include "app/core/errors/app_errors.h"
#include "app/data/repositories/configurable_sentence_realizer.h"
#include "app/data/repositories/device_speech_repository.h"
#include "app/data/repositories/local_recommendation_repository.h"
#include "app/data/repositories/local_symbol_repository.h"
#include "app/data/services/local_content_codec.h"
#include "app/data/services/local_symbol_provider.h"
#include "app/data/services/prediction_preference_store.h"
#include "host/linux/speech_handler.h"
#include "tests/support/error_message.h"
#include "tests/support/gate.h"
#include "tests/support/media_fixtures.h"
#include "tests/support/qt_printers.h"
#include "tests/support/run_task.h"
#include "tests/support/vault_test_fixture.h"
#include "tests/support/wait_until.h"

#include <QAudioDevice>
#include <QMediaDevices>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::Gate;
using parlima::testing::messageOf;
using parlima::testing::runTask;
using parlima::testing::waitUntil;
using Status = PlaybackStatus;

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

/** How the test's lexicon loader answers the realiser, which asks for it only for "ser" and "estar". */
enum class LexiconAnswer {
    ready,
    held,    /**< once the test opens the gate */
    failing, /**< a damaged lexicon */
    heldThenFailing,
};

QCoro::Task<SpanishMorphologyLexicon> lexiconFor(LexiconAnswer answer, Gate gate)
{
    if (answer == LexiconAnswer::held || answer == LexiconAnswer::heldThenFailing) {
        co_await gate;
    }
    if (answer == LexiconAnswer::failing || answer == LexiconAnswer::heldThenFailing) {
        throw FormatError(u"Léxico dañado."_s);
    }
    co_return SpanishMorphologyLexicon();
}

QCoro::Task<> ready()
{
    co_return;
}

/** A sentence that keeps the voice busy for several seconds. */
QString longText()
{
    QString text;
    for (int i = 0; i < 12; ++i) {
        text += u"Esta frase es larga para que la voz siga hablando un buen rato. "_s;
    }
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
        library = CommunicationViewModel::LibraryStore::create(
            snapshotsOf(profileId), u"library.v1"_s, ProfileLibrary(),
            [](const nlohmann::ordered_json &value) { return decodeLibrary(value); },
            [](const ProfileLibrary &value) { return encodeLibrary(value); });
        auto local =
            std::make_shared<LocalSentenceRealizer>([this]() { return lexiconFor(lexicon, lexiconGate); });
        speechHandler = std::make_unique<SpeechHandler>(m_messenger.hostSide());
        viewModel = CommunicationViewModel::create(CommunicationViewModel::Dependencies{
            .libraryStore = library,
            .selections = recommendations,
            .realizer = std::make_shared<ConfigurableSentenceRealizer>(local),
            .barrier = barrier,
            .speech =
                std::make_shared<DeviceSpeechRepository>(DeviceSpeechService::create(m_messenger.appSide())),
            .playCardAudio =
                [this](QByteArray bytes) {
                    played << bytes;
                    statusWhenPlayed = viewModel->playbackStatus();
                    return ready();
                },
        });
        QObject::connect(viewModel.get(), &CommunicationViewModel::changed, [this]() {
            ++notifications;
            statuses << viewModel->playbackStatus();
        });
    }

    Status status() const { return viewModel->playbackStatus(); }

    bool waitForStatus(Status wanted)
    {
        return waitUntil([&]() { return viewModel->playbackStatus() == wanted; });
    }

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
        if (viewModel) {
            viewModel->dispose();
            // Writes still running finish before the vault goes away.
            waitForWrites(*barrier);
        }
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

    std::shared_ptr<DataMutationBarrier> barrier = std::make_shared<DataMutationBarrier>();
    std::shared_ptr<PreferencesPredictionPreferenceStore> counts;
    std::shared_ptr<CommunicationViewModel::LibraryStore> library;
    LexiconAnswer lexicon = LexiconAnswer::ready;
    Gate lexiconGate;
    std::unique_ptr<SpeechHandler> speechHandler;
    QList<QByteArray> played;
    std::optional<Status> statusWhenPlayed;
    std::shared_ptr<CommunicationViewModel> viewModel;
    int notifications = 0;
    QList<Status> statuses;
};

/** The same, for behaviour that needs the voice: eSpeak NG and a sound server. */
class CommunicationViewModelSpeechTest : public CommunicationViewModelTest
{
protected:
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

TEST_F(CommunicationViewModelTest, RealisesTheMessageIntoItsOptionsForReview)
{
    EXPECT_EQ(runTask(viewModel->realizeOptionsForReview()), std::nullopt);
    EXPECT_EQ(notifications, 0);

    viewModel->addSymbol(card(u"symbol_want"_s));
    viewModel->addSymbol(card(u"symbol_eat"_s));
    statuses.clear();
    const std::optional<QStringList> options = runTask(viewModel->realizeOptionsForReview());
    EXPECT_EQ(options, (QStringList{u"Quiero comer."_s, u"Yo quiero comer."_s}));
    EXPECT_EQ(statuses, (QList<Status>{Status::realizing, Status::idle}));
}

TEST_F(CommunicationViewModelTest, ARealisationOvertakenByAnEditOrACancelIsDropped)
{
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
    EXPECT_EQ(status(), Status::idle);
    EXPECT_FALSE(viewModel->isReviewCurrent(revision));
    const int before = notifications;
    lexiconGate.open();
    EXPECT_EQ(runTask(std::move(pending)), std::nullopt);
    EXPECT_EQ(notifications, before);

    // The screen cancels before it opens a dialog; the late result is dropped the same way.
    lexiconGate = Gate();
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
    const int disposedAt = notifications;
    lexiconGate.open();
    EXPECT_EQ(runTask(std::move(atDisposal)), std::nullopt);
    EXPECT_EQ(runTask(viewModel->realizeOptionsForReview()), std::nullopt);
    runTask(viewModel->speak(u"Hola."_s));
    EXPECT_EQ(notifications, disposedAt);
    EXPECT_EQ(viewModel->speakingText(), std::nullopt);
}

TEST_F(CommunicationViewModelTest, AFailedRealisationShowsItsErrorUntilClearedOrTheMessageChanges)
{
    const QString failed = u"No se pudo generar la oración. Puedes seguir usando el tablero."_s;
    lexicon = LexiconAnswer::failing;
    viewModel->addSymbol(card(u"symbol_me"_s));
    viewModel->addSymbol(card(u"symbol_expanded_5465_estar"_s));
    EXPECT_EQ(runTask(viewModel->realizeOptionsForReview()), std::nullopt);
    EXPECT_EQ(status(), Status::error);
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
    EXPECT_EQ(stored.phrases()[0].label(), u"\U0001F600"_s + QString(39, u'a'));
    EXPECT_EQ(stored.phrases()[0].text(), text);
    EXPECT_EQ(stored.phrases()[0].symbols(), (QStringList{u"symbol_want"_s, u"symbol_drink"_s}));

    EXPECT_EQ(messageOf<ArgumentError>([&]() { runTask(viewModel->saveReviewedPhrase(u"  "_s)); }),
              u"La frase o el nombre están fuera de los límites."_s);
    viewModel->dispose();
    EXPECT_EQ(messageOf<StateError>([&]() { runTask(viewModel->saveReviewedPhrase(u"Hola."_s)); }),
              u"El perfil no está disponible."_s);
    EXPECT_EQ(runTask(library->load())->phrases().size(), 1);
}

TEST_F(CommunicationViewModelTest, LoadingTheLibraryPrunesHistoryOlderThanThirtyDays)
{
    enableHistory();
    const UtcInstant now = utcNow();
    CommunicationViewModel::LibraryChange spoken = [now](const ProfileLibrary &value) {
        return value.record(u"Hace mucho."_s, now - std::chrono::days(31)).record(u"Recién."_s, now);
    };
    runTask(viewModel->updateLibrary(std::move(spoken)));
    EXPECT_EQ(recentTextsOf(runTask(viewModel->loadLibrary())), QStringList{u"Recién."_s});
    EXPECT_EQ(storedHistory(), QStringList{u"Recién."_s});
}

TEST_F(CommunicationViewModelTest, AVoiceThatCannotBeReachedOrStoppedIsReported)
{
    speechHandler.reset();
    runTask(viewModel->speak(u"Hola."_s));
    EXPECT_EQ(status(), Status::error);
    EXPECT_EQ(viewModel->speakingText(), std::nullopt);
    EXPECT_EQ(viewModel->errorMessage(),
              u"No se pudo reproducir la voz. Abrí Elegir voz para revisar el motor TTS y elegir una voz "
              u"instalada; luego volvé a intentar. Podés seguir usando el tablero y el texto."_s);
    runTask(viewModel->stopSpeaking());
    EXPECT_EQ(status(), Status::error);
    EXPECT_EQ(viewModel->errorMessage(), u"No se pudo detener la voz del dispositivo. Volvé a intentar."_s);
}

TEST_F(CommunicationViewModelSpeechTest, SpeaksThroughStartingAndSpeakingAndRecordsTheSentenceOnce)
{
    enableHistory();
    statuses.clear();
    runTask(viewModel->speak(u"  Hola, ¿querés jugar?  "_s));
    EXPECT_EQ(statuses, (QList<Status>{Status::starting, Status::speaking, Status::idle}));
    EXPECT_EQ(viewModel->speakingText(), std::nullopt);
    runTask(viewModel->speak(u"Sin historial."_s, false));
    EXPECT_EQ(storedHistory(), QStringList{u"Hola, ¿querés jugar?"_s});

    // A text the host refuses (longer than it accepts) ends in the playback error.
    runTask(viewModel->speak(QString(20000, u'a')));
    EXPECT_EQ(status(), Status::error);
    EXPECT_TRUE(viewModel->errorMessage().has_value());
}

TEST_F(CommunicationViewModelSpeechTest, PauseKeepsTheTextAndResumeSaysItAgainWithoutANewHistoryEntry)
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
    runTask(std::move(speaking));
    EXPECT_EQ(status(), Status::paused);

    auto resumed = viewModel->resumeSpeaking();
    EXPECT_EQ(status(), Status::starting);
    ASSERT_TRUE(waitForStatus(Status::speaking));
    runTask(viewModel->stopSpeaking());
    EXPECT_EQ(status(), Status::idle);
    EXPECT_EQ(viewModel->speakingText(), std::nullopt);
    runTask(std::move(resumed));
    EXPECT_EQ(status(), Status::idle);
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
    auto second = viewModel->speak(u"Chau."_s);
    runTask(std::move(second));
    runTask(std::move(first));
    EXPECT_EQ(status(), Status::idle);
    EXPECT_EQ(storedHistory(), QStringList{u"Chau."_s});

    // A card added while the voice speaks stops it.
    auto third = viewModel->speak(longText(), false);
    ASSERT_TRUE(waitForStatus(Status::speaking));
    const std::int64_t context = viewModel->contextToken();
    viewModel->addSymbol(card(u"symbol_more"_s));
    EXPECT_EQ(status(), Status::idle);
    EXPECT_EQ(viewModel->speakingText(), std::nullopt);
    EXPECT_GT(viewModel->contextToken(), context);
    EXPECT_TRUE(waitUntil([&]() { return !speechHandler->isSpeaking(); }));
    runTask(std::move(third));
    EXPECT_EQ(status(), Status::idle);
}

TEST_F(CommunicationViewModelSpeechTest, ARealisationEndingWhileTheVoiceSpeaksLeavesTheVoicesStatus)
{
    viewModel->addSymbol(card(u"symbol_me"_s));
    viewModel->addSymbol(card(u"symbol_expanded_5465_estar"_s));
    for (const LexiconAnswer answer : {LexiconAnswer::held, LexiconAnswer::heldThenFailing}) {
        SCOPED_TRACE(static_cast<int>(answer));
        lexicon = answer;
        lexiconGate = Gate();
        auto review = viewModel->realizeOptionsForReview();
        auto speaking = viewModel->speak(u"Hola, ¿cómo andás?"_s, false);
        EXPECT_EQ(status(), Status::starting);
        lexiconGate.open();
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
    runTask(viewModel->playPersonalAudio(sound));
    EXPECT_EQ(played, QList<QByteArray>{sound});
    EXPECT_EQ(statusWhenPlayed, Status::idle);
    runTask(std::move(speaking));

    viewModel->dispose();
    runTask(viewModel->playPersonalAudio(sound));
    EXPECT_EQ(played.size(), 1);
}

} // namespace
