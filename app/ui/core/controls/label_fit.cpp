// SPDX-License-Identifier: GPL-3.0-or-later
#include "label_fit.h"

#include <QFont>
#include <QFontMetricsF>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace parlima {

LabelFit::LabelFit(QObject *parent)
    : QObject(parent)
{
}

double LabelFit::pixelSizeFor(const QStringList &labels, QFont font, double width, double largest,
                              double smallest)
{
    // No size can be fitted to an empty width, so the smallest is taken; the 1.0 keeps the result
    // a usable pixel size when that is 0.
    if (width <= 0 || largest <= 0) {
        return std::max(smallest, 1.0);
    }
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    QStringList words;
    for (const QString &label : labels) {
        words.append(label.split(spaces, Qt::SkipEmptyParts));
    }
    // Whole pixels, as text is drawn, each measured: small sizes are drawn relatively wider.
    const auto fits = [&](double size) {
        // The font is a copy of the caller's, resized for each trial. The metrics are built after
        // that, as they keep the font they were given.
        font.setPixelSize(static_cast<int>(size));
        const QFontMetricsF metrics(font);
        // One pixel is kept spare: at width 100 a word 99.5 wide does not fit. With no words,
        // every size fits.
        return std::all_of(words.cbegin(), words.cend(),
                           [&](const QString &word) { return metrics.horizontalAdvance(word) + 1 <= width; });
    };
    double size = std::max(1.0, std::floor(largest));
    // With largest 18.6 and smallest 12, sizes 18 down to 13 are measured; 12 is taken unmeasured,
    // so a word may still be too wide there.
    while (size > smallest && !fits(size)) {
        size -= 1;
    }
    return std::max(std::floor(smallest), size);
}

double LabelFit::lineSizeFor(const QStringList &labels, QFont font, double width, double height,
                             double largest, double smallest)
{
    if (width <= 0 || height <= 0 || largest <= 0) {
        return std::max(smallest, 1.0);
    }
    const auto fits = [&](double size) {
        font.setPixelSize(static_cast<int>(size));
        const QFontMetricsF metrics(font);
        return metrics.height() <= height &&
               std::all_of(labels.cbegin(), labels.cend(), [&](const QString &label) {
                   // Line breaks inside a label become spaces, so it is measured as the one line
                   // it is drawn on.
                   return metrics.horizontalAdvance(label.simplified()) + 1 <= width;
               });
    };
    double size = std::max(1.0, std::floor(largest));
    while (size > smallest && !fits(size)) {
        size -= 1;
    }
    return std::max(std::floor(smallest), size);
}

} // namespace parlima
