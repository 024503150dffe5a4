// SPDX-License-Identifier: GPL-3.0-or-later
#include "local_prediction_graph.h"

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

// Compares the end of the word list with a few fixed patterns and returns hand-written edges, or
// an empty list when none fits. A light verb, alone or followed by "la", leads to the lighting
// edge.
bool isLightVerb(const QString &word)
{
    return word == u"encender"_s || word == u"prender"_s || word == u"apagar"_s;
}

QList<PredictionEdge> lightEdges()
{
    return {{u"arasaac:8619"_s, 0.99, u"Completar la acción de iluminación"_s}};
}

} // namespace

QList<PredictionEdge> LocalPredictionGraph::curatedContinuations(const QStringList &context)
{
    if (context.isEmpty()) {
        return {};
    }
    const QString &last = context.last();
    if (isLightVerb(last)) {
        return lightEdges();
    }
    // The size test comes first because at(size - 2) needs two words: for {"encender", "la"} it
    // reads index 0.
    if (context.size() >= 2 && isLightVerb(context.at(context.size() - 2)) && last == u"la"_s) {
        return lightEdges();
    }
    // Matches one list element holding the whole phrase; three separate words would not match.
    if (last == u"silla de ruedas"_s) {
        const QString reason = u"Comunicar una opción de acceso"_s;
        return {{u"arasaac:22799"_s, 0.99, reason}, {u"arasaac:2260"_s, 0.98, reason}};
    }
    return {};
}

} // namespace parlima
