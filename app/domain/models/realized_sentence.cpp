// SPDX-License-Identifier: GPL-3.0-or-later
#include "realized_sentence.h"

#include <QSet>

namespace parlima {

// Passes the main text and then the alternatives through one shared filter, so the main text wins
// over an equal alternative.
QStringList RealizedSentence::options() const
{
    QStringList options;
    QSet<QString> seen;
    const auto consider = [&](const QString &option) {
        const QString trimmed = option.trimmed();
        if (trimmed.isEmpty() || seen.contains(trimmed)) {
            return;
        }
        seen.insert(trimmed);
        // The untrimmed wording is returned: after " Hola", a later "Hola" is dropped.
        options.append(option);
    };
    consider(m_text);
    for (const QString &alternative : m_alternatives) {
        consider(alternative);
    }
    return options;
}

} // namespace parlima
