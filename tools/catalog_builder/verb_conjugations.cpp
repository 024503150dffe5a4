// SPDX-License-Identifier: GPL-3.0-or-later
#include "verb_conjugations.h"

#include "app/domain/grammar/spanish_accent.h"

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

/** The generator's tags of a tense (present, preterite, imperfect, future, present subjunctive), and
 * of the persons yo, vos, él, nosotros, ellos. */
const std::array<QString, 5> tenseTags{u"pri"_s, u"ifi"_s, u"pii"_s, u"fti"_s, u"prs"_s};
// These are positions in tenseTags. The same order holds in tensesOf and in the flat list of
// forms, so a change to one has to be made in all of them. Position 2, the imperfect, has no name
// here and is the default case of regularForm.
constexpr std::size_t presentTense = 0;
constexpr std::size_t pastTense = 1;
constexpr std::size_t futureTense = 3;
constexpr std::size_t subjunctiveTense = 4;
const std::array<QString, 5> personTags{u"<p1><sg>"_s, u"<p2><sg>"_s, u"<p3><sg>"_s, u"<p1><pl>"_s,
                                        u"<p3><pl>"_s};
// Five tenses of five persons make 25 forms, stored tense by tense. A form stands at tense × 5 +
// person, so the future of «nosotros» is at 3 × 5 + 3 = 18.
constexpr std::size_t formsPerVerb = tenseTags.size() * personTags.size();
/** Verb categories of the generator, tried in order: lexical verbs, modals, «haber», «ser». */
const std::array<QString, 4> categories{u"vblex"_s, u"vbmod"_s, u"vbhaver"_s, u"vbser"_s};

// Judges by spelling alone, so a noun such as «mar» passes too. The length test shuts out the bare
// «ir», which therefore never comes out of catalogVerbInfinitives.
bool isInfinitive(const QString &word)
{
    return word.size() > 2 &&
           (word.endsWith(u"ar") || word.endsWith(u"er") || word.endsWith(u"ir") || word.endsWith(u"ír"));
}

/** The ending class of an infinitive: 'a', 'e' or 'i'. */
QChar endingClass(const QString &infinitive)
{
    const QChar vowel = infinitive.at(infinitive.size() - 2);
    return vowel == u'í' ? u'i' : vowel;
}

// Gives «o» for «oír» and an empty string for «ir», which is why spelledStem has to accept an
// empty stem.
QString stemOf(const QString &infinitive)
{
    return infinitive.chopped(2);
}

// Knows lower-case letters only; catalogVerbInfinitives lowers its words before they get here.
bool isVowel(QChar c)
{
    return QStringView(u"aeiouáéíóúü").contains(c);
}

/**
 * @p stem spelt for @p ending, so that it keeps its sound:
 * «busqu-e», «llegu-e», «empec-e», «averigü-e»; «escoj-o», «venz-o», «sig-o».
 */
QString spelledStem(QString stem, const QString &ending, bool firstConjugation)
{
    if (ending.isEmpty() || stem.isEmpty()) {
        return stem;
    }
    // Only -ar endings start with «e», and only -er and -ir endings with «a» or «o», of all those that
    // follow a stem whose sound could change.
    const QChar next = ending.front();
    // The sound of a final «c», «g», «gu» or «z» depends on the vowel after it. An -ar stem needs
    // a new spelling when «e» follows, an -er or -ir stem when «a» or «o» follows; elsewhere the
    // infinitive's own spelling already fits.
    const bool front = firstConjugation && (next == u'e' || next == u'é');
    const bool back = !firstConjugation && (next == u'a' || next == u'o' || next == u'á' || next == u'ó');
    if (front) {
        // «averigu» becomes «averigü», since a plain «u» between «g» and «e» would fall silent.
        if (stem.endsWith(u"gu")) {
            return stem.chopped(1) + u'ü';
        }
        if (stem.endsWith(u'c')) {
            return stem.chopped(1) + u"qu"_s;
        }
        if (stem.endsWith(u'g')) {
            return stem + u'u';
        }
        if (stem.endsWith(u'z')) {
            return stem.chopped(1) + u'c';
        }
    } else if (back) {
        // The «u» of «distingu» is only there to keep the «g» hard before «e» and «i», so it goes
        // before «o»: «distingo».
        if (stem.endsWith(u"gu")) {
            return stem.chopped(1);
        }
        if (stem.endsWith(u'g')) {
            return stem.chopped(1) + u'j';
        }
        // After a vowel «-cer» takes «zc» («conozco»), which the generator or a model supplies.
        if (stem.endsWith(u'c') && stem.size() > 1 && !isVowel(stem.at(stem.size() - 2))) {
            return stem.chopped(1) + u'z';
        }
    }
    return stem;
}

/**
 * The regular form of @p infinitive in tense @p tense (index in tenseTags) and person @p person, with
 * @p stressedStem in the stressed persons of the present and the subjunctive when one is given.
 */
QString regularForm(const QString &infinitive, std::size_t tense, std::size_t person,
                    const QString &stressedStem = {})
{
    // Rows are the -ar, -er and -ir classes, columns the persons in the order of personTags. The
    // tables below keep a row for -er and one for -ir even where the two are equal, so that one
    // group index serves them all.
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
    static const std::array<std::array<QString, 5>, 3> subjunctive{{
        {u"e"_s, u"es"_s, u"e"_s, u"emos"_s, u"en"_s},
        {u"a"_s, u"as"_s, u"a"_s, u"amos"_s, u"an"_s},
        {u"a"_s, u"as"_s, u"a"_s, u"amos"_s, u"an"_s},
    }};
    const QChar vowel = endingClass(infinitive);
    const std::size_t group = vowel == u'a' ? 0 : vowel == u'e' ? 1 : 2;
    // Person 3 is «nosotros», whose stress falls on the ending: with the stem «muestr», «mostrar»
    // gives «muestro» but «mostramos». The subjunctive of «vos» does take the stressed stem
    // («muestres»). The present of «vos» built here is replaced later by conjugateVerbs.
    const bool stressed = person != 3 && (tense == presentTense || tense == subjunctiveTense);
    const QString stem = stressed && !stressedStem.isEmpty() ? stressedStem : stemOf(infinitive);
    // The stem is respelt for each ending separately, because one tense can need both spellings:
    // «busqué» but «buscaste».
    const auto withEnding = [&stem, group](const QString &ending) -> QString {
        return spelledStem(stem, ending, group == 0) + ending;
    };
    switch (tense) {
    case presentTense:
        return withEnding(present[group][person]);
    case pastTense:
        return withEnding(past[group][person]);
    case futureTense:
        // The future is built on the whole infinitive, whose written accent is lost once the
        // ending carries the stress: «oír» gives «oiré».
        return QString(infinitive).replace(u'í', u'i') + future[person];
    case subjunctiveTense:
        return withEnding(subjunctive[group][person]);
    default:
        return withEnding(imperfect[group][person]);
    }
}

/** How many syllables @p word has as written, reading «ui», «iu» and a weak vowel beside a strong
 * one without an accent as one («fias», «huis»), and «gu», «qu» before «e», «i» as consonants. */
int writtenSyllables(const QString &word)
{
    const auto strong = [](QChar c) { return QStringView(u"aeoáéó").contains(c); };
    const auto stressedWeak = [](QChar c) { return c == u'í' || c == u'ú'; };
    int syllables = 0;
    QChar previous;
    for (qsizetype i = 0; i < word.size(); ++i) {
        const QChar c = word.at(i);
        // In «seguí» the «u» is skipped like a consonant, so the word counts two syllables, «e»
        // and «í». In «agua» it is a vowel and joins the «a» after it.
        const bool silentU = c == u'u' && i > 0 && (word.at(i - 1) == u'q' || word.at(i - 1) == u'g') &&
                             i + 1 < word.size() && QStringView(u"eiéí").contains(word.at(i + 1));
        if (!isVowel(c) || silentU) {
            // Forgetting the last vowel makes the next one start a syllable, even when it would
            // have joined the vowel before the consonant.
            previous = QChar();
            continue;
        }
        // Two neighbouring vowels are split when both are strong («leés») or when an accented weak
        // vowel stands beside a strong one («oís»). In «fiás» the «i» has no accent and in «huís»
        // neither vowel is strong, so both words count one syllable.
        const bool hiatus =
            !previous.isNull() && ((strong(previous) && strong(c)) || (stressedWeak(previous) && strong(c)) ||
                                   (strong(previous) && stressedWeak(c)));
        if (previous.isNull() || hiatus) {
            ++syllables;
        }
        previous = c;
    }
    return syllables;
}

/** @p form without the written accent of its last vowel when it has one syllable: «das», «ve», «fia». */
QString withoutMonosyllableAccent(QString form)
{
    // The condition is worked out before the form is moved from. Longer forms such as «mostrás»
    // need their accent and come back unchanged.
    return writtenSyllables(form) == 1 ? parlima::withoutFinalAccent(std::move(form)) : form;
}

// Writes one form to be generated in the stream format: the infinitive, then category, tense,
// person and number as tags, all between «^» and «$».
QString request(const QString &infinitive, const QString &category, std::size_t tense, std::size_t person)
{
    return u'^' + infinitive + u'<' + category + u"><"_s + tenseTags[tense] + u'>' + personTags[person] +
           u'$';
}

// An empty string or an answer marked with «#» counts as no form. The empty case also covers the
// places that conjugateVerbs finds no generated form for.
bool known(const QString &form)
{
    return !form.isEmpty() && !form.startsWith(u'#');
}

} // namespace

// The returned function holds its own copies of both paths and starts a new process on each call.
// Its result lines up with the requests: answer i belongs to request i. Every failure of the
// process is thrown, so a caller never sees a partial list.
Generator lttoolboxGenerator(QString ltProc, QString autogen)
{
    return [ltProc, autogen](const QStringList &requests) {
        QByteArray input;
        for (const QString &line : requests) {
            input.append(line.toUtf8());
            // The null byte ends one request, and with -z the program flushes at each null, so the
            // output can be split at the same places.
            input.append('\0');
        }
        QProcess process;
        process.start(ltProc, {u"-z"_s, u"-g"_s, autogen});
        if (!process.waitForStarted()) {
            throw std::runtime_error("cannot start " + ltProc.toStdString());
        }
        process.write(input);
        // Tells the program that its input has ended. Without this it would go on waiting for
        // more, and the wait below would run to its limit of five minutes.
        process.closeWriteChannel();
        // A few seconds for every verb of an export; a stuck generator must not stall the build.
        if (!process.waitForFinished(300'000)) {
            process.kill();
            // Lets the killed process end before the QProcess object is destroyed.
            process.waitForFinished();
            throw std::runtime_error("the generator did not finish in time");
        }
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            throw std::runtime_error("the generator failed: " + process.readAllStandardError().toStdString());
        }
        const QList<QByteArray> pieces = process.readAllStandardOutput().split('\0');
        // The null after the last answer leaves an extra piece: two answers split into three
        // pieces. Hence a test for too few pieces and not for an equal number.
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

// Builds the form from the infinitive by rule, with no help from the generator, since «vos» keeps
// the plain stem: «poder» gives «podés». One-syllable results lose their accent, so «dar» gives
// «das», while «oír» keeps it in «oís».
QString voseoPresent(const QString &infinitive)
{
    // The few verbs whose "vos" present does not come from the infinitive.
    static const QHash<QString, QString> irregular{
        {u"ser"_s, u"sos"_s}, {u"ir"_s, u"vas"_s}, {u"haber"_s, u"has"_s}};
    if (const auto found = irregular.constFind(infinitive); found != irregular.constEnd()) {
        return *found;
    }
    const QChar vowel = endingClass(infinitive);
    return withoutMonosyllableAccent(stemOf(infinitive) + (vowel == u'a'   ? u"ás"_s
                                                           : vowel == u'e' ? u"és"_s
                                                                           : u"ís"_s));
}

// Works like voseoPresent without the final «s»: «poner» gives «poné», «ver» gives «ve» and «oír»
// gives «oí». The forms in the table are returned as written, so «sé» keeps its accent although it
// has one syllable.
QString voseoImperative(const QString &infinitive)
{
    static const QHash<QString, QString> irregular{
        {u"ir"_s, u"andá"_s}, {u"ser"_s, u"sé"_s}, {u"haber"_s, u"he"_s}};
    if (const auto found = irregular.constFind(infinitive); found != irregular.constEnd()) {
        return *found;
    }
    const QChar vowel = endingClass(infinitive);
    return withoutMonosyllableAccent(stemOf(infinitive) + (vowel == u'a'   ? u"á"_s
                                                           : vowel == u'e' ? u"é"_s
                                                                           : u"í"_s));
}

// The third field depends on the second: a stem for the stressed persons, or the infinitive of a
// verb whose generated forms are carried over. A model has to be a verb that the generator knows
// in all 25 forms, because carriedForms throws otherwise. The list is built on the first call and
// does not change afterwards.
const QList<VerbCorrection> &verbCorrections()
{
    using enum VerbSource;
    // Each entry was read against a grammar's conjugation tables. Models share the end of the
    // infinitive with the verb, so that swapping the part before it carries every form over.
    static const QList<VerbCorrection> corrections = [] {
        QList<VerbCorrection> list{
            // The generator writes these in another sense or with a fault («acosto», «muestramos»,
            // «vertiré», «avergüenzamos»), or only in the third person («llueve»).
            {u"acostar"_s, stressedStem, u"acuest"_s},
            {u"almorzar"_s, stressedStem, u"almuerz"_s},
            {u"avergonzar"_s, stressedStem, u"avergüenz"_s},
            {u"llover"_s, stressedStem, u"lluev"_s},
            {u"mostrar"_s, stressedStem, u"muestr"_s},
            {u"soldar"_s, stressedStem, u"sueld"_s},
            {u"tronar"_s, stressedStem, u"truen"_s},
            {u"verter"_s, stressedStem, u"viert"_s},
            {u"anochecer"_s, model, u"padecer"_s},
            // The generator does not know these.
            {u"aullar"_s, stressedStem, u"aúll"_s},
            {u"aupar"_s, stressedStem, u"aúp"_s},
            {u"helar"_s, stressedStem, u"hiel"_s},
            {u"maullar"_s, stressedStem, u"maúll"_s},
            {u"nevar"_s, stressedStem, u"niev"_s},
            {u"regoldar"_s, stressedStem, u"regüeld"_s},
            {u"apetecer"_s, model, u"parecer"_s},
            {u"atardecer"_s, model, u"padecer"_s},
            {u"demoler"_s, model, u"moler"_s},
            {u"denegar"_s, model, u"negar"_s},
            {u"descolgar"_s, model, u"colgar"_s},
            {u"disponer"_s, model, u"poner"_s},
            {u"esquiar"_s, model, u"enviar"_s},
            {u"mecer"_s, model, u"vencer"_s},
            {u"mugir"_s, model, u"surgir"_s},
            {u"oponer"_s, model, u"poner"_s},
            {u"piar"_s, model, u"enviar"_s},
            {u"roer"_s, model, u"leer"_s},
            {u"segar"_s, model, u"negar"_s},
            {u"tatuar"_s, model, u"actuar"_s},
            {u"vaciar"_s, model, u"enviar"_s},
        };
        // findCorrection searches by halves and needs this order, by the same comparison. Entries
        // can therefore be added above in any place, but each infinitive once.
        std::sort(list.begin(), list.end(), [](const VerbCorrection &a, const VerbCorrection &b) {
            return a.infinitive < b.infinitive;
        });
        return list;
    }();
    return corrections;
}

CatalogVerbs catalogVerbInfinitives(const QList<ExportPictogram> &pictograms)
{
    QSet<QString> typed;
    QSet<QString> untyped;
    for (const ExportPictogram &pictogram : pictograms) {
        for (const ExportKeyword &keyword : pictogram.keywords) {
            // Type 0 keywords are kept apart as candidates, to be confirmed later by the generator
            // or a correction; other types are left out.
            if (keyword.type != verbKeywordType && keyword.type != 0) {
                continue;
            }
            // Only the first word counts: «Lavarse las manos» gives «lavarse», and the next step
            // cuts that to «lavar».
            QString word = keyword.keyword.simplified().section(u' ', 0, 0).toLower();
            // The rest has to look like an infinitive before «se» is cut, so «clase» is not
            // shortened to «cla».
            if (word.endsWith(u"se") && isInfinitive(word.chopped(2))) {
                word.chop(2);
            }
            if (isInfinitive(word)) {
                (keyword.type == verbKeywordType ? typed : untyped).insert(word);
            }
        }
    }
    // A QSet has no fixed order, so sorting keeps the result the same from run to run.
    const auto sorted = [](const QSet<QString> &words) {
        QStringList list(words.begin(), words.end());
        std::sort(list.begin(), list.end());
        return list;
    };
    // A verb found under both types stays in the typed list alone, so the two lists never share a
    // word.
    untyped.subtract(typed);
    return {.typed = sorted(typed), .untyped = sorted(untyped)};
}

namespace {

/** The generator's forms of every verb (an empty list for a verb it does not know at all), the first
 * variant of each where it gives several («corroo/corroigo»). */
QList<QStringList> generatedForms(const QStringList &infinitives, const Generator &generator)
{
    // The generator's forms of every verb, category by category until it knows the verb.
    QList<QStringList> forms(infinitives.size(), QStringList(qsizetype(formsPerVerb)));
    // Holds the positions of the verbs still without an answer. Working with positions keeps each
    // result beside its verb, whatever category finds it.
    QList<qsizetype> pending(infinitives.size());
    std::iota(pending.begin(), pending.end(), 0);
    for (const QString &category : categories) {
        // Also covers an empty list of verbs, for which the generator is not called.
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
            // Each pending verb owns a block of 25 answers in the order of the requests, so the
            // block of p = 2 starts at 50.
            QStringList answer = answers.mid(p * qsizetype(formsPerVerb), qsizetype(formsPerVerb));
            // One known form settles the category. The verb is then not asked for again, and its
            // remaining gaps stay marked as unknown for conjugateVerbs to fill.
            if (std::any_of(answer.begin(), answer.end(), known)) {
                for (QString &form : answer) {
                    form = form.section(u'/', 0, 0);
                }
                forms[pending[p]] = answer;
            } else {
                unknown.append(pending[p]);
            }
        }
        pending = unknown;
    }
    // Turns 25 empty strings into an empty list, the sign by which callers tell a verb that no
    // category knows.
    for (const qsizetype verb : std::as_const(pending)) {
        forms[verb].clear();
    }
    return forms;
}

// Returns null for a verb without a correction. The pointer stays valid for the whole run, because
// it points into the static list.
const VerbCorrection *findCorrection(const QString &infinitive)
{
    const QList<VerbCorrection> &corrections = verbCorrections();
    const auto found = std::lower_bound(
        corrections.begin(), corrections.end(), infinitive,
        [](const VerbCorrection &correction, const QString &key) { return correction.infinitive < key; });
    return found != corrections.end() && found->infinitive == infinitive ? &*found : nullptr;
}

/**
 * The forms of @p model carried over to @p infinitive: the part of the model's infinitive before the
 * end they share is swapped in every form («poner» → «disponer»: «pongo» → «dispongo»).
 */
QStringList carriedForms(const QString &infinitive, const QString &model, const QStringList &modelForms)
{
    // Counts the letters that both infinitives share at the end. «esquiar» and «enviar» share
    // «iar», so «env» is swapped for «esqu» and «envío» becomes «esquío». «disponer» ends in the
    // whole of «poner», so nothing is removed and «dis» is put in front.
    qsizetype shared = 0;
    while (shared < infinitive.size() && shared < model.size() &&
           infinitive.at(infinitive.size() - 1 - shared) == model.at(model.size() - 1 - shared)) {
        ++shared;
    }
    const QString modelPart = model.chopped(shared);
    const QString ownPart = infinitive.chopped(shared);
    // The model has to be complete: a gap filled by the regular rule here would hide an irregular
    // form.
    if (modelForms.size() != qsizetype(formsPerVerb) ||
        !std::all_of(modelForms.begin(), modelForms.end(), known)) {
        throw std::runtime_error("the generator does not conjugate the model verb " + model.toStdString());
    }
    QStringList forms;
    for (const QString &form : modelForms) {
        // A form that does not begin with the model's own part cannot be cut at this place, so the
        // build stops instead of writing a mangled word.
        if (!form.startsWith(modelPart)) {
            throw std::runtime_error("the model verb " + model.toStdString() + " does not carry over to " +
                                     infinitive.toStdString());
        }
        forms.append(ownPart + form.mid(modelPart.size()));
    }
    return forms;
}

// Gives the five tenses in the order of tenseTags, so that loops can reach them by index. The
// pointers lead into the given object and are good only while it stays where it is.
std::array<std::array<QString, 5> *, 5> tensesOf(VerbConjugation &verb)
{
    return {&verb.present, &verb.past, &verb.imperfect, &verb.future, &verb.subjunctive};
}

} // namespace

// Fills the forms of each verb from the first source that has them: a correction, then the
// generator, then the regular rule. The «vos» present and the imperative come from their own rules
// whatever the source. The result keeps the order of the given infinitives.
QList<VerbConjugation> conjugateVerbs(const QStringList &infinitives, const Generator &generator)
{
    // The models of the corrected verbs are asked for with the verbs themselves.
    QStringList asked = infinitives;
    // Models go after the verbs, so that position v still belongs to infinitives[v] in the
    // generator's forms.
    for (const QString &infinitive : infinitives) {
        if (const VerbCorrection *correction = findCorrection(infinitive);
            correction && correction->source == VerbSource::model) {
            asked.append(correction->basis);
        }
    }
    const QList<QStringList> forms = generatedForms(asked, generator);
    const auto generatedOf = [&asked, &forms](const QString &infinitive) {
        // A model may also be one of the verbs or be asked for several times. The first match
        // serves, since equal requests get equal treatment, and the loop above has made sure that
        // there is one.
        return forms[asked.indexOf(infinitive)];
    };

    QList<VerbConjugation> verbs;
    verbs.reserve(infinitives.size());
    for (qsizetype v = 0; v < infinitives.size(); ++v) {
        const QString &infinitive = infinitives[v];
        VerbConjugation verb{.infinitive = infinitive};
        const VerbCorrection *correction = findCorrection(infinitive);
        QStringList own = forms[v];
        QString stressedStem;
        if (correction) {
            verb.source = correction->source;
            verb.basis = correction->basis;
            if (correction->source == VerbSource::model) {
                own = carriedForms(infinitive, correction->basis, generatedOf(correction->basis));
            } else {
                // Drops what the generator said of this verb, so that all its forms are built on
                // the corrected stem: «acuesto», but «acostamos».
                own.clear();
                stressedStem = correction->basis;
            }
        } else if (own.isEmpty()) {
            verb.source = VerbSource::regularParadigm;
        }
        const auto tenses = tensesOf(verb);
        for (std::size_t tense = 0; tense < tenseTags.size(); ++tense) {
            for (std::size_t person = 0; person < personTags.size(); ++person) {
                const qsizetype at = qsizetype(tense * personTags.size() + person);
                // An empty list sends all 25 places to the regular rule, while a gap in a verb
                // that the generator knows sends just that place.
                const QString generated = at < own.size() ? own[at] : QString();
                (*tenses[tense])[person] =
                    known(generated) ? generated : regularForm(infinitive, tense, person, stressedStem);
            }
        }
        // Set after the loop, so that the rule replaces whatever the loop stored for the second
        // person of the present.
        verb.present[1] = voseoPresent(infinitive);
        verb.imperative = voseoImperative(infinitive);
        verbs.append(std::move(verb));
    }
    return verbs;
}

// Keeps all typed verbs, and of the untyped ones those that the generator or a correction knows,
// which leaves out nouns that merely look like infinitives. The generator is asked about the
// untyped verbs here only to choose them; conjugateVerbs asks for the forms again.
QList<VerbConjugation> conjugateCatalogVerbs(const CatalogVerbs &verbs, const Generator &generator)
{
    QStringList infinitives = verbs.typed;
    const QList<QStringList> untypedForms = generatedForms(verbs.untyped, generator);
    for (qsizetype i = 0; i < verbs.untyped.size(); ++i) {
        if (!untypedForms[i].isEmpty() || findCorrection(verbs.untyped[i])) {
            infinitives.append(verbs.untyped[i]);
        }
    }
    // Puts the kept untyped verbs among the typed ones, and so decides the line order of the
    // written table.
    std::sort(infinitives.begin(), infinitives.end());
    return conjugateVerbs(infinitives, generator);
}

QString verbLexiconText(const QList<VerbConjugation> &verbs)
{
    QString text;
    for (const VerbConjugation &verb : verbs) {
        const auto joined = [](const std::array<QString, 5> &forms) {
            return QStringList(forms.begin(), forms.end()).join(u',');
        };
        // A line has seven columns, and the single imperative stands between the future and the
        // subjunctive. A cell with five forms lists them in the order of personTags, separated by
        // commas.
        text += verb.infinitive + u'\t' + joined(verb.present) + u'\t' + joined(verb.past) + u'\t' +
                joined(verb.imperfect) + u'\t' + joined(verb.future) + u'\t' + verb.imperative + u'\t' +
                joined(verb.subjunctive) + u'\n';
    }
    return text;
}

// Sends all forms to the analyser in one call and matches the answers by position. An empty result
// means that each form was read as the verb, tense, person and number it was generated for.
QStringList unanalysedForms(const QList<VerbConjugation> &verbs, const Analyser &analyser)
{
    struct Asked
    {
        QString infinitive;
        std::size_t tense;
        std::size_t person;
        QString form;
    };
    QList<Asked> asked;
    for (const VerbConjugation &verb : verbs) {
        // Forms from a correction or the regular rule are not checked, as they exist because the
        // generator's dictionary lacks the verb or gives it wrongly.
        if (verb.source != VerbSource::generator) {
            continue;
        }
        // tensesOf needs an object it can point into for writing, and the list given here is
        // constant.
        VerbConjugation copy = verb;
        const auto tenses = tensesOf(copy);
        for (std::size_t tense = 0; tense < tenseTags.size(); ++tense) {
            for (std::size_t person = 0; person < personTags.size(); ++person) {
                if (tense == presentTense && person == 1) {
                    continue; // the "vos" present, by rule
                }
                asked.append({verb.infinitive, tense, person, (*tenses[tense])[person]});
            }
        }
    }
    QStringList segments;
    segments.reserve(asked.size());
    for (const Asked &form : std::as_const(asked)) {
        segments.append(form.form);
    }
    const QList<QList<AnalysedUnit>> analysed = analyser(segments);
    QStringList faults;
    for (qsizetype i = 0; i < asked.size(); ++i) {
        const Asked &form = asked[i];
        const QString tense = tenseTags[form.tense];
        // A person tag such as that of «yo» has its person at characters 1 and 2 and its number at
        // 5 and 6, so the two parts can be compared separately with the tags of a reading.
        const QString person = personTags[form.person].mid(1, 2);
        const QString number = personTags[form.person].mid(5, 2);
        // A position beyond the end of the answers gives an empty list, which is then reported as
        // read as nothing.
        const QList<AnalysedUnit> &units = analysed.value(i);
        // The form has to come back as a single unit, but one fitting reading among several is
        // enough: «cantamos» is both present and preterite. The lemma may carry «se», for verbs
        // that the dictionary lists as reflexive.
        const bool readBack =
            units.size() == 1 &&
            std::any_of(units.front().begin(), units.front().end(), [&](const AnalyserReading &reading) {
                return (reading.lemma == form.infinitive || reading.lemma == form.infinitive + u"se"_s) &&
                       reading.tags.contains(tense) && reading.tags.contains(person) &&
                       reading.tags.contains(number);
            });
        if (!readBack) {
            QStringList readings;
            for (const AnalysedUnit &unit : units) {
                for (const AnalyserReading &reading : unit) {
                    readings.append(reading.lemma + u'<' + reading.tags.join(u"><"_s) + u'>');
                }
            }
            // Names the form that was asked for and all its readings, so that the message alone
            // shows where the two directions disagree.
            faults.append(form.infinitive + u": "_s + tense + u' ' + person + u' ' + number + u" «"_s +
                          form.form + u"» read as "_s +
                          (readings.isEmpty() ? u"nothing"_s : readings.join(u" / "_s)));
        }
    }
    return faults;
}

} // namespace parlima::catalog
