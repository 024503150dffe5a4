// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog_symbol_list_model.h"

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Presents a list of symbols to QML views, together with whether each is in the vocabulary. The
// symbols arrive through reset and append, the vocabulary ids separately through setVocabularyIds;
// data joins the two by symbol id when a view asks, so either can change without the other.
CatalogSymbolListModel::CatalogSymbolListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

// Items of a flat list have no children, so a valid parent has 0 rows.
int CatalogSymbolListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant CatalogSymbolListModel::data(const QModelIndex &index, int role) const
{
    // Keeps foreign, nested and out-of-range indexes away from m_symbols.at.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const AacSymbol &symbol = m_symbols.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case LabelRole:
        return symbol.label();
    case SymbolIdRole:
        return symbol.symbolId();
    case ImageSourceRole:
        return imageSourceOf(symbol);
    case EmojiRole:
        return symbol.emoji();
    case CategoryRole:
        return symbol.category();
    case InVocabularyRole:
        return m_vocabularyIds.contains(symbol.symbolId());
    default:
        return {};
    }
}

QHash<int, QByteArray> CatalogSymbolListModel::roleNames() const
{
    return {
        {SymbolIdRole, "symbolId"}, {LabelRole, "label"},       {ImageSourceRole, "imageSource"},
        {EmojiRole, "emoji"},       {CategoryRole, "category"}, {InVocabularyRole, "inVocabulary"},
    };
}

// Scans from the front and returns a copy, which stays valid after a later reset.
std::optional<AacSymbol> CatalogSymbolListModel::find(const QString &symbolId) const
{
    for (const AacSymbol &symbol : m_symbols) {
        if (symbol.symbolId() == symbolId) {
            return symbol;
        }
    }
    return std::nullopt;
}

void CatalogSymbolListModel::reset(QList<AacSymbol> symbols)
{
    // Has to be compared before the move below replaces the old list.
    const bool countChanges = symbols.size() != m_symbols.size();
    beginResetModel();
    m_symbols = std::move(symbols);
    endResetModel();
    if (countChanges) {
        Q_EMIT countChanged();
    }
}

void CatalogSymbolListModel::append(const QList<AacSymbol> &symbols)
{
    // An empty batch would give beginInsertRows a last row before its first.
    if (symbols.isEmpty()) {
        return;
    }
    const int first = count();
    // The last row is inclusive: 5 symbols added to 20 are rows 20 to 24.
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(symbols.size()) - 1);
    m_symbols.append(symbols);
    endInsertRows();
    Q_EMIT countChanged();
}

void CatalogSymbolListModel::setVocabularyIds(QSet<QString> ids)
{
    if (ids == m_vocabularyIds) {
        return;
    }
    m_vocabularyIds = std::move(ids);
    // Without rows there is no valid index to report. Otherwise all rows are announced, but only
    // for the one role that depends on the ids.
    if (!m_symbols.isEmpty()) {
        Q_EMIT dataChanged(index(0), index(count() - 1), {InVocabularyRole});
    }
}

QString CatalogSymbolListModel::imageSourceOf(const AacSymbol &symbol)
{
    if (symbol.imageAsset().isEmpty()) {
        return {};
    }
    return u"image://pictograms/"_s + symbol.imageAsset();
}

} // namespace parlima
