// SPDX-License-Identifier: GPL-3.0-or-later
#include "composed_message.h"

#include "app/ui/features/activity/view_models/activity_recorder.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Holds the message as a sequence that is replaced as a whole by each edit, with earlier and
// undone versions on two stacks. The editing methods check their input, build the next sequence
// and pass it to recordChange, which saves the old one; undo and redo move versions between the
// stacks. All three end in afterChange, which raises the revision before telling the session. The
// list model is not updated along the way: the owner calls refreshModel. The session is kept by
// reference and must outlive this object.
ComposedMessage::ComposedMessage(ComposingSession &session, std::shared_ptr<ActivityRecorder> activity,
                                 QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_activity(std::move(activity))
    , m_elements(new MessageElementListModel(this))
{
}

bool ComposedMessage::messageHasSymbols() const
{
    for (const ElementPtr &element : m_sequence.elements()) {
        if (element->type() == CommunicationElementType::symbol) {
            return true;
        }
    }
    return false;
}

QString ComposedMessage::literalText() const
{
    QStringList texts;
    for (const ElementPtr &element : m_sequence.elements()) {
        texts << element->displayText();
    }
    // Trimming affects the two ends only; spaces between the elements stay.
    return texts.join(u' ').trimmed();
}

QList<AacSymbol> ComposedMessage::messageSymbols() const
{
    QList<AacSymbol> symbols;
    QSet<QString> seen;
    for (const ElementPtr &element : m_sequence.elements()) {
        const auto *card = dynamic_cast<const SymbolElement *>(element.get());
        if (card != nullptr && !seen.contains(card->symbol().symbolId())) {
            seen.insert(card->symbol().symbolId());
            symbols.append(card->symbol());
        }
    }
    return symbols;
}

void ComposedMessage::addSymbol(const AacSymbol &symbol, const std::optional<QByteArray> &sound)
{
    // recordChange would refuse the card as well, but by then the recorder and the session would
    // be told of a card that was never added.
    if (m_session.deletingPrivateData()) {
        return;
    }
    std::optional<QString> previous;
    const QList<ElementPtr> &elements = m_sequence.elements();
    // Searched before the new card is appended, or it would find itself. Going backwards passes
    // over typed text: after card A and a word, the previous card is still A.
    for (auto it = elements.crbegin(); it != elements.crend(); ++it) {
        if (const auto *card = dynamic_cast<const SymbolElement *>(it->get())) {
            previous = card->symbol().symbolId();
            break;
        }
    }
    const ElementPtr element = nextSymbolElement(symbol);
    recordChange(m_sequence.add(element));
    m_activity->selected(symbol.symbolId(), symbol.label());
    m_session.cardAdded(std::move(previous), symbol, element->id(), sound);
}

void ComposedMessage::addSymbol(const QString &symbolId)
{
    if (const std::optional<AacSymbol> symbol = m_session.knownSymbol(symbolId)) {
        addSymbol(*symbol);
    }
}

void ComposedMessage::addText(const QString &text, const std::optional<QByteArray> &sound)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return;
    }
    const ElementPtr element = nextTextElement(trimmed);
    recordChange(m_sequence.add(element));
    m_activity->selected(QString(), trimmed);
    if (sound && m_session.isActive()) {
        m_session.soundedTextAdded(element->id(), *sound);
    }
}

void ComposedMessage::replaceMessageWith(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || !m_session.isActive()) {
        return;
    }
    // Goes through recordChange like other edits, so undo brings the replaced message back.
    recordChange(CommunicationSequence({nextTextElement(trimmed)}));
}

void ComposedMessage::removeElement(const QString &elementId)
{
    const QList<ElementPtr> &elements = m_sequence.elements();
    for (qsizetype index = 0; index < elements.size(); ++index) {
        if (elements[index]->id() == elementId) {
            removeAt(static_cast<int>(index));
            // The message has just changed, so the loop must not go on with the old list and
            // index.
            return;
        }
    }
}

void ComposedMessage::removeAt(int index)
{
    if (index < 0 || index >= m_sequence.size()) {
        return;
    }
    recordChange(m_sequence.removeAt(index));
}

void ComposedMessage::removeLast()
{
    if (!m_sequence.isEmpty()) {
        removeAt(static_cast<int>(m_sequence.size() - 1));
    }
}

void ComposedMessage::clear()
{
    if (!m_sequence.isEmpty()) {
        recordChange(CommunicationSequence());
        m_activity->cleared();
    }
}

void ComposedMessage::reorder(int from, int to)
{
    const qsizetype size = m_sequence.size();
    // Positions that are equal or outside the message end here, so they leave no undo entry
    // behind.
    if (from == to || from < 0 || from >= size || to < 0 || to >= size) {
        return;
    }
    recordChange(m_sequence.reorder(from, to));
}

void ComposedMessage::applyReviewOrder(const CommunicationSequence &sequence)
{
    // The equal size checked here, with the checks below that each element belongs to the message
    // and appears once, proves that the new sequence is a pure reordering.
    if (!m_session.isActive() || sequence.size() != m_sequence.size()) {
        return;
    }
    QSet<const CommunicationElement *> current;
    for (const ElementPtr &element : m_sequence.elements()) {
        current.insert(element.get());
    }
    QSet<const CommunicationElement *> seen;
    for (const ElementPtr &element : sequence.elements()) {
        if (!current.contains(element.get()) || seen.contains(element.get())) {
            return;
        }
        seen.insert(element.get());
    }
    // The same order is no change: it would add an undo step without effect and raise the revision
    // that a review draft depends on.
    if (sequence.elements() == m_sequence.elements()) {
        return;
    }
    recordChange(sequence);
}

void ComposedMessage::applyReviewOrder(const QStringList &elementIds)
{
    QList<ElementPtr> ordered;
    for (const QString &id : elementIds) {
        for (const ElementPtr &element : m_sequence.elements()) {
            if (element->id() == id) {
                ordered << element;
                break;
            }
        }
    }
    // An unknown id finds no element and makes the list shorter. An id given twice passes this
    // check, as two ids give two elements, and is refused by the other overload.
    if (ordered.size() != elementIds.size()) {
        return;
    }
    applyReviewOrder(CommunicationSequence(ordered));
}

void ComposedMessage::undo()
{
    if (m_session.deletingPrivateData() || m_undo.isEmpty()) {
        return;
    }
    // The current message must be saved before it is overwritten. With A on the undo stack and B
    // shown, A is shown afterwards and B waits on the redo stack.
    m_redo.append(m_sequence);
    m_sequence = m_undo.takeLast();
    afterChange();
    m_activity->undone();
}

void ComposedMessage::redo()
{
    if (m_session.deletingPrivateData() || m_redo.isEmpty()) {
        return;
    }
    // No limit is needed here: undo and redo only move entries, so the two stacks together never
    // hold more than recordChange allowed.
    m_undo.append(m_sequence);
    m_sequence = m_redo.takeLast();
    afterChange();
}

// Bypasses recordChange, which refuses changes during a deletion and would keep the old message
// for undo. The element counter goes on, so ids from before the erasure are not given out again.
void ComposedMessage::erase()
{
    m_sequence = CommunicationSequence();
    ++m_compositionRevision;
    m_undo.clear();
    m_redo.clear();
    ++m_erasureVersion;
}

void ComposedMessage::refreshModel()
{
    m_elements->setMessage(m_sequence);
}

ElementPtr ComposedMessage::nextSymbolElement(const AacSymbol &symbol)
{
    // Raised before use, so the first id is element-1. It does not go back on undo, so a new
    // element cannot share an id with one kept on a stack.
    ++m_elementCounter;
    return SymbolElement::create(u"element-"_s + QString::number(m_elementCounter), symbol);
}

ElementPtr ComposedMessage::nextTextElement(const QString &trimmedText)
{
    ++m_elementCounter;
    return TextElement::create(u"element-"_s + QString::number(m_elementCounter), trimmedText);
}

void ComposedMessage::recordChange(CommunicationSequence next)
{
    if (m_session.deletingPrivateData()) {
        return;
    }
    // Makes room before appending: with 50 entries the oldest goes, and the stack holds 50 again.
    if (m_undo.size() >= maxUndoEntries) {
        m_undo.removeFirst();
    }
    m_undo.append(m_sequence);
    // The undone versions followed from the message as it was before this edit, so redoing them
    // now would discard the edit.
    m_redo.clear();
    m_sequence = std::move(next);
    afterChange();
}

void ComposedMessage::afterChange()
{
    // Raised first, so that the session already reads the new revision when it is told of the
    // edit.
    ++m_compositionRevision;
    m_session.messageEdited();
}

} // namespace parlima
