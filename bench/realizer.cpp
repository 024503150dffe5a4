// SPDX-License-Identifier: GPL-3.0-or-later
// Times the sentence realiser on a fixed, generated corpus of messages made of 1 to 12 cards drawn
// from the built-in symbols, the grammar's noun and verb tables and the shipped verbs. Prints the time
// of building the verb indexes, the size and load time of the morphology lexicon and of the shipped
// verb conjugations (when they are beside the program), the message-length distribution and the time
// per message; the last line is one JSON object with the summary figures.
#include "app/data/services/asset_bundle.h"
#include "app/data/services/bundled_spanish_morphology.h"
#include "app/data/services/local_symbol_provider.h"
#include "app/domain/grammar/spanish_grammar.h"
#include "app/domain/use_cases/local_sentence_realizer.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int messageCount = 10000;
// Messages realised first, with their times thrown away, so that one-off costs of the first calls
// stay out of the percentiles.
constexpr int warmUpCount = 200;
constexpr int maxCards = 12;

// A coroutine that never suspends: the task is already finished when it is returned. The parameter
// is held by value in the coroutine, so it does not depend on the caller's copy.
QCoro::Task<SpanishMorphologyLexicon> readyLexicon(SpanishMorphologyLexicon lexicon)
{
    co_return lexicon;
}

QCoro::Task<std::shared_ptr<const SpanishVerbLexicon>>
readyVerbs(std::shared_ptr<const SpanishVerbLexicon> verbs)
{
    co_return verbs;
}

// What loadInto fills in: the loaded data and how long each load took.
struct Shipped
{
    SpanishMorphologyLexicon lexicon;
    std::shared_ptr<const SpanishVerbLexicon> verbs;
    double lexiconMilliseconds = 0;
    double verbsMilliseconds = 0;
};

// Loads the lexicon, then the verbs, one after the other so that each gets its own time. The
// shared pointer keeps the loader alive across suspensions; shipped and loop are borrowed and must
// outlive the coroutine, which shippedAssets ensures by waiting.
QCoro::Task<> loadInto(std::shared_ptr<BundledSpanishMorphology> morphology, Shipped &shipped,
                       QEventLoop *loop)
{
    auto start = Clock::now();
    auto loading = morphology->load();
    shipped.lexicon = co_await std::move(loading);
    shipped.lexiconMilliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // The clock starts afresh, so the verb time does not include the lexicon.
    start = Clock::now();
    auto loadingVerbs = morphology->loadVerbs();
    shipped.verbs = co_await std::move(loadingVerbs);
    shipped.verbsMilliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    loop->quit();
}

/** The lexicon and verbs shipped beside the program (empty when they are not there), and their load times. */
Shipped shippedAssets()
{
    auto assets =
        std::make_shared<FileAssetBundle>(QDir(QCoreApplication::applicationDirPath()).filePath(u"data"_s));
    auto morphology = std::make_shared<BundledSpanishMorphology>(std::move(assets));
    Shipped shipped;
    QEventLoop loop;
    auto task = loadInto(morphology, shipped, &loop);
    // If the loads finished without suspending, quit has already been called on a loop that was
    // not running, which has no effect. Entering the loop then would wait forever.
    if (!task.isReady()) {
        loop.exec();
    }
    return shipped;
}

// Fills the result when the sentence is ready. If the realiser suspends, the result is still empty
// when this returns, and main uses that to notice it.
QCoro::Task<> realizeInto(LocalSentenceRealizer &realizer, CommunicationSequence sequence,
                          UserProfile profile, std::optional<RealizedSentence> &result)
{
    auto realizing = realizer.realize(std::move(sequence), std::move(profile));
    result.emplace(co_await std::move(realizing));
}

// Builds a card with just the fields this corpus needs; the label is the lemma in capitals.
AacSymbol card(const QString &id, const QString &lemma, const QString &partOfSpeech)
{
    AacSymbol::Fields fields;
    fields.symbolId = id;
    fields.source = u"arasaac-offline"_s;
    fields.lemma = lemma;
    fields.label = lemma.toUpper();
    fields.partOfSpeech = partOfSpeech;
    return AacSymbol(std::move(fields));
}

/** Every card a generated message may hold: built-in symbols, table nouns, verbs and verb forms, shipped
 * verbs. */
QList<AacSymbol> cardPool(const SpanishVerbLexicon &verbs)
{
    QList<AacSymbol> pool;
    for (const SymbolRecord &record : builtInSymbolRecords()) {
        pool.append(card(record.identifier, record.lemma, record.partOfSpeech));
    }
    for (const auto &[noun, grammar] : spanishNounTable().entries()) {
        // Each group has its own prefix, so a noun and a verb form with the same spelling still
        // get different identifiers.
        pool.append(card(u"bench_noun_"_s + noun, noun, u"noun"_s));
    }
    for (const SpanishVerbForms &verb : spanishVerbTable()) {
        pool.append(card(u"bench_verb_"_s + verb.infinitive(), verb.infinitive(), u"verb"_s));
        // Adds two further forms beside the infinitive, so messages also contain verbs that are
        // already inflected. Entries 2 and 6 are read unchecked, so the list must hold at least
        // seven.
        const QStringList forms = verb.searchableForms();
        pool.append(card(u"bench_form_"_s + forms[2], forms[2], u"verb"_s));
        pool.append(card(u"bench_form_"_s + forms[6], forms[6], u"verb"_s));
    }
    const QStringList shipped = verbs.shippedInfinitives();
    // Takes every fourth shipped verb, which keeps them from crowding out the other cards: ten
    // infinitives would give entries 0, 4 and 8.
    for (qsizetype i = 0; i < shipped.size(); i += 4) {
        pool.append(card(u"bench_shipped_"_s + shipped[i], shipped[i], u"verb"_s));
    }
    return pool;
}

// Expects sorted, non-empty input and rounds to the nearest index. For 10000 times, p50 reads
// index 5000 and p99 index 9899.
double percentile(const std::vector<double> &sorted, double fraction)
{
    const auto index = static_cast<std::size_t>(fraction * double(sorted.size() - 1) + 0.5);
    return sorted[std::min(index, sorted.size() - 1)];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);

    // Placed ahead of the card pool and the realiser, which use the same grammar data, so that
    // anything built on first use falls inside this interval.
    const auto indexStart = Clock::now();
    const qsizetype readings = verbReadings().size();
    const qsizetype spellings = verbSpellings().size();
    const qsizetype nouns = spanishNounTable().size();
    const double indexMicroseconds =
        std::chrono::duration<double, std::micro>(Clock::now() - indexStart).count();

    const Shipped shipped = shippedAssets();
    const SpanishMorphologyLexicon &lexicon = shipped.lexicon;
    const QList<AacSymbol> pool = cardPool(*shipped.verbs);
    // The fixed seed repeats the corpus from run to run. The generator's numbers are set by the
    // C++ standard but the distributions' are not, so another standard library may draw different
    // messages.
    std::mt19937 random(20261220U);
    std::uniform_int_distribution<int> lengths(1, maxCards);
    // The upper bound is inclusive, hence the minus one; the pool must not be empty.
    std::uniform_int_distribution<qsizetype> picks(0, pool.size() - 1);
    std::vector<CommunicationSequence> corpus;
    // One slot more than the longest message, so a length is its own index. Slot 0 stays at zero.
    std::vector<int> lengthCounts(maxCards + 1, 0);
    corpus.reserve(messageCount + warmUpCount);
    // The whole corpus is made before anything is timed, so drawing cards does not count towards
    // the message times.
    for (int m = 0; m < messageCount + warmUpCount; ++m) {
        const int length = lengths(random);
        QList<ElementPtr> elements;
        for (int c = 0; c < length; ++c) {
            // Element identifiers are unique within a message, while the same card may be drawn
            // more than once.
            elements.append(SymbolElement::create(u"element-%1"_s.arg(c + 1), pool[picks(random)]));
        }
        corpus.emplace_back(std::move(elements));
        // The warm-up messages are left out, so the printed distribution describes just the
        // messages that are timed.
        if (m >= warmUpCount) {
            ++lengthCounts[length];
        }
    }

    const std::shared_ptr<const SpanishVerbLexicon> verbs = shipped.verbs;
    // The realiser gets data that is already loaded, through tasks that are already finished. It
    // can therefore complete without an event loop, and no sample includes loading from disk.
    LocalSentenceRealizer realizer([lexicon] { return readyLexicon(lexicon); },
                                   [verbs] { return readyVerbs(verbs); });
    const UserProfile profile;
    std::vector<double> times;
    times.reserve(messageCount);
    qsizetype characters = 0;
    for (int m = 0; m < messageCount + warmUpCount; ++m) {
        std::optional<RealizedSentence> result;
        const auto start = Clock::now();
        // The sequence and profile are passed by value, so the cost of those copies is part of
        // each sample.
        auto task = realizeInto(realizer, corpus[std::size_t(m)], profile, result);
        const auto end = Clock::now();
        // An empty result means the coroutine suspended, and the time taken would cover only part
        // of the work. The run stops here so that it does not report such figures.
        if (!result) {
            std::fputs("the realiser did not finish synchronously\n", stderr);
            return 1;
        }
        // Added before the warm-up test, so the printed total covers the warm-up messages as well.
        characters += result->text().size();
        if (m >= warmUpCount) {
            times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
    }
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    double total = 0;
    for (const double t : times) {
        total += t;
    }
    const double p50 = percentile(sorted, 0.50);
    const double p99 = percentile(sorted, 0.99);

    std::printf("verb indexes: %lld readings, %lld spellings, %lld nouns, built in %.1f us\n",
                static_cast<long long>(readings), static_cast<long long>(spellings),
                static_cast<long long>(nouns), indexMicroseconds);
    std::printf("morphology lexicon: %lld entries, loaded in %.1f ms\n",
                static_cast<long long>(lexicon.size()), shipped.lexiconMilliseconds);
    std::printf("shipped verbs: %lld verbs, loaded in %.1f ms\n",
                static_cast<long long>(shipped.verbs->shippedCount()), shipped.verbsMilliseconds);
    std::printf("corpus: %d messages (after %d warm-up), %lld distinct cards, seed 20261220\n", messageCount,
                warmUpCount, static_cast<long long>(pool.size()));
    std::printf("cards per message:");
    for (int length = 1; length <= maxCards; ++length) {
        std::printf(" %d:%d", length, lengthCounts[std::size_t(length)]);
    }
    std::printf("\n");
    std::printf(
        "per message: p50 %.1f us, p99 %.1f us, mean %.1f us, max %.1f us (%lld characters written)\n", p50,
        p99, total / double(times.size()), sorted.back(), static_cast<long long>(characters));

    // The ordered type keeps the lengths in numeric order. A plain json object sorts its keys as
    // text and would put 10, 11 and 12 before 2.
    nlohmann::ordered_json lengthsJson = nlohmann::ordered_json::object();
    for (int length = 1; length <= maxCards; ++length) {
        lengthsJson[std::to_string(length)] = lengthCounts[std::size_t(length)];
    }
    // The target is written beside the measured p99 for whoever reads the line. It is not compared
    // here and does not affect the exit code.
    const nlohmann::ordered_json summary{
        {"messages", messageCount},
        {"index_build_us", indexMicroseconds},
        {"lexicon_entries", lexicon.size()},
        {"lexicon_load_ms", shipped.lexiconMilliseconds},
        {"shipped_verbs", shipped.verbs->shippedCount()},
        {"verbs_load_ms", shipped.verbsMilliseconds},
        {"p50_us", p50},
        {"p99_us", p99},
        {"mean_us", total / double(times.size())},
        {"max_us", sorted.back()},
        {"target_p99_us", 300},
        {"cards_per_message", lengthsJson},
    };
    std::printf("%s\n", summary.dump().c_str());
    return 0;
}
