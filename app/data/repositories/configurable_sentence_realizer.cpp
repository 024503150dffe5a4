// SPDX-License-Identifier: GPL-3.0-or-later
#include "configurable_sentence_realizer.h"

namespace parlima {

ConfigurableSentenceRealizer::ConfigurableSentenceRealizer(std::shared_ptr<LocalSentenceRealizer> local)
    : m_local(std::move(local))
{
}

QCoro::Task<RealizedSentence> ConfigurableSentenceRealizer::realize(CommunicationSequence sequence,
                                                                    UserProfile profile)
{
    // Keep the local realiser alive while its call is suspended.
    const std::shared_ptr<LocalSentenceRealizer> local = m_local;
    auto realizing = local->realize(std::move(sequence), std::move(profile));
    co_return co_await std::move(realizing);
}

} // namespace parlima
