// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/host_main.h"

#include <QGuiApplication>

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Parlima"));
    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty()) {
        arguments.removeFirst();
    }
    return parlima::runHost(application, arguments);
}
