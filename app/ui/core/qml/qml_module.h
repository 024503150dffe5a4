// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>
#include <QUrl>

namespace parlima {

/**
 * The address of a screen file of the "Parlima" QML module, given by its path below app/ui
 * (for example "root/BootstrapScreen.qml"). The module's files are compiled into this library, so
 * whoever loads a screen through this function also keeps the library, its types and its files loaded.
 */
[[nodiscard]] QUrl qmlModuleUrl(QStringView pathBelowUi);

} // namespace parlima
