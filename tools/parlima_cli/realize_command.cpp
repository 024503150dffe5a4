// SPDX-License-Identifier: GPL-3.0-or-later
// parlima-cli realize: one message per input line, one JSON object per output line.
#include "cli_command.h"

#include "app/core/async/run_to_completion.h"
#include "app/core/errors/app_errors.h"
#include "app/data/services/asset_bundle.h"
#include "app/data/services/bundled_spanish_morphology.h"
#include "app/domain/use_cases/local_sentence_realizer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace parlima::cli {

namespace {

/** Realises one message, running the event loop while the lexicon loads; rethrows a failure. */
RealizedSentence realizeNow(const std::shared_ptr<LocalSentenceRealizer> &realizer,
                            CommunicationSequence sequence, const UserProfile &profile)
{
    return runToCompletion(realizer->realize(std::move(sequence), profile));
}

// Wraps a lexicon that is already parsed in a task, so a file given on the command line fits the
// same loader signature as the bundled data. The parameter is taken by value, so the coroutine
// frame owns its copy even if the caller's object goes away.
QCoro::Task<SpanishMorphologyLexicon> readyLexicon(SpanishMorphologyLexicon lexicon)
{
    co_return lexicon;
}

QCoro::Task<std::shared_ptr<const SpanishVerbLexicon>>
readyVerbs(std::shared_ptr<const SpanishVerbLexicon> verbs)
{
    co_return verbs;
}

// Returns nullopt when the bytes are not valid UTF-8. An empty line is valid and gives an empty
// string.
std::optional<QString> decodeLine(const std::string &line)
{
    // Stateless makes a sequence cut off at the end of the line an error, instead of holding it
    // for a next call: a line ending in the lone byte C3 is rejected.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode returns a lazy proxy, and the conversion runs when it becomes a QString. Declaring
    // this as auto would make the hasError check below run before anything was decoded.
    QString text = decoder.decode(QByteArrayView(line.data(), qsizetype(line.size())));
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

void writeLine(const nlohmann::ordered_json &object)
{
    // Indent -1 keeps the object on one line, which the line-per-message output relies on.
    // Accented letters stay as UTF-8, and invalid bytes are replaced instead of making dump throw.
    const std::string text = object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    // Without the flush, a program that talks to this one through a pipe and waits for each answer
    // could block on buffered output.
    std::fflush(stdout);
}

// Bad arguments and unreadable files return 2 before any input is read. Once the loop starts, a
// message that fails becomes an error object in the output and the exit code stays 0.
int runRealize(const QStringList &arguments)
{
    bool keepExplicitPronoun = true;
    std::optional<QString> lexiconPath;
    std::optional<QString> verbsPath;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == u"--no-explicit-pronoun") {
            keepExplicitPronoun = false;
        } else if (argument == u"--lexicon" && i + 1 < arguments.size()) {
            lexiconPath = arguments[++i];
        } else if (argument == u"--verbs" && i + 1 < arguments.size()) {
            verbsPath = arguments[++i];
        } else {
            // An option that needs a file but comes last also lands here, since its branch
            // requires a following argument.
            std::fprintf(stderr, "parlima-cli realize: unknown argument \"%s\"\n", qPrintable(argument));
            return 2;
        }
    }

    LocalSentenceRealizer::LexiconLoader loader;
    auto assets =
        std::make_shared<FileAssetBundle>(QDir(QCoreApplication::applicationDirPath()).filePath(u"data"_s));
    auto morphology = std::make_shared<BundledSpanishMorphology>(assets);
    // The lambda holds a shared pointer, so the bundled morphology outlives this function's use of
    // it. This default is replaced below when --verbs is given.
    LocalSentenceRealizer::VerbLexiconLoader verbLoader = [morphology] { return morphology->loadVerbs(); };
    if (verbsPath) {
        QFile file(*verbsPath);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "parlima-cli realize: cannot read the verbs \"%s\"\n",
                         qPrintable(*verbsPath));
            return 2;
        }
        // The file is parsed once, and each call of the loader hands out the same shared object.
        auto verbs = std::make_shared<const SpanishVerbLexicon>(
            parseSpanishVerbLexicon(QString::fromUtf8(file.readAll())));
        verbLoader = [verbs] { return readyVerbs(verbs); };
    }
    if (lexiconPath) {
        QFile file(*lexiconPath);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "parlima-cli realize: cannot read the lexicon \"%s\"\n",
                         qPrintable(*lexiconPath));
            return 2;
        }
        const SpanishMorphologyLexicon lexicon = parseSpanishMorphology(QString::fromUtf8(file.readAll()));
        loader = [lexicon] { return readyLexicon(lexicon); };
    } else {
        loader = [morphology] { return morphology->load(); };
    }
    auto realizer = std::make_shared<LocalSentenceRealizer>(std::move(loader), std::move(verbLoader));
    const UserProfile profile = UserProfile().copyWith({.keepExplicitPronoun = keepExplicitPronoun});

    std::string line;
    qint64 number = 0;
    while (std::getline(std::cin, line)) {
        ++number;
        // getline removes just the newline, so input with CRLF endings would keep the carriage
        // return: "hola\r" becomes "hola".
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::optional<QString> text = decodeLine(line);
        if (!text) {
            // An undecodable line still gets its own object, so output line n answers input line
            // n.
            writeLine({{"error", "La línea no es texto UTF-8 válido."}});
            continue;
        }
        const QString trimmed = text->trimmed();
        CommunicationSequence sequence;
        if (!trimmed.isEmpty()) {
            sequence = CommunicationSequence({TextElement::create(u"element-%1"_s.arg(number), trimmed)});
        }
        try {
            const RealizedSentence sentence = realizeNow(realizer, std::move(sequence), profile);
            nlohmann::ordered_json alternatives = nlohmann::ordered_json::array();
            for (const QString &alternative : sentence.alternatives()) {
                alternatives.push_back(alternative.toStdString());
            }
            writeLine({{"text", sentence.text().toStdString()}, {"alternatives", std::move(alternatives)}});
        } catch (const AppError &error) {
            // An AppError passes its own message on to the reader; other exceptions get a fixed
            // sentence instead.
            writeLine({{"error", error.message().toStdString()}});
        } catch (const std::exception &) {
            writeLine({{"error", "No se pudo generar la oración."}});
        }
    }
    return 0;
}

const CommandRegistration registration({
    .name = "realize",
    .usage = "realize [--no-explicit-pronoun] [--lexicon FILE] [--verbs FILE]   one message per line on "
             "standard input",
    .run = runRealize,
});

} // namespace

} // namespace parlima::cli
