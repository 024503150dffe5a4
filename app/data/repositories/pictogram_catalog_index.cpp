// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictogram_catalog_index.h"

#include "app/core/localization/normalize_search_text.h"
#include "app/data/models/pictogram_assets.h"
#include "app/domain/grammar/spanish_grammar.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

// Turns parsed catalog records into searchable entries and ranks them against a query. Each record
// passes through indexPictogram once, which normalises its words and tags and takes category and
// part of speech from curated metadata or, without it, from the tag rules. A search then scans the
// entries, drops those that fail the category filter, the query or a narrowing context, and adds
// bonuses to the score from queryScore. Matching compares plain substrings, so both sides must go
// through the same normalize. The entries keep their positions after construction, which lets a
// search sort positions instead of pictograms.
struct TagRule
{
    std::initializer_list<const char16_t *> words;
    const char16_t *result;
};

// The order decides: "liquid food" also contains "food", so the drinks rule must come before the
// food rule. Words match as substrings, so "day" also matches "birthday". They must be written in
// normalised form, or they would never be found.
const std::array<TagRule, 8> categoryRules{{
    {{u"beverage", u"drink", u"liquid food"}, u"Bebidas"},
    {{u"food", u"feeding", u"dish", u"fruit", u"vegetable"}, u"Comida"},
    {{u"emotion", u"feeling", u"mood"}, u"Emociones"},
    {{u"health", u"body", u"medicine", u"medical", u"pain", u"hygiene"}, u"Bienestar"},
    {{u"person", u"people", u"family", u"profession", u"human"}, u"Personas"},
    {{u"place", u"building", u"infrastructure", u"room", u"land transport"}, u"Lugares"},
    {{u"time", u"calendar", u"day", u"month"}, u"Tiempo"},
    {{u"verb", u"action", u"movement", u"communication"}, u"Acciones"},
}};

// "adverb" contains "verb", so it has to be tried first; the other way round every adverb would
// become a verb.
const std::array<TagRule, 4> partOfSpeechRules{{
    {{u"adverb"}, u"adverb"},
    {{u"verb"}, u"verb"},
    {{u"adjective"}, u"adjective"},
    {{u"pronoun"}, u"pronoun"},
}};

// One string lets each rule word be looked up with a single search. Because the tags are joined by
// spaces, a rule of two words can also match across two neighbouring tags.
QString joinedNormalizedTags(const QStringList &tags)
{
    QStringList normalized;
    normalized.reserve(tags.size());
    for (const QString &tag : tags) {
        normalized.append(PictogramCatalogIndex::normalize(tag));
    }
    return normalized.join(u' ');
}

// The order of the rules decides, not the order of the tags. A null result leaves the default to
// the caller.
template <size_t N>
const char16_t *firstRule(const std::array<TagRule, N> &rules, const QString &joined)
{
    for (const TagRule &rule : rules) {
        for (const char16_t *word : rule.words) {
            if (joined.contains(QStringView(word))) {
                return rule.result;
            }
        }
    }
    return nullptr;
}

/** Tags, then categories, then curated tags, as given (not normalised). */
QStringList tagList(const OfflinePictogramRecord &record, const CuratedPictogramMetadata *curated)
{
    QStringList tags = record.tags() + record.categories();
    if (curated) {
        tags += curated->extraTags;
    }
    return tags;
}

// Collects the other names of a curated pictogram in order: its remaining keywords, the curated
// ones, then verb forms. Repeats are found by exact comparison, so spellings that differ in case
// or accent both stay.
QStringList curatedAliases(const OfflinePictogramRecord &record, const QString &lemma,
                           const CuratedPictogramMetadata &curated)
{
    QStringList aliases;
    QSet<QString> seen;
    const auto add = [&](const QString &alias) {
        if (!seen.contains(alias)) {
            seen.insert(alias);
            aliases.append(alias);
        }
    };
    for (const QString &keyword : record.keywords().mid(1)) {
        add(keyword);
    }
    for (const QString &keyword : curated.extraKeywords) {
        add(keyword);
    }
    if (curated.partOfSpeech == u"verb") {
        // Conjugated forms of table verbs, so that "prendo" finds the curated card.
        for (const QString &word : QStringList{lemma} + curated.extraKeywords) {
            // A word that is not in the verb table adds no forms.
            if (const SpanishVerbForms *verb = findSpanishVerb(word)) {
                for (const QString &form : verb->searchableForms()) {
                    add(form);
                }
            }
        }
    }
    // The lemma can come back as a curated keyword or as one of its own verb forms. The caller
    // puts it in front itself, so it would otherwise be searched twice.
    aliases.removeAll(lemma);
    return aliases;
}

// Needs a record with at least one keyword, because the first one is taken without a check.
IndexedPictogram indexPictogram(const OfflinePictogramRecord &record)
{
    // The entry keeps this pointer, so the metadata must outlive the index.
    const CuratedPictogramMetadata *curated = curatedPictogramMetadata(record.pictogram());
    const QString lemma = record.keywords().first().trimmed();
    std::optional<QStringList> aliases;
    if (curated) {
        aliases = curatedAliases(record, lemma, *curated);
    }
    QStringList searchTerms;
    // The lemma has to stay first: queryScore gives the term at position 0 its extra points.
    for (const QString &term : aliases ? QStringList{lemma} + *aliases : record.keywords()) {
        searchTerms.append(PictogramCatalogIndex::normalize(term));
    }
    const QStringList tags = tagList(record, curated);
    QStringList tagSet;
    QSet<QString> seen;
    // Repeats are removed after normalising, so "Time" and "time" become one tag.
    for (const QString &tag : tags) {
        QString normalized = PictogramCatalogIndex::normalize(tag);
        if (!seen.contains(normalized)) {
            seen.insert(normalized);
            tagSet.append(std::move(normalized));
        }
    }
    QString category = curated ? curated->category : PictogramCatalogIndex::categoryFor(tags);
    QString partOfSpeech = curated ? curated->partOfSpeech : PictogramCatalogIndex::partOfSpeechFor(tags);
    QString searchText = (searchTerms + tagSet).join(u' ');
    return IndexedPictogram{
        .record = record,
        .lemma = lemma,
        .aliases = std::move(aliases),
        .searchTerms = std::move(searchTerms),
        .tagSet = std::move(tagSet),
        .category = std::move(category),
        .partOfSpeech = std::move(partOfSpeech),
        .curated = curated,
        .searchText = std::move(searchText),
    };
}

/** Whether a word of @p term (split at spaces) starts with @p query, given its first occurrence. */
bool someWordStartsWith(const QString &term, const QString &query, qsizetype first)
{
    // A word holds no space, so a query of several words never starts one.
    if (query.contains(u' ')) {
        return false;
    }
    // The first occurrence may lie inside a word while a later one starts a word. For "pint" in
    // "repintar pintura", position 2 follows "e" and fails, then position 9 follows a space and
    // succeeds.
    for (qsizetype at = first; at >= 0; at = term.indexOf(query, at + 1)) {
        if (at == 0 || term.at(at - 1) == u' ') {
            return true;
        }
    }
    return false;
}

// Grows slowly and stops at 40: a popularity of 99 earns about 18.4, and the cap is reached at
// about 22,026. Keeping the logarithm's argument at 1 or more also keeps NaN out of the ranks,
// which the sort could not order.
double popularityBonus(qint64 popularity)
{
    // A negative count (bad data) earns nothing rather than a logarithm of a negative number.
    return std::min(40.0, 4.0 * std::log(double(std::max<qint64>(popularity, 0)) + 1.0));
}

/** The category of pictograms that fit no topic. */
const QString otherCategory = u"Otros"_s;

/**
 * Browsing without a query opens on what a board needs: pictograms with curated metadata, then those
 * of a topic rather than the rest, and common words before names, numbers and amounts of money ("0",
 * "1 EURO").
 */
double browsingBonus(const IndexedPictogram &pictogram)
{
    // A lemma written with a capital is a name (a country, a feast, a brand).
    const bool word = !pictogram.lemma.isEmpty() && pictogram.lemma.front().isLower();
    // A topic and a lower-case lemma together weigh as much as curated metadata alone (20 + 10 =
    // 30). These are not strict tiers, since popularity can add up to 40.
    return (pictogram.curated != nullptr ? 30 : 0) + (pictogram.category != otherCategory ? 20 : 0) +
           (word ? 10 : 0);
}

} // namespace

// The words are split from the normalised text, so that member must stay declared before them.
// Empty parts are skipped because normalize can leave a space at either end.
CatalogQuery::CatalogQuery(const QString &text)
    : normalized(PictogramCatalogIndex::normalize(text))
    , words(normalized.split(u' ', Qt::SkipEmptyParts))
{
}

PictogramCatalogIndex::PictogramCatalogIndex(const QList<OfflinePictogramRecord> &records)
{
    m_pictograms.reserve(records.size());
    for (const OfflinePictogramRecord &record : records) {
        m_pictograms.append(indexPictogram(record));
    }
}

QString PictogramCatalogIndex::normalize(const QString &text)
{
    const QString folded = normalizeSearchText(text);
    QString result;
    result.reserve(folded.size());
    // Starts false, so text that opens with a symbol gets one leading space. Between words, "a -
    // b" gives "a b", since just the first of the three dropped characters adds a space.
    bool afterSpace = false;
    for (const QChar c : folded) {
        const char16_t u = c.unicode();
        const bool kept = (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'ñ';
        if (kept) {
            result.append(c);
            afterSpace = false;
        } else if (!afterSpace) {
            result.append(u' ');
            afterSpace = true;
        }
    }
    return result;
}

QString PictogramCatalogIndex::categoryFor(const QStringList &tags)
{
    const char16_t *category = firstRule(categoryRules, joinedNormalizedTags(tags));
    return category ? QString::fromUtf16(category) : otherCategory;
}

QString PictogramCatalogIndex::partOfSpeechFor(const QStringList &tags)
{
    const char16_t *partOfSpeech = firstRule(partOfSpeechRules, joinedNormalizedTags(tags));
    return partOfSpeech ? QString::fromUtf16(partOfSpeech) : u"noun"_s;
}

// Takes the best tier over all terms. For the query "pan", an uncurated lemma "pan" scores 1040,
// "panaderia" 860 and "empanada" 600, while an alias "barra de pan" scores 700.
std::optional<double> PictogramCatalogIndex::queryScore(const IndexedPictogram &pictogram,
                                                        const CatalogQuery &query)
{
    const QString &q = query.normalized;
    if (q.isEmpty()) {
        // An empty query matches everything with 0, so the bonuses added by search alone set the
        // order.
        return 0.0;
    }
    std::optional<double> best;
    for (qsizetype i = 0; i < pictogram.searchTerms.size(); ++i) {
        const QString &term = pictogram.searchTerms.at(i);
        // Every candidate needs the query inside the term, so one search rules most terms out.
        const qsizetype at = term.indexOf(q);
        if (at < 0) {
            continue;
        }
        // Smaller than the gap between any two tiers, so a lemma never overtakes an alias of a
        // better tier: 700 + 40 is still below 820.
        const double bonus = i == 0 ? 40 : 0;
        double candidate;
        // The query is known to lie inside the term, so equal length means equal text.
        if (term.size() == q.size()) {
            candidate = bonus + 1000 + (pictogram.curated ? 100 : 0);
        } else if (at == 0) {
            candidate = bonus + 820;
        } else if (someWordStartsWith(term, q, at)) {
            candidate = bonus + 700;
        } else {
            candidate = bonus + 560;
        }
        best = std::max(best.value_or(candidate), candidate);
    }
    if (best) {
        return best;
    }
    // No term holds the whole query, so its words may come from different terms or from tags, in
    // any order. One missing word rules the pictogram out; otherwise it gets the lowest tier.
    for (const QString &word : query.words) {
        if (!pictogram.searchText.contains(word)) {
            return std::nullopt;
        }
    }
    return 420.0;
}

// Builds the tags again from the record rather than from tagSet, so the card shows them as they
// were written. Without curated metadata the aliases are the keywords after the first.
AacSymbol PictogramCatalogIndex::toSymbol(const IndexedPictogram &pictogram)
{
    const OfflinePictogramRecord &record = pictogram.record;
    QStringList tags;
    QSet<QString> seen;
    for (const QString &tag : tagList(record, pictogram.curated)) {
        if (!seen.contains(tag)) {
            seen.insert(tag);
            tags.append(tag);
        }
    }
    return AacSymbol({
        .symbolId = u"arasaac:"_s + QString::number(record.pictogram()),
        .source = u"arasaac-offline-full"_s,
        .lemma = pictogram.lemma,
        .label = pictogram.lemma.toUpper(),
        .emoji = {},
        .imageAsset = pictogramImageAsset(record.pictogram()),
        .partOfSpeech = pictogram.partOfSpeech,
        .category = pictogram.category,
        .aliases = pictogram.aliases.value_or(record.keywords().mid(1)),
        .tags = std::move(tags),
    });
}

PictogramSearchPage PictogramCatalogIndex::search(const QString &query,
                                                  const std::optional<QString> &category, qsizetype offset,
                                                  qsizetype limit,
                                                  const PictogramSearchContext &context) const
{
    const CatalogQuery parsed(query);
    // Browsing without a query in a context that names a category lists only what fits the context.
    const bool contextOnly =
        context.narrows && parsed.normalized.isEmpty() && !context.preferredCategories.isEmpty();
    struct Ranked
    {
        double rank;
        qsizetype index;
    };
    std::vector<Ranked> matches;
    for (qsizetype index = 0; index < m_pictograms.size(); ++index) {
        const IndexedPictogram &pictogram = m_pictograms.at(index);
        if (category && pictogram.category != *category) {
            continue;
        }
        const std::optional<double> score = queryScore(pictogram, parsed);
        if (!score) {
            continue;
        }
        const bool preferred = context.preferredCategories.contains(pictogram.category);
        // Tags are compared whole against normalised ones, so the context must supply them in
        // normalised form.
        const auto contextTags =
            std::count_if(context.tags.cbegin(), context.tags.cend(),
                          [&](const QString &tag) { return pictogram.tagSet.contains(tag); });
        if (contextOnly && !preferred && contextTags == 0) {
            continue;
        }
        const OfflinePictogramRecord &record = pictogram.record;
        // The context can lift a match over a better tier: a word start in a preferred category
        // gets 700 + 180 = 880 and passes a plain prefix match at 820.
        matches.push_back({*score + (preferred ? 180 : 0) + 55.0 * double(contextTags) +
                               (record.boosted() ? 35 : 0) + popularityBonus(record.popularity()) +
                               (parsed.normalized.isEmpty() ? browsingBonus(pictogram) : 0),
                           index});
    }
    // Highest rank first, then lemma and number ascending; the index position makes the order total.
    const auto before = [this](const Ranked &a, const Ranked &b) {
        if (a.rank != b.rank) {
            return a.rank > b.rank;
        }
        const IndexedPictogram &x = m_pictograms.at(a.index);
        const IndexedPictogram &y = m_pictograms.at(b.index);
        if (const int byLemma = QString::compare(x.lemma, y.lemma, Qt::CaseSensitive); byLemma != 0) {
            return byLemma < 0;
        }
        if (x.record.pictogram() != y.record.pictogram()) {
            return x.record.pictogram() < y.record.pictogram();
        }
        return a.index < b.index;
    };
    const auto total = qsizetype(matches.size());
    // With 45 matches, offset 40 and limit 20 give positions 40 to 44; offset 60 gives an empty
    // page that still reports the total of 45.
    const qsizetype start = std::clamp<qsizetype>(offset, 0, total);
    const qsizetype end = std::min(total, start + std::max<qsizetype>(limit, 0));
    // Orders just the part up to the end of the page. Each page is sorted by a separate call, so
    // without a total order, equal ranks could repeat or vanish between pages.
    std::partial_sort(matches.begin(), matches.begin() + end, matches.end(), before);
    PictogramSearchPage page{.symbols = {}, .total = total, .narrowedTo = {}};
    // Filtered by one of the context's own categories, every pictogram of the filter fits it.
    if (contextOnly && !(category && context.preferredCategories.contains(*category))) {
        // Also set when the filter names a category outside the context's: then just its
        // pictograms with a matching context tag were listed.
        page.narrowedTo = context.preferredCategories;
    }
    page.symbols.reserve(end - start);
    for (qsizetype i = start; i < end; ++i) {
        // Cards are built for the requested page alone; the other matches only count towards the
        // total.
        page.symbols.append(toSymbol(m_pictograms.at(matches[size_t(i)].index)));
    }
    return page;
}

} // namespace parlima
