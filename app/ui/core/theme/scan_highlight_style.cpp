// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan_highlight_style.h"

#include "hct_color.h"

namespace parlima {

// Picks the ring and gap of the scanning highlight from a theme. Contrast is measured by
// converting both colours to tones, and of() uses it to test theme colours against the screen
// background and the gap.
double ScanHighlightStyle::contrast(const QColor &first, const QColor &second)
{
    return contrastRatioOfTones(lstarOfRgb(first.rgb()), lstarOfRgb(second.rgb()));
}

ScanHighlightStyle ScanHighlightStyle::of(const AppTheme &theme)
{
    ScanHighlightStyle style;
    const double needed = requiredContrast(theme.highContrast());
    style.m_gap = QColor(Qt::white);
    // The theme's own dark colours first; black whenever they fall short.
    style.m_ring = QColor(Qt::black);
    // Primary is preferred over onSurface. The gap must be set before this loop, because each
    // candidate is also measured against it.
    for (const QColor &candidate : {theme.colorScheme().primary(), theme.colorScheme().onSurface()}) {
        if (contrast(candidate, theme.screenBackground()) >= needed &&
            contrast(candidate, style.m_gap) >= needed) {
            style.m_ring = candidate;
            break;
        }
    }
    style.m_ringWidth = theme.highContrast() ? 8.0 : 6.0;
    style.m_gapWidth = 3.0;
    return style;
}

} // namespace parlima
