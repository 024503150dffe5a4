// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace parlima {

/**
 * @brief Tells whoever started the process when the board first appeared with its cards: when the
 * variable PARLIMA_ANNOUNCE_BOARD is set, the line "parlima: board shown" goes to standard error once,
 * after the first frame that shows it has been drawn. Start-up measurements wait for that line.
 */
class StartupAnnouncer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit StartupAnnouncer(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    /** The board is in @p item's window with every card; the next drawn frame shows it. */
    Q_INVOKABLE void boardShown(QQuickItem *item);

private:
    bool m_announced = false;
};

} // namespace parlima
