// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace parlima {

/**
 * @brief One label size for a whole zone of cards: the largest size, up to the zone's own, at which
 * the longest word of any of its labels fits the width of a card. Labels then wrap between words
 * only, and no card's text is smaller than its neighbours'. Labels shown alone on one line (particles)
 * have their own size per zone, at which the longest of them fits its card.
 */
class LabelFit : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit LabelFit(QObject *parent = nullptr);

    /**
     * The pixel size for @p labels drawn in @p font (the labels' own, as QML resolves it) on @p width
     * pixels: @p largest when every word fits, else smaller by whole pixels, never below
     * @p smallest.
     */
    Q_INVOKABLE [[nodiscard]] static double pixelSizeFor(const QStringList &labels, QFont font, double width,
                                                         double largest, double smallest);
    /**
     * The pixel size for @p labels each drawn whole on one line (a particle card's large label) in
     * @p font on @p width by @p height pixels: @p largest when every label and its line fit, else smaller
     * by whole pixels, never below @p smallest.
     */
    Q_INVOKABLE [[nodiscard]] static double lineSizeFor(const QStringList &labels, QFont font, double width,
                                                        double height, double largest, double smallest);
};

} // namespace parlima
