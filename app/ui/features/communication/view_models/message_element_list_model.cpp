// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_element_list_model.h"

#include "app/ui/features/communication/view_models/symbol_list_model.h"

namespace parlima {

// Presents the elements of a message as rows, with card fields left empty for elements that are
// not cards. setMessage() finds the prefix shared by the old and the new message and reports an
// insertion, a removal or a full reset for what follows it. texts() is rebuilt from the rows on
// each read, so the constructor ties textsChanged to the model's own change signals.
MessageElementListModel::MessageElementListModel(QObject *parent)
    : QAbstractListModel(parent)
{
    connect(this, &QAbstractItemModel::modelReset, this, &MessageElementListModel::textsChanged);
    connect(this, &QAbstractItemModel::rowsInserted, this, &MessageElementListModel::textsChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &MessageElementListModel::textsChanged);
    connect(this, &QAbstractItemModel::rowsMoved, this, &MessageElementListModel::textsChanged);
    connect(this, &QAbstractItemModel::dataChanged, this, &MessageElementListModel::textsChanged);
}

QStringList MessageElementListModel::texts() const
{
    QStringList texts;
    for (int row = 0; row < count(); ++row) {
        texts.append(data(index(row), TextRole).toString());
    }
    return texts;
}

int MessageElementListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant MessageElementListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const ElementPtr &element = m_message.elements().at(index.row());
    // Null for an element that is not a SymbolElement; the card roles below test it before reading
    // the symbol.
    const auto *card = dynamic_cast<const SymbolElement *>(element.get());
    switch (role) {
    case Qt::DisplayRole:
    case TextRole:
        return element->displayText();
    case ElementIdRole:
        return element->id();
    case IsSymbolRole:
        return card != nullptr;
    case SymbolIdRole:
        return card != nullptr ? card->symbol().symbolId() : QString();
    case EmojiRole:
        return card != nullptr ? card->symbol().emoji() : QString();
    case ImageSourceRole:
        return card != nullptr ? SymbolListModel::imageSourceOf(card->symbol()) : QString();
    default:
        return {};
    }
}

QHash<int, QByteArray> MessageElementListModel::roleNames() const
{
    return {
        {ElementIdRole, "elementId"}, {TextRole, "text"},   {IsSymbolRole, "isSymbol"},
        {SymbolIdRole, "symbolId"},   {EmojiRole, "emoji"}, {ImageSourceRole, "imageSource"},
    };
}

void MessageElementListModel::setMessage(const CommunicationSequence &message)
{
    const QList<ElementPtr> &before = m_message.elements();
    const QList<ElementPtr> &after = message.elements();
    if (before == after) {
        return;
    }
    // Worked out before m_message is replaced, since before refers to the old message.
    const bool countChanges = before.size() != after.size();
    // The common edits touch the end: keep the shared prefix and change only the rest.
    qsizetype common = 0;
    while (common < before.size() && common < after.size() && before[common] == after[common]) {
        ++common;
    }
    // The lists differ here, so at most one of these flags is true and its row range is not empty.
    // From [a, b] to [a, b, c, d], common is 2 and rows 2 to 3 are inserted. From [a, b, c] to
    // [a], rows 1 to 2 are removed. From [a, b, c] to [a, c], common is 1, neither flag holds and
    // the model resets.
    const bool appended = common == before.size();
    const bool truncated = common == after.size();
    if (appended) {
        beginInsertRows(QModelIndex(), static_cast<int>(common), static_cast<int>(after.size() - 1));
        // Replaced between the begin and end calls, as Qt requires, so that views see the new row
        // count only once the insertion is announced.
        m_message = message;
        endInsertRows();
    } else if (truncated) {
        beginRemoveRows(QModelIndex(), static_cast<int>(common), static_cast<int>(before.size() - 1));
        m_message = message;
        endRemoveRows();
    } else {
        beginResetModel();
        m_message = message;
        endResetModel();
    }
    if (countChanges) {
        Q_EMIT countChanged();
    }
}

QVariantMap MessageElementListModel::get(int row) const
{
    QVariantMap values;
    if (row < 0 || row >= count()) {
        return values;
    }
    const QModelIndex at = index(row);
    const QHash<int, QByteArray> names = roleNames();
    // The keys are the names from roleNames(), so a role added there appears in this map as well.
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        values.insert(QString::fromLatin1(it.value()), data(at, it.key()));
    }
    return values;
}

} // namespace parlima
