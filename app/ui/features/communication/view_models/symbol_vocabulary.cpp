// SPDX-License-Identifier: GPL-3.0-or-later
#include "symbol_vocabulary.h"

#include "app/core/localization/normalize_search_text.h"
#include "app/domain/grammar/spanish_grammar.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

/** The searchable forms of each verb of the verb table, by infinitive. */
const QHash<QString, QStringList> &verbFormsByInfinitive()
{
    // Built on the first call and then shared, so the verb forms are normalised once instead of
    // for every card of every search. Each call returns the same hash, which is why matches() may
    // compare an iterator from one call with the end from another.
    static const QHash<QString, QStringList> forms = []() {
        QHash<QString, QStringList> byInfinitive;
        for (const SpanishVerbForms &verb : spanishVerbTable()) {
            QStringList normalized;
            for (const QString &form : verb.searchableForms()) {
                normalized << normalizeSearchText(form);
            }
            // The forms are normalised but the key is not: a lookup has to use the infinitive
            // exactly as the verb table spells it.
            byInfinitive.insert(verb.infinitive(), normalized);
        }
        return byInfinitive;
    }();
    return forms;
}

// Expects a query that is already normalised; only the texts are normalised here.
bool anyContains(const QStringList &texts, const QString &query)
{
    return std::any_of(texts.cbegin(), texts.cend(),
                       [&query](const QString &text) { return normalizeSearchText(text).contains(query); });
}

// The query must be normalised and not empty, since every text contains the empty string and all
// cards would match. searchSymbols() ensures both.
bool matches(const AacSymbol &symbol, const QString &query)
{
    if (normalizeSearchText(symbol.label()).contains(query) ||
        normalizeSearchText(symbol.lemma()).contains(query) ||
        normalizeSearchText(symbol.category()).contains(query) || anyContains(symbol.aliases(), query) ||
        anyContains(symbol.tags(), query)) {
        return true;
    }
    // Conjugated forms count for verbs only, so a noun spelled like an infinitive is not found
    // through that verb's conjugation.
    if (symbol.partOfSpeech() != u"verb"_s) {
        return false;
    }
    // The lemma is looked up as stored, without normalising, to agree with the keys. A verb
    // outside the table can still be found by the texts checked above.
    const auto forms = verbFormsByInfinitive().constFind(symbol.lemma());
    if (forms == verbFormsByInfinitive().cend()) {
        return false;
    }
    return std::any_of(forms->cbegin(), forms->cend(),
                       [&query](const QString &form) { return form.contains(query); });
}

} // namespace

SymbolVocabulary::SymbolVocabulary(QList<AacSymbol> symbols)
    : m_symbols(std::move(symbols))
{
    const QString start = QString::fromUtf16(startPage);
    m_categories << start;
    for (qsizetype i = 0; i < m_symbols.size(); ++i) {
        const AacSymbol &symbol = m_symbols[i];
        // Without this check a repeated id would end up pointing at its last card. Later
        // duplicates stay in m_symbols, so group lists and searches still return them; only find()
        // is limited to the first.
        if (!m_index.contains(symbol.symbolId())) {
            m_index.insert(symbol.symbolId(), i);
        }
        // The start page is already the first entry, so cards filed under it add no group.
        if (symbol.category() != start && !m_categories.contains(symbol.category())) {
            m_categories << symbol.category();
        }
    }
}

std::optional<AacSymbol> SymbolVocabulary::find(const QString &symbolId) const
{
    // The index holds positions in m_symbols, so the two must change together. The constructor
    // fills both, and no other method alters them.
    const auto found = m_index.constFind(symbolId);
    if (found == m_index.cend()) {
        return std::nullopt;
    }
    return m_symbols.at(*found);
}

QList<AacSymbol> SymbolVocabulary::symbolsForCategory(const QString &category) const
{
    QList<AacSymbol> inCategory;
    for (const AacSymbol &symbol : m_symbols) {
        if (symbol.category() == category) {
            inCategory << symbol;
        }
    }
    return inCategory;
}

QList<AacSymbol> SymbolVocabulary::quickAccessSymbols() const
{
    QList<AacSymbol> row;
    for (const QString &id : quickAccessIds()) {
        // An id without a card is skipped and leaves no gap: the cards after it move up.
        if (const std::optional<AacSymbol> symbol = find(id)) {
            row << *symbol;
        }
    }
    return row;
}

QList<AacSymbol> SymbolVocabulary::searchSymbols(const QString &query) const
{
    const QString normalized = normalizeSearchText(query);
    // A query that normalises to nothing gives no results instead of the whole vocabulary.
    if (normalized.isEmpty()) {
        return {};
    }
    // Keeps the normalised label so that sorting need not compute it at each comparison, and a
    // position instead of a copy of the card.
    struct Hit
    {
        bool startsWith;
        QString label;
        qsizetype position;
    };
    QList<Hit> hits;
    for (qsizetype i = 0; i < m_symbols.size(); ++i) {
        if (matches(m_symbols[i], normalized)) {
            const QString label = normalizeSearchText(m_symbols[i].label());
            hits.append(Hit{label.startsWith(normalized), label, i});
        }
    }
    // For the query "ma", the normalised labels "cama", "mapa" and "mano" come out as "mano",
    // "mapa", "cama": the two that start with it, then the rest. The sort is stable, so cards with
    // equal labels keep their vocabulary order.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit &a, const Hit &b) {
        if (a.startsWith != b.startsWith) {
            return a.startsWith;
        }
        return a.label < b.label;
    });
    QList<AacSymbol> results;
    for (const Hit &hit : hits) {
        // The limit applies after sorting; stopping the scan at eight hits could drop a better
        // match further down the vocabulary.
        if (results.size() == maxSearchResults) {
            break;
        }
        results << m_symbols.at(hit.position);
    }
    return results;
}

const QStringList &SymbolVocabulary::quickAccessIds()
{
    // Each id must equal a card's symbolId exactly, because quickAccessSymbols() silently leaves
    // out those it cannot find.
    static const QStringList ids = {
        u"symbol_me"_s,
        u"symbol_you"_s,
        u"symbol_want"_s,
        u"symbol_need"_s,
        u"symbol_go"_s,
        u"symbol_expanded_11749_hacer"_s,
        u"symbol_expanded_6480_el"_s,
        u"symbol_expanded_7028_ella"_s,
        u"symbol_expanded_36480_ser"_s,
        u"symbol_expanded_5465_estar"_s,
        u"symbol_expanded_7271_tener"_s,
        u"symbol_expanded_35949_poder"_s,
        u"symbol_expanded_7185_nosotros"_s,
        u"symbol_expanded_7032_ellos"_s,
        u"symbol_expanded_6564_ver"_s,
        u"symbol_expanded_6572_escuchar"_s,
        u"symbol_expanded_6517_hablar"_s,
        u"symbol_expanded_6537_jugar"_s,
        u"symbol_expanded_7306_ustedes"_s,
        u"symbol_more"_s,
        u"symbol_eat"_s,
        u"symbol_drink"_s,
        u"symbol_rest"_s,
        u"symbol_expanded_5358_terminar"_s,
        u"symbol_yes"_s,
        u"symbol_no"_s,
        u"symbol_help"_s,
        u"symbol_stop"_s,
        u"symbol_urgent"_s,
        u"symbol_hurt"_s,
        u"symbol_now"_s,
        u"symbol_later"_s,
        u"symbol_dont_know"_s,
        u"symbol_please"_s,
        u"symbol_thanks"_s,
        u"symbol_repeat"_s,
    };
    return ids;
}

} // namespace parlima
