// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "communication_element.h"

#include <QList>
#include <QString>

namespace parlima {

/**
 * @brief The message: an immutable list of elements. Every operation returns a new sequence.
 */
class CommunicationSequence
{
public:
    CommunicationSequence() = default;
    explicit CommunicationSequence(QList<ElementPtr> elements)
        : m_elements(std::move(elements))
    {
    }

    /** The shared empty message. */
    [[nodiscard]] static const CommunicationSequence &empty();

    [[nodiscard]] const QList<ElementPtr> &elements() const { return m_elements; }
    [[nodiscard]] qsizetype size() const { return m_elements.size(); }
    [[nodiscard]] bool isEmpty() const { return m_elements.isEmpty(); }

    [[nodiscard]] CommunicationSequence add(ElementPtr element) const;
    /** Throws std::out_of_range for an index outside the message. */
    [[nodiscard]] CommunicationSequence removeAt(qsizetype index) const;
    /**
     * Moves the element at @p from so that it ends at @p to, counted after its removal.
     * Throws std::out_of_range when either position is outside the message.
     */
    [[nodiscard]] CommunicationSequence reorder(qsizetype from, qsizetype to) const;

    /**
     * Compact JSON describing the content: per element "id", "type", "text" and, for cards,
     * "symbolId", "lemma", "partOfSpeech" and "partOfSpeechOverridden" (only when set).
     */
    [[nodiscard]] QString fingerprint() const;

private:
    QList<ElementPtr> m_elements;
};

} // namespace parlima
