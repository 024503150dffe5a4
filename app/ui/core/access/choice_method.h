// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/activity_record.h"

namespace parlima {

/**
 * @brief How the choice being made right now was made: whoever turns a person's input into a choice
 * (a touch on a card, a key on the focused card, the scanning highlight, a dwell) holds a Scope while
 * the choice runs, and whatever records the choice reads current(). Choices run synchronously on the UI
 * thread, so the outermost scope is the one that counts: a switch that presses a card's accessibility
 * action stays a switch choice inside.
 */
class ChoiceMethod
{
public:
    /** The method of the choice running now; a touch when no scope is held (an assistive press). */
    [[nodiscard]] static ActivityAccessMethod current();
    /** The method of the choice running now, or @p fallback when no scope is held. */
    [[nodiscard]] static ActivityAccessMethod currentOr(ActivityAccessMethod fallback);

    /** @brief Marks the choices made during its life as made with one method. */
    class Scope
    {
    public:
        explicit Scope(ActivityAccessMethod method);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        bool m_outermost;
    };
};

} // namespace parlima
