// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup_announcer.h"

#include <QQuickWindow>

#include <cstdio>

namespace parlima {

// Hooks a one-shot handler to the window's next frame swap; a call made without a window leaves
// m_announced false, so a later call can still announce.
void StartupAnnouncer::boardShown(QQuickItem *item)
{
    if (m_announced || item == nullptr || item->window() == nullptr ||
        qEnvironmentVariableIsEmpty("PARLIMA_ANNOUNCE_BOARD")) {
        return;
    }
    m_announced = true;
    QQuickWindow *window = item->window();
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(
        window, &QQuickWindow::frameSwapped, this,
        [connection]() {
            QObject::disconnect(*connection);
            std::fputs("parlima: board shown\n", stderr);
            std::fflush(stderr);
        },
        Qt::DirectConnection);
    // An idle window may not draw again unasked; the request follows the connection so that its
    // frame is seen.
    window->update();
}

} // namespace parlima
