// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtQuick/private/qaccessiblequickitem_p.h>

namespace parlima {

/**
 * What assistive technology reads of a static text (a label, a heading, an alert): its text, never
 * offered as a place the focus can go. Qt Quick reports texts inside a dialog as focusable, so a
 * screen reader stops on every line of a dialog as if it were a control.
 *
 * Installed for every text item when the application starts (the library does it by itself).
 */
class StaticTextAccessible final : public QAccessibleQuickItem
{
public:
    explicit StaticTextAccessible(QQuickItem *text);

    [[nodiscard]] QAccessible::State state() const override;
};

} // namespace parlima
