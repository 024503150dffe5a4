// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/aac_symbol.h"

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QtQml/qqmlregistration.h>

namespace parlima {

/**
 * @brief The catalogue cards loaded so far, in rank order, for the catalogue dialog's grid. A card knows
 * whether its pictogram is already in the personal vocabulary. Pages are appended, so the rows already
 * shown keep their delegates while more are loaded.
 */
class CatalogSymbolListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The catalogue view model owns its results.")
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    enum Role {
        SymbolIdRole = Qt::UserRole + 1, /**< `symbolId`: "arasaac:" and the number */
        LabelRole,                       /**< `label`: the caption */
        ImageSourceRole,  /**< `imageSource`: "image://pictograms/…", empty without a picture */
        EmojiRole,        /**< `emoji`: glyph shown when the picture cannot be; may be empty */
        CategoryRole,     /**< `category`: the board category the catalogue gives it */
        InVocabularyRole, /**< `inVocabulary`: already among the personal pictograms */
    };
    Q_ENUM(Role)

    explicit CatalogSymbolListModel(QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] int count() const { return static_cast<int>(m_symbols.size()); }
    [[nodiscard]] const QList<AacSymbol> &symbols() const { return m_symbols; }
    [[nodiscard]] std::optional<AacSymbol> find(const QString &symbolId) const;

    void reset(QList<AacSymbol> symbols);
    void append(const QList<AacSymbol> &symbols);
    /** Marks the cards whose ids are in @p ids as in the vocabulary, the others as not. */
    void setVocabularyIds(QSet<QString> ids);

    /** The picture URL of @p symbol for QML images, empty when it has none. */
    [[nodiscard]] static QString imageSourceOf(const AacSymbol &symbol);

Q_SIGNALS:
    void countChanged();

private:
    QList<AacSymbol> m_symbols;
    QSet<QString> m_vocabularyIds;
};

} // namespace parlima
