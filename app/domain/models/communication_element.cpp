// SPDX-License-Identifier: GPL-3.0-or-later
#include "communication_element.h"

namespace parlima {

// Maps each element type to the fixed word written by CommunicationSequence::fingerprint; changing
// a word changes the fingerprints containing it.
QString communicationElementTypeName(CommunicationElementType type)
{
    switch (type) {
    case CommunicationElementType::symbol:
        return QStringLiteral("symbol");
    case CommunicationElementType::text:
        return QStringLiteral("text");
    }
    Q_UNREACHABLE();
}

} // namespace parlima
