// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace parlima {

/**
 * @brief Tells QML whether a card's picture is there before it asks the image provider for it, so a
 * card whose picture file is missing goes straight to its emoji or label.
 */
class PictogramFiles : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit PictogramFiles(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    /** Whether @p source ("image://pictograms/…") names a picture file the window's provider can read. */
    Q_INVOKABLE [[nodiscard]] bool exists(const QString &source) const;
};

} // namespace parlima
