// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app_theme.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace parlima {

/**
 * @brief How the scanning highlight and the dwell ring are drawn in a theme: a thick ring in the
 * theme's accent (another dark theme color, or black, where the accent falls short), kept apart from the
 * card by a light gap, so that it stands out at least 3:1 against the screen and the gap (7:1 in high
 * contrast) whatever color the card has.
 */
class ScanHighlightStyle
{
    Q_GADGET
    QML_VALUE_TYPE(scanHighlightStyle)
    Q_PROPERTY(QColor ring READ ring CONSTANT FINAL)
    Q_PROPERTY(QColor gap READ gap CONSTANT FINAL)
    Q_PROPERTY(QColor band READ band CONSTANT FINAL)
    Q_PROPERTY(double ringWidth READ ringWidth CONSTANT FINAL)
    Q_PROPERTY(double gapWidth READ gapWidth CONSTANT FINAL)

public:
    ScanHighlightStyle() = default;

    [[nodiscard]] static ScanHighlightStyle of(const AppTheme &theme);
    /** The contrast the ring needs against what is around it. */
    [[nodiscard]] static double requiredContrast(bool highContrast) { return highContrast ? 7.0 : 3.0; }
    /** The contrast ratio of two opaque colors, from 1 to 21. */
    [[nodiscard]] static double contrast(const QColor &first, const QColor &second);

    [[nodiscard]] QColor ring() const { return m_ring; }
    [[nodiscard]] QColor gap() const { return m_gap; }
    /** The see-through wash over a highlighted line or group. */
    [[nodiscard]] QColor band() const { return m_band; }
    [[nodiscard]] double ringWidth() const { return m_ringWidth; }
    [[nodiscard]] double gapWidth() const { return m_gapWidth; }

private:
    QColor m_ring{Qt::black};
    QColor m_gap{Qt::white};
    QColor m_band{0, 0, 0, 56};
    double m_ringWidth = 6.0;
    double m_gapWidth = 3.0;
};

/** @brief Gives QML the highlight style of a theme as `ScanHighlightStyles.of(theme)`. */
class ScanHighlightStyleFactory : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ScanHighlightStyles)
    QML_SINGLETON

public:
    explicit ScanHighlightStyleFactory(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    Q_INVOKABLE [[nodiscard]] parlima::ScanHighlightStyle of(const parlima::AppTheme &theme) const
    {
        return ScanHighlightStyle::of(theme);
    }
};

} // namespace parlima
