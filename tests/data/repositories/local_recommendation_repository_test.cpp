// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/errors/app_errors.h"
#include "app/data/repositories/configurable_recommendation_repository.h"
#include "app/data/repositories/local_recommendation_repository.h"
#include "app/data/repositories/local_symbol_repository.h"
#include "app/domain/use_cases/get_recommendations.h"
#include "tests/support/qt_printers.h"
#include "tests/support/run_task.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::runTask;

namespace {

/** Learned counts kept in memory, for the engine's own tests. */
class CountsInMemory : public PredictionPreferenceStore
{
public:
    TransitionCounts counts;
    // When set, loading throws, which stands for a store whose contents cannot be read.
    bool failLoading = false;

    QCoro::Task<TransitionCounts> loadTransitionCounts() override
    {
        // This function is a coroutine, so the exception is kept in the task and comes out where
        // the task is awaited, not at the call.
        if (failLoading) {
            throw std::runtime_error("unreadable");
        }
        co_return TransitionCounts(counts);
    }
    QCoro::Task<> incrementTransition(QString key) override
    {
        // incremented() gives back the new counts instead of changing the object, so the result
        // has to be assigned.
        counts = counts.incremented(key);
        co_return;
    }
    QCoro::Task<> erasePrivateData() override
    {
        counts = TransitionCounts();
        co_return;
    }
    // Erased means that no count is held, so a store that never recorded a choice also answers
    // true.
    QCoro::Task<bool> isPrivateDataErased() override { co_return bool(counts.isEmpty()); }
};

/** The built-in cards followed by a few catalog pictograms, as a profile with a personal vocabulary. */
class BoardWithPictograms : public SymbolRepository
{
public:
    explicit BoardWithPictograms(QList<AacSymbol> personal)
        : m_personal(std::move(personal))
    {
    }
    // Makes all() throw, to tell a failure of the symbols from a failure of the counts.
    bool fail = false;

    QCoro::Task<QList<AacSymbol>> all() override
    {
        if (fail) {
            throw StateError(u"El almacenamiento del perfil está inaccesible."_s);
        }
        // The built-in cards come first and the personal ones follow in the order given. Tests
        // with equally scored pictograms rely on that order.
        QList<AacSymbol> symbols = co_await m_builtIn->all();
        symbols.append(m_personal);
        co_return symbols;
    }

private:
    std::shared_ptr<LocalSymbolRepository> m_builtIn =
        std::make_shared<LocalSymbolRepository>(std::make_shared<LocalSymbolProvider>());
    QList<AacSymbol> m_personal;
};

// Builds a catalog symbol from its number: 8619 gives the id "arasaac:8619" and the image
// "assets/arasaac/pictograms/300/8619.webp". The part of speech is fixed to noun, so tests can
// vary only the lemma, category, tags and aliases.
AacSymbol pictogram(int number, const QString &lemma, const QString &category, QStringList tags = {},
                    QStringList aliases = {})
{
    return AacSymbol(
        {.symbolId = u"arasaac:"_s + QString::number(number),
         .source = u"arasaac-offline-full"_s,
         .lemma = lemma,
         .label = lemma.toUpper(),
         .emoji = {},
         .imageAsset = u"assets/arasaac/pictograms/300/"_s + QString::number(number) + u".webp"_s,
         .partOfSpeech = u"noun"_s,
         .category = category,
         .aliases = std::move(aliases),
         .tags = std::move(tags)});
}

class Engine
{
public:
    // Wires the real engine to the in-memory board and counts. The use case reaches it through the
    // configurable repository, while tests record choices on the engine directly.
    explicit Engine(QList<AacSymbol> personal = {})
        : board(std::make_shared<BoardWithPictograms>(std::move(personal)))
        , counts(std::make_shared<CountsInMemory>())
        , local(std::make_shared<LocalRecommendationRepository>(board, PredictionGraph::curated(), counts))
        , useCase(std::make_shared<ConfigurableRecommendationRepository>(local))
    {
    }

    /**
     * The ids suggested for a message of @p words: a card id, or "text:" and typed text; a card is
     * looked up among the board's symbols.
     */
    QStringList suggest(const QStringList &words, const QString &category = u"Inicio"_s,
                        const QString &transcript = {})
    {
        // Loaded again on each call, so a board set to fail throws here, before the engine is
        // asked anything.
        const QList<AacSymbol> symbols = runTask(board->all());
        CommunicationSequence message;
        for (const QString &word : words) {
            if (word.startsWith(u"text:"_s)) {
                // mid(5) drops the five characters of "text:" and keeps the rest as typed: "text:
                // Yo " adds "  Yo " with its spaces. The whole word serves as the element's id.
                message = message.add(TextElement::create(word, word.mid(5)));
                continue;
            }
            const auto symbol = std::find_if(symbols.cbegin(), symbols.cend(),
                                             [&word](const AacSymbol &s) { return s.symbolId() == word; });
            // A mistyped id ends the test instead of silently shortening the message, which would
            // change the suggestions for the wrong reason.
            if (symbol == symbols.cend()) {
                throw std::invalid_argument(word.toStdString());
            }
            message = message.add(SymbolElement::create(word, *symbol));
        }
        QStringList ids;
        // The number becomes the end of the request id, as the GetRecommendations test shows.
        for (const Recommendation &recommendation : runTask(useCase.call(category, 1, message, transcript))) {
            ids << recommendation.symbol().symbolId();
        }
        return ids;
    }

    // Members are initialised in the order they are declared, whatever the constructor's list
    // says. The board and the counts must stay above the engine, and the engine above the use
    // case, since each is built from the ones before it.
    std::shared_ptr<BoardWithPictograms> board;
    std::shared_ptr<CountsInMemory> counts;
    std::shared_ptr<LocalRecommendationRepository> local;
    GetRecommendations useCase;
};

// Eight ids, the limit that the use case asks for, in descending order of score.
const QStringList startIds = {u"symbol_yes"_s, u"symbol_no"_s,     u"symbol_help"_s, u"symbol_stop"_s,
                              u"symbol_me"_s,  u"symbol_urgent"_s, u"symbol_want"_s, u"symbol_need"_s};
const QStringList afterMe = {u"symbol_want"_s,  u"symbol_need"_s,  u"symbol_urgent"_s, u"symbol_hurt"_s,
                             u"symbol_tired"_s, u"symbol_happy"_s, u"symbol_sad"_s,    u"symbol_angry"_s};

struct OrderCase
{
    // Printed when a case fails. It points at a string literal, which lives as long as the
    // program.
    const char *name;
    QStringList message;
    QString category;
    QString transcript;
    QStringList expected;
};

} // namespace

TEST(LocalRecommendationRepository, OrdersTheBuiltInCards)
{
    // Fields in order: name, message, category, transcript, expected ids. A message of only
    // "symbol_particle_de" suggests nothing by itself, so whatever appears next to it comes from
    // the transcript. In the heard-topic case the hurt and head cards enter among the start cards
    // and push "symbol_want" and "symbol_need" past the eighth place. Expected lists shorter than
    // eight show that the engine does not fill up with unrelated cards.
    const QList<OrderCase> cases = {
        {"empty message", {}, u"Inicio"_s, {}, startIds},
        {"after yo", {u"symbol_me"_s}, u"Inicio"_s, {}, afterMe},
        {"sin after a place: the phrase edges replace the weaker curated ones",
         {u"symbol_home"_s, u"symbol_particle_sin"_s},
         u"Inicio"_s,
         {},
         {u"symbol_you"_s, u"symbol_family"_s, u"symbol_help"_s, u"symbol_eat"_s, u"symbol_drink"_s,
          u"symbol_water"_s}},
        {"sin alone keeps its curated edges",
         {u"symbol_particle_sin"_s},
         u"Inicio"_s,
         {},
         {u"symbol_help"_s, u"symbol_water"_s}},
        {"a conjunction without continuations starts a new sentence",
         {u"symbol_particle_que"_s},
         u"Inicio"_s,
         {},
         startIds},
        {"another particle without continuations gives nothing",
         {u"symbol_particle_de"_s},
         u"Inicio"_s,
         {},
         {}},
        {"a heard topic mixes with the start edges",
         {},
         u"Inicio"_s,
         u"¿Te duele?"_s,
         {u"symbol_yes"_s, u"symbol_no"_s, u"symbol_help"_s, u"symbol_stop"_s, u"symbol_hurt"_s,
          u"symbol_me"_s, u"symbol_head"_s, u"symbol_urgent"_s}},
        {"only the first heard group counts",
         {u"symbol_particle_de"_s},
         u"Inicio"_s,
         u"Tengo hambre y sed"_s,
         {u"symbol_eat"_s, u"symbol_pizza"_s, u"symbol_soup"_s, u"symbol_chicken"_s, u"symbol_apple"_s}},
        {"cards already in the message are left out",
         {u"symbol_eat"_s, u"symbol_more"_s},
         u"Inicio"_s,
         {},
         {u"symbol_drink"_s, u"symbol_help"_s, u"symbol_yes"_s}},
        {"typed text counts as a word", {u"text:  Yo "_s}, u"Inicio"_s, {}, afterMe},
        {"no boost for the particles board", {}, u"Partículas"_s, {}, startIds},
        {"the category boost stays below the start edges", {}, u"Comida"_s, {}, startIds},
        {"the category fills the list after the action's edges",
         {u"symbol_eat"_s},
         u"Comida"_s,
         {},
         {u"symbol_pizza"_s, u"symbol_soup"_s, u"symbol_chicken"_s, u"symbol_apple"_s, u"symbol_more"_s,
          u"symbol_expanded_2494_pan"_s, u"symbol_expanded_6911_arroz"_s, u"symbol_expanded_8652_pasta"_s}},
    };
    // One engine serves the whole table. suggest() records no choice, so a case leaves no learned
    // count for the next.
    Engine engine;
    for (const OrderCase &c : cases) {
        EXPECT_EQ(engine.suggest(c.message, c.category, c.transcript), c.expected) << c.name;
    }
}

TEST(LocalRecommendationRepository, LearnedChoicesRaiseTheirCard)
{
    Engine engine;
    for (int i = 0; i < 10; ++i) {
        // The first argument is the card before, the second the card chosen after it.
        runTask(engine.local->recordSelection(u"symbol_me"_s, u"symbol_tired"_s));
    }
    // No previous card means the choice opened a message. Such choices are counted under
    // "__root__", as the key below shows.
    runTask(engine.local->recordSelection(std::nullopt, u"symbol_need"_s));
    // Keys have the form "previous>chosen". Changing that form would separate the engine from
    // counts already stored.
    EXPECT_EQ(engine.counts->counts.count(u"symbol_me>symbol_tired"_s), 10);
    EXPECT_EQ(engine.counts->counts.count(u"__root__>symbol_need"_s), 1);

    // 0.8 + 0.2638 puts "cansado" first; the rest keep their curated order.
    QStringList expected = afterMe;
    // "symbol_tired" stands at index 4 of the curated order. Moving it to 0 shifts the four cards
    // before it down by one and leaves the last three in place.
    expected.move(expected.indexOf(u"symbol_tired"_s), 0);
    EXPECT_EQ(engine.suggest({u"symbol_me"_s}), expected);

    // One choice at the start of a message: 0.84 + 0.0762 passes "querer" (0.86) and "urgente" (0.9).
    EXPECT_EQ(engine.suggest({}),
              QStringList({u"symbol_yes"_s, u"symbol_no"_s, u"symbol_help"_s, u"symbol_stop"_s,
                           u"symbol_need"_s, u"symbol_me"_s, u"symbol_urgent"_s, u"symbol_want"_s}));
}

TEST(LocalRecommendationRepository, LearnedBonusGrowsSlowlyToItsCap)
{
    EXPECT_EQ(learnedBonus(0), 0.0);
    // The values fit 0.11 times the natural logarithm of the count plus one: 0.11 × ln 2 = 0.0762
    // and 0.11 × ln 11 = 0.2638. They are rounded, hence the tolerance.
    EXPECT_NEAR(learnedBonus(1), 0.0762, 1e-4);
    EXPECT_NEAR(learnedBonus(10), 0.2638, 1e-4);
    // By the same curve 15 choices would give 0.305, so the cap of 0.3 already applies and can be
    // compared exactly.
    EXPECT_EQ(learnedBonus(15), 0.3);
    // The largest count must reach the cap too, so the calculation may not overflow on it.
    EXPECT_EQ(learnedBonus(std::numeric_limits<qint64>::max()), 0.3);
}

TEST(LocalRecommendationRepository, TranscriptKeepsLettersAndSpaces)
{
    // Each character that is not a letter becomes a space, so a heard word has a space on both
    // sides even at the ends of the sentence.
    EXPECT_EQ(cleanTranscript(u"¿Te duele?"_s), u" te duele "_s);
    // Accents and ñ stay, and runs of spaces are not joined. The comma, the space and the opening
    // mark give three spaces. The emoji takes two UTF-16 units and so gives two of the six at the
    // end.
    EXPECT_EQ(cleanTranscript(u"ÑANDÚ, ¿Baño? 3 🙂"_s), u"ñandú   baño      "_s);
}

TEST(LocalRecommendationRepository, CatalogPictogramsFollowContextActionsAndTranscript)
{
    // Each pictogram serves one rule: a tag, a category, a tag of several words, an alias, or a
    // lemma too short to be heard. The numbers 22799 and 2260 are deliberately not in ascending
    // order.
    Engine engine({
        pictogram(8619, u"luz"_s, u"Objetos"_s, {u"light"_s}),
        pictogram(22799, u"rampa"_s, u"Lugares"_s, {u"access"_s}),
        pictogram(2260, u"ascensor"_s, u"Lugares"_s, {u"Building"_s}),
        pictogram(100, u"tarta"_s, u"Comida"_s),
        pictogram(101, u"mango"_s, u"Objetos"_s, {u"Tropical Fruit"_s}),
        pictogram(102, u"perro"_s, u"Animales"_s, {}, {u"can"_s}),
        pictogram(103, u"té"_s, u"Bebidas"_s),
    });

    // The article after the typed verb does not hide the action: the light is still suggested, and
    // nothing else is.
    EXPECT_EQ(engine.suggest({u"text:encender"_s, u"symbol_particle_la"_s}),
              QStringList({u"arasaac:8619"_s}));
    QStringList light = startIds;
    light.prepend(u"arasaac:8619"_s);
    // The pictogram goes in front of eight start cards, which makes nine. The limit of eight drops
    // the last one.
    EXPECT_EQ(engine.suggest({u"text:apagar"_s}), light.mid(0, 8));

    // Six start cards leave room for two pictograms. prepend() puts each in front, so the one
    // expected second goes in first.
    QStringList access = startIds.mid(0, 6);
    access.prepend(u"arasaac:2260"_s);
    access.prepend(u"arasaac:22799"_s);
    EXPECT_EQ(engine.suggest({u"text:silla de ruedas"_s}), access);

    // After "comer": its five edges, then the pictograms of the category or with a matching tag (0.64).
    EXPECT_EQ(engine.suggest({u"symbol_eat"_s}),
              QStringList({u"symbol_pizza"_s, u"symbol_soup"_s, u"symbol_chicken"_s, u"symbol_apple"_s,
                           u"symbol_more"_s, u"arasaac:100"_s, u"arasaac:101"_s}));
    // "ir" matches a tag case-insensitively.
    EXPECT_EQ(engine.suggest({u"symbol_go"_s}).mid(5), QStringList({u"arasaac:22799"_s, u"arasaac:2260"_s}));

    // Heard words match whole, with three letters or more; an alias counts too.
    const QStringList none = {u"symbol_particle_de"_s};
    EXPECT_EQ(engine.suggest(none, u"Inicio"_s, u"¿Dónde está el PERRO?"_s), QStringList({u"arasaac:102"_s}));
    // A no-break space separates words like a plain one. "un" is too short to count, and "can" is
    // an alias of "perro".
    EXPECT_EQ(engine.suggest(none, u"Inicio"_s, u"un\u00a0can"_s), QStringList({u"arasaac:102"_s}));
    // "perros" is not the whole word "perro", and "té" has only two letters, so neither pictogram
    // is suggested.
    EXPECT_EQ(engine.suggest(none, u"Inicio"_s, u"los perros, un té"_s), QStringList());

    // A pictogram chosen before after the same card: 0.72 + bonus.
    for (int i = 0; i < 15; ++i) {
        // Fifteen choices reach the cap, so the score becomes 0.72 + 0.3 = 1.02 and passes the
        // best start card.
        runTask(engine.local->recordSelection(std::nullopt, u"arasaac:103"_s));
    }
    EXPECT_EQ(engine.suggest({}).first(), u"arasaac:103"_s);
}

TEST(LocalRecommendationRepository, SymbolFailuresPropagateAndUnreadableCountsDoNot)
{
    Engine engine;
    engine.counts->failLoading = true;
    // Without readable counts the engine falls back to the curated order instead of failing.
    EXPECT_EQ(engine.suggest({}), startIds);

    engine.board->fail = true;
    // Calls the engine directly, because suggest() loads the board itself and would throw before
    // the engine was reached.
    EXPECT_THROW(runTask(engine.local->recommend(RecommendationRequest())), StateError);
}

namespace {

/** Keeps the request it is asked, to show what reaches the engine. */
class RequestRecorder : public RecommendationRepository
{
public:
    // Empty until the recorder is asked, so a test can tell an unasked repository from one that
    // received a default request.
    std::optional<RecommendationRequest> request;

    QCoro::Task<QList<Recommendation>> recommend(RecommendationRequest asked) override
    {
        request = std::move(asked);
        co_return QList<Recommendation>();
    }
};

} // namespace

TEST(GetRecommendations, BuildsTheRequestFromTheMessage)
{
    AacSymbol::Fields fields;
    fields.symbolId = u"symbol_me"_s;
    fields.lemma = u"Yo"_s;
    const CommunicationSequence message = CommunicationSequence()
                                              .add(SymbolElement::create(u"a"_s, AacSymbol(fields)))
                                              .add(TextElement::create(u"b"_s, u"Mañana"_s));
    // The context holds one lower-case word for each element in message order, from a card's lemma
    // or from typed text. Accents and ñ are kept.
    EXPECT_EQ(recommendationContext(message), QStringList({u"yo"_s, u"mañana"_s}));

    // The recorder takes the engine's place behind the configurable repository, so what it
    // receives has passed through both layers.
    auto recorder = std::make_shared<RequestRecorder>();
    const GetRecommendations useCase(std::make_shared<ConfigurableRecommendationRepository>(recorder));
    (void)runTask(useCase.call(u"Comida"_s, 41, message, u"¿Hambre?"_s));
    // Reading an empty optional is undefined, so the test has to stop here if no request arrived.
    ASSERT_TRUE(recorder->request);
    const RecommendationRequest &request = *recorder->request;
    // The id is "rec-", at least sixteen digits and the number given to call(), here 41.
    EXPECT_TRUE(QRegularExpression(u"^rec-[0-9]{16,}-41$"_s).match(request.requestId).hasMatch())
        << qPrintable(request.requestId);
    EXPECT_EQ(request.context, QStringList({u"yo"_s, u"mañana"_s}));
    // The transcript travels as it was heard, with capitals and punctuation. Only the context
    // words are lowered at this stage.
    EXPECT_EQ(request.transcript, u"¿Hambre?"_s);
    EXPECT_EQ(request.category, u"Comida"_s);
    // The caller passes no limit. The use case sets eight, which is why the expected lists of the
    // engine tests stop there.
    EXPECT_EQ(request.limit, 8);
}
