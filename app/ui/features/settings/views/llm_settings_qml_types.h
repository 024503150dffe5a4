// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/ui/features/settings/view_models/llm_settings_view_model.h"

#include <QObject>
#include <QtQml/qqml.h>

namespace parlima {

/** @brief Makes the language-model settings view model (built without QtQml) known to QML by type. */
struct LlmSettingsViewModelForeign
{
    Q_GADGET
    QML_FOREIGN(parlima::LlmSettingsViewModel)
    QML_NAMED_ELEMENT(LlmSettingsViewModel)
    QML_UNCREATABLE("The profile session makes the language-model settings view model.")
};

} // namespace parlima
