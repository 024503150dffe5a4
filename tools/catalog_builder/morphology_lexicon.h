// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "arasaac_export.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace parlima::catalog {

/** @brief One reading of a word by the morphological analyser: its lemma and its tags in order. */
struct AnalyserReading
{
    QString lemma;
    QStringList tags; /**< "n", "f", "sg", ... */
};

/** The readings of one analysed unit; empty when the analyser does not know the word. */
using AnalysedUnit = QList<AnalyserReading>;

/**
 * The units of one segment of analyser output in stream format ("^casa/casa<n><f><sg>/...$");
 * text outside units is ignored.
 */
[[nodiscard]] QList<AnalysedUnit> parseAnalyserSegment(QStringView output);

/** @p text with the characters of the analyser's stream format escaped, so that it is read as text. */
[[nodiscard]] QString escapeForAnalyser(const QString &text);

/** Analyses each segment on its own; the result has one entry per segment. */
using Analyser = std::function<QList<QList<AnalysedUnit>>(const QStringList &segments)>;

/**
 * The analyser of Debian's lttoolbox: `lt-proc -z` over @p automorf (null-flush mode, so that
 * segments never merge). Throws std::runtime_error when it cannot be run or answers badly.
 */
[[nodiscard]] Analyser lttoolboxAnalyser(QString ltProc, QString automorf);

/** @brief What a dictionary definition's leading labels ("f.", "m. pl.", "adj.") and genus say. */
struct DefinitionFacts
{
    bool noun = false;
    bool adjective = false;
    std::optional<QChar> gender; /**< 'm' or 'f' */
    bool plural = false;
    bool place = false; /**< the genus word is "Lugar", "Sitio" or "Edificio" */
};

[[nodiscard]] DefinitionFacts readDefinition(const QString &meaning);

/**
 * The flag letters of one lexicon entry: "n" noun, "m"/"f" gender, "s"/"p" number, "l" place, "a"
 * adjective, "v" gender-variable adjective. The definition decides the word class when it names one;
 * its gender and number come before the analyser's.
 */
[[nodiscard]] QString lexiconFlags(const QList<AnalysedUnit> &units, const DefinitionFacts &definition,
                                   bool taggedAsPlace);

/**
 * The morphology lexicon text: one "keyword<TAB>flags" line per lower-case keyword that has any flag,
 * sorted by keyword.
 */
[[nodiscard]] QString buildMorphologyLexicon(const QList<ExportPictogram> &pictograms,
                                             const Analyser &analyser);

} // namespace parlima::catalog
