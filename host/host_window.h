// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QQuickView>

namespace parlima {

/**
 * @brief The single top-level window: "Parlima" at (10, 10), 1280 × 720 logical pixels, never
 * smaller than 800 × 520. Qt's high-DPI scaling turns these into device pixels.
 */
class HostWindow : public QQuickView
{
    Q_OBJECT
public:
    static constexpr QPoint origin{10, 10};
    static constexpr QSize initialSize{1280, 720};
    static constexpr QSize minimumContentSize{800, 520};

    explicit HostWindow(QWindow *parent = nullptr);

    /** Shows the window again when minimised or hidden, raises it and asks for the focus. */
    void bringToFront();
};

} // namespace parlima
