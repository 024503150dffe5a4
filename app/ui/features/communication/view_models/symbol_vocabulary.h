// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/aac_symbol.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace parlima {

/**
 * @brief The cards a profile can use, in the order its symbol repository gives them, with what the
 * board derives from them: the id index, the groups, a group's cards, the quick-access row and text
 * search. A value: replacing the vocabulary builds a new one.
 */
class SymbolVocabulary
{
public:
    /** The start page; never a group. */
    static constexpr char16_t startPage[] = u"Inicio";
    /** The group of short function words. */
    static constexpr char16_t particleGroup[] = u"Partículas";
    /** The group of the core words («esto», «qué», «hola», «ya»). */
    static constexpr char16_t coreWordGroup[] = u"Palabras";
    /** Most results of searchSymbols(). */
    static constexpr qsizetype maxSearchResults = 8;

    SymbolVocabulary() = default;
    explicit SymbolVocabulary(QList<AacSymbol> symbols);

    [[nodiscard]] const QList<AacSymbol> &symbols() const { return m_symbols; }
    /** The symbol with that id; the first one wins when two share it. */
    [[nodiscard]] std::optional<AacSymbol> find(const QString &symbolId) const;
    [[nodiscard]] bool contains(const QString &symbolId) const { return m_index.contains(symbolId); }

    /** "Inicio", then every other distinct category in order of first appearance. */
    [[nodiscard]] const QStringList &categories() const { return m_categories; }
    /** The symbols of @p category, in vocabulary order. */
    [[nodiscard]] QList<AacSymbol> symbolsForCategory(const QString &category) const;
    /** The fixed quick-access row, without the ids this vocabulary lacks. */
    [[nodiscard]] QList<AacSymbol> quickAccessSymbols() const;
    /**
     * Up to eight symbols whose label, lemma, category, aliases, tags or (for a verb of the verb table)
     * conjugated forms contain the normalised query; labels that start with it first, then by label.
     */
    [[nodiscard]] QList<AacSymbol> searchSymbols(const QString &query) const;

    /** The quick-access ids, in display order. */
    [[nodiscard]] static const QStringList &quickAccessIds();

private:
    QList<AacSymbol> m_symbols;
    QHash<QString, qsizetype> m_index;
    QStringList m_categories;
};

} // namespace parlima
