// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/aac_symbol.h"
#include "app/domain/models/communication_sequence.h"
#include "app/ui/features/communication/view_models/message_element_list_model.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace parlima {

class ActivityRecorder;

/**
 * @brief What composing the message needs of its owner: the activity guard, the cards known by id, and
 * what follows an edit. The communication view model is the one implementation.
 */
class ComposingSession
{
public:
    virtual ~ComposingSession() = default;

    [[nodiscard]] virtual bool isActive() const = 0;
    [[nodiscard]] virtual bool deletingPrivateData() const = 0;
    /** A card known by id: the profile's, or one looked up earlier. */
    [[nodiscard]] virtual std::optional<AacSymbol> knownSymbol(const QString &symbolId) const = 0;
    /**
     * A card was appended as element @p elementId after @p previous (the id of the message's last card
     * before it): the owner learns the transition and lets the card be heard, by its own @p sound when
     * it has one.
     */
    virtual void cardAdded(std::optional<QString> previous, const AacSymbol &symbol, const QString &elementId,
                           const std::optional<QByteArray> &sound) = 0;
    /** Text with its own @p sound was appended as element @p elementId: the owner lets it be heard. */
    virtual void soundedTextAdded(const QString &elementId, const QByteArray &sound) = 0;
    /**
     * The message changed by an edit, an undo or a redo (`compositionRevision` has already moved): the
     * owner drops what belonged to the old message and notifies.
     */
    virtual void messageEdited() = 0;
};

/**
 * @brief The message being composed with its undo and redo history: the one way the message changes,
 * apart from erasing it with the private data.
 *
 * Every change pushes the old message on the undo stack (at most 50 entries, the oldest dropped first)
 * and empties the redo stack; undo and redo move between the two. Nothing changes while a private-data
 * deletion runs. Element ids are "element-" followed by a counter that only grows.
 */
class ComposedMessage : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The communication view model composes its message.")

    // NOTIFY changed: emitted by the owner after every change of the message.
    /** The elements of the message (roles elementId, text, isSymbol, symbolId, emoji, imageSource). */
    Q_PROPERTY(parlima::MessageElementListModel *messageElements READ messageElements CONSTANT FINAL)
    Q_PROPERTY(int messageLength READ messageLength NOTIFY changed FINAL)
    /** The message holds at least one card (saving its pictograms as favourites is offered). */
    Q_PROPERTY(bool messageHasSymbols READ messageHasSymbols NOTIFY changed FINAL)
    /** The elements' display texts joined by one space: what the review offers besides the sentence. */
    Q_PROPERTY(QString literalText READ literalText NOTIFY changed FINAL)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY changed FINAL)
    Q_PROPERTY(bool canRedo READ canRedo NOTIFY changed FINAL)
    /** Changes whenever the message changes; a review draft belongs to one value. */
    Q_PROPERTY(qint64 compositionRevision READ compositionRevision NOTIFY changed FINAL)
    /** Changes when private-data deletion erased the message: the composer clears its typed text. */
    Q_PROPERTY(qint64 messageErasureVersion READ messageErasureVersion NOTIFY changed FINAL)

public:
    /** Undo entries kept; the oldest is dropped first. */
    static constexpr qsizetype maxUndoEntries = 50;

    ComposedMessage(ComposingSession &session, std::shared_ptr<ActivityRecorder> activity,
                    QObject *parent = nullptr);

    [[nodiscard]] const CommunicationSequence &sequence() const { return m_sequence; }
    [[nodiscard]] MessageElementListModel *messageElements() const { return m_elements; }
    [[nodiscard]] int messageLength() const { return static_cast<int>(m_sequence.size()); }
    [[nodiscard]] bool messageHasSymbols() const;
    [[nodiscard]] QString literalText() const;
    [[nodiscard]] bool canUndo() const { return !m_undo.isEmpty(); }
    [[nodiscard]] bool canRedo() const { return !m_redo.isEmpty(); }
    /** The distinct symbols of the message, by symbol id, in order of first appearance. */
    [[nodiscard]] QList<AacSymbol> messageSymbols() const;
    [[nodiscard]] qint64 compositionRevision() const { return m_compositionRevision; }
    [[nodiscard]] qint64 messageErasureVersion() const { return m_erasureVersion; }

    /** Appends a card, heard by its own @p sound when given; ignored during deletion. */
    void addSymbol(const AacSymbol &symbol, const std::optional<QByteArray> &sound = std::nullopt);
    /** Appends the card with that id (from the cards, suggestions or looked-up references shown). */
    Q_INVOKABLE void addSymbol(const QString &symbolId);
    /** Appends typed text, heard by its own @p sound when given; blank text is ignored. */
    void addText(const QString &text, const std::optional<QByteArray> &sound);
    Q_INVOKABLE void addText(const QString &text) { addText(text, std::nullopt); }
    /** Makes the message one text element; ignored for blank text or while inactive. */
    Q_INVOKABLE void replaceMessageWith(const QString &text);
    Q_INVOKABLE void removeElement(const QString &elementId);
    /** Ignored for an index outside the message. */
    Q_INVOKABLE void removeAt(int index);
    Q_INVOKABLE void removeLast();
    Q_INVOKABLE void clear();
    /** Moves an element as CommunicationSequence::reorder does; ignored for positions outside the message. */
    Q_INVOKABLE void reorder(int from, int to);
    /**
     * Accepts a reordered copy of the message: same elements (by identity), none twice, in another
     * order; only while active. Anything else is ignored.
     */
    void applyReviewOrder(const CommunicationSequence &sequence);
    /** The same, given the element ids in their new order. */
    Q_INVOKABLE void applyReviewOrder(const QStringList &elementIds);
    Q_INVOKABLE void undo();
    Q_INVOKABLE void redo();

    /** Empties the message and both stacks for the erasure of private data; the owner notifies. */
    void erase();
    /** Brings the element list up to date. */
    void refreshModel();

Q_SIGNALS:
    void changed();

private:
    ElementPtr nextSymbolElement(const AacSymbol &symbol);
    ElementPtr nextTextElement(const QString &trimmedText);
    void recordChange(CommunicationSequence next);
    void afterChange();

    ComposingSession &m_session;
    std::shared_ptr<ActivityRecorder> m_activity;
    CommunicationSequence m_sequence;
    QList<CommunicationSequence> m_undo;
    QList<CommunicationSequence> m_redo;
    qint64 m_elementCounter = 0;
    qint64 m_compositionRevision = 0;
    qint64 m_erasureVersion = 0;
    MessageElementListModel *m_elements = nullptr;
};

} // namespace parlima
