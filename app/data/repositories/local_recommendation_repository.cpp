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

// Ranks the cards that could follow the words chosen so far. recommend() loads the symbols and the
// learned transition counts, then hands both to scoreCandidates(), which lets a series of
// independent rules offer cards with a score. A card offered by several rules keeps its best
// score; scores are not added up. Cards that are unknown or already used are dropped before
// sorting and limiting. recordSelection() closes the loop by counting the transition that later
// raises a card's score.
const QString particlesCategory = u"Partículas"_s;
const QString homeCategory = u"Inicio"_s;
const QString catalogueIdPrefix = u"arasaac:"_s;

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

/** @brief An action verb and what catalogue pictograms go with it. */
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

/**
 * @brief Candidate cards by id, in the order they first became candidates. A new score replaces the
 * old one only when it is strictly greater.
 */
class Candidates
{
public:
    explicit Candidates(qsizetype expected) { m_index.reserve(expected); }

    // The hash holds positions in the list, which stay valid because entries are only appended or
    // overwritten in place. On an equal score the earlier reason stays, and a better score does
    // not move the card from its first place, which later decides ties.
    void offer(const QString &symbolId, double score, const QString &reason)
    {
        const auto found = m_index.constFind(symbolId);
        if (found == m_index.constEnd()) {
            m_index.insert(symbolId, m_list.size());
            m_list.append({symbolId, ScoredCandidate{score, reason}});
        } else if (ScoredCandidate &current = m_list[*found].second; score > current.score) {
            current = ScoredCandidate{score, reason};
        }
    }

    [[nodiscard]] const QList<std::pair<QString, ScoredCandidate>> &list() const { return m_list; }

private:
    QList<std::pair<QString, ScoredCandidate>> m_list;
    QHash<QString, qsizetype> m_index;
};

/** Whether @p word, cleaned like the transcript, is one of the transcript's words. */
bool heardAsWord(const QString &word, const QSet<QString> &transcriptWords)
{
    const QString cleaned = cleanTranscript(word).trimmed();
    // Words under three letters, such as "ir", are ignored, as are texts that clean to nothing.
    // The set holds single words, so a label of several words does not match, while "¡Hola!"
    // matches as "hola".
    return cleaned.size() >= 3 && transcriptWords.contains(cleaned);
}

// Walks backwards, so the most recent verb wins: after "comer", "ir" the result is "ir". The
// comparison is exact and expects trimmed, lower-case words.
std::optional<ActionVerb> lastActionVerb(const QStringList &words)
{
    for (auto word = words.crbegin(); word != words.crend(); ++word) {
        for (const ActionVerb &action : actionVerbs()) {
            if (*word == action.verb) {
                return action;
            }
        }
    }
    return std::nullopt;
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

// Every rule only offers candidates; nothing is excluded until the end. A rule may therefore name
// a card that this profile lacks, and the order of the rules matters only for cards with equal
// scores.
QList<Recommendation> scoreCandidates(const RecommendationRequest &request, const QList<AacSymbol> &symbols,
                                      const TransitionCounts &counts, const PredictionGraph &graph)
{
    const QString transcript = cleanTranscript(request.transcript);

    // A later symbol replaces an earlier one with the same id or lemma.
    QHash<QString, qsizetype> byId;
    QHash<QString, qsizetype> byLemma;
    byId.reserve(symbols.size());
    byLemma.reserve(symbols.size());
    for (qsizetype i = 0; i < symbols.size(); ++i) {
        byId.insert(symbols.at(i).symbolId(), i);
        byLemma.insert(symbols.at(i).lemma().toLower(), i);
    }

    QStringList words;
    words.reserve(request.context.size());
    for (const QString &word : request.context) {
        words.append(word.trimmed().toLower());
    }
    const QString lastWord = words.isEmpty() ? QString() : words.last();
    // Points into the symbols list, which must stay unchanged during the call. It remains null
    // both without context and when the last word is no known lemma.
    const AacSymbol *lastSymbol = nullptr;
    if (!words.isEmpty()) {
        const auto found = byLemma.constFind(lastWord);
        lastSymbol = found == byLemma.constEnd() ? nullptr : &symbols.at(*found);
    }

    // Counts are looked up under "previous>chosen", with the root id standing in when there is no
    // known previous card. This form has to agree with what transitionKey() produces in
    // recordSelection(), or learned counts are not found.
    const QString bonusPrefix = (lastSymbol ? lastSymbol->symbolId() : rootTransitionId()) + u">"_s;
    const auto bonus = [&](const QString &symbolId) {
        return learnedBonus(counts.count(bonusPrefix + symbolId));
    };

    Candidates candidates(symbols.size());

    // Curated graph. After a particle only its own continuations count; a conjunction without any
    // starts a new sentence.
    QList<PredictionEdge> curated;
    // A particle that has no continuations and is not a conjunction leaves the curated list empty,
    // so the suggestions then come from the rules below.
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
    for (const PredictionEdge &edge : curated) {
        candidates.offer(edge.symbolId, edge.weight + bonus(edge.symbolId), edge.reason);
    }

    for (const PredictionEdge &edge : LocalPredictionGraph::curatedContinuations(words)) {
        if (byId.contains(edge.symbolId)) {
            candidates.offer(edge.symbolId, edge.weight + bonus(edge.symbolId), edge.reason);
        }
    }

    if (lastWord == u"sin"_s) {
        // The last word is "sin" here, so the list is not empty and the end iterator can be moved
        // back by one. For "ir", "casa", "sin" the place is found and the phrase cards are
        // offered, with fixed scores that take no learned bonus.
        const bool afterPlace = std::any_of(words.cbegin(), words.cend() - 1, [](const QString &word) {
            return word == u"casa"_s || word == u"baño"_s || word == u"escuela"_s;
        });
        if (afterPlace) {
            for (const PredictionEdge &edge : sinPhraseEdges()) {
                candidates.offer(edge.symbolId, edge.weight, edge.reason);
            }
        }
    }

    for (const TopicGroup &group : topicGroups()) {
        const bool heard =
            std::any_of(group.triggers.cbegin(), group.triggers.cend(),
                        [&transcript](const QString &trigger) { return transcript.contains(trigger); });
        if (heard) {
            const QString reason = u"Relacionado con el contexto reciente"_s;
            for (qsizetype i = 0; i < group.symbolIds.size(); ++i) {
                candidates.offer(group.symbolIds.at(i), 0.98 - 0.025 * double(i), reason);
            }
            break;
        }
    }

    // The home and particles boards add no candidates of their own. On another board each card
    // starts at 0.56, and even the full bonus of 0.3 lifts it only to 0.86, below the first card
    // of a heard topic.
    if (request.category != homeCategory && request.category != particlesCategory) {
        const QString reason = u"Relacionado con la categoría "_s + request.category;
        for (const AacSymbol &symbol : symbols) {
            if (symbol.category() == request.category) {
                candidates.offer(symbol.symbolId(), 0.56 + bonus(symbol.symbolId()), reason);
            }
        }
    }

    const std::optional<ActionVerb> action = lastActionVerb(words);
    const QStringList heardWords = transcript.simplified().split(u' ', Qt::SkipEmptyParts);
    const QSet<QString> transcriptWords(heardWords.cbegin(), heardWords.cend());
    for (const AacSymbol &symbol : symbols) {
        // Cards outside the catalogue take no part in the three rules below; they become
        // candidates only through the rules above.
        if (!symbol.symbolId().startsWith(catalogueIdPrefix)) {
            continue;
        }
        const QString &id = symbol.symbolId();
        const double b = bonus(id);
        if (b > 0) {
            candidates.offer(id, 0.72 + b, u"Usado después de esta palabra"_s);
        }
        // This base lies below the 0.72 of the previous rule and both add the same bonus, so the
        // offer only has an effect when the card has no learned count.
        if (action && goesWithAction(symbol, *action)) {
            candidates.offer(id, 0.64 + b, u"Relacionado con la acción elegida"_s);
        }
        if (!transcript.isEmpty()) {
            bool heard =
                heardAsWord(symbol.lemma(), transcriptWords) || heardAsWord(symbol.label(), transcriptWords);
            for (qsizetype i = 0; !heard && i < symbol.aliases().size(); ++i) {
                heard = heardAsWord(symbol.aliases().at(i), transcriptWords);
            }
            if (heard) {
                // Being heard outranks both rules above for the same card: with one earlier choice
                // the bonus is about 0.076, giving 0.876 against 0.796 for the learned transition.
                candidates.offer(id, 0.8 + b, u"Relacionado con el contexto reciente"_s);
            }
        }
    }

    // Keeps out cards whose lemma is already in the context, as well as ids without a symbol. The
    // second check is needed because the curated, phrase and topic rules offer ids without looking
    // them up, and the final loop relies on each id being present.
    const QSet<QString> usedWords(words.cbegin(), words.cend());
    QList<std::pair<QString, ScoredCandidate>> kept;
    for (const auto &candidate : candidates.list()) {
        const auto found = byId.constFind(candidate.first);
        if (found != byId.constEnd() && !usedWords.contains(symbols.at(*found).lemma().toLower())) {
            kept.append(candidate);
        }
    }
    // The stable sort leaves equal scores in the order in which the cards first became candidates,
    // so the same input gives the same ranking.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const auto &a, const auto &b) { return a.second.score > b.second.score; });

    QList<Recommendation> result;
    // A negative limit counts as zero and gives an empty list; a limit above the number of
    // candidates returns them all.
    const qsizetype limit = std::min<qsizetype>(std::max(request.limit, 0), kept.size());
    result.reserve(limit);
    for (qsizetype i = 0; i < limit; ++i) {
        result.append(Recommendation(symbols.at(byId.value(kept.at(i).first))));
    }
    return result;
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
    // Needed because the graph member is still read after both waits.
    auto self = shared_from_this();
    const QList<AacSymbol> symbols = co_await m_symbols->all();
    TransitionCounts counts;
    try {
        counts = co_await m_counts->loadTransitionCounts();
    } catch (const std::exception &) {
        // Suggestions then rest on the curated knowledge alone.
    }
    co_return scoreCandidates(request, symbols, counts, m_graph);
}

QCoro::Task<> LocalRecommendationRepository::recordSelection(std::optional<QString> previous, QString chosen)
{
    // The store's task is returned directly, so a failed write reaches whoever awaits it.
    return m_counts->incrementTransition(transitionKey(previous, chosen));
}

} // namespace parlima
