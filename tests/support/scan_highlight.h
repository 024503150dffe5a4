// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How a person with switches decides when to press: the highlight is on the control they want, on a
// group that holds it (press to go in), or elsewhere (wait, or step on).

#include "app/ui/core/access/access_controller.h"

#include <QQuickItem>
#include <QRectF>

namespace parlima::testing {

enum class HighlightOver {
    elsewhere,
    group,  /**< a group that holds the target: choosing it goes in */
    target, /**< the target itself */
};

/** Where @p controller's highlight stands with respect to @p target. */
[[nodiscard]] inline HighlightOver highlightOver(const AccessController &controller, const QQuickItem &target)
{
    const QRectF wanted = target.mapRectToScene(QRectF(0, 0, target.width(), target.height()));
    const QRectF highlight = controller.highlightRect();
    if ((highlight.topLeft() - wanted.topLeft()).manhattanLength() < 1 &&
        qAbs(highlight.width() - wanted.width()) < 1) {
        return HighlightOver::target;
    }
    return !controller.highlightIsBack() && highlight.contains(wanted) ? HighlightOver::group
                                                                       : HighlightOver::elsewhere;
}

} // namespace parlima::testing
