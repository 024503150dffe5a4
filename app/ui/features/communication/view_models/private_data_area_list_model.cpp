// SPDX-License-Identifier: GPL-3.0-or-later
#include "private_data_area_list_model.h"

namespace parlima {

// Serves a flat, read-only list of erasable data areas to QML. setAreas() replaces the content in
// the order of allPrivateDataAreas(), and data() looks up the texts for each row on request.
PrivateDataAreaListModel::PrivateDataAreaListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int PrivateDataAreaListModel::rowCount(const QModelIndex &parent) const
{
    // List items have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : count();
}

QVariant PrivateDataAreaListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const PrivateDataArea area = m_areas.at(index.row());
    switch (role) {
    case AreaRole:
        return static_cast<int>(area);
    case Qt::DisplayRole:
    case LabelRole:
        return privateDataAreaLabel(area);
    case DescriptionRole:
        return privateDataAreaDescription(area);
    default:
        return {};
    }
}

QHash<int, QByteArray> PrivateDataAreaListModel::roleNames() const
{
    return {{AreaRole, "area"}, {LabelRole, "label"}, {DescriptionRole, "description"}};
}

void PrivateDataAreaListModel::setAreas(const QList<PrivateDataArea> &areas)
{
    QList<PrivateDataArea> ordered;
    // Walking the full list fixes the order and drops duplicates: C, A, C becomes A, C.
    for (const PrivateDataArea area : allPrivateDataAreas()) {
        if (areas.contains(area)) {
            ordered << area;
        }
    }
    if (ordered == m_areas) {
        return;
    }
    // Compared before the move overwrites the old list; an equal-sized replacement resets the
    // model without countChanged.
    const bool countChanges = ordered.size() != m_areas.size();
    beginResetModel();
    m_areas = std::move(ordered);
    endResetModel();
    if (countChanges) {
        Q_EMIT countChanged();
    }
}

} // namespace parlima
