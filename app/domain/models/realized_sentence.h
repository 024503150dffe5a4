// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace parlima {

/**
 * @brief The realised text of a message, the fingerprint of the message it was made for, and other
 * wordings of it.
 */
class RealizedSentence
{
public:
    RealizedSentence(QString text, QString fingerprint, QStringList alternatives)
        : m_text(std::move(text))
        , m_fingerprint(std::move(fingerprint))
        , m_alternatives(std::move(alternatives))
    {
    }

    /** One or more sentences joined by one space; empty for an empty message. */
    [[nodiscard]] const QString &text() const { return m_text; }
    [[nodiscard]] const QString &fingerprint() const { return m_fingerprint; }
    /** Other wordings, without the main text. */
    [[nodiscard]] const QStringList &alternatives() const { return m_alternatives; }

    /** The text, then the alternatives, leaving out blank ones and repeats (compared trimmed). */
    [[nodiscard]] QStringList options() const;

    bool operator==(const RealizedSentence &other) const = default;

private:
    QString m_text;
    QString m_fingerprint;
    QStringList m_alternatives;
};

} // namespace parlima
