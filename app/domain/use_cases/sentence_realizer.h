// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/communication_sequence.h"
#include "app/domain/models/realized_sentence.h"
#include "app/domain/models/user_profile.h"

#include <QCoro/QCoroTask>

namespace parlima {

/** @brief Turns a message into a Spanish sentence with a few alternative wordings. */
class SentenceRealizer
{
public:
    virtual ~SentenceRealizer() = default;

    /** The realisation of @p sequence; its fingerprint lets the caller drop a stale result. */
    [[nodiscard]] virtual QCoro::Task<RealizedSentence> realize(CommunicationSequence sequence,
                                                                UserProfile profile) = 0;
};

} // namespace parlima
