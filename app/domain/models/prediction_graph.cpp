// SPDX-License-Identifier: GPL-3.0-or-later
#include "prediction_graph.h"

#include "app/core/text/table_rows.h"

namespace parlima {

// Turns tab-separated text into a graph of start edges and per-word continuations, and answers
// which edges follow a word. The shipped graph is parsed on the first call and shared afterwards,
// while parse can build others from any text.
const PredictionGraph &PredictionGraph::curated()
{
    static const PredictionGraph graph = parse(curatedPredictionGraphText());
    return graph;
}

PredictionGraph PredictionGraph::parse(QStringView text)
{
    QList<PredictionEdge> start;
    QHash<QString, QList<PredictionEdge>> continuations;
    for (const QStringView line : tableRows(text)) {
        const QList<QStringView> fields = line.split(u'\t');
        bool isNumber = false;
        // The field count is tested first, so a short line never reaches fields[2]; isNumber then
        // stays false and the line is skipped.
        const double weight = fields.size() == 4 ? fields[2].toDouble(&isNumber) : 0;
        if (!isNumber || fields[1].isEmpty() || weight < 0 || weight > 1) {
            continue;
        }
        PredictionEdge edge{fields[1].toString(), weight, fields[3].toString()};
        if (fields[0].isEmpty()) {
            start.append(std::move(edge));
        } else {
            continuations[fields[0].toString()].append(std::move(edge));
        }
    }
    return PredictionGraph(std::move(start), std::move(continuations));
}

const QList<PredictionEdge> &PredictionGraph::edgesAfter(const QString &word) const
{
    // Parsing stores keys as written, so only lower-case table words can match here: " Quiero "
    // looks up "quiero".
    const QString key = word.trimmed().toLower();
    if (key.isEmpty()) {
        return m_start;
    }
    const auto found = m_continuations.constFind(key);
    return found == m_continuations.constEnd() ? m_start : *found;
}

} // namespace parlima
