// SPDX-License-Identifier: GPL-3.0-or-later
#include "group_list_model.h"

#include "app/ui/features/communication/view_models/row_updates.h"
#include "app/ui/features/communication/view_models/symbol_list_model.h"

namespace parlima {

// Presents a flat list of named groups to QML, each with an optional first card whose fields
// become empty strings when there is none. setGroups() is the one way in: it compares the shown
// rows with the new ones and hands both to updateRows(), which reports row changes through
// callbacks into this model. The selection is stored as a name and turned into a flag for each row
// in data().
GroupListModel::GroupListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int GroupListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant GroupListModel::data(const QModelIndex &index, int role) const
{
    // Rejects an invalid index, a row out of range or another model's index, so at() below stays
    // within the list.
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
        return symbol ? symbol->symbolId() : QString();
    case LabelRole:
        return symbol ? symbol->label() : QString();
    case EmojiRole:
        return symbol ? symbol->emoji() : QString();
    case ImageSourceRole:
        return symbol ? SymbolListModel::imageSourceOf(*symbol) : QString();
    case SelectedRole:
        // Compared by name, so the selection follows a group when its row changes.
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
    // Both sizes are taken first, because the update replaces m_groups and moves from groups.
    const qsizetype oldCount = m_groups.size();
    const qsizetype newCount = groups.size();
    // Two rows are the same when nothing a delegate shows differs, the selected flag included.
    // When the selection moves from A to B, A and B count as changed and an otherwise equal C does
    // not. The has_value() comparison comes first, so next.firstSymbol is read only when both
    // cards exist.
    const auto same = [this, &selected](const Group &shown, const Group &next) {
        const bool sameSymbol =
            shown.firstSymbol.has_value() == next.firstSymbol.has_value() &&
            (!shown.firstSymbol || (shown.firstSymbol->symbolId() == next.firstSymbol->symbolId() &&
                                    shown.firstSymbol->label() == next.firstSymbol->label() &&
                                    shown.firstSymbol->emoji() == next.firstSymbol->emoji() &&
                                    shown.firstSymbol->imageAsset() == next.firstSymbol->imageAsset()));
        return shown.name == next.name && sameSymbol && (shown.name == m_selected) == (next.name == selected);
    };
    const RowNotifications notify{
        .beginRemove = [this](int first, int last) { beginRemoveRows(QModelIndex(), first, last); },
        .endRemove = [this] { endRemoveRows(); },
        .beginInsert = [this](int first, int last) { beginInsertRows(QModelIndex(), first, last); },
        .endInsert = [this] { endInsertRows(); },
        .changed = [this](int first, int last) { Q_EMIT dataChanged(index(first), index(last)); },
        .beginReset = [this] { beginResetModel(); },
        .endReset = [this] { endResetModel(); },
    };
    // The new selection is assigned through the callback, not before the call, because the
    // comparison above needs the old m_selected.
    updateRows(m_groups, std::move(groups), same, notify, [this, &selected] { m_selected = selected; });
    if (oldCount != newCount) {
        Q_EMIT countChanged();
    }
}

} // namespace parlima
