// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/llm_configuration.h"

#include <ostream>

namespace parlima {

/** Lets GoogleTest show a configuration's fields in its failure messages. */
inline void PrintTo(const LlmConfiguration &configuration, std::ostream *out)
{
    *out << llmProviderName(configuration.provider()).toStdString() << " \""
         << configuration.model().toStdString() << "\" \"" << configuration.endpoint().toStdString()
         << "\" enabled=" << configuration.enabled() << " terms=" << configuration.termsAccepted();
}

} // namespace parlima
