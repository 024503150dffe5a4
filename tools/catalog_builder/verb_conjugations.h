// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "arasaac_export.h"
#include "morphology_lexicon.h"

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

/** @brief Where the forms of a verb come from. */
enum class VerbSource {
    /** The generator knows the verb: every form but the "vos" present and command is its own. */
    generator,
    /**
     * The generator lacks the verb, or writes it in another sense («acostar» as «acosto»): the forms are
     * those of a model verb the generator knows, with the part of the infinitive they do not share
     * swapped («disponer» as «poner», «demoler» as «moler»).
     */
    model,
    /**
     * The forms follow the regular paradigm of the ending with a stem for the stressed persons of the
     * present and the subjunctive («niev» of «nevar»: «nieva», «nevamos», «nieve»).
     */
    stressedStem,
    /** Neither the generator nor the tables know the verb: the regular paradigm of its ending. */
    regularParadigm,
};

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
    /** The present subjunctive; its "vos" form is the one said in a refused request: «no corras». */
    std::array<QString, 5> subjunctive{};
    VerbSource source = VerbSource::generator;
    /** The model verb or the stressed stem the forms were made from, for the other sources. */
    QString basis{};
};

/** The "vos" present: «saltás», «comés», «vivís», «das», «ves», and the irregular «sos», «vas», «has». */
[[nodiscard]] QString voseoPresent(const QString &infinitive);
/**
 * The "vos" command: «saltá», «comé», «viví», without an accent in one syllable («da», «ve», «fia»),
 * and the irregular «andá» (ir), «sé» (ser) and «he» (haber).
 */
[[nodiscard]] QString voseoImperative(const QString &infinitive);

/** @brief A verb whose forms the generator lacks or gets wrong, and what they are made from. */
struct VerbCorrection
{
    QString infinitive;
    VerbSource source;
    /** The model verb (VerbSource::model) or the stressed stem (VerbSource::stressedStem). */
    QString basis;
};

/** The verbs conjugated from a model or a stressed stem instead of the generator, sorted. */
[[nodiscard]] const QList<VerbCorrection> &verbCorrections();

/** @brief The infinitives of the catalog, each once and sorted. */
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
 * The conjugations of @p infinitives as the generator writes them (its first variant where it gives
 * several), with the "vos" present and command by their rules; a verb of verbCorrections() from its
 * model or stem. A form the generator does not know follows the regular paradigm of its ending
 * (-ar, -er, -ir), with the spelling changes of the stem («busqué», «llegué», «empecé», «busque»).
 * Throws std::runtime_error when a model verb's forms cannot be carried over.
 */
[[nodiscard]] QList<VerbConjugation> conjugateVerbs(const QStringList &infinitives,
                                                    const Generator &generator);
/** The conjugations of the catalog's verbs: the typed ones, and the untyped ones the generator knows. */
[[nodiscard]] QList<VerbConjugation> conjugateCatalogVerbs(const CatalogVerbs &verbs,
                                                           const Generator &generator);

/**
 * The verb asset text: one line per verb, tab-separated: the infinitive, the present, the preterite,
 * the imperfect and the future as five comma-separated forms each, the command, and the present
 * subjunctive as five forms.
 */
[[nodiscard]] QString verbLexiconText(const QList<VerbConjugation> &verbs);

/**
 * The forms of the generator's verbs that @p analyser does not read back as the same verb, tense,
 * person and number, one line each («llover: pri p1 sg «llovo» read as …»). The "vos" present and
 * command are left out (the analyser knows no voseo), and so are the verbs of other sources.
 */
[[nodiscard]] QStringList unanalysedForms(const QList<VerbConjugation> &verbs, const Analyser &analyser);

} // namespace parlima::catalog
