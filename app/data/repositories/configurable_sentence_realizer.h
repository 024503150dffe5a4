// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/use_cases/local_sentence_realizer.h"
#include "app/domain/use_cases/sentence_realizer.h"

#include <memory>

namespace parlima {

/**
 * @brief The realiser the communication view model holds. Remote models are paused, so every request
 * goes to the local realiser and its result is returned unchanged.
 */
class ConfigurableSentenceRealizer : public SentenceRealizer
{
public:
    explicit ConfigurableSentenceRealizer(std::shared_ptr<LocalSentenceRealizer> local);

    [[nodiscard]] QCoro::Task<RealizedSentence> realize(CommunicationSequence sequence,
                                                        UserProfile profile) override;

private:
    std::shared_ptr<LocalSentenceRealizer> m_local;
};

} // namespace parlima
