// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/repositories/llm_configuration_repository.h"
#include "app/domain/repositories/private_data_eraser.h"

#include <memory>

namespace parlima {

/**
 * @brief Removes the language-model configuration and the keys of every provider, and counts them
 * erased only when none of them is stored any more.
 */
class LlmConfigurationEraser : public PrivateDataEraser
{
public:
    explicit LlmConfigurationEraser(std::shared_ptr<const LlmConfigurationRepository> configuration);

    [[nodiscard]] QCoro::Task<> erasePrivateData() override;
    [[nodiscard]] QCoro::Task<bool> isPrivateDataErased() override;

private:
    std::shared_ptr<const LlmConfigurationRepository> m_configuration;
};

} // namespace parlima
