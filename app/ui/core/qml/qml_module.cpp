// SPDX-License-Identifier: GPL-3.0-or-later
#include "qml_module.h"

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Appends the path unchanged to the module's resource prefix, which already ends in a slash.
QUrl qmlModuleUrl(QStringView pathBelowUi)
{
    return QUrl(u"qrc:/qt-project.org/imports/Parlima/ui/"_s + pathBelowUi.toString());
}

} // namespace parlima
