// SPDX-License-Identifier: GPL-3.0-or-later
#include "communication_view_model.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

std::shared_ptr<CommunicationViewModel> CommunicationViewModel::create(Dependencies dependencies)
{
    return std::shared_ptr<CommunicationViewModel>(new CommunicationViewModel(std::move(dependencies)));
}

CommunicationViewModel::CommunicationViewModel(Dependencies dependencies)
    : m_dependencies(std::move(dependencies))
{
}

bool CommunicationViewModel::isActive() const
{
    return !m_disposed && m_screenOpen && !m_deletingPrivateData && !m_leavingProfile;
}

void CommunicationViewModel::dispose()
{
    if (m_disposed) {
        return;
    }
    m_screenOpen = false;
    m_disposed = true;
    ++m_contextToken;
    ++m_reviewRevision;
    ++m_speechToken;
}

bool CommunicationViewModel::playbackActive() const
{
    return m_playbackStatus == PlaybackStatus::starting || m_playbackStatus == PlaybackStatus::speaking ||
           m_playbackStatus == PlaybackStatus::pausing;
}

QList<AacSymbol> CommunicationViewModel::messageSymbols() const
{
    QList<AacSymbol> symbols;
    QSet<QString> seen;
    for (const ElementPtr &element : m_message.elements()) {
        const auto *card = dynamic_cast<const SymbolElement *>(element.get());
        if (card != nullptr && !seen.contains(card->symbol().symbolId())) {
            seen.insert(card->symbol().symbolId());
            symbols.append(card->symbol());
        }
    }
    return symbols;
}

void CommunicationViewModel::addSymbol(const AacSymbol &symbol)
{
    if (m_deletingPrivateData) {
        return;
    }
    std::optional<QString> previous;
    const QList<ElementPtr> &elements = m_message.elements();
    for (auto it = elements.crbegin(); it != elements.crend(); ++it) {
        if (const auto *card = dynamic_cast<const SymbolElement *>(it->get())) {
            previous = card->symbol().symbolId();
            break;
        }
    }
    recordChange(m_message.add(nextSymbolElement(symbol)));
    // The learned transition is a side note: its failure never reaches the message.
    auto learning = learnSelection(std::move(previous), symbol.symbolId());
    Q_UNUSED(learning);
}

void CommunicationViewModel::addText(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return;
    }
    recordChange(m_message.add(nextTextElement(trimmed)));
}

void CommunicationViewModel::replaceMessageWith(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || !isActive()) {
        return;
    }
    recordChange(CommunicationSequence({nextTextElement(trimmed)}));
}

void CommunicationViewModel::removeElement(const QString &id)
{
    const QList<ElementPtr> &elements = m_message.elements();
    for (qsizetype index = 0; index < elements.size(); ++index) {
        if (elements[index]->id() == id) {
            removeAt(index);
            return;
        }
    }
}

void CommunicationViewModel::removeAt(qsizetype index)
{
    if (index < 0 || index >= m_message.size()) {
        return;
    }
    recordChange(m_message.removeAt(index));
}

void CommunicationViewModel::removeLast()
{
    if (!m_message.isEmpty()) {
        removeAt(m_message.size() - 1);
    }
}

void CommunicationViewModel::clear()
{
    if (!m_message.isEmpty()) {
        recordChange(CommunicationSequence());
    }
}

void CommunicationViewModel::reorder(qsizetype from, qsizetype to)
{
    const qsizetype size = m_message.size();
    if (from == to || from < 0 || from >= size || to < 0 || to >= size) {
        return;
    }
    recordChange(m_message.reorder(from, to));
}

void CommunicationViewModel::applyReviewOrder(const CommunicationSequence &sequence)
{
    if (!isActive() || sequence.size() != m_message.size()) {
        return;
    }
    QSet<const CommunicationElement *> current;
    for (const ElementPtr &element : m_message.elements()) {
        current.insert(element.get());
    }
    QSet<const CommunicationElement *> seen;
    for (const ElementPtr &element : sequence.elements()) {
        if (!current.contains(element.get()) || seen.contains(element.get())) {
            return;
        }
        seen.insert(element.get());
    }
    if (sequence.elements() == m_message.elements()) {
        return;
    }
    recordChange(sequence);
}

void CommunicationViewModel::undo()
{
    if (m_deletingPrivateData || m_undo.isEmpty()) {
        return;
    }
    m_redo.append(m_message);
    m_message = m_undo.takeLast();
    afterMessageChange();
}

void CommunicationViewModel::redo()
{
    if (m_deletingPrivateData || m_redo.isEmpty()) {
        return;
    }
    m_undo.append(m_message);
    m_message = m_redo.takeLast();
    afterMessageChange();
}

ElementPtr CommunicationViewModel::nextSymbolElement(const AacSymbol &symbol)
{
    ++m_elementCounter;
    return SymbolElement::create(u"element-"_s + QString::number(m_elementCounter), symbol);
}

ElementPtr CommunicationViewModel::nextTextElement(const QString &trimmedText)
{
    ++m_elementCounter;
    return TextElement::create(u"element-"_s + QString::number(m_elementCounter), trimmedText);
}

void CommunicationViewModel::recordChange(CommunicationSequence next)
{
    if (m_deletingPrivateData) {
        return;
    }
    if (m_undo.size() >= maxUndoEntries) {
        m_undo.removeFirst();
    }
    m_undo.append(m_message);
    m_redo.clear();
    m_message = std::move(next);
    afterMessageChange();
}

void CommunicationViewModel::afterMessageChange()
{
    ++m_compositionRevision;
    const bool wasPlaying = playbackActive();
    m_speakingText.reset();
    if (wasPlaying || m_playbackStatus == PlaybackStatus::paused ||
        m_playbackStatus == PlaybackStatus::realizing || m_playbackStatus == PlaybackStatus::error) {
        m_playbackStatus = PlaybackStatus::idle;
    }
    // Pending suggestions, a pending realisation and any utterance belong to the old message.
    ++m_contextToken;
    ++m_reviewRevision;
    ++m_speechToken;
    m_errorMessage.reset();
    notify();
}

QCoro::Task<> CommunicationViewModel::learnSelection(std::optional<QString> previous, QString chosen)
{
    auto self = shared_from_this();
    try {
        std::function<QCoro::Task<>()> write = [selections = m_dependencies.selections, previous, chosen]() {
            return selections->recordSelection(previous, chosen);
        };
        auto recording = m_dependencies.barrier->write(std::move(write));
        co_await std::move(recording);
    } catch (...) {
        // A refused or failed write only loses one learned transition.
    }
}

void CommunicationViewModel::notify()
{
    Q_EMIT changed();
}

} // namespace parlima
