// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqml.h>

namespace parlima {

/**
 * @brief What a text field offers to choose for what is typed into it, as the attached property
 * `FieldMatches` of the field, so that the on-screen keyboard can offer the same choices:
 *
 *     FieldMatches.model: results        // a list model; each match is read by its `label` role
 *     FieldMatches.count: shownResults   // how many of its rows are matches now (all when unset)
 *     FieldMatches.onChosen: index => add(index)
 *
 * `labels` follows the model: the labels of its first `count` rows.
 */
class FieldMatches : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("FieldMatches is an attached property.")
    QML_ATTACHED(parlima::FieldMatches)
    Q_PROPERTY(QAbstractItemModel *model READ model WRITE setModel NOTIFY modelChanged FINAL)
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY labelsChanged FINAL)
    Q_PROPERTY(QStringList labels READ labels NOTIFY labelsChanged FINAL)

public:
    using QObject::QObject;

    static FieldMatches *qmlAttachedProperties(QObject *object) { return new FieldMatches(object); }
    /** The attached object of @p field, when it declares matches; otherwise null. */
    [[nodiscard]] static FieldMatches *of(QObject *field);

    [[nodiscard]] QAbstractItemModel *model() const { return m_model; }
    void setModel(QAbstractItemModel *model);
    [[nodiscard]] int count() const;
    void setCount(int count);
    [[nodiscard]] const QStringList &labels() const { return m_labels; }

    /** Chooses the match at @p index, as choosing it in the field's own list does. */
    Q_INVOKABLE void choose(int index);

Q_SIGNALS:
    void modelChanged();
    void labelsChanged();
    void chosen(int index);

private:
    void readLabels();

    QPointer<QAbstractItemModel> m_model;
    QList<QMetaObject::Connection> m_modelConnections;
    int m_count = -1;
    QStringList m_labels;
};

} // namespace parlima
