// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace parlima {

/** @brief What the options menu of a saved-item list does to the list itself. */
class SavedItemLists : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit SavedItemLists(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    /**
     * A copy of @p items in which the item at @p index moved one place up ("up") or down (any other
     * action). The list comes back unchanged when there is no place to move to.
     */
    Q_INVOKABLE [[nodiscard]] static QVariantList move(const QString &action, int index, QVariantList items);
};

} // namespace parlima
