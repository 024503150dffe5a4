// SPDX-License-Identifier: GPL-3.0-or-later
#include "field_matches.h"

#include <algorithm>

namespace parlima {

// Keeps a list of label strings in step with a list model and passes a chosen index back through
// chosen(). Each change in the model or in the row limit leads to readLabels(), which rebuilds the
// whole list and announces it.
FieldMatches *FieldMatches::of(QObject *field)
{
    if (field == nullptr) {
        return nullptr;
    }
    // Passing false only looks the attached object up, so asking about a field never creates one.
    return qobject_cast<FieldMatches *>(qmlAttachedPropertiesObject<FieldMatches>(field, false));
}

void FieldMatches::setModel(QAbstractItemModel *model)
{
    if (m_model == model) {
        return;
    }
    for (const QMetaObject::Connection &connection : std::as_const(m_modelConnections)) {
        disconnect(connection);
    }
    m_modelConnections.clear();
    m_model = model;
    if (m_model != nullptr) {
        const auto reread = [this] { readLabels(); };
        m_modelConnections = {
            connect(m_model, &QAbstractItemModel::modelReset, this, reread),
            connect(m_model, &QAbstractItemModel::rowsInserted, this, reread),
            connect(m_model, &QAbstractItemModel::rowsRemoved, this, reread),
            connect(m_model, &QAbstractItemModel::rowsMoved, this, reread),
            connect(m_model, &QAbstractItemModel::dataChanged, this, reread),
            // A model that goes away holds no matches: it is not read while it goes.
            connect(m_model, &QObject::destroyed, this,
                    [this] {
                        m_labels.clear();
                        Q_EMIT labelsChanged();
                    }),
        };
    }
    // The labels are read before modelChanged() goes out, so its handlers already see those of the
    // new model.
    readLabels();
    Q_EMIT modelChanged();
}

int FieldMatches::count() const
{
    const int rows = m_model != nullptr ? m_model->rowCount() : 0;
    // A negative m_count means no limit. A limit of 5 gives 3 on a model of 3 rows and 5 on one of
    // 8.
    return m_count < 0 ? rows : std::min(m_count, rows);
}

void FieldMatches::setCount(int count)
{
    if (m_count == count) {
        return;
    }
    m_count = count;
    // This also notifies count, which shares labelsChanged() with labels.
    readLabels();
}

void FieldMatches::choose(int index)
{
    if (index >= 0 && index < count()) {
        Q_EMIT chosen(index);
    }
}

void FieldMatches::readLabels()
{
    QStringList labels;
    if (m_model != nullptr) {
        // Looks the role number up by its name; a model without a "label" role is read by its
        // display role.
        const int role = m_model->roleNames().key(QByteArrayLiteral("label"), Qt::DisplayRole);
        const int rows = count();
        for (int row = 0; row < rows; ++row) {
            labels.append(m_model->data(m_model->index(row, 0), role).toString());
        }
    }
    m_labels = labels;
    Q_EMIT labelsChanged();
}

} // namespace parlima
