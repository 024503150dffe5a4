// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Screenshots of a dialog test's window in the normal look, in high contrast and at text scale 1.5,
// taken only when PARLIMA_SCREENSHOT_DIR names a folder (run the test under Xvfb with
// QT_QPA_PLATFORM=xcb for the normal renderer). The host item must have applyLook(scale, contrast).

#include "tests/support/dialog_harness.h"
#include "tests/support/run_task.h"

#include <QDir>
#include <QImage>

namespace parlima::testing {

/**
 * A host item for captureLooks(), in QML: an Item called @p objectName with applyLook(), holding
 * @p body (its properties and the dialog it opens; `host` is its id).
 */
inline QByteArray lookHostQml(const QByteArray &objectName, const QByteArray &body)
{
    return QByteArrayLiteral("import QtQuick\nimport Parlima\nItem {\n    id: host\n    objectName: \"") +
           objectName +
           QByteArrayLiteral("\"\n    function applyLook(scale, contrast) {\n"
                             "        Look.display = DisplayAdjuster.adjusted(scale, contrast, true);\n"
                             "        Look.theme = AppTheme.light(contrast, true);\n    }\n") +
           body + QByteArrayLiteral("}\n");
}

inline void captureLooks(DialogHarness &harness, QObject *host, const QString &name)
{
    const QString folder = qEnvironmentVariable("PARLIMA_SCREENSHOT_DIR");
    if (folder.isEmpty() || host == nullptr) {
        return;
    }
    QDir().mkpath(folder);
    struct Shot
    {
        const char *suffix;
        double scale;
        bool contrast;
    };
    for (const Shot &shot :
         {Shot{"normal", 1.0, false}, Shot{"contrast", 1.0, true}, Shot{"scale150", 1.5, false}}) {
        QMetaObject::invokeMethod(host, "applyLook", Q_ARG(QVariant, shot.scale),
                                  Q_ARG(QVariant, shot.contrast));
        drainEvents();
        const QImage image = harness.window().grabWindow();
        image.save(folder + u'/' + name + u'-' + QLatin1String(shot.suffix) + QStringLiteral(".png"));
    }
    QMetaObject::invokeMethod(host, "applyLook", Q_ARG(QVariant, 1.0), Q_ARG(QVariant, false));
    drainEvents();
}

} // namespace parlima::testing
