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
    // The theme's accent first, then its other dark colors; black whenever they fall short.
    style.m_ring = QColor(Qt::black);
    for (const QColor &candidate :
         {theme.colorScheme().secondary(), theme.colorScheme().primary(), theme.colorScheme().onSurface()}) {
        if (contrast(candidate, theme.screenBackground()) >= needed &&
            contrast(candidate, style.m_gap) >= needed) {
            style.m_ring = candidate;
            break;
        }
    }
    // A line or a group is also washed with the ring's color, light enough to keep its cards legible.
    style.m_band = style.m_ring;
    style.m_band.setAlphaF(theme.highContrast() ? 0.12F : 0.16F);
    style.m_ringWidth = theme.highContrast() ? 8.0 : 6.0;
    style.m_gapWidth = 3.0;
    return style;
}

} // namespace parlima
