// SPDX-License-Identifier: GPL-3.0-or-later
// parlima-catalog-builder: turns an ARASAAC export into the application's catalog assets.
//
//   parlima-catalog-builder catalog --export FILE --output DATA_DIR [--lt-proc PROGRAM] [--automorf FILE]
//                                   [--autogen FILE]
//       writes assets/arasaac/catalog/es.compact.tsv and assets/language/es.arasaac.tsv, and with the
//       Spanish generator assets/language/es.verbs.tsv (the conjugations of the catalog's verbs)
//   parlima-catalog-builder images --images FOLDER --output DATA_DIR [--quality N]
//       writes assets/arasaac/pictograms/300/<number>.webp from FOLDER/<number>.png
#include "arasaac_export.h"
#include "compact_catalog.h"
#include "morphology_lexicon.h"
#include "pictogram_images.h"
#include "verb_conjugations.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <cstdio>
#include <exception>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using namespace parlima::catalog;

namespace {

// Turns command-line arguments into the catalog's asset files. The entry point takes a command and
// pairs of option names and values, and hands them to one of two builders. The catalog builder
// parses the export once and derives each text asset from that same list, so the assets agree on
// their pictograms. The image builder checks its options and passes the folders on. Bad usage ends
// with exit code 2, an exception or a failed image with 1, and success with 0.
int usage()
{
    std::fputs("usage: parlima-catalog-builder catalog --export FILE --output DATA_DIR [--lt-proc PROGRAM] "
               "[--automorf FILE] [--autogen FILE]\n"
               "       parlima-catalog-builder images --images FOLDER --output DATA_DIR [--quality N]\n",
               stderr);
    return 2;
}

// Creates the folder first, since opening a file does not. QSaveFile writes to a temporary file
// and puts it in place on commit, so a failed write leaves an earlier asset untouched. The result
// of mkpath is not looked at: a folder that could not be made shows up as a failed open.
void writeText(const QString &path, const QString &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

int buildCatalog(const QHash<QString, QString> &options)
{
    const QString exportPath = options.value(u"--export"_s);
    const QString output = options.value(u"--output"_s);
    // An absent option reads as an empty string, so a missing option and an empty one are refused
    // alike, before any file is touched.
    if (exportPath.isEmpty() || output.isEmpty()) {
        return usage();
    }
    QElapsedTimer timer;
    timer.start();
    QFile file(exportPath);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read " + exportPath.toStdString());
    }
    const QList<ExportPictogram> pictograms = parseArasaacExport(file.readAll());

    QString catalog;
    int lines = 0;
    for (const ExportPictogram &pictogram : pictograms) {
        // A pictogram without a compact line is skipped, so the count printed at the end can be
        // lower than the number of pictograms in the export. No separator is added between lines
        // here.
        if (const auto line = compactCatalogLine(pictogram)) {
            catalog += *line;
            ++lines;
        }
    }
    writeText(QDir(output).filePath(u"assets/arasaac/catalog/es.compact.tsv"_s), catalog);

    const QString ltProc = options.value(u"--lt-proc"_s, u"lt-proc"_s);
    const QString automorf = options.value(u"--automorf"_s);
    Analyser analyser;
    // A path that does not exist is treated like no path: the build goes on with less data instead
    // of failing.
    if (!automorf.isEmpty() && QFileInfo::exists(automorf)) {
        analyser = lttoolboxAnalyser(ltProc, automorf);
    } else {
        std::fputs("parlima-catalog-builder: no Spanish analyser; the lexicon uses the definitions only\n",
                   stderr);
        // Keeps the analyser's contract of one entry per segment: three segments give three empty
        // lists, which read as words without any unit.
        analyser = [](const QStringList &segments) { return QList<QList<AnalysedUnit>>(segments.size()); };
    }
    const QString lexicon = buildMorphologyLexicon(pictograms, analyser);
    writeText(QDir(output).filePath(u"assets/language/es.arasaac.tsv"_s), lexicon);
    qsizetype verbCount = 0;
    const QString autogen = options.value(u"--autogen"_s);
    if (!autogen.isEmpty() && QFileInfo::exists(autogen)) {
        CatalogVerbs infinitives = catalogVerbInfinitives(pictograms);
        // Verbs of the built-in board that no catalog keyword names: the asset carries their
        // subjunctive too («no vayas»).
        for (const QString &verb : {u"ir"_s, u"necesitar"_s, u"prender"_s}) {
            // Typed verbs are always conjugated, while untyped ones are dropped when neither the
            // generator nor a correction knows them. Removing the verb from the other list keeps
            // it from being conjugated twice. Appending at the end is enough, because
            // conjugateCatalogVerbs sorts.
            if (!infinitives.typed.contains(verb)) {
                infinitives.typed.append(verb);
                infinitives.untyped.removeAll(verb);
            }
        }
        const QList<VerbConjugation> verbs =
            conjugateCatalogVerbs(infinitives, lttoolboxGenerator(ltProc, autogen));
        verbCount = verbs.size();
        // Without the analyser file the replacement above would answer nothing for each form, and
        // all of them would count as faults.
        if (!automorf.isEmpty() && QFileInfo::exists(automorf)) {
            // Every form taken from the generator must read back as itself: a form the analyser of the
            // same dictionary reads otherwise is a fault of the table, and the build stops on it.
            const QStringList faults = unanalysedForms(verbs, analyser);
            for (const QString &fault : faults) {
                std::fprintf(stderr, "parlima-catalog-builder: %s\n", qPrintable(fault));
            }
            // Thrown after all faults are printed and before the verb table is written. The
            // catalog and the lexicon are already on disk by then.
            if (!faults.isEmpty()) {
                throw std::runtime_error(std::to_string(faults.size()) + " verb forms do not read back");
            }
        }
        QStringList notGenerated;
        for (const VerbConjugation &verb : verbs) {
            if (verb.source == VerbSource::regularParadigm) {
                notGenerated.append(verb.infinitive);
            }
        }
        std::printf("verbs the generator does not know, conjugated as regular: %s\n",
                    qPrintable(notGenerated.join(u' ')));
        writeText(QDir(output).filePath(u"assets/language/es.verbs.tsv"_s), verbLexiconText(verbs));
    } else {
        std::fputs("parlima-catalog-builder: no Spanish generator; no verb conjugations are written\n",
                   stderr);
    }
    std::printf("catalog: %d pictograms, lexicon: %lld entries, verbs: %lld, %lld ms\n", lines,
                static_cast<long long>(lexicon.count(u'\n')), static_cast<long long>(verbCount),
                static_cast<long long>(timer.elapsed()));
    return 0;
}

int buildImages(const QHash<QString, QString> &options)
{
    const QString images = options.value(u"--images"_s);
    const QString output = options.value(u"--output"_s);
    bool ok = true;
    // Text that is not a whole number, such as «8x», sets ok to false and is refused with the
    // range check below, which accepts 0 to 99.
    const int quality = options.value(u"--quality"_s, u"80"_s).toInt(&ok);
    if (images.isEmpty() || output.isEmpty() || !ok || quality < 0 || quality > 99) {
        return usage();
    }
    QElapsedTimer timer;
    timer.start();
    const ImageConversion result =
        convertPictogramImages(images, QDir(output).filePath(u"assets/arasaac/pictograms/300"_s), quality);
    std::printf("images: %d converted, %d up to date, %d failed, %lld ms\n", result.converted,
                result.upToDate, result.failed, static_cast<long long>(timer.elapsed()));
    return result.failed == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty()) {
        return usage();
    }
    const QString command = arguments.takeFirst();
    QHash<QString, QString> options;
    // Reads names and values in pairs and stops before a lone last argument, which the parity
    // check after the loop refuses. A repeated option keeps its last value, and an unknown one is
    // stored but not reported.
    for (qsizetype i = 0; i + 1 < arguments.size(); i += 2) {
        if (!arguments[i].startsWith(u"--"_s)) {
            return usage();
        }
        options.insert(arguments[i], arguments[i + 1]);
    }
    if (arguments.size() % 2 != 0) {
        return usage();
    }
    try {
        if (command == u"catalog"_s) {
            return buildCatalog(options);
        }
        if (command == u"images"_s) {
            return buildImages(options);
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "parlima-catalog-builder: %s\n", error.what());
        return 1;
    }
    // Reached when the command is neither of the two known ones.
    return usage();
}
