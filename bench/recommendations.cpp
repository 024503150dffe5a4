// SPDX-License-Identifier: GPL-3.0-or-later
// Time of one suggestion request at two vocabularies: the built-in cards alone, and the built-in cards
// with personal pictograms up to 16 384 symbols. A full set of learned counts and a transcript take
// part, so every source of the engine runs; the requests cycle through a few boards and contexts as
// a person moves through them. The first request after a change of vocabulary is reported apart (it
// indexes the new list), then p50/p99 of the requests that follow, and for scale the time of a plain
// walk over the same symbols.
#include "app/data/repositories/local_recommendation_repository.h"
#include "app/data/repositories/local_symbol_repository.h"
#include "app/data/services/prediction_preference_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

namespace {

constexpr qsizetype largeVocabulary = 16384;
constexpr double goalP99Micros = 2000;

// Serves a list held in memory through a task that does not suspend, so the measured time belongs
// to the engine and not to fetching symbols.
class FixedSymbols : public SymbolRepository
{
public:
    explicit FixedSymbols(QList<AacSymbol> symbols)
        : m_symbols(std::move(symbols))
    {
    }
    // Like the app's repositories: the one list, shared, until the vocabulary changes.
    QCoro::Task<QList<AacSymbol>> all() override { co_return QList<AacSymbol>(m_symbols); }

private:
    QList<AacSymbol> m_symbols;
};

// Holds the learned counts still: increments are dropped, so the last request is answered from the
// same counts as the first.
class FixedCounts : public PredictionPreferenceStore
{
public:
    explicit FixedCounts(TransitionCounts counts)
        : m_counts(std::move(counts))
    {
    }
    QCoro::Task<TransitionCounts> loadTransitionCounts() override { co_return TransitionCounts(m_counts); }
    QCoro::Task<> incrementTransition(QString) override { co_return; }
    QCoro::Task<> erasePrivateData() override { co_return; }
    QCoro::Task<bool> isPrivateDataErased() override { co_return false; }

private:
    TransitionCounts m_counts;
};

// Stores the value before it stops the loop, so finish finds it once exec returns. Both pointers
// are borrowed and must stay valid until the task ends.
template <typename T>
QCoro::Task<> keep(QCoro::Task<T> task, std::optional<T> *into, QEventLoop *loop)
{
    into->emplace(co_await std::move(task));
    loop->quit();
}

// Runs a task to its end from ordinary code and hands back its value. Every timed request passes
// through here, so each sample includes setting up the event loop object.
template <typename T>
T finish(QCoro::Task<T> task)
{
    QEventLoop loop;
    std::optional<T> result;
    auto runner = keep<T>(std::move(task), &result, &loop);
    // A task that did not suspend has already stored its value and called quit. Starting the loop
    // after that would never return.
    if (!result) {
        loop.exec();
    }
    return std::move(*result);
}

// Sorts its own copy and truncates to an index, so 4000 samples read index 3960 for p99. The list
// must not be empty.
double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    const auto at = std::min(values.size() - 1, std::size_t(double(values.size()) * fraction));
    return values.at(at);
}

QList<RecommendationRequest> requests()
{
    const auto request = [](QStringList context, QString transcript, QString category) {
        RecommendationRequest r;
        r.context = std::move(context);
        r.transcript = std::move(transcript);
        r.category = std::move(category);
        return r;
    };
    // Covers full, short and empty contexts, with and without a transcript. The first names
    // palabra10007, a word that main generates for the large vocabulary, so the transcript can
    // point at a personal pictogram there.
    return {
        request({u"yo"_s, u"querer"_s, u"comer"_s}, u"¿Querés comer palabra10007 ahora? Me duele la panza"_s,
                u"Comida"_s),
        request({}, {}, u"Inicio"_s),
        request({u"yo"_s, u"querer"_s}, u"vamos a la plaza"_s, u"Lugares"_s),
        request({u"yo"_s, u"querer"_s, u"ir"_s}, {}, u"Lugares"_s),
        request({u"vos"_s}, u"tengo sed"_s, u"Partículas"_s),
    };
}

struct Figures
{
    qsizetype symbols = 0;
    double firstMicros = 0;
    double p50 = 0;
    double p99 = 0;
    double walkMicros = 0;
};

// Builds a new engine for each vocabulary, so the first request pays for indexing that list and is
// kept out of the percentiles.
Figures measure(const QList<AacSymbol> &symbols, const TransitionCounts &counts, int rounds)
{
    auto engine = std::make_shared<LocalRecommendationRepository>(std::make_shared<FixedSymbols>(symbols),
                                                                  PredictionGraph::curated(),
                                                                  std::make_shared<FixedCounts>(counts));
    const QList<RecommendationRequest> asked = requests();
    Figures figures;
    figures.symbols = symbols.size();

    QElapsedTimer timer;
    timer.start();
    qsizetype suggested = finish(engine->recommend(asked.first())).size();
    figures.firstMicros = double(timer.nsecsElapsed()) / 1000.0;

    std::vector<double> micros;
    micros.reserve(std::size_t(rounds));
    for (int round = 0; round < rounds; ++round) {
        timer.restart();
        // Goes through the five requests in turn, so 4000 rounds ask each one 800 times. The
        // number of suggestions is added up so that the work has a visible use.
        suggested += finish(engine->recommend(asked.at(round % asked.size()))).size();
        micros.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }
    figures.p50 = percentile(micros, 0.5);
    figures.p99 = percentile(micros, 0.99);

    // A plain walk: every symbol's id and category read once.
    std::vector<double> walks;
    // Counts what the walk reads. Its use in the test below keeps the compiler from removing the
    // loop.
    qsizetype seen = 0;
    for (int round = 0; round < 50; ++round) {
        timer.restart();
        for (const AacSymbol &symbol : symbols) {
            seen += symbol.symbolId().size() + (symbol.category() == u"Comida"_s ? 1 : 0);
        }
        walks.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }
    // A walk too short for the clock could measure zero; the lower limit keeps the ratio in print
    // from dividing by it.
    figures.walkMicros = std::max(percentile(walks, 0.5), 0.001);
    // Warns that the timings may describe an engine with nothing to suggest, but the figures are
    // still returned.
    if (suggested == 0 || seen == 0) {
        std::fprintf(stderr, "no suggestion was made\n");
    }
    return figures;
}

void print(const char *name, const Figures &f)
{
    std::printf("%-10s %6lld symbols: first request %8.1f us, then p50 %7.1f us, p99 %7.1f us "
                "(plain walk %.1f us, p50 %.1f×)\n",
                name, (long long)f.symbols, f.firstMicros, f.p50, f.p99, f.walkMicros, f.p50 / f.walkMicros);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);

    auto builtInRepository = std::make_shared<LocalSymbolRepository>(std::make_shared<LocalSymbolProvider>());
    const QList<AacSymbol> builtIn = finish(builtInRepository->all());
    QList<AacSymbol> large = builtIn;
    const QStringList categories = {u"Comida"_s, u"Lugares"_s, u"Objetos"_s, u"Animales"_s};
    const QList<QStringList> tags = {
        {u"food"_s, u"fruit"_s}, {u"building"_s, u"place"_s}, {u"thing"_s}, {u"animal"_s, u"pet"_s}};
    // Adds generated cards until the total, built-in ones included, reaches 16384. Card 0 is
    // palabra10000 in Comida with the food tags, and card 5 is palabra10005 in Lugares with the
    // building tags. Both lists have four entries, so a category keeps its own tags.
    for (qsizetype i = 0; large.size() < largeVocabulary; ++i) {
        const QString number = QString::number(10000 + i);
        large.append(AacSymbol({.symbolId = u"arasaac:"_s + number,
                                .source = u"arasaac-offline-full"_s,
                                .lemma = u"palabra"_s + number,
                                .label = u"PALABRA"_s + number,
                                .emoji = {},
                                .imageAsset = u"assets/arasaac/pictograms/300/"_s + number + u".webp"_s,
                                .partOfSpeech = u"noun"_s,
                                .category = categories.at(i % categories.size()),
                                .aliases = {u"alias"_s + number, u"otra forma"_s},
                                .tags = tags.at(i % tags.size())}));
    }
    // Learned counts at the store's limit, after the start and after the cards the requests end on.
    TransitionCounts counts;
    const QStringList previous = {rootTransitionId(), u"symbol_eat"_s, u"symbol_want"_s, u"symbol_go"_s};
    // Each pass makes a new key, because the number rises by 3: first the root with arasaac:10000,
    // then symbol_eat with arasaac:10003. The table therefore ends with as many keys as the limit
    // allows. The result has to be assigned back, as incremented returns the new counts.
    for (int i = 0; i < int(maximumTransitionKeys); ++i) {
        counts = counts.incremented(previous.at(i % previous.size()) + u">arasaac:"_s +
                                    QString::number(10000 + i * 3));
    }

    // Both runs share the same learned counts, so the vocabulary is what differs. The large one
    // gets half the rounds, which still leaves 20 samples above its p99 index.
    const Figures small = measure(builtIn, counts, 4000);
    const Figures big = measure(large, counts, 2000);
    std::printf("learned keys %lld, %lld request kinds\n", (long long)counts.size(),
                (long long)requests().size());
    print("built-in", small);
    print("16k", big);
    // The goal is only reported: the program returns 0 whether or not it is met, so a script has
    // to read the text or the JSON line.
    std::printf("goal p99 <= %.0f us at %lld symbols: %s (%.1f us)\n", goalP99Micros, (long long)big.symbols,
                big.p99 <= goalP99Micros ? "met" : "NOT met", big.p99);
    std::printf(
        "{\"benchmark\":\"recommendations\",\"builtin_symbols\":%lld,\"builtin_p50_us\":%.1f,"
        "\"builtin_p99_us\":%.1f,\"large_symbols\":%lld,\"large_first_us\":%.1f,\"large_p50_us\":%.1f,"
        "\"large_p99_us\":%.1f,\"goal_p99_us\":%.0f}\n",
        (long long)small.symbols, small.p50, small.p99, (long long)big.symbols, big.firstMicros, big.p50,
        big.p99, goalP99Micros);
    return 0;
}
