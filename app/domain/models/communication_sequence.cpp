// SPDX-License-Identifier: GPL-3.0-or-later
#include "communication_sequence.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace parlima {

// Implements a message as an immutable list: each edit copies the list, changes the copy and
// returns a new sequence, while the elements themselves stay shared through their pointers. The
// fingerprint serialises the content in order, so reordering different elements changes it.
const CommunicationSequence &CommunicationSequence::empty()
{
    static const CommunicationSequence instance;
    return instance;
}

CommunicationSequence CommunicationSequence::add(ElementPtr element) const
{
    QList<ElementPtr> copy = m_elements;
    copy.append(std::move(element));
    return CommunicationSequence(std::move(copy));
}

CommunicationSequence CommunicationSequence::removeAt(qsizetype index) const
{
    if (index < 0 || index >= m_elements.size()) {
        throw std::out_of_range("removeAt: index outside the message");
    }
    QList<ElementPtr> copy = m_elements;
    copy.removeAt(index);
    return CommunicationSequence(std::move(copy));
}

CommunicationSequence CommunicationSequence::reorder(qsizetype from, qsizetype to) const
{
    if (from < 0 || from >= m_elements.size() || to < 0 || to >= m_elements.size()) {
        throw std::out_of_range("reorder: position outside the message");
    }
    QList<ElementPtr> copy = m_elements;
    ElementPtr moved = copy.takeAt(from);
    // The target index counts after the removal: moving 0 to 2 in A, B, C leaves B, C and inserts
    // at 2, giving B, C, A.
    copy.insert(to, std::move(moved));
    return CommunicationSequence(std::move(copy));
}

QString CommunicationSequence::fingerprint() const
{
    // The ordered variant keeps keys in insertion order, so moving these assignments would change
    // the text. An empty message gives "[]".
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const ElementPtr &element : m_elements) {
        nlohmann::ordered_json item;
        item["id"] = element->id().toStdString();
        item["type"] = communicationElementTypeName(element->type()).toStdString();
        item["text"] = element->displayText().toStdString();
        if (element->type() == CommunicationElementType::symbol) {
            // The cast relies on SymbolElement being the class that passes the symbol type to the
            // base constructor.
            const AacSymbol &symbol = static_cast<const SymbolElement &>(*element).symbol();
            item["symbolId"] = symbol.symbolId().toStdString();
            item["lemma"] = symbol.lemma().toStdString();
            item["partOfSpeech"] = symbol.partOfSpeech().toStdString();
            // The key is written only when set, so cards without an override have no such entry.
            if (symbol.partOfSpeechOverridden()) {
                item["partOfSpeechOverridden"] = true;
            }
        }
        array.push_back(std::move(item));
    }
    return QString::fromStdString(array.dump());
}

} // namespace parlima
