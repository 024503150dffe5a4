// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

namespace parlima {

/** @brief One suggested continuation: a card, how strongly it follows, and why. */
struct PredictionEdge
{
    QString symbolId;  /**< the suggested card, a built-in or a catalog id */
    double weight = 0; /**< 0 to 1 */
    QString reason;    /**< a short Spanish explanation, kept with the candidate and never shown */

    bool operator==(const PredictionEdge &) const = default;
};

/** The curated graph as written in `curated_prediction_graph.tsv`, compiled into the library. */
[[nodiscard]] QStringView curatedPredictionGraphText();

/**
 * @brief Which cards tend to follow which word: the edges offered without usable context and, per
 * lower-case lemma, its continuations.
 */
class PredictionGraph
{
public:
    PredictionGraph(QList<PredictionEdge> start, QHash<QString, QList<PredictionEdge>> continuations)
        : m_start(std::move(start))
        , m_continuations(std::move(continuations))
    {
    }

    /** The graph that ships with the application, as written in `curated_prediction_graph.tsv`. */
    [[nodiscard]] static const PredictionGraph &curated();
    /**
     * Reads a graph: one edge per line, tab-separated: the lower-case word it follows (empty for the
     * start edges), the card id, the weight from 0 to 1 and the reason. The edges of one word keep the
     * order of their lines. Blank lines and lines that begin with "#" are notes; a line of another
     * shape is skipped.
     */
    [[nodiscard]] static PredictionGraph parse(QStringView text);

    [[nodiscard]] const QList<PredictionEdge> &start() const { return m_start; }
    [[nodiscard]] const QHash<QString, QList<PredictionEdge>> &continuations() const
    {
        return m_continuations;
    }

    /**
     * The continuations of @p word (trimmed and lower-cased); the start edges when the word is empty,
     * blank or has no entry.
     */
    [[nodiscard]] const QList<PredictionEdge> &edgesAfter(const QString &word) const;

private:
    QList<PredictionEdge> m_start;
    QHash<QString, QList<PredictionEdge>> m_continuations;
};

} // namespace parlima
