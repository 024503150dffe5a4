// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/data/services/local_prediction_graph.h"
#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

TEST(LocalPredictionGraph, CompletesLightAndAccessPhrases)
{
    const QList<PredictionEdge> light = {{u"arasaac:8619"_s, 0.99, u"Completar la acción de iluminación"_s}};
    const QString access = u"Comunicar una opción de acceso"_s;
    const QList<PredictionEdge> chair = {{u"arasaac:22799"_s, 0.99, access},
                                         {u"arasaac:2260"_s, 0.98, access}};
    // Entries are compared whole: "silla de ruedas" matches as one entry but not as three. "la"
    // counts only after a verb, so "apagar la" completes while "la" and "apagar el" give nothing.
    const struct
    {
        QStringList context;
        QList<PredictionEdge> expected;
    } cases[] = {
        {{}, {}},
        {{u"encender"_s}, light},
        {{u"yo"_s, u"prender"_s}, light},
        {{u"apagar"_s, u"la"_s}, light},
        {{u"apagar"_s, u"el"_s}, {}},
        {{u"la"_s}, {}},
        {{u"silla de ruedas"_s}, chair},
        {{u"silla"_s, u"de"_s, u"ruedas"_s}, {}},
        {{u"encender"_s, u"la"_s, u"luz"_s}, {}},
    };
    for (const auto &c : cases) {
        // List equality also fixes the order, so the chair's 0.99 edge must come before the 0.98
        // one. The joined context names the failing case.
        EXPECT_EQ(LocalPredictionGraph::curatedContinuations(c.context), c.expected)
            << qPrintable(c.context.join(u' '));
    }
}
