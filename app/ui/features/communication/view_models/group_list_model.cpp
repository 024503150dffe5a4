// SPDX-License-Identifier: GPL-3.0-or-later
#include "group_list_model.h"

#include "app/ui/features/communication/view_models/symbol_list_model.h"

namespace parlima {

// Offers the board's groups to QML as a flat list, each row with the name of a group and the
// details of the card that stands for it. The content is replaced as a whole through setGroups(),
// together with the selected name, and data() works out the selected row by comparing names.
GroupListModel::GroupListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int GroupListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list has no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : count();
}

QVariant GroupListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const Group &group = m_groups.at(index.row());
    const std::optional<AacSymbol> &symbol = group.firstSymbol;
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return group.name;
    case HasSymbolRole:
        return symbol.has_value();
    case SymbolIdRole:
        // An empty group yields empty strings, while HasSymbolRole tells it apart from a card with
        // an empty field.
        return symbol ? symbol->symbolId() : QString();
    case LabelRole:
        return symbol ? symbol->label() : QString();
    case EmojiRole:
        return symbol ? symbol->emoji() : QString();
    case ImageSourceRole:
        return symbol ? SymbolListModel::imageSourceOf(*symbol) : QString();
    case SelectedRole:
        return group.name == m_selected;
    default:
        return {};
    }
}

QHash<int, QByteArray> GroupListModel::roleNames() const
{
    return {
        {NameRole, "name"},         {HasSymbolRole, "hasSymbol"}, {SymbolIdRole, "symbolId"},
        {LabelRole, "label"},       {EmojiRole, "emoji"},         {ImageSourceRole, "imageSource"},
        {SelectedRole, "selected"},
    };
}

QStringList GroupListModel::names() const
{
    QStringList names;
    for (const Group &group : m_groups) {
        names << group.name;
    }
    return names;
}

void GroupListModel::setGroups(QList<Group> groups, const QString &selected)
{
    // Compared before the move below replaces the old list.
    const bool countChanges = groups.size() != m_groups.size();
    beginResetModel();
    m_groups = std::move(groups);
    m_selected = selected;
    endResetModel();
    if (countChanges) {
        // Sent after the reset has ended, so listeners read the new count.
        Q_EMIT countChanged();
    }
}

} // namespace parlima
