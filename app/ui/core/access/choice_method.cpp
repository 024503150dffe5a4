// SPDX-License-Identifier: GPL-3.0-or-later
#include "choice_method.h"

#include <optional>

namespace parlima {

namespace {

// Empty while no scope is held, which is how current() and currentOr() know to fall back.
std::optional<ActivityAccessMethod> &running()
{
    static std::optional<ActivityAccessMethod> method;
    return method;
}

} // namespace

ActivityAccessMethod ChoiceMethod::current()
{
    return running().value_or(ActivityAccessMethod::touch);
}

ActivityAccessMethod ChoiceMethod::currentOr(ActivityAccessMethod fallback)
{
    return running().value_or(fallback);
}

ChoiceMethod::Scope::Scope(ActivityAccessMethod method)
    : m_outermost(!running().has_value())
{
    // A nested scope changes nothing: a touch scope opened inside a switch scope leaves the switch
    // method in place, and its end does not clear it.
    if (m_outermost) {
        running() = method;
    }
}

ChoiceMethod::Scope::~Scope()
{
    if (m_outermost) {
        running().reset();
    }
}

} // namespace parlima
