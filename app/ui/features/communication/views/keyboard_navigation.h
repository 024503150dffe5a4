// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace parlima {

/**
 * @brief How the keyboard moves through the home screen: where a key goes in a grid of cards laid out
 * row by row, and which zone a focused control belongs to.
 *
 * In a grid, left and right go to the previous and next card in reading order (from a row's end to the next
 * row's start); up and down go a row up or down in the same column, down to the last card when the
 * last row is shorter; Home and End go to the ends of the row, with Ctrl to the first and last card.
 * At the grid's edge the focus stays where it is.
 */
class KeyboardNavigation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit KeyboardNavigation(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    /**
     * The card that @p key (a Qt::Key, with @p modifiers) moves to from card @p index of @p count cards
     * in rows of @p columns; -1 when the key does not move the focus in a grid or there is no card.
     */
    Q_INVOKABLE [[nodiscard]] static int gridStep(int key, int modifiers, int index, int count, int columns);
    /** Whether @p item is @p ancestor or lies inside it (false when either is null). */
    Q_INVOKABLE [[nodiscard]] static bool contains(const QQuickItem *ancestor, const QQuickItem *item);
};

} // namespace parlima
