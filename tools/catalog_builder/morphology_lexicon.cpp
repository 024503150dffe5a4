// SPDX-License-Identifier: GPL-3.0-or-later
#include "morphology_lexicon.h"

#include "compact_catalog.h"

#include <QMap>
#include <QProcess>
#include <QRegularExpression>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace parlima::catalog {

namespace {

// Builds the word table that gives each catalogue keyword its class, gender, number and place
// flags. Keywords are gathered from all pictograms and sent to an external analyser in one batch,
// whose answer is parsed into units and readings. Labels at the start of a keyword's definitions
// are read as a second source and take precedence over the analyser where they name a class or
// gender. Results are matched to keywords by index, so the order of the batch must be kept from
// input to output.
AnalyserReading parseReading(QStringView text)
{
    AnalyserReading reading;
    const qsizetype firstTag = text.indexOf(u'<');
    reading.lemma = (firstTag < 0 ? text : text.first(firstTag)).toString();
    qsizetype at = firstTag;
    // Collects the tags one by one: casa<n><f><sg> gives the lemma casa and the tags n, f and sg.
    // A tag that never closes ends the loop, and the tags before it are kept.
    while (at >= 0) {
        const qsizetype end = text.indexOf(u'>', at);
        if (end < 0) {
            break;
        }
        reading.tags.append(text.sliced(at + 1, end - at - 1).toString());
        at = text.indexOf(u'<', end);
    }
    return reading;
}

/** Splits at @p separator, except where it is escaped with a backslash. */
QList<QStringView> splitUnescaped(QStringView text, QChar separator)
{
    QList<QStringView> pieces;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skips the escaped character, so a\/b/c splits at the second slash only. The backslashes
        // stay in the pieces, and text without a separator comes back as one piece.
        if (text[i] == u'\\') {
            ++i;
        } else if (text[i] == separator) {
            pieces.append(text.sliced(start, i - start));
            start = i + 1;
        }
    }
    pieces.append(text.sliced(start));
    return pieces;
}

bool hasTag(const AnalyserReading &reading, const QString &tag)
{
    return reading.tags.contains(tag);
}

// The analyser's readings of a keyword sorted by word class; readings of other classes, such as
// verbs, are dropped.
struct Readings
{
    QList<AnalyserReading> nouns;
    QList<AnalyserReading> adjectives;
};

Readings classify(const QList<AnalysedUnit> &units)
{
    Readings readings;
    if (units.isEmpty()) {
        return readings;
    }
    // The head of a Spanish noun phrase comes first ("silla de ruedas"); adjectives only count
    // for a single word.
    for (const AnalyserReading &reading : units.first()) {
        // Only the first tag names the word class; later tags carry gender and number.
        if (!reading.tags.isEmpty() && reading.tags.first() == u"n"_s) {
            readings.nouns.append(reading);
        } else if (units.size() == 1 && !reading.tags.isEmpty() && reading.tags.first() == u"adj"_s) {
            readings.adjectives.append(reading);
        }
    }
    return readings;
}

/** The one value the readings agree on among @p first and @p second, if they agree. */
std::optional<QChar> agreed(const QList<AnalyserReading> &readings, const QString &first,
                            const QString &second, QChar firstLetter, QChar secondLetter)
{
    bool sawFirst = false;
    bool sawSecond = false;
    for (const AnalyserReading &reading : readings) {
        sawFirst = sawFirst || hasTag(reading, first);
        sawSecond = sawSecond || hasTag(reading, second);
    }
    // Equal flags mean that both values or neither were seen. Readings tagged m and f therefore
    // give no answer, while m alone gives the first letter.
    if (sawFirst == sawSecond) {
        return std::nullopt;
    }
    return sawFirst ? firstLetter : secondLetter;
}

} // namespace

QList<AnalysedUnit> parseAnalyserSegment(QStringView output)
{
    QList<AnalysedUnit> units;
    qsizetype at = 0;
    while (true) {
        // Looks for the next unescaped caret, which opens a unit; text between units is passed
        // over.
        qsizetype start = -1;
        for (qsizetype i = at; i < output.size(); ++i) {
            if (output[i] == u'\\') {
                ++i;
            } else if (output[i] == u'^') {
                start = i;
                break;
            }
        }
        if (start < 0) {
            break;
        }
        qsizetype end = -1;
        for (qsizetype i = start + 1; i < output.size(); ++i) {
            if (output[i] == u'\\') {
                ++i;
            } else if (output[i] == u'$') {
                end = i;
                break;
            }
        }
        // An opened unit without its closing dollar sign is dropped, and the units before it are
        // still returned.
        if (end < 0) {
            break;
        }
        const QList<QStringView> parts = splitUnescaped(output.sliced(start + 1, end - start - 1), u'/');
        AnalysedUnit unit;
        // Part 0 is the word as written, so readings start at 1. A leading asterisk marks a word
        // the analyser does not know.
        for (qsizetype i = 1; i < parts.size(); ++i) {
            if (!parts[i].startsWith(u'*')) {
                unit.append(parseReading(parts[i]));
            }
        }
        // A unit without readings is still added, because the number of units tells a single word
        // from a phrase later on.
        units.append(std::move(unit));
        at = end + 1;
    }
    return units;
}

QString escapeForAnalyser(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        // NUL separates the segments in the analyser's input, so one inside a keyword would shift
        // every later result.
        if (c == QChar(0)) {
            continue;
        }
        if (u"^$@\\/<>[]{}"_s.contains(c)) {
            escaped.append(u'\\');
        }
        escaped.append(c);
    }
    return escaped;
}

Analyser lttoolboxAnalyser(QString ltProc, QString automorf)
{
    // Captured by value, because the returned function outlives the parameters.
    return [ltProc, automorf](const QStringList &segments) {
        QByteArray input;
        for (const QString &segment : segments) {
            input.append(escapeForAnalyser(segment).toUtf8());
            input.append('\0');
        }
        QProcess process;
        process.start(ltProc, {u"-z"_s, automorf});
        if (!process.waitForStarted()) {
            throw std::runtime_error("cannot start " + ltProc.toStdString());
        }
        process.write(input);
        // Closing the input signals its end; without it the analyser would keep waiting for more
        // and never exit.
        process.closeWriteChannel();
        // A few seconds for a whole export; a stuck analyser must not stall the build.
        if (!process.waitForFinished(300'000)) {
            // After the kill, the second wait lets the process end before the QProcess object is
            // destroyed.
            process.kill();
            process.waitForFinished();
            throw std::runtime_error("the analyser did not finish in time");
        }
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            throw std::runtime_error("the analyser failed: " + process.readAllStandardError().toStdString());
        }
        const QByteArray output = process.readAllStandardOutput();
        const QList<QByteArray> pieces = output.split('\0');
        // The NUL after the last segment can leave one extra empty piece, so more pieces than
        // segments is normal: two segments may give three. Only fewer is an error, since the loop
        // below reads one piece per segment.
        if (pieces.size() < segments.size()) {
            throw std::runtime_error("the analyser answered fewer segments than it was given");
        }
        QList<QList<AnalysedUnit>> analysed;
        analysed.reserve(segments.size());
        for (qsizetype i = 0; i < segments.size(); ++i) {
            analysed.append(parseAnalyserSegment(QString::fromUtf8(pieces[i])));
        }
        return analysed;
    };
}

// Walks the abbreviations that open a definition and stops at the first word that is not one.
// Abbreviations without a case below are passed over, so they do not hide the ones that follow.
DefinitionFacts readDefinition(const QString &meaning)
{
    // Lower-case letters and a final full stop: "adj." matches, "Lugar" does not.
    static const QRegularExpression label(u"^[a-záéíóúñ]+\\.$"_s);
    DefinitionFacts facts;
    const QStringList words = meaning.simplified().split(u' ', Qt::SkipEmptyParts);
    bool masculine = false;
    bool feminine = false;
    qsizetype i = 0;
    for (; i < words.size(); ++i) {
        const QString &word = words[i];
        // Joins labels, as in "m. y f.", so the walk must continue past it.
        if (word == u"y"_s || word == u"o"_s) {
            continue;
        }
        if (!label.match(word).hasMatch()) {
            break;
        }
        if (word == u"m."_s) {
            masculine = true;
        } else if (word == u"f."_s) {
            feminine = true;
        } else if (word == u"com."_s || word == u"s."_s) {
            facts.noun = true;
        } else if (word == u"pl."_s) {
            facts.plural = true;
        } else if (word == u"adj."_s) {
            facts.adjective = true;
        }
    }
    // Either gender label implies a noun. With both, as in "m. y f.", the word is a noun but its
    // gender stays open.
    if (masculine || feminine) {
        facts.noun = true;
        if (masculine != feminine) {
            facts.gender = masculine ? u'm' : u'f';
        }
    }
    // The first word after the labels gives the kind of thing defined. For "m. Lugar, ..." it is
    // lowered and stripped to "lugar", which marks a place.
    if (i < words.size()) {
        QString genus = words[i].toLower();
        genus.removeIf([](QChar c) { return !c.isLetter(); });
        static const QStringList places{u"lugar"_s,  u"lugares"_s,  u"sitio"_s,
                                        u"sitios"_s, u"edificio"_s, u"edificios"_s};
        facts.place = places.contains(genus);
    }
    return facts;
}

QString lexiconFlags(const QList<AnalysedUnit> &units, const DefinitionFacts &definition, bool taggedAsPlace)
{
    const Readings readings = classify(units);
    // When the definition names a class, it decides both flags and the analyser's classes are
    // ignored. A definition marked only as adjective thus overrides noun readings.
    const bool definitionNamesClass = definition.noun || definition.adjective;
    const bool noun = definitionNamesClass ? definition.noun : !readings.nouns.isEmpty();
    const bool adjective = definitionNamesClass ? definition.adjective : !readings.adjectives.isEmpty();
    // Nouns take precedence when both classes apply. The list may be empty, for instance when only
    // the definition says noun; gender and number then come from the definition or stay unset.
    const QList<AnalyserReading> &gendered = noun ? readings.nouns : readings.adjectives;

    std::optional<QChar> gender = definition.gender;
    if (!gender && (noun || adjective)) {
        gender = agreed(gendered, u"m"_s, u"f"_s, u'm', u'f');
    }
    std::optional<QChar> number;
    if (definition.plural) {
        number = u'p';
    } else if (noun || adjective) {
        number = agreed(gendered, u"sg"_s, u"pl"_s, u's', u'p');
    }
    // An adjective counts as variable when a reading carries a separate m or f tag. Tags are
    // compared whole, so a reading tagged mf does not make it variable.
    bool variableGender = false;
    if (adjective) {
        for (const AnalyserReading &reading : readings.adjectives) {
            variableGender = variableGender || hasTag(reading, u"m"_s) || hasTag(reading, u"f"_s);
        }
    }

    // Letters are appended in a fixed order: noun, gender, number, place, adjective kind. A
    // feminine singular noun for a building gives nfsl, and a purely adjectival word with separate
    // genders and agreed masculine singular readings gives msv.
    QString flags;
    if (noun) {
        flags.append(u'n');
    }
    if (gender && (noun || adjective)) {
        flags.append(*gender);
    }
    if (number) {
        flags.append(*number);
    }
    if (noun && (taggedAsPlace || definition.place)) {
        flags.append(u'l');
    }
    if (adjective) {
        flags.append(variableGender ? u'v' : u'a');
    }
    return flags;
}

QString buildMorphologyLexicon(const QList<ExportPictogram> &pictograms, const Analyser &analyser)
{
    // What all pictograms together say about one keyword, so a keyword shared by several gets a
    // single entry.
    struct Evidence
    {
        QStringList meanings;
        bool taggedAsPlace = false;
    };
    QMap<QString, Evidence> byKeyword; // sorted, so the file is stable
    for (const ExportPictogram &pictogram : pictograms) {
        bool place = false;
        // A substring match in any tag or category is enough, and it applies to every keyword of
        // the pictogram.
        for (const QString &tag : pictogram.tags + pictogram.categories) {
            const QString lower = tag.toLower();
            place = place || lower.contains(u"place"_s) || lower.contains(u"building"_s);
        }
        for (const ExportKeyword &keyword : pictogram.keywords) {
            // Cleaning keeps tabs and line breaks out of the output columns, and lowering the case
            // merges "Casa" and "casa".
            const QString key = cleanCatalogField(keyword.keyword).toLower();
            if (key.isEmpty()) {
                continue;
            }
            // Creates the entry on first sight, so a keyword without any definition still reaches
            // the analyser.
            Evidence &evidence = byKeyword[key];
            if (!keyword.meaning.isEmpty()) {
                evidence.meanings.append(keyword.meaning);
            }
            evidence.taggedAsPlace = evidence.taggedAsPlace || place;
        }
    }
    // These keys serve both as the analyser's input and as the index of its results, so the list
    // must not be reordered in between.
    const QStringList keys = byKeyword.keys();
    const QList<QList<AnalysedUnit>> analysed = analyser(keys);

    QString text;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const Evidence &evidence = byKeyword[keys[i]];
        // The first definition that names a word class speaks for the keyword.
        DefinitionFacts definition;
        for (const QString &meaning : evidence.meanings) {
            definition = readDefinition(meaning);
            if (definition.noun || definition.adjective) {
                break;
            }
        }
        // When no definition names a class, the loop leaves the facts of the last one. The first
        // is read again, so that its place or plural facts are the ones used.
        if (!definition.noun && !definition.adjective) {
            definition =
                evidence.meanings.isEmpty() ? DefinitionFacts{} : readDefinition(evidence.meanings.first());
        }
        const QString flags = lexiconFlags(analysed.value(i), definition, evidence.taggedAsPlace);
        // A keyword about which nothing was learned gets no line, so absence from the table means
        // unknown.
        if (!flags.isEmpty()) {
            text += keys[i] + u'\t' + flags + u'\n';
        }
    }
    return text;
}

} // namespace parlima::catalog
