// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/data/repositories/local_symbol_repository.h"
#include "app/domain/models/prediction_graph.h"
#include "tests/support/qt_printers.h"
#include "tests/support/run_task.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

namespace {

// Keeps the order of the edges and drops weights and reasons, so lists that differ in those can
// still be compared.
QStringList targets(const QList<PredictionEdge> &edges)
{
    QStringList ids;
    for (const PredictionEdge &edge : edges) {
        ids << edge.symbolId;
    }
    return ids;
}

// The counterpart of targets(): same order, weights alone.
QList<double> weights(const QList<PredictionEdge> &edges)
{
    QList<double> list;
    for (const PredictionEdge &edge : edges) {
        list << edge.weight;
    }
    return list;
}

} // namespace

TEST(PredictionGraph, ReadsEdgesInOrderAndSkipsNotesAndLinesOfAnotherShape)
{
    // A line has four tab-separated fields: the preceding word, the card's id, the weight and the
    // reason. An empty first field marks a start edge. The line for symbol_go is kept because its
    // final tab still gives an empty fourth field, while symbol_short has three fields and is
    // skipped. Also skipped are a weight above 1, one that is not a number, and a missing card id.
    const PredictionGraph graph = PredictionGraph::parse(u"# a note\n"
                                                         "\n"
                                                         "\tsymbol_yes\t0.96\tRespuesta\r\n"
                                                         "yo\tsymbol_want\t0.9\tDeseo\n"
                                                         "yo\tsymbol_go\t1\t\n"
                                                         "yo\tsymbol_far\t1.5\tDemasiado\n"
                                                         "yo\tsymbol_word\tmucho\tSin número\n"
                                                         "yo\t\t0.5\tSin carta\n"
                                                         "yo\tsymbol_short\t0.5\n"_s);
    // The carriage return of the first edge's line is not part of its reason.
    EXPECT_EQ(graph.start(), (QList<PredictionEdge>{{u"symbol_yes"_s, 0.96, u"Respuesta"_s}}));
    ASSERT_EQ(graph.continuations().size(), 1);
    EXPECT_EQ(graph.continuations()[u"yo"_s],
              (QList<PredictionEdge>{{u"symbol_want"_s, 0.9, u"Deseo"_s}, {u"symbol_go"_s, 1.0, QString()}}));
}

TEST(PredictionGraph, EdgesAfterFallsBackToTheStartEdges)
{
    const PredictionGraph &graph = PredictionGraph::curated();
    ASSERT_EQ(graph.start().size(), 8);
    for (const QString &word : {QString(), u""_s, u"  \t"_s, u"perro"_s}) {
        // Comparing addresses shows that the graph's own list is returned, not an equal copy.
        // Null, empty, blank and unknown words all end up there.
        EXPECT_EQ(&graph.edgesAfter(word), &graph.start()) << qPrintable(word);
    }
    // The word is trimmed and lowercased before the search, accented letters included. constFind()
    // reaches the stored list; operator[] on a const Qt container returns a copy, whose address
    // would prove nothing.
    EXPECT_EQ(&graph.edgesAfter(u"  Yo "_s), &*graph.continuations().constFind(u"yo"_s));
    EXPECT_EQ(&graph.edgesAfter(u"NO SÉ"_s), &*graph.continuations().constFind(u"no sé"_s));
}

TEST(PredictionGraph, CuratedContentPointsAtBuiltInCards)
{
    const PredictionGraph &graph = PredictionGraph::curated();
    // The built-in cards themselves are read, so renaming a card's id or lemma there can fail this
    // test.
    auto builtIn = std::make_shared<LocalSymbolRepository>(std::make_shared<LocalSymbolProvider>());
    QSet<QString> known;
    QSet<QString> lemmas;
    for (const AacSymbol &symbol : parlima::testing::runTask(builtIn->all())) {
        known.insert(symbol.symbolId());
        lemmas.insert(symbol.lemma());
    }

    // An exact count, to be updated together with the curated text when a word is added or
    // dropped.
    EXPECT_EQ(graph.continuations().size(), 60);
    // A copy that grows with every continuation list; the graph's own start list stays as it is.
    QList<PredictionEdge> all = graph.start();
    for (auto list = graph.continuations().cbegin(); list != graph.continuations().cend(); ++list) {
        // Every key is a card's lemma, so the engine finds it through the last card of the message.
        EXPECT_TRUE(lemmas.contains(list.key())) << qPrintable(list.key());
        EXPECT_FALSE(list->isEmpty()) << qPrintable(list.key());
        all += *list;
    }
    for (const PredictionEdge &edge : all) {
        EXPECT_TRUE(known.contains(edge.symbolId)) << qPrintable(edge.symbolId);
        EXPECT_GT(edge.weight, 0.0);
        EXPECT_LE(edge.weight, 1.0);
        // The parser accepts an edge without a reason, so this check is what keeps such edges out
        // of the curated text.
        EXPECT_FALSE(edge.reason.isEmpty()) << qPrintable(edge.symbolId);
    }
}

TEST(PredictionGraph, KeepsTheCuratedOrderWeightsAndReasons)
{
    const PredictionGraph &graph = PredictionGraph::curated();
    EXPECT_EQ(graph.start().at(3),
              (PredictionEdge{u"symbol_stop"_s, 0.93, u"Detener una situación inmediatamente"_s}));
    EXPECT_EQ(targets(graph.continuations()[u"sin"_s]), QStringList({u"symbol_water"_s, u"symbol_help"_s}));
    // The lighter edge comes first: the order is the one written in the text, not a ranking by
    // weight.
    EXPECT_EQ(weights(graph.continuations()[u"sin"_s]), QList<double>({0.7, 0.82}));
    EXPECT_EQ(graph.continuations()[u"a"_s].at(2).reason, u"Destino; la frase se contraerá a «al baño»"_s);
    EXPECT_EQ(graph.continuations()[u"a"_s].at(3).symbolId, u"symbol_particle_la"_s);
    EXPECT_EQ(graph.continuations()[u"urgente"_s].first().reason, u"Pedir ayuda urgente"_s);
    EXPECT_EQ(graph.continuations()[u"sopa"_s].first().reason, u"Pedir más"_s);

    // Lemmas that share their continuations.
    for (const QString &lemma : {u"o"_s, u"pero"_s, u"porque"_s, u"aunque"_s, u"si"_s, u"gracias"_s}) {
        EXPECT_EQ(graph.continuations()[lemma], graph.continuations()[u"y"_s]) << qPrintable(lemma);
    }
    // "ahora" and "después" lead to the same cards for different reasons.
    const auto &now = graph.continuations()[u"ahora"_s];
    // A const lookup returns the list by value; binding it to a reference keeps that copy alive
    // until the test ends.
    const auto &later = graph.continuations()[u"después"_s];
    EXPECT_EQ(targets(now), targets(later));
    EXPECT_EQ(weights(now), weights(later));
    EXPECT_EQ(now.first().reason, u"Acción en el tiempo"_s);
    EXPECT_EQ(later.first().reason, u"Acción futura"_s);
}
