// SPDX-License-Identifier: GPL-3.0-or-later
// parlima-bench-catalog: parse and index time of the offline catalog, and search latency against
// the floor of a plain substring scan over the same normalised terms, on the catalog and on a
// synthetic copy four times its size. The last line is one JSON object with the summary figures.
//
//   parlima-bench-catalog [CATALOG_FILE] [--rounds N]
#include "app/data/models/offline_pictogram_record.h"
#include "app/data/repositories/pictogram_catalog_index.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

namespace {

// One search to time. A category of nullopt means the whole catalog is searched.
struct Query
{
    QString text;
    std::optional<QString> category;
};

/** The fixed query list: every query once without a category filter and once with one. */
QList<Query> benchmarkQueries()
{
    // Accented and plain spellings, capitals and padded text stand side by side, so the
    // normalisation of the query is part of what is timed. The texts are kept raw here.
    const QStringList texts{
        // one to three letters
        u"a"_s,
        u"b"_s,
        u"c"_s,
        u"e"_s,
        u"m"_s,
        u"p"_s,
        u"s"_s,
        u"t"_s,
        u"ñ"_s,
        u"á"_s,
        u"ag"_s,
        u"ca"_s,
        u"me"_s,
        u"pa"_s,
        u"es"_s,
        u"co"_s,
        u"lu"_s,
        u"ro"_s,
        u"ve"_s,
        u"ni"_s,
        u"agu"_s,
        u"cas"_s,
        u"per"_s,
        u"sal"_s,
        u"mes"_s,
        u"bañ"_s,
        u"ban"_s,
        u"lec"_s,
        u"pan"_s,
        u"sol"_s,
        // whole words, accented and not
        u"agua"_s,
        u"casa"_s,
        u"comer"_s,
        u"beber"_s,
        u"perro"_s,
        u"gato"_s,
        u"médico"_s,
        u"medico"_s,
        u"baño"_s,
        u"bano"_s,
        u"escuela"_s,
        u"mamá"_s,
        u"mama"_s,
        u"papá"_s,
        u"árbol"_s,
        u"arbol"_s,
        u"canción"_s,
        u"cancion"_s,
        u"teléfono"_s,
        u"telefono"_s,
        u"camión"_s,
        u"camion"_s,
        u"corazón"_s,
        u"pájaro"_s,
        u"pajaro"_s,
        u"leche"_s,
        u"manzana"_s,
        u"dormir"_s,
        u"jugar"_s,
        u"hospital"_s,
        u"ropa"_s,
        u"zapato"_s,
        u"silla"_s,
        u"mesa"_s,
        u"libro"_s,
        u"pelota"_s,
        u"música"_s,
        u"dolor"_s,
        u"cabeza"_s,
        u"luz"_s,
        u"Agua"_s,
        u"CASA"_s,
        u"  perro  "_s,
        u"niño"_s,
        u"nino"_s,
        u"ascensor"_s,
        u"prender"_s,
        u"prendo"_s,
        u"encendés"_s,
        u"apagar"_s,
        // two words
        u"vaso de"_s,
        u"agua fría"_s,
        u"cepillo dientes"_s,
        u"silla ruedas"_s,
        u"ir baño"_s,
        u"lavar manos"_s,
        u"dolor cabeza"_s,
        u"jugo naranja"_s,
        u"animal casa"_s,
        u"person food"_s,
        u"place building"_s,
        u"verb action"_s,
        u"de la"_s,
        u"a b"_s,
        u"comer pan"_s,
        // punctuation only
        u"?"_s,
        u"¿?"_s,
        u"!!"_s,
        u"..."_s,
        u"-"_s,
        u","_s,
        u"¿¡"_s,
        u"()"_s,
        // no match
        u"xyzzy"_s,
        u"qqq"_s,
        u"zzzz"_s,
        u"wkp"_s,
        u"jjjj"_s,
        u"xq"_s,
        u"kwz"_s,
        u"ññññ"_s,
        u"qwerty"_s,
        u"plmokn"_s,
        u"agua xyzzy"_s,
        u"casa qqq"_s,
    };
    const QStringList categories{u"Comida"_s,    u"Lugares"_s,   u"Personas"_s, u"Acciones"_s, u"Bebidas"_s,
                                 u"Bienestar"_s, u"Emociones"_s, u"Tiempo"_s,   u"Objetos"_s,  u"Otros"_s};
    QList<Query> queries;
    for (const QString &text : texts) {
        queries.append({text, std::nullopt});
    }
    // The categories are dealt out in turn: text 0 (a) gets Comida, text 9 (á) gets Otros, and
    // text 10 (ag) starts again at Comida. The 115 texts thus give 230 queries.
    for (qsizetype i = 0; i < texts.size(); ++i) {
        queries.append({texts[i], categories[i % categories.size()]});
    }
    return queries;
}

/** The catalog four times over: the original, then copies with new numbers and longer keywords. */
QList<OfflinePictogramRecord> enlarged(const QList<OfflinePictogramRecord> &records)
{
    const QStringList syllables{u"lo"_s, u"ra"_s, u"mi"_s};
    // The copy detaches on the first append, so the loop below can walk the original records while
    // the result grows.
    QList<OfflinePictogramRecord> result = records;
    for (int copy = 1; copy <= 3; ++copy) {
        for (const OfflinePictogramRecord &record : records) {
            QStringList keywords;
            for (const QString &keyword : record.keywords()) {
                // Each copy has its own syllable: agua becomes "agua lo", "agua ra" and "agua mi".
                // The copies still match the same queries, but their terms are not identical to
                // the originals.
                keywords.append(keyword + u' ' + syllables[copy - 1]);
            }
            // Numbers move up by a million per copy, so 2349 yields 1002349, 2002349 and 3002349.
            // They stay distinct as long as the original numbers are below a million. The other
            // fields are unchanged, so category filters let through copies as well.
            result.append(OfflinePictogramRecord({
                .pictogram = record.pictogram() + copy * 1'000'000,
                .keywords = keywords,
                .tags = record.tags(),
                .categories = record.categories(),
                .boosted = record.boosted(),
                .popularity = record.popularity(),
            }));
        }
    }
    return result;
}

// Summary of one set of samples, in microseconds.
struct Latency
{
    double p50Us;
    double p99Us;
    double maxUs;
};

// Takes the samples by value because it sorts them, which leaves the caller's order alone. There
// must be at least one sample; measure provides that, as the query list is not empty and main
// keeps the rounds at one or more.
Latency latencyOf(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double fraction) {
        // Truncates to an index: with 230 queries and 5 rounds there are 1150 samples, so p50
        // reads index 575 and p99 index 1138. The minimum keeps a fraction of 1 inside the list.
        return samples[std::min(samples.size() - 1, size_t(fraction * double(samples.size())))];
    };
    return {at(0.50), at(0.99), samples.back()};
}

/** The floor: normalise the query and test every term for the substring, nothing else. */
qsizetype substringScan(const PictogramCatalogIndex &index, const Query &query)
{
    // The same normalisation as the index uses for its terms, so both sides of the comparison have
    // the same form. It is repeated per call because a real search has to pay for it too.
    const QString q = PictogramCatalogIndex::normalize(query.text);
    qsizetype matches = 0;
    for (const IndexedPictogram &pictogram : index.pictograms()) {
        if (query.category && pictogram.category != *query.category) {
            continue;
        }
        for (const QString &term : pictogram.searchTerms) {
            if (term.contains(q)) {
                ++matches;
                // A pictogram counts once however many of its terms match. If a query normalises
                // to an empty string, the first term already matches, as every string contains the
                // empty one.
                break;
            }
        }
    }
    return matches;
}

// The results for one index: the real search, the plain scan, and the catalog size they belong to.
struct Figures
{
    Latency search;
    Latency floor;
    qsizetype pictograms;
};

// Times the search and the scan back to back for each query, so both are taken under much the same
// machine conditions. Whole rounds repeat the list, which spreads the samples of one query over
// the run.
Figures measure(const PictogramCatalogIndex &index, const QList<Query> &queries, int rounds)
{
    std::vector<double> search;
    std::vector<double> floor;
    // Collects the result counts so that the compiler cannot discard the timed calls as unused.
    qsizetype sink = 0;
    QElapsedTimer timer;
    for (int round = 0; round < rounds; ++round) {
        for (const Query &query : queries) {
            timer.start();
            sink += index.search(query.text, query.category, 0, 24).total;
            // The elapsed time is read before push_back runs, so growth of the vector is not part
            // of the sample. Nanoseconds are divided by 1000 to give microseconds.
            search.push_back(double(timer.nsecsElapsed()) / 1000.0);
            timer.start();
            sink += substringScan(index, query);
            floor.push_back(double(timer.nsecsElapsed()) / 1000.0);
        }
    }
    // Gives sink a visible use. The branch is not expected to run, since the sum is made of match
    // counts.
    if (sink < 0) {
        std::puts("");
    }
    return {latencyOf(search), latencyOf(floor), index.pictograms().size()};
}

// The final ratio compares the tails: below 1 the index answers its slow queries faster than the
// plain scan does, above 1 slower.
void print(const char *name, const Figures &figures)
{
    std::printf(
        "%-10s %7lld pictograms  search p50 %8.1f us  p99 %8.1f us  max %8.1f us  |  floor p50 %8.1f us  "
        "p99 %8.1f us  |  p99 ratio %.2f\n",
        name, static_cast<long long>(figures.pictograms), figures.search.p50Us, figures.search.p99Us,
        figures.search.maxUs, figures.floor.p50Us, figures.floor.p99Us,
        figures.search.p99Us / figures.floor.p99Us);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    int rounds = 5;
    QString catalogPath = QDir(QCoreApplication::applicationDirPath())
                              .filePath(u"data/assets/arasaac/catalog/es.compact.tsv"_s);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == u"--rounds"_s && i + 1 < arguments.size()) {
            // Text that is not a number converts to 0 and is raised to 1, so latencyOf does not
            // receive an empty list.
            rounds = std::max(1, arguments[++i].toInt());
        } else {
            catalogPath = arguments[i];
        }
    }
    QFile file(catalogPath);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "parlima-bench-catalog: cannot read %s (build with the ARASAAC folder)\n",
                     qPrintable(catalogPath));
        return 1;
    }
    // Reading and decoding finish before the clock starts, so the parse time covers neither the
    // disk nor UTF-8.
    const QString text = QString::fromUtf8(file.readAll());

    QElapsedTimer timer;
    std::vector<double> parseMs;
    QList<OfflinePictogramRecord> records;
    // Parses the same text five times. Each result replaces the one before, and the last is what
    // gets indexed.
    for (int round = 0; round < 5; ++round) {
        timer.start();
        records = parseOfflinePictogramCatalog(text);
        parseMs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    // Sorted so that element 2 of the five is the median.
    std::sort(parseMs.begin(), parseMs.end());
    // The index build is timed once, so this figure varies more between runs than the parse
    // median. The enlarged index is built after the clock has been read.
    timer.start();
    const PictogramCatalogIndex index(records);
    const double indexMs = double(timer.nsecsElapsed()) / 1e6;
    const PictogramCatalogIndex bigIndex(enlarged(records));
    std::printf("catalog: %lld records, %lld bytes; parse %.2f ms (median of 5), index build %.2f ms\n",
                static_cast<long long>(records.size()), static_cast<long long>(text.size()), parseMs[2],
                indexMs);

    const QList<Query> queries = benchmarkQueries();
    std::printf("queries: %lld, rounds: %d\n", static_cast<long long>(queries.size()), rounds);
    // Both indexes get the same queries and rounds, so their figures can be divided by each other
    // in the summary.
    const Figures full = measure(index, queries, rounds);
    const Figures big = measure(bigIndex, queries, rounds);
    print("full", full);
    print("4x", big);

    // The ordered type keeps the keys as written. A growth_4x_p99 near 4 means the time grows in
    // step with the catalog; for example, 80 us rising to 200 us gives 2.5.
    const nlohmann::ordered_json summary{
        {"records", records.size()},
        {"queries", queries.size()},
        {"parse_ms", parseMs[2]},
        {"index_build_ms", indexMs},
        {"search_p50_us", full.search.p50Us},
        {"search_p99_us", full.search.p99Us},
        {"floor_p50_us", full.floor.p50Us},
        {"floor_p99_us", full.floor.p99Us},
        {"search_to_floor_p99", full.search.p99Us / full.floor.p99Us},
        {"search_4x_p50_us", big.search.p50Us},
        {"search_4x_p99_us", big.search.p99Us},
        {"floor_4x_p99_us", big.floor.p99Us},
        {"search_4x_to_floor_p99", big.search.p99Us / big.floor.p99Us},
        {"growth_4x_p99", big.search.p99Us / full.search.p99Us},
    };
    std::printf("%s\n", summary.dump().c_str());
    return 0;
}
