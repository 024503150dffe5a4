// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Builds small QML snippets against the application's module, offscreen.

#include <QByteArray>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

// Generated with the application's QML module; referring to it keeps the library (and so the module's
// registration) linked into a test that uses no other symbol of it.
void qml_register_types_Parlima();

namespace parlima::testing {

/** Creates the root object of @p qml (which may `import Parlima`); null, with the errors logged, when it
 * does not load. */
inline std::unique_ptr<QObject> createQmlSnippet(QQmlEngine &engine, const QByteArray &qml)
{
    static void (*volatile const keepModule)() = &qml_register_types_Parlima;
    (void)keepModule;
    QQmlComponent component(&engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/test/Snippet.qml")));
    std::unique_ptr<QObject> object(component.create());
    if (object == nullptr) {
        ADD_FAILURE() << component.errorString().toStdString();
    }
    return object;
}

} // namespace parlima::testing
