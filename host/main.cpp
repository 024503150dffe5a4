// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/host_main.h"

#include <QApplication>

#include <cstdlib>

namespace {

QtMessageHandler defaultHandler = nullptr;

// Until the application object exists, a fatal start-up failure (no display, no platform plug-in)
// ends the process with the host's failure code instead of an abort.
void startupMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (defaultHandler != nullptr) {
        defaultHandler(type == QtFatalMsg ? QtCriticalMsg : type, context, message);
    }
    if (type == QtFatalMsg) {
        std::_Exit(1);
    }
}

} // namespace

int main(int argc, char **argv)
{
    defaultHandler = qInstallMessageHandler(startupMessageHandler);
    // A QApplication, so that Qt's file dialog can stand in where the desktop has no portal.
    QApplication application(argc, argv);
    qInstallMessageHandler(defaultHandler);
    QGuiApplication::setApplicationName(QStringLiteral("Parlima"));
    // Ties the window to its menu entry (the Wayland application id, the taskbar's icon).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.parlima.Parlima"));
    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty()) {
        arguments.removeFirst();
    }
    return parlima::runHost(application, arguments);
}
