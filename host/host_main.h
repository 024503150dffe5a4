// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

class QGuiApplication;

namespace parlima {

/**
 * Opens the window, starts the application in it with the host's channel handlers, and runs the
 * event loop until the window closes or the session asks the process to end (SIGTERM, SIGINT,
 * SIGHUP). Returns 0 after a normal close, 1 when the window or the application cannot be created.
 * When Parlima already runs in this desktop session, that window is brought to the front instead and
 * 0 is returned at once, before anything is opened.
 */
int runHost(QGuiApplication &application, const QStringList &arguments);

} // namespace parlima
