// SPDX-License-Identifier: GPL-3.0-or-later
#include "local_recommendation_repository.h"

#include "app/data/services/local_prediction_graph.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

const QString particlesCategory = u"Partículas"_s;
const QString homeCategory = u"Inicio"_s;
const QString catalogIdPrefix = u"arasaac:"_s;

/** @brief A group of cards offered when one of its words is heard. */
struct TopicGroup
{
    // Written in lower case with accents, because they are sought as substrings of the cleaned
    // transcript. Substring matching is also what lets the two-word trigger "cómo estás" work.
    QStringList triggers;
    // The order sets the score: the first card gets 0.98 and each further one 0.025 less, so the
    // ninth card of the pain group gets 0.78.
    QStringList symbolIds;
};

// The order of the groups is a priority, since only the first one heard is used. "me duele, llama
// al doctor" contains triggers of the first two groups and yields the cards of the first.
const QList<TopicGroup> &topicGroups()
{
    static const QList<TopicGroup> groups = {
        {{u"urgente"_s, u"emergencia"_s, u"médico"_s, u"doctor"_s, u"medicina"_s, u"medicamento"_s},
         {u"symbol_help"_s, u"symbol_doctor"_s, u"symbol_urgent"_s, u"symbol_hurt"_s, u"symbol_medicine"_s,
          u"symbol_family"_s}},
        {{u"duele"_s, u"dolor"_s, u"lastimado"_s},
         {u"symbol_yes"_s, u"symbol_no"_s, u"symbol_hurt"_s, u"symbol_head"_s, u"symbol_belly"_s,
          u"symbol_throat"_s, u"symbol_help"_s, u"symbol_doctor"_s, u"symbol_medicine"_s}},
        {{u"comer"_s, u"comida"_s, u"hambre"_s},
         {u"symbol_eat"_s, u"symbol_pizza"_s, u"symbol_soup"_s, u"symbol_chicken"_s, u"symbol_apple"_s}},
        {{u"beber"_s, u"tomar"_s, u"sed"_s, u"agua"_s},
         {u"symbol_drink"_s, u"symbol_water"_s, u"symbol_juice"_s}},
        {{u"baño"_s, u"aseo"_s, u"pis"_s}, {u"symbol_go"_s, u"symbol_bathroom"_s, u"symbol_now"_s}},
        {{u"feliz"_s, u"triste"_s, u"enojado"_s, u"cómo estás"_s},
         {u"symbol_happy"_s, u"symbol_sad"_s, u"symbol_angry"_s, u"symbol_help"_s}},
    };
    return groups;
}

/** @brief An action verb and what catalog pictograms go with it. */
struct ActionVerb
{
    QString verb;
    QString category;
    // Looked for inside the symbol's lower-cased, space-joined tags, so "fruit" also matches a tag
    // such as "dried fruit". They must be lower case themselves.
    QStringList tagFragments;
};

const QList<ActionVerb> &actionVerbs()
{
    static const QList<ActionVerb> verbs = {
        {u"comer"_s, u"Comida"_s, {u"food"_s, u"feeding"_s, u"fruit"_s, u"vegetable"_s}},
        {u"beber"_s, u"Bebidas"_s, {u"drink"_s, u"beverage"_s}},
        {u"ir"_s, u"Lugares"_s, {u"place"_s, u"building"_s, u"transport"_s}},
    };
    return verbs;
}

QList<PredictionEdge> sinPhraseEdges()
{
    const QString company = u"Completar un desplazamiento sin compañía"_s;
    const QString omittedAction = u"Completar con una acción omitida"_s;
    return {
        {u"symbol_you"_s, 0.99, company},
        {u"symbol_family"_s, 0.97, company},
        {u"symbol_help"_s, 0.94, u"Completar un desplazamiento sin asistencia"_s},
        {u"symbol_eat"_s, 0.9, omittedAction},
        {u"symbol_drink"_s, 0.88, omittedAction},
        {u"symbol_water"_s, 0.78, u"Completar con un elemento ausente"_s},
    };
}

bool goesWithAction(const AacSymbol &symbol, const ActionVerb &action)
{
    if (symbol.category() == action.category) {
        return true;
    }
    const QString tags = symbol.tags().join(u' ').toLower();
    return std::any_of(action.tagFragments.cbegin(), action.tagFragments.cend(),
                       [&tags](const QString &fragment) { return tags.contains(fragment); });
}

} // namespace

/**
 * @brief The vocabulary as the engine reads it, built once per list of symbols: the symbol a later
 * duplicate id or lemma leaves in force, each symbol's lower-cased lemma, the symbols of each
 * category, the catalog pictograms with the action verbs they go with, and the catalog pictograms
 * each word of a transcript names.
 */
class VocabularyIndex
{
public:
    explicit VocabularyIndex(QList<AacSymbol> symbols)
        : m_symbols(std::move(symbols))
    {
        const qsizetype size = m_symbols.size();
        m_byId.reserve(size);
        m_byLemma.reserve(size);
        m_lowerLemma.reserve(size);
        for (qsizetype i = 0; i < size; ++i) {
            const AacSymbol &symbol = m_symbols.at(i);
            m_byId.insert(symbol.symbolId(), i);
            m_lowerLemma.append(symbol.lemma().toLower());
            m_byLemma.insert(m_lowerLemma.last(), i);
        }
        m_inForce.reserve(size);
        for (const AacSymbol &symbol : std::as_const(m_symbols)) {
            m_inForce.append(m_byId.value(symbol.symbolId()));
        }
        for (qsizetype i = 0; i < size; ++i) {
            const AacSymbol &symbol = m_symbols.at(i);
            m_byCategory[symbol.category()].append(i);
            if (!symbol.symbolId().startsWith(catalogIdPrefix)) {
                continue;
            }
            quint8 actions = 0;
            for (qsizetype a = 0; a < actionVerbs().size(); ++a) {
                if (goesWithAction(symbol, actionVerbs().at(a))) {
                    actions |= quint8(1U << a);
                }
            }
            m_catalog.append({i, actions});
            indexHeardWord(symbol.lemma(), i);
            indexHeardWord(symbol.label(), i);
            for (const QString &alias : symbol.aliases()) {
                indexHeardWord(alias, i);
            }
        }
    }

    /** Whether this index was built from @p symbols (the same shared list). */
    [[nodiscard]] bool isOf(const QList<AacSymbol> &symbols) const
    {
        return symbols.size() == m_symbols.size() && symbols.isSharedWith(m_symbols);
    }

    [[nodiscard]] const QList<AacSymbol> &symbols() const { return m_symbols; }
    [[nodiscard]] qsizetype size() const { return m_symbols.size(); }
    /** The position of the symbol with @p id a later duplicate leaves in force, -1 when none. */
    [[nodiscard]] qsizetype positionOfId(const QString &id) const { return m_byId.value(id, -1); }
    [[nodiscard]] qsizetype positionOfLemma(const QString &lowerLemma) const
    {
        return m_byLemma.value(lowerLemma, -1);
    }
    /** The position of the symbol in force for the id of the symbol at @p position. */
    [[nodiscard]] qsizetype inForce(qsizetype position) const { return m_inForce.at(position); }
    [[nodiscard]] const QString &lowerLemma(qsizetype position) const { return m_lowerLemma.at(position); }
    [[nodiscard]] const QList<qsizetype> &inCategory(const QString &category) const
    {
        const auto found = m_byCategory.constFind(category);
        return found == m_byCategory.constEnd() ? m_none : *found;
    }

    /** @brief A catalog pictogram and the action verbs (bits of actionVerbs()) it goes with. */
    struct CatalogPictogram
    {
        qsizetype position;
        quint8 actions;
    };
    [[nodiscard]] const QList<CatalogPictogram> &catalog() const { return m_catalog; }

    /** The catalog pictograms whose lemma, label or an alias is @p word (cleaned like a transcript). */
    [[nodiscard]] const QList<qsizetype> &namedBy(const QString &word) const
    {
        const auto found = m_heardWords.constFind(word);
        return found == m_heardWords.constEnd() ? m_none : *found;
    }

private:
    void indexHeardWord(const QString &word, qsizetype position)
    {
        const QString cleaned = cleanTranscript(word).trimmed();
        if (cleaned.size() < 3) {
            return;
        }
        QList<qsizetype> &positions = m_heardWords[cleaned];
        if (positions.isEmpty() || positions.last() != position) {
            positions.append(position);
        }
    }

    QList<AacSymbol> m_symbols;
    QHash<QString, qsizetype> m_byId;
    QHash<QString, qsizetype> m_byLemma;
    QList<qsizetype> m_inForce;
    QStringList m_lowerLemma;
    QHash<QString, QList<qsizetype>> m_byCategory;
    QList<CatalogPictogram> m_catalog;
    QHash<QString, QList<qsizetype>> m_heardWords;
    QList<qsizetype> m_none;
};

namespace {

/**
 * @brief Candidate cards by the position of the symbol in force for their id, in the order they first
 * became candidates. A new score replaces the old one only when it is strictly greater; ids outside
 * the vocabulary are never suggested and are not kept.
 */
class Candidates
{
public:
    explicit Candidates(const VocabularyIndex &index)
        : m_index(index)
        , m_slots(std::size_t(index.size()), -1)
    {
    }

    void offer(const QString &symbolId, double score, const QString &reason)
    {
        const qsizetype position = m_index.positionOfId(symbolId);
        if (position >= 0) {
            offerAt(position, score, reason);
        }
    }

    /** Offers the symbol in force at @p position (already resolved through its id). */
    void offerAt(qsizetype position, double score, const QString &reason)
    {
        int &slot = m_slots[std::size_t(position)];
        if (slot < 0) {
            slot = int(m_list.size());
            m_list.push_back({position, score, &reason});
        } else if (Candidate &current = m_list[std::size_t(slot)]; score > current.score) {
            current.score = score;
            current.reason = &reason;
        }
    }

    /**
     * The @p limit best candidates whose lemma is not among @p usedWords, best first; equal scores
     * keep the order in which the candidates came.
     */
    [[nodiscard]] QList<Recommendation> best(qsizetype limit, const QSet<QString> &usedWords) const
    {
        std::vector<int> kept;
        kept.reserve(m_list.size());
        for (std::size_t i = 0; i < m_list.size(); ++i) {
            if (usedWords.isEmpty() || !usedWords.contains(m_index.lowerLemma(m_list[i].position))) {
                kept.push_back(int(i));
            }
        }
        const auto first = [this](int a, int b) {
            const double left = m_list[std::size_t(a)].score;
            const double right = m_list[std::size_t(b)].score;
            return left > right || (left == right && a < b);
        };
        const std::size_t count =
            std::min<std::size_t>(std::size_t(std::max<qsizetype>(limit, 0)), kept.size());
        std::partial_sort(kept.begin(), kept.begin() + std::ptrdiff_t(count), kept.end(), first);
        QList<Recommendation> result;
        result.reserve(qsizetype(count));
        for (std::size_t i = 0; i < count; ++i) {
            result.append(Recommendation(m_index.symbols().at(m_list[std::size_t(kept[i])].position)));
        }
        return result;
    }

private:
    /** @brief A candidate; its reason points at a text that outlives the scoring. */
    struct Candidate
    {
        qsizetype position;
        double score;
        const QString *reason;
    };

    const VocabularyIndex &m_index;
    std::vector<int> m_slots;
    std::vector<Candidate> m_list;
};

/** The position in actionVerbs() of the last action verb among @p words, -1 when none. */
qsizetype lastActionVerb(const QStringList &words)
{
    for (auto word = words.crbegin(); word != words.crend(); ++word) {
        for (qsizetype a = 0; a < actionVerbs().size(); ++a) {
            if (*word == actionVerbs().at(a).verb) {
                return a;
            }
        }
    }
    return -1;
}

/**
 * The learned counts after the card of @p bonusPrefix ("<previous id>>"), by the position of the
 * symbol in force for the chosen id.
 */
std::vector<qint64> countsAfter(const QString &bonusPrefix, const TransitionCounts &counts,
                                const VocabularyIndex &index)
{
    std::vector<qint64> after(std::size_t(index.size()), 0);
    for (const TransitionCounts::Entry &entry : counts.entries()) {
        if (entry.first.startsWith(bonusPrefix)) {
            const QStringView chosen = QStringView(entry.first).mid(bonusPrefix.size());
            const qsizetype position = index.positionOfId(QString::fromRawData(chosen.data(), chosen.size()));
            if (position >= 0) {
                after[std::size_t(position)] = entry.second;
            }
        }
    }
    return after;
}

QList<Recommendation> scoreCandidates(const RecommendationRequest &request, const VocabularyIndex &index,
                                      const TransitionCounts &counts, const PredictionGraph &graph)
{
    const QString transcript = cleanTranscript(request.transcript);

    QStringList words;
    words.reserve(request.context.size());
    for (const QString &word : request.context) {
        words.append(word.trimmed().toLower());
    }
    const QString lastWord = words.isEmpty() ? QString() : words.last();
    const AacSymbol *lastSymbol = nullptr;
    if (!words.isEmpty()) {
        const qsizetype found = index.positionOfLemma(lastWord);
        lastSymbol = found < 0 ? nullptr : &index.symbols().at(found);
    }

    const QString bonusPrefix = (lastSymbol ? lastSymbol->symbolId() : rootTransitionId()) + u">"_s;
    const std::vector<qint64> learned = countsAfter(bonusPrefix, counts, index);
    const auto bonusAt = [&learned](qsizetype position) {
        return learnedBonus(learned[std::size_t(position)]);
    };
    const auto bonus = [&](const QString &symbolId) {
        const qsizetype position = index.positionOfId(symbolId);
        return position < 0 ? learnedBonus(0) : bonusAt(position);
    };

    Candidates candidates(index);

    // Curated graph. After a particle only its own continuations count; a conjunction without any
    // starts a new sentence.
    QList<PredictionEdge> curated;
    if (lastSymbol && lastSymbol->category() == particlesCategory) {
        const auto found = graph.continuations().constFind(lastWord);
        if (found != graph.continuations().constEnd()) {
            curated = *found;
        } else if (lastSymbol->partOfSpeech() == u"conjunction"_s) {
            curated = graph.start();
        }
    } else {
        curated = graph.edgesAfter(lastWord);
    }
    for (const PredictionEdge &edge : std::as_const(curated)) {
        candidates.offer(edge.symbolId, edge.weight + bonus(edge.symbolId), edge.reason);
    }

    const QList<PredictionEdge> continuations = LocalPredictionGraph::curatedContinuations(words);
    for (const PredictionEdge &edge : continuations) {
        candidates.offer(edge.symbolId, edge.weight + bonus(edge.symbolId), edge.reason);
    }

    static const QList<PredictionEdge> sinEdges = sinPhraseEdges();
    if (lastWord == u"sin"_s) {
        const bool afterPlace = std::any_of(words.cbegin(), words.cend() - 1, [](const QString &word) {
            return word == u"casa"_s || word == u"baño"_s || word == u"escuela"_s;
        });
        if (afterPlace) {
            for (const PredictionEdge &edge : sinEdges) {
                candidates.offer(edge.symbolId, edge.weight, edge.reason);
            }
        }
    }

    static const QString recentContext = u"Relacionado con el contexto reciente"_s;
    for (const TopicGroup &group : topicGroups()) {
        const bool heard =
            std::any_of(group.triggers.cbegin(), group.triggers.cend(),
                        [&transcript](const QString &trigger) { return transcript.contains(trigger); });
        if (heard) {
            for (qsizetype i = 0; i < group.symbolIds.size(); ++i) {
                candidates.offer(group.symbolIds.at(i), 0.98 - 0.025 * double(i), recentContext);
            }
            break;
        }
    }

    const QString categoryReason = u"Relacionado con la categoría "_s + request.category;
    if (request.category != homeCategory && request.category != particlesCategory) {
        for (const qsizetype position : index.inCategory(request.category)) {
            const qsizetype inForce = index.inForce(position);
            candidates.offerAt(inForce, 0.56 + bonusAt(inForce), categoryReason);
        }
    }

    const qsizetype action = lastActionVerb(words);
    std::vector<bool> heard;
    if (!transcript.isEmpty()) {
        heard.assign(std::size_t(index.size()), false);
        const QStringList heardWords = transcript.simplified().split(u' ', Qt::SkipEmptyParts);
        for (const QString &word : heardWords) {
            for (const qsizetype position : index.namedBy(word)) {
                heard[std::size_t(position)] = true;
            }
        }
    }
    static const QString usedAfter = u"Usado después de esta palabra"_s;
    static const QString withAction = u"Relacionado con la acción elegida"_s;
    for (const VocabularyIndex::CatalogPictogram &pictogram : index.catalog()) {
        const qsizetype inForce = index.inForce(pictogram.position);
        const double b = bonusAt(inForce);
        if (b > 0) {
            candidates.offerAt(inForce, 0.72 + b, usedAfter);
        }
        if (action >= 0 && (pictogram.actions & (1U << action)) != 0) {
            candidates.offerAt(inForce, 0.64 + b, withAction);
        }
        if (!heard.empty() && heard[std::size_t(pictogram.position)]) {
            candidates.offerAt(inForce, 0.8 + b, recentContext);
        }
    }

    const QSet<QString> usedWords(words.cbegin(), words.cend());
    return candidates.best(request.limit, usedWords);
}

} // namespace

double learnedBonus(qint64 count)
{
    // Adding one makes a count of zero give exactly no bonus. One choice gives about 0.076,
    // fourteen about 0.298, and from fifteen on the cap of 0.3 applies, so habit cannot outgrow
    // the other rules without bound.
    return std::min(std::log(double(count) + 1) * 0.11, 0.3);
}

QString cleanTranscript(const QString &transcript)
{
    static const QString keptLetters = u"áéíóúüñ"_s;
    QString cleaned = transcript.toLower();
    for (QChar &c : cleaned) {
        const bool kept = (c >= u'a' && c <= u'z') || keptLetters.contains(c) || c.isSpace();
        if (!kept) {
            // A space rather than removal keeps neighbouring words apart: "sed,agua" becomes "sed
            // agua", not "sedagua".
            c = u' ';
        }
    }
    return cleaned;
}

LocalRecommendationRepository::LocalRecommendationRepository(
    std::shared_ptr<SymbolRepository> symbols, PredictionGraph graph,
    std::shared_ptr<PredictionPreferenceStore> counts)
    : m_symbols(std::move(symbols))
    , m_graph(std::move(graph))
    , m_counts(std::move(counts))
{
}

QCoro::Task<QList<Recommendation>> LocalRecommendationRepository::recommend(RecommendationRequest request)
{
    auto self = shared_from_this();
    const QList<AacSymbol> symbols = co_await m_symbols->all();
    TransitionCounts counts;
    try {
        counts = co_await m_counts->loadTransitionCounts();
    } catch (const std::exception &) {
        // Suggestions then rest on the curated knowledge alone.
    }
    // The repository hands out its one list until the vocabulary changes: index each list once.
    std::shared_ptr<const VocabularyIndex> index = m_index;
    if (!index || !index->isOf(symbols)) {
        index = std::make_shared<const VocabularyIndex>(symbols);
        m_index = index;
    }
    co_return scoreCandidates(request, *index, counts, m_graph);
}

QCoro::Task<> LocalRecommendationRepository::recordSelection(std::optional<QString> previous, QString chosen)
{
    // The store's task is returned directly, so a failed write reaches whoever awaits it.
    return m_counts->incrementTransition(transitionKey(previous, chosen));
}

} // namespace parlima
