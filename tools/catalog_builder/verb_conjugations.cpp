// SPDX-License-Identifier: GPL-3.0-or-later
#include "verb_conjugations.h"

#include <QHash>
#include <QProcess>
#include <QSet>

#include <algorithm>
#include <numeric>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace parlima::catalog {

namespace {

/** The verb type of an ARASAAC keyword. */
constexpr int verbKeywordType = 3;

/** The generator's tags of a tense, and of the persons yo, vos, él, nosotros, ellos. */
const std::array<QString, 4> tenseTags{u"pri"_s, u"ifi"_s, u"pii"_s, u"fti"_s};
// The position here is the person index used throughout: in the requests, the ending tables and
// the arrays of VerbConjugation.
const std::array<QString, 5> personTags{u"<p1><sg>"_s, u"<p2><sg>"_s, u"<p3><sg>"_s, u"<p1><pl>"_s,
                                        u"<p3><pl>"_s};
/** Verb categories of the generator, tried in order: lexical verbs, modals, «haber», «ser». */
const std::array<QString, 4> categories{u"vblex"_s, u"vbmod"_s, u"vbhaver"_s, u"vbser"_s};

// Tests the spelling only, so «mar» passes too; that is why untyped words also need the
// generator's confirmation. At least one letter must precede the ending, which keeps the stem from
// being empty.
bool isInfinitive(const QString &word)
{
    return word.size() > 2 &&
           (word.endsWith(u"ar") || word.endsWith(u"er") || word.endsWith(u"ir") || word.endsWith(u"ír"));
}

/** The ending class of an infinitive: 'a', 'e' or 'i'. */
QChar endingClass(const QString &infinitive)
{
    // The vowel is the second character from the end, so the word needs at least two: «comer»
    // gives 'e'. The accented «í» of «oír» is folded into 'i' so that it shares the -ir endings.
    const QChar vowel = infinitive.at(infinitive.size() - 2);
    return vowel == u'í' ? u'i' : vowel;
}

QString stemOf(const QString &infinitive)
{
    return infinitive.chopped(2);
}

/** The regular form of @p infinitive in tense @p tense (index in tenseTags) and person @p person. */
QString regularForm(const QString &infinitive, std::size_t tense, std::size_t person)
{
    // Rows are the -ar, -er and -ir classes, columns the persons. Column 1 of the present already
    // holds the "vos" endings.
    static const std::array<std::array<QString, 5>, 3> present{{
        {u"o"_s, u"ás"_s, u"a"_s, u"amos"_s, u"an"_s},
        {u"o"_s, u"és"_s, u"e"_s, u"emos"_s, u"en"_s},
        {u"o"_s, u"ís"_s, u"e"_s, u"imos"_s, u"en"_s},
    }};
    static const std::array<std::array<QString, 5>, 3> past{{
        {u"é"_s, u"aste"_s, u"ó"_s, u"amos"_s, u"aron"_s},
        {u"í"_s, u"iste"_s, u"ió"_s, u"imos"_s, u"ieron"_s},
        {u"í"_s, u"iste"_s, u"ió"_s, u"imos"_s, u"ieron"_s},
    }};
    static const std::array<std::array<QString, 5>, 3> imperfect{{
        {u"aba"_s, u"abas"_s, u"aba"_s, u"ábamos"_s, u"aban"_s},
        {u"ía"_s, u"ías"_s, u"ía"_s, u"íamos"_s, u"ían"_s},
        {u"ía"_s, u"ías"_s, u"ía"_s, u"íamos"_s, u"ían"_s},
    }};
    static const std::array<QString, 5> future{u"é"_s, u"ás"_s, u"á"_s, u"emos"_s, u"án"_s};
    const QChar vowel = endingClass(infinitive);
    const std::size_t group = vowel == u'a' ? 0 : vowel == u'e' ? 1 : 2;
    QString stem = stemOf(infinitive);
    switch (tense) {
    case 0:
        return stem + present[group][person];
    case 1:
        // Only this ending of the -ar class starts with an «e» sound: «tocar» has the stem «toc»,
        // which becomes «toqu» and gives «toqué», while «tocaste» keeps its c.
        if (group == 0 && person == 0) {
            // The preterite «-é» keeps the stem's sound: «busqué», «llegué», «empecé».
            if (stem.endsWith(u'c')) {
                stem = stem.chopped(1) + u"qu"_s;
            } else if (stem.endsWith(u'g')) {
                stem = stem.chopped(1) + u"gu"_s;
            } else if (stem.endsWith(u'z')) {
                stem = stem.chopped(1) + u'c';
            }
        }
        return stem + past[group][person];
    case 2:
        return stem + imperfect[group][person];
    default:
        // The future is added to the whole infinitive, so one row of endings serves the three
        // classes. The accent of «-ír» is dropped because the ending carries the stress: «oír»
        // gives «oiré».
        return QString(infinitive).replace(u'í', u'i') + future[person];
    }
}

// The tense tag gets its angle brackets here, while the person tags bring their own: «comer»,
// vblex, tense 1 and person 0 give "^comer<vblex><ifi><p1><sg>$".
QString request(const QString &infinitive, const QString &category, std::size_t tense, std::size_t person)
{
    return u'^' + infinitive + u'<' + category + u"><"_s + tenseTags[tense] + u'>' + personTags[person] +
           u'$';
}

// An empty form counts as unknown too, so a missing answer and one marked "#" both lead to the
// regular paradigm.
bool known(const QString &form)
{
    return !form.isEmpty() && !form.startsWith(u'#');
}

} // namespace

Generator lttoolboxGenerator(QString ltProc, QString autogen)
{
    // The returned function holds its own copies of both paths and starts a new process on each
    // call, so requests are best sent in large batches.
    return [ltProc, autogen](const QStringList &requests) {
        QByteArray input;
        for (const QString &line : requests) {
            input.append(line.toUtf8());
            // The null byte ends one request and makes the program flush its answer, which is how
            // answers are matched to requests by position.
            input.append('\0');
        }
        QProcess process;
        process.start(ltProc, {u"-z"_s, u"-g"_s, autogen});
        if (!process.waitForStarted()) {
            throw std::runtime_error("cannot start " + ltProc.toStdString());
        }
        process.write(input);
        // Marks the end of the input. Without it the program would keep waiting for more, and the
        // wait below would run to its limit.
        process.closeWriteChannel();
        // A few seconds for every verb of an export; a stuck generator must not stall the build.
        if (!process.waitForFinished(300'000)) {
            process.kill();
            // Lets the killed process end before the QProcess is destroyed.
            process.waitForFinished();
            throw std::runtime_error("the generator did not finish in time");
        }
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            throw std::runtime_error("the generator failed: " + process.readAllStandardError().toStdString());
        }
        // A null after the last answer leaves an empty piece at the end: two answers split into
        // three pieces. Hence only too few pieces are an error, and the loop below counts
        // requests.
        const QList<QByteArray> pieces = process.readAllStandardOutput().split('\0');
        if (pieces.size() < requests.size()) {
            throw std::runtime_error("the generator answered fewer forms than it was asked for");
        }
        QStringList forms;
        forms.reserve(requests.size());
        for (qsizetype i = 0; i < requests.size(); ++i) {
            forms.append(QString::fromUtf8(pieces[i]).trimmed());
        }
        return forms;
    };
}

QString voseoPresent(const QString &infinitive)
{
    // The few verbs whose "vos" present does not come from the infinitive.
    static const QHash<QString, QString> irregular{
        {u"ser"_s, u"sos"_s}, {u"ir"_s, u"vas"_s}, {u"haber"_s, u"has"_s}};
    if (const auto found = irregular.constFind(infinitive); found != irregular.constEnd()) {
        return *found;
    }
    // The stress falls on the ending, so the stem stays as in the infinitive: «poder» gives
    // «podés», and «oír» gives «oís».
    const QChar vowel = endingClass(infinitive);
    return stemOf(infinitive) + (vowel == u'a' ? u"ás"_s : vowel == u'e' ? u"és"_s : u"ís"_s);
}

QString voseoImperative(const QString &infinitive)
{
    static const QHash<QString, QString> irregular{
        {u"ir"_s, u"andá"_s}, {u"ser"_s, u"sé"_s}, {u"haber"_s, u"hé"_s}};
    if (const auto found = irregular.constFind(infinitive); found != irregular.constEnd()) {
        return *found;
    }
    // A one-syllable command has no accent: «da», «ve»; «oí» keeps the one of its hiatus.
    if (infinitive.size() == 3 && !infinitive.endsWith(u"ír")) {
        return infinitive.chopped(1);
    }
    // The result is the regular "vos" present without its final s: «pedir» gives «pedí».
    const QChar vowel = endingClass(infinitive);
    return stemOf(infinitive) + (vowel == u'a' ? u"á"_s : vowel == u'e' ? u"é"_s : u"í"_s);
}

CatalogVerbs catalogVerbInfinitives(const QList<ExportPictogram> &pictograms)
{
    QSet<QString> typed;
    QSet<QString> untyped;
    for (const ExportPictogram &pictogram : pictograms) {
        for (const ExportKeyword &keyword : pictogram.keywords) {
            // Type 0 stands for a keyword without a type; it is kept apart as a mere candidate,
            // and other types are skipped.
            if (keyword.type != verbKeywordType && keyword.type != 0) {
                continue;
            }
            // Whitespace is collapsed first so that leading blanks cannot yield an empty first
            // word; lower case makes «Abrir» and «abrir» one entry.
            QString word = keyword.keyword.simplified().section(u' ', 0, 0).toLower();
            // The «se» goes only when an infinitive remains: «ducharse» becomes «duchar», but
            // «clase» would leave «cla» and is not cut.
            if (word.endsWith(u"se") && isInfinitive(word.chopped(2))) {
                word.chop(2);
            }
            if (isInfinitive(word)) {
                (keyword.type == verbKeywordType ? typed : untyped).insert(word);
            }
        }
    }
    const auto sorted = [](const QSet<QString> &words) {
        // A QSet has no dependable order; sorting makes the result repeatable.
        QStringList list(words.begin(), words.end());
        std::sort(list.begin(), list.end());
        return list;
    };
    // A word found both ways counts as typed. The lists must not overlap, or conjugateCatalogVerbs
    // would list the verb twice.
    untyped.subtract(typed);
    return {.typed = sorted(typed), .untyped = sorted(untyped)};
}

namespace {

/** The generator's forms of every verb (an empty list for a verb it does not know at all). */
QList<QStringList> generatedForms(const QStringList &infinitives, const Generator &generator)
{
    // Four tenses by five persons make 20 forms per verb, laid out tense by tense.
    constexpr std::size_t formsPerVerb = tenseTags.size() * personTags.size();
    // The generator's forms of every verb, category by category until it knows the verb.
    QList<QStringList> forms(infinitives.size(), QStringList(qsizetype(formsPerVerb)));
    QList<qsizetype> pending(infinitives.size());
    std::iota(pending.begin(), pending.end(), 0);
    for (const QString &category : categories) {
        if (pending.isEmpty()) {
            break;
        }
        QStringList requests;
        for (const qsizetype verb : std::as_const(pending)) {
            for (std::size_t tense = 0; tense < tenseTags.size(); ++tense) {
                for (std::size_t person = 0; person < personTags.size(); ++person) {
                    requests.append(request(infinitives[verb], category, tense, person));
                }
            }
        }
        const QStringList answers = generator(requests);
        QList<qsizetype> unknown;
        for (qsizetype p = 0; p < pending.size(); ++p) {
            // Blocks follow the order of pending, not of infinitives: with verbs 0 and 3 pending,
            // the answers for verb 3 start at 20.
            const QStringList answer = answers.mid(p * qsizetype(formsPerVerb), qsizetype(formsPerVerb));
            // One known form settles the category for the whole verb. Unknown forms in the block
            // keep their "#" and are replaced in conjugateVerbs.
            if (std::any_of(answer.begin(), answer.end(), known)) {
                forms[pending[p]] = answer;
            } else {
                unknown.append(pending[p]);
            }
        }
        pending = unknown;
    }
    // No category knew these verbs. The empty list is the signal by which conjugateCatalogVerbs
    // drops an untyped word.
    for (const qsizetype verb : std::as_const(pending)) {
        forms[verb].clear();
    }
    return forms;
}

} // namespace

QList<VerbConjugation> conjugateVerbs(const QStringList &infinitives, const Generator &generator)
{
    const QList<QStringList> forms = generatedForms(infinitives, generator);

    QList<VerbConjugation> verbs;
    verbs.reserve(infinitives.size());
    for (qsizetype v = 0; v < infinitives.size(); ++v) {
        const QString &infinitive = infinitives[v];
        VerbConjugation verb{.infinitive = infinitive};
        // Listed in the order of tenseTags, so that a tense index selects the matching array.
        std::array<std::array<QString, 5> *, 4> tenses{&verb.present, &verb.past, &verb.imperfect,
                                                       &verb.future};
        for (std::size_t tense = 0; tense < tenseTags.size(); ++tense) {
            for (std::size_t person = 0; person < personTags.size(); ++person) {
                // Same layout as the requests: tense 2, person 3 is at 2 * 5 + 3 = 13. An unknown
                // verb has an empty list, so the index is checked before use.
                const qsizetype at = qsizetype(tense * personTags.size() + person);
                const QString generated = at < forms[v].size() ? forms[v][at] : QString();
                (*tenses[tense])[person] =
                    known(generated) ? generated : regularForm(infinitive, tense, person);
            }
        }
        // Must follow the loop, which has filled this slot from the generator's second person
        // singular.
        verb.present[1] = voseoPresent(infinitive);
        verb.imperative = voseoImperative(infinitive);
        verbs.append(std::move(verb));
    }
    return verbs;
}

QList<VerbConjugation> conjugateCatalogVerbs(const CatalogVerbs &verbs, const Generator &generator)
{
    QStringList infinitives = verbs.typed;
    // This pass only decides which untyped words are verbs; their forms are generated again below
    // along with the typed ones.
    const QList<QStringList> untypedForms = generatedForms(verbs.untyped, generator);
    for (qsizetype i = 0; i < verbs.untyped.size(); ++i) {
        if (!untypedForms[i].isEmpty()) {
            infinitives.append(verbs.untyped[i]);
        }
    }
    // Appending broke the order, and conjugateVerbs keeps the order it is given, so the merged
    // list is sorted once more.
    std::sort(infinitives.begin(), infinitives.end());
    return conjugateVerbs(infinitives, generator);
}

QString verbLexiconText(const QList<VerbConjugation> &verbs)
{
    QString text;
    for (const VerbConjugation &verb : verbs) {
        // Each line has six tab-separated fields, and the position of a form within its field
        // tells the person.
        const auto joined = [](const std::array<QString, 5> &forms) {
            return QStringList(forms.begin(), forms.end()).join(u',');
        };
        text += verb.infinitive + u'\t' + joined(verb.present) + u'\t' + joined(verb.past) + u'\t' +
                joined(verb.imperfect) + u'\t' + joined(verb.future) + u'\t' + verb.imperative + u'\n';
    }
    return text;
}

} // namespace parlima::catalog
