// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtQuick/private/qaccessiblequickitem_p.h>

namespace parlima {

/**
 * What assistive technology reads of a text input: its text as the screen shows it. While the input
 * hides what is typed (a key, a password), its content reads as the mask characters it shows, and its
 * text changes are reported masked, so the hidden text never leaves the program through the
 * accessibility bus; once the input shows its text again, assistive technology reads it too.
 *
 * Installed for every text input when the application starts (the library does it by itself).
 */
class HiddenTextAccessible final : public QAccessibleQuickItem
{
public:
    explicit HiddenTextAccessible(QQuickItem *input);

    /// Whether the input currently hides its text on screen.
    [[nodiscard]] static bool hidesText(const QObject *input);
    /// What the input shows for text of this many characters while it hides it.
    [[nodiscard]] static QString maskFor(const QObject *input, qsizetype length);

    [[nodiscard]] QAccessible::State state() const override;
    [[nodiscard]] QString text(QAccessible::Text textType) const override;
    [[nodiscard]] QString text(int startOffset, int endOffset) const override;
    [[nodiscard]] int characterCount() const override;

private:
    [[nodiscard]] QString shownText() const;
};

/// Makes text inputs use HiddenTextAccessible and masks their text-change events while they hide text.
void installHiddenTextAccessibility();

} // namespace parlima
