// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_scaler.h"

namespace parlima {

// Supplies one shared scaler of factor 1.0, which ProfileTextScaler also takes in place of a null
// base, so its scale can dereference m_base without a check.
std::shared_ptr<const TextScaler> LinearTextScaler::noScaling()
{
    static const std::shared_ptr<const TextScaler> scaler = std::make_shared<LinearTextScaler>(1.0);
    return scaler;
}

ProfileTextScaler::ProfileTextScaler(std::shared_ptr<const TextScaler> base, double factor)
    : m_base(base ? std::move(base) : LinearTextScaler::noScaling())
    , m_factor(factor)
{
}

} // namespace parlima
