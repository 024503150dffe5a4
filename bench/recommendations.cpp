// SPDX-License-Identifier: GPL-3.0-or-later
// Time of one suggestion request: the built-in cards plus a large personal vocabulary, a full set of
// learned counts, and a transcript, so every source of the engine takes part.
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

// Generated cards are numbered 10000 to 11999.
constexpr int personalPictograms = 2000;
constexpr int rounds = 400;

// Serves a list held in memory, so a request includes no loading of symbols from storage.
class FixedSymbols : public SymbolRepository
{
public:
    explicit FixedSymbols(QList<AacSymbol> symbols)
        : m_symbols(std::move(symbols))
    {
    }
    // Returns a copy, leaving the member intact for the next request; QList shares its data, so
    // the copy is cheap.
    QCoro::Task<QList<AacSymbol>> all() override { co_return QList<AacSymbol>(m_symbols); }

private:
    QList<AacSymbol> m_symbols;
};

// Increments and erasure do nothing, so the learned counts are the same in every round.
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

// The result is stored before the loop is told to quit, so finish finds it filled when exec()
// returns.
template <typename T>
QCoro::Task<> keep(QCoro::Task<T> task, std::optional<T> *into, QEventLoop *loop)
{
    into->emplace(co_await std::move(task));
    loop->quit();
}

// Blocks until the task is done and returns its value. The optional and the loop live on this
// stack frame, which outlasts the runner that points to them.
template <typename T>
T finish(QCoro::Task<T> task)
{
    QEventLoop loop;
    std::optional<T> result;
    auto runner = keep<T>(std::move(task), &result, &loop);
    // A task that finished at once has already called quit() on an idle loop; exec() would then
    // never return.
    if (!result) {
        loop.exec();
    }
    return std::move(*result);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);

    auto builtIn = std::make_shared<LocalSymbolRepository>(std::make_shared<LocalSymbolProvider>());
    QList<AacSymbol> symbols = finish(builtIn->all());
    const QStringList categories = {u"Comida"_s, u"Lugares"_s, u"Objetos"_s, u"Animales"_s};
    // The four categories take turns, giving 500 cards each. For i = 7 the number is 10007 and 7 %
    // 4 = 3 gives Animales.
    for (int i = 0; i < personalPictograms; ++i) {
        const QString number = QString::number(10000 + i);
        symbols.append(AacSymbol({.symbolId = u"arasaac:"_s + number,
                                  .source = u"arasaac-offline-full"_s,
                                  .lemma = u"palabra"_s + number,
                                  .label = u"PALABRA"_s + number,
                                  .emoji = {},
                                  .imageAsset = u"assets/arasaac/pictograms/300/"_s + number + u".webp"_s,
                                  .partOfSpeech = u"noun"_s,
                                  .category = categories.at(i % categories.size()),
                                  .aliases = {u"alias"_s + number, u"otra forma"_s},
                                  .tags = {u"food"_s, u"building"_s, u"thing"_s}}));
    }
    TransitionCounts counts;
    // Steps of 3 make every key different, so no two increments fall on one entry. The cards end
    // at 11999, so keys from i = 667 (12001) on name none of them.
    for (int i = 0; i < int(maximumTransitionKeys); ++i) {
        counts = counts.incremented(u"symbol_me>arasaac:"_s + QString::number(10000 + i * 3));
    }

    auto engine = std::make_shared<LocalRecommendationRepository>(std::make_shared<FixedSymbols>(symbols),
                                                                  PredictionGraph::curated(),
                                                                  std::make_shared<FixedCounts>(counts));
    RecommendationRequest request;
    request.context = {u"yo"_s, u"querer"_s, u"comer"_s};
    // The transcript contains the lemma of the generated card with i = 7, so a personal word
    // occurs in it as well as everyday ones.
    request.transcript = u"¿Querés comer palabra10007 ahora? Me duele la panza"_s;
    request.category = u"Comida"_s;

    std::vector<double> micros;
    micros.reserve(rounds);
    qsizetype suggested = 0;
    // The same engine and request serve all rounds, and the first round is timed like the rest.
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        // The time includes the event loop and wrapper task that finish creates. Adding up the
        // sizes gives the mean printed at the end.
        suggested += finish(engine->recommend(request)).size();
        micros.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }
    std::sort(micros.begin(), micros.end());
    // With 400 sorted times this is index 200, the upper of the two middle values.
    const double median = micros.at(micros.size() / 2);
    // Multiplying first matters in integer arithmetic: 400 * 95 / 100 is 380, while 95 / 100 alone
    // would be 0.
    const double p95 = micros.at(micros.size() * 95 / 100);
    std::printf("symbols %lld, learned keys %lld, rounds %d\n", (long long)symbols.size(),
                (long long)counts.size(), rounds);
    std::printf("median %.1f us, p95 %.1f us per request\n", median, p95);
    std::printf("{\"benchmark\":\"recommendations\",\"symbols\":%lld,\"median_us\":%.1f,\"p95_us\":%.1f,"
                "\"suggested\":%lld}\n",
                (long long)symbols.size(), median, p95, (long long)(suggested / rounds));
    return 0;
}
