// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "aac_symbol.h"

#include <QString>

#include <memory>

namespace parlima {

enum class CommunicationElementType {
    symbol, /**< a pictogram card */
    text,   /**< typed text */
};

/** The name of @p type as the fingerprint writes it ("symbol", "text"). */
[[nodiscard]] QString communicationElementTypeName(CommunicationElementType type);

/**
 * @brief One element of a message. Elements compare by identity: hold them through ElementPtr and
 * compare the pointers.
 */
class CommunicationElement
{
public:
    CommunicationElement(const CommunicationElement &) = delete;
    CommunicationElement &operator=(const CommunicationElement &) = delete;
    virtual ~CommunicationElement() = default;

    [[nodiscard]] const QString &id() const { return m_id; }
    [[nodiscard]] CommunicationElementType type() const { return m_type; }
    /** The text that stands for the element on screen and in the fallback sentence. */
    [[nodiscard]] virtual const QString &displayText() const = 0;

protected:
    CommunicationElement(QString id, CommunicationElementType type)
        : m_id(std::move(id))
        , m_type(type)
    {
    }

private:
    QString m_id;
    CommunicationElementType m_type;
};

using ElementPtr = std::shared_ptr<const CommunicationElement>;

/** @brief A message element made of a pictogram card. */
class SymbolElement final : public CommunicationElement
{
public:
    SymbolElement(QString id, AacSymbol symbol)
        : CommunicationElement(std::move(id), CommunicationElementType::symbol)
        , m_symbol(std::move(symbol))
    {
    }

    static ElementPtr create(QString id, AacSymbol symbol)
    {
        return std::make_shared<const SymbolElement>(std::move(id), std::move(symbol));
    }

    [[nodiscard]] const AacSymbol &symbol() const { return m_symbol; }
    [[nodiscard]] const QString &displayText() const override { return m_symbol.label(); }

private:
    AacSymbol m_symbol;
};

/** @brief A message element made of typed text (already trimmed and not empty). */
class TextElement final : public CommunicationElement
{
public:
    TextElement(QString id, QString text)
        : CommunicationElement(std::move(id), CommunicationElementType::text)
        , m_text(std::move(text))
    {
    }

    static ElementPtr create(QString id, QString text)
    {
        return std::make_shared<const TextElement>(std::move(id), std::move(text));
    }

    [[nodiscard]] const QString &text() const { return m_text; }
    [[nodiscard]] const QString &displayText() const override { return m_text; }

private:
    QString m_text;
};

} // namespace parlima
