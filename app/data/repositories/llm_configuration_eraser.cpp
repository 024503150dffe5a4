// SPDX-License-Identifier: GPL-3.0-or-later
#include "llm_configuration_eraser.h"

#include <exception>

namespace parlima {

// Forwards both erasure calls to the shared configuration repository and turns a failed check into
// "not erased", so a store that cannot be examined does not count as emptied.
LlmConfigurationEraser::LlmConfigurationEraser(
    std::shared_ptr<const LlmConfigurationRepository> configuration)
    : m_configuration(std::move(configuration))
{
}

QCoro::Task<> LlmConfigurationEraser::erasePrivateData()
{
    // The local copy keeps the repository alive while the call is suspended, even if this eraser
    // is destroyed meanwhile.
    const std::shared_ptr<const LlmConfigurationRepository> configuration = m_configuration;
    co_await configuration->erasePrivateData();
}

QCoro::Task<bool> LlmConfigurationEraser::isPrivateDataErased()
{
    const std::shared_ptr<const LlmConfigurationRepository> configuration = m_configuration;
    try {
        co_return co_await configuration->isPrivateDataErased();
    } catch (const std::exception &) {
        co_return false;
    }
}

} // namespace parlima
