// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/aac_symbol.h"

#include <QAbstractListModel>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace parlima {

/** @brief The board's groups (the categories without "Inicio"), each with its first card. */
class GroupListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The groups belong to their view model.")
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    /** @brief One group and the card that stands for it, if it has any. */
    struct Group
    {
        QString name;
        std::optional<AacSymbol> firstSymbol;
    };

    enum Role {
        NameRole = Qt::UserRole + 1, /**< `name`: the group's name, as selectCategory() takes it */
        HasSymbolRole,               /**< `hasSymbol`: false for an empty group (shown with a folder) */
        SymbolIdRole,                /**< `symbolId`: the first card's id */
        LabelRole,                   /**< `label`: the first card's label */
        EmojiRole,                   /**< `emoji`: the first card's glyph */
        ImageSourceRole,             /**< `imageSource`: the first card's picture URL */
        SelectedRole,                /**< `selected`: the view model's selected category */
    };
    Q_ENUM(Role)

    explicit GroupListModel(QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] int count() const { return static_cast<int>(m_groups.size()); }
    [[nodiscard]] QStringList names() const;

    void setGroups(QList<Group> groups, const QString &selected);

Q_SIGNALS:
    void countChanged();

private:
    QList<Group> m_groups;
    QString m_selected;
};

} // namespace parlima
