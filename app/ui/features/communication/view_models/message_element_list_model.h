// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/communication_sequence.h"

#include <QAbstractListModel>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace parlima {

/** @brief The elements of the message being composed, for the phrase lane and the order dialog. */
class MessageElementListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The message belongs to its view model.")
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
    // Every element's display text, in order: what the lane fits its one text size to.
    Q_PROPERTY(QStringList texts READ texts NOTIFY textsChanged FINAL)

public:
    enum Role {
        ElementIdRole =
            Qt::UserRole + 1, /**< `elementId`: "element-" and a number, unique in the view model */
        TextRole,             /**< `text`: the element's display text */
        IsSymbolRole,         /**< `isSymbol`: a card (true) or typed text (false) */
        SymbolIdRole,         /**< `symbolId`: the card's id; empty for text */
        EmojiRole,            /**< `emoji`: the card's glyph; empty for text */
        ImageSourceRole,      /**< `imageSource`: the card's picture URL; empty for text */
    };
    Q_ENUM(Role)

    explicit MessageElementListModel(QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] int count() const { return static_cast<int>(m_message.size()); }
    /** The element at @p row as a map of its roles (empty outside the message). */
    Q_INVOKABLE [[nodiscard]] QVariantMap get(int row) const;
    [[nodiscard]] QStringList texts() const;

    /** Shows @p message: rows that keep their element are kept, so the lane does not flicker. */
    void setMessage(const CommunicationSequence &message);

Q_SIGNALS:
    void countChanged();
    void textsChanged();

private:
    CommunicationSequence m_message;
};

} // namespace parlima
