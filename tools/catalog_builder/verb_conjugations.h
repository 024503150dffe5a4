// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "arasaac_export.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace parlima::catalog {

/**
 * A morphological generator: each request is one lexical unit in lttoolbox's stream format
 * ("^saltar<vblex><pri><p1><sg>$"); the answer has one form per request, and a form the generator
 * does not know starts with "#".
 */
using Generator = std::function<QStringList(const QStringList &requests)>;

/**
 * The generator of Debian's lttoolbox: `lt-proc -z -g` over @p autogen (apertium-eng-spa's
 * eng-spa.autogen.bin writes Spanish). Throws std::runtime_error when it cannot be run or answers badly.
 */
[[nodiscard]] Generator lttoolboxGenerator(QString ltProc, QString autogen);

/** @brief The forms of one verb the realiser writes, each list in person order (yo, vos, él, nosotros,
 * ellos). */
struct VerbConjugation
{
    QString infinitive;
    std::array<QString, 5> present{};
    std::array<QString, 5> past{};
    std::array<QString, 5> imperfect{};
    std::array<QString, 5> future{};
    /** The command to "vos": «saltá». */
    QString imperative{};
};

/** The "vos" present: «saltás», «comés», «vivís», and the irregular «sos», «vas», «has». */
[[nodiscard]] QString voseoPresent(const QString &infinitive);
/** The "vos" command: «saltá», «comé», «viví», and the irregular «andá» (ir) and «sé» (ser). */
[[nodiscard]] QString voseoImperative(const QString &infinitive);

/** @brief The infinitives of the catalogue, each once and sorted. */
struct CatalogVerbs
{
    /** Keywords of the verb type. */
    QStringList typed{};
    /** Keywords without a type that look like an infinitive: verbs only if the generator knows them. */
    QStringList untyped{};
};

/**
 * The infinitives of the export's keywords: the first word of a keyword («abrir» of «abrir la
 * puerta»), without the «se» of a pronominal verb («duchar» of «ducharse»).
 */
[[nodiscard]] CatalogVerbs catalogVerbInfinitives(const QList<ExportPictogram> &pictograms);

/**
 * The conjugations of @p infinitives as the generator writes them, with the "vos" present and command
 * by their rules. A form the generator does not know follows the regular paradigm of its ending
 * (-ar, -er, -ir), with the preterite's spelling changes («busqué», «llegué», «empecé»).
 */
[[nodiscard]] QList<VerbConjugation> conjugateVerbs(const QStringList &infinitives,
                                                    const Generator &generator);
/** The conjugations of the catalogue's verbs: the typed ones, and the untyped ones the generator knows. */
[[nodiscard]] QList<VerbConjugation> conjugateCatalogVerbs(const CatalogVerbs &verbs,
                                                           const Generator &generator);

/**
 * The verb asset text: one line per verb, tab-separated: the infinitive, the present, the preterite,
 * the imperfect and the future as five comma-separated forms each, and the command.
 */
[[nodiscard]] QString verbLexiconText(const QList<VerbConjugation> &verbs);

} // namespace parlima::catalog
