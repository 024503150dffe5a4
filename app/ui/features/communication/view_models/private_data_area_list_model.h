// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/private_data_deletion.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace parlima {

/** @brief The groups of private data this session can erase, in display order, for the deletion dialog. */
class PrivateDataAreaListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The erasable areas belong to their view model.")
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    enum Role {
        AreaRole = Qt::UserRole + 1, /**< `area`: the CommunicationViewModel.Area value */
        LabelRole,                   /**< `label`: the area's name ("Tarjetas personales") */
        DescriptionRole,             /**< `description`: what erasing it does */
    };
    Q_ENUM(Role)

    explicit PrivateDataAreaListModel(QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] int count() const { return static_cast<int>(m_areas.size()); }
    [[nodiscard]] const QList<PrivateDataArea> &areas() const { return m_areas; }

    /** Takes @p areas in display order, whatever order they come in. */
    void setAreas(const QList<PrivateDataArea> &areas);

Q_SIGNALS:
    void countChanged();

private:
    QList<PrivateDataArea> m_areas;
};

} // namespace parlima
