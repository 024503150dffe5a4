// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/aac_symbol.h"
#include "app/ui/features/communication/view_models/row_updates.h"

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace parlima {

/**
 * @brief A list of cards for QML: the quick-access row, a group's cards, the suggestions, search
 * results, the personal pictograms and the catalog's pages. Cards are activated by their `symbolId`.
 * A card knows whether it is one of the personal pictograms. Pages can be appended, so the rows already
 * shown keep their delegates while more are loaded.
 */
class SymbolListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Card lists belong to their view model.")
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
    // Every card's label, in order: what a zone fits its one label size to.
    Q_PROPERTY(QStringList labels READ labels NOTIFY labelsChanged FINAL)
    // The labels of the particle cards, shown large and alone: what a zone fits their one size to.
    Q_PROPERTY(QStringList particleLabels READ particleLabels NOTIFY labelsChanged FINAL)

public:
    enum Role {
        SymbolIdRole = Qt::UserRole + 1, /**< `symbolId`: stable id the verbs take */
        LabelRole,                       /**< `label`: text shown on the card */
        LemmaRole,                       /**< `lemma`: dictionary form */
        EmojiRole,                       /**< `emoji`: glyph when the picture cannot be shown; may be empty */
        ImageSourceRole, /**< `imageSource`: "image://pictograms/…" URL of the picture, empty without one */
        CategoryRole,    /**< `category`: the card's group */
        PartOfSpeechRole, /**< `partOfSpeech`: "noun", "verb", … */
        ParticleRole,     /**< `particle`: the card belongs to "Partículas" (shown as its label alone) */
        PersonalRole,     /**< `personal`: a pictogram of the personal vocabulary */
        WordClassRole,    /**< `wordClass`: what colors the card, see wordClassOf() */
    };
    Q_ENUM(Role)

    /** How setSymbols() tells views of a new list. */
    enum class Updates {
        reset,  /**< one reset: views build every card again and start over (their current row too) */
        byRows, /**< by rows: the cards that stay keep their delegates; for lists redone on every tap */
    };

    explicit SymbolListModel(QObject *parent = nullptr, Updates updates = Updates::reset);

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] int count() const { return static_cast<int>(m_symbols.size()); }
    [[nodiscard]] const QList<AacSymbol> &symbols() const { return m_symbols; }
    /** The card at @p row as a map of its roles (empty outside the list). */
    Q_INVOKABLE [[nodiscard]] QVariantMap get(int row) const;
    [[nodiscard]] QStringList labels() const;
    [[nodiscard]] QStringList particleLabels() const;

    /** The card with @p symbolId, if it is in the list. */
    [[nodiscard]] std::optional<AacSymbol> find(const QString &symbolId) const;
    /** The ids of the cards marked as personal pictograms. */
    [[nodiscard]] const QSet<QString> &personalIds() const { return m_personal; }

    /**
     * Replaces the cards, as the list's Updates say; nothing happens when they are the same cards with
     * the same fields.
     */
    void setSymbols(QList<AacSymbol> symbols, QSet<QString> personalIds = {});
    /** Adds @p symbols after the cards already listed. */
    void append(const QList<AacSymbol> &symbols);
    /** Marks the cards whose ids are in @p ids as personal pictograms, the others as not. */
    void setPersonalIds(QSet<QString> ids);

    /**
     * The word class that colors @p symbol's card, one key for built-in, core, catalog and personal
     * cards: "people" (pronouns), "actions" (verbs), "social" (answers, needs and set phrases), "time",
     * "nouns", "descriptions" (adjectives and adverbs) and, for the core words, "questions"; empty for
     * the others (particles: a white card). A core word carries its class as a tag ("question", "time").
     */
    [[nodiscard]] static QString wordClassOf(const AacSymbol &symbol);

    /** The picture URL of @p symbol for QML images, empty when it has none. */
    [[nodiscard]] static QString imageSourceOf(const AacSymbol &symbol);

Q_SIGNALS:
    void countChanged();
    void labelsChanged();

private:
    RowNotifications rowNotifications();

    Updates m_updates;
    QList<AacSymbol> m_symbols;
    QSet<QString> m_personal;
};

} // namespace parlima
