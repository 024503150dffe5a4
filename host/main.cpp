// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/host_main.h"

#include <QGuiApplication>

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
    QGuiApplication application(argc, argv);
    qInstallMessageHandler(defaultHandler);
    QGuiApplication::setApplicationName(QStringLiteral("Parlima"));
    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty()) {
        arguments.removeFirst();
    }
    return parlima::runHost(application, arguments);
}
