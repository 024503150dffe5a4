// SPDX-License-Identifier: GPL-3.0-or-later
#include "function_words.h"

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

/** Words that stand alone: no function word is offered after them. */
const QSet<QString> &standaloneLemmas()
{
    // Built on the first call and handed out by reference afterwards. functionWordsAfter() looks
    // up AacSymbol::lemma() here by exact match, so an entry needs its accents, and a phrase such
    // as "no sé" is one entry.
    static const QSet<QString> lemmas = {
        u"sí"_s,     u"no"_s,    u"no sé"_s,    u"ayuda"_s,   u"parar"_s,    u"urgente"_s,   u"doler"_s,
        u"cabeza"_s, u"panza"_s, u"garganta"_s, u"médico"_s,  u"medicina"_s, u"miedo"_s,     u"asustado"_s,
        u"frío"_s,   u"calor"_s, u"entender"_s, u"repetir"_s, u"gracias"_s,  u"por favor"_s,
    };
    return lemmas;
}

// The order of each list is the order of offering, since functionWordsAfter() takes words from the
// front until its limit. The lemma tests come before the part-of-speech tests, so a listed verb
// gets its own words however it is tagged. After "comer" with a limit of 4, the result is un, una,
// con, sin, provided their cards exist and are free.
QStringList preferredAfter(const AacSymbol &last)
{
    const QString &lemma = last.lemma();
    if (lemma == u"ir"_s) {
        return {u"al"_s, u"a"_s, u"hacia"_s, u"hasta"_s, u"para"_s, u"desde"_s};
    }
    if (lemma == u"comer"_s || lemma == u"beber"_s) {
        return {u"un"_s, u"una"_s, u"con"_s, u"sin"_s, u"y"_s, u"o"_s};
    }
    if (lemma == u"querer"_s || lemma == u"necesitar"_s) {
        return {u"para"_s, u"un"_s, u"una"_s, u"con"_s, u"sin"_s};
    }
    if (last.partOfSpeech() == u"noun"_s) {
        return {u"y"_s, u"o"_s, u"con"_s, u"sin"_s, u"pero"_s, u"de"_s};
    }
    if (last.partOfSpeech() == u"adjective"_s) {
        return {u"y"_s, u"pero"_s, u"porque"_s, u"con"_s, u"sin"_s};
    }
    return {u"a"_s, u"al"_s, u"una"_s, u"con"_s, u"sin"_s, u"y"_s, u"o"_s, u"pero"_s};
}

// Fills up the list from preferredAfter(), which always goes first. After "ir", six preferred
// words are followed by the thirteen of these sixteen that are not already there (a, al and para
// are), which makes 19 candidates.
const QStringList &generalWords()
{
    static const QStringList words = {u"a"_s,      u"al"_s,   u"una"_s,  u"con"_s,   u"sin"_s, u"y"_s,
                                      u"o"_s,      u"pero"_s, u"para"_s, u"de"_s,    u"en"_s,  u"por"_s,
                                      u"porque"_s, u"que"_s,  u"bajo"_s, u"contra"_s};
    return words;
}

// Searches from the end and passes over typed text, so a card followed by typed words still counts
// as the last one. An empty message, or one with typed text alone, gives nullopt.
std::optional<AacSymbol> lastSymbolOf(const CommunicationSequence &message)
{
    const QList<ElementPtr> &elements = message.elements();
    for (auto it = elements.crbegin(); it != elements.crend(); ++it) {
        if (const auto *card = dynamic_cast<const SymbolElement *>(it->get())) {
            return card->symbol();
        }
    }
    return std::nullopt;
}

QSet<QString> symbolIdsOf(const CommunicationSequence &message)
{
    QSet<QString> ids;
    for (const ElementPtr &element : message.elements()) {
        if (const auto *card = dynamic_cast<const SymbolElement *>(element.get())) {
            ids.insert(card->symbol().symbolId());
        }
    }
    return ids;
}

// Particles are recognised by their category and not by their part of speech, so a card must be in
// particleGroup to be offered as a function word.
bool isParticle(const AacSymbol &symbol)
{
    return symbol.category() == QStringView(SymbolVocabulary::particleGroup);
}

} // namespace

QList<Recommendation> functionWordsAfter(const CommunicationSequence &message,
                                         const SymbolVocabulary &vocabulary, const QSet<QString> &excluded,
                                         qsizetype limit)
{
    const QSet<QString> inMessage = symbolIdsOf(message);
    const std::optional<AacSymbol> last = lastSymbolOf(message);
    // The test for a missing card must stay first, because the others dereference last. Stopping
    // after a particle prevents chains such as "con" followed by "sin".
    if (!last || isParticle(*last) || standaloneLemmas().contains(last->lemma()) ||
        last->tags().contains(u"urgent"_s) || last->tags().contains(u"safety"_s)) {
        return {};
    }
    QStringList words = preferredAfter(*last);
    for (const QString &word : generalWords()) {
        // Words already preferred keep their earlier place and are not offered twice.
        if (!words.contains(word)) {
            words << word;
        }
    }
    // A later particle with the same lemma replaces an earlier one.
    QHash<QString, AacSymbol> particles;
    // One pass over the vocabulary makes each candidate word a single hash lookup below.
    for (const AacSymbol &symbol : vocabulary.symbols()) {
        if (isParticle(symbol)) {
            particles.insert(symbol.lemma(), symbol);
        }
    }
    QList<Recommendation> offered;
    for (const QString &word : words) {
        // Tested before each word, so a limit of 0 offers nothing.
        if (offered.size() >= limit) {
            break;
        }
        const auto particle = particles.constFind(word);
        // A word with no particle card in this vocabulary, or whose card is excluded or already
        // used, is passed over without counting towards the limit, and the next word takes its
        // place.
        if (particle == particles.cend() || excluded.contains(particle->symbolId()) ||
            inMessage.contains(particle->symbolId())) {
            continue;
        }
        offered << Recommendation(*particle);
    }
    return offered;
}

QList<Recommendation> phraseAreaSuggestions(const QList<Recommendation> &engine,
                                            const CommunicationSequence &message,
                                            const SymbolVocabulary &vocabulary)
{
    QSet<QString> engineIds;
    for (const Recommendation &recommendation : engine) {
        engineIds.insert(recommendation.symbol().symbolId());
    }
    // The engine's suggestions keep their order and number; their ids are excluded from the
    // function words so that no particle shows up twice.
    QList<Recommendation> shown = engine;
    shown << functionWordsAfter(message, vocabulary, engineIds, phraseAreaFunctionWords);
    return shown;
}

QList<Recommendation> suggestionPage(const QList<Recommendation> &engine,
                                     const CommunicationSequence &message, const SymbolVocabulary &vocabulary)
{
    // With 6 engine suggestions and enough free particles, this gives 6 + 4 = 10 cards, the next
    // step adds 10 more, and the vocabulary fills the last 4 places up to 24.
    QList<Recommendation> page = phraseAreaSuggestions(engine, message, vocabulary);
    QSet<QString> noted;
    for (const Recommendation &recommendation : page) {
        noted.insert(recommendation.symbol().symbolId());
    }
    const QSet<QString> inMessage = symbolIdsOf(message);
    // Excluding what is already on the page makes this second call carry on where the phrase
    // area's words stopped, instead of returning the same ones.
    const QList<Recommendation> words =
        functionWordsAfter(message, vocabulary, noted + inMessage, suggestionPageFunctionWords);
    for (const Recommendation &word : words) {
        if (page.size() >= suggestionPageSize) {
            break;
        }
        page << word;
        noted.insert(word.symbol().symbolId());
    }
    const std::optional<AacSymbol> last = lastSymbolOf(message);
    // After a particle, both function word calls return nothing, so the page holds just the
    // engine's suggestions.
    if (last && isParticle(*last)) {
        return page;
    }
    for (const AacSymbol &symbol : vocabulary.symbols()) {
        if (page.size() >= suggestionPageSize) {
            break;
        }
        if (!noted.contains(symbol.symbolId()) && !inMessage.contains(symbol.symbolId())) {
            page << Recommendation(symbol);
            // Noting the id here also keeps a symbol that occurs twice in the vocabulary from
            // being added twice.
            noted.insert(symbol.symbolId());
        }
    }
    return page;
}

} // namespace parlima
