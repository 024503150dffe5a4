// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/ui/core/access/scan_engine.h"

#include <QPointF>
#include <QPointer>
#include <QQuickItem>

namespace parlima {

class ScanTarget;

/**
 * @brief The scan targets under one item as a ScanTree, read from the items as they are shown.
 *
 * Hidden and disabled items are left out, and so is what a clipping view keeps out of sight, except
 * in a view that scrolls (and in an open list), which scrolls to the highlighted entry
 * (scrollIntoView()); pointing finds only what shows. Siblings are taken in
 * reading order: top to bottom by lines, and left to right within a line; what a view that scrolls holds
 * is taken together, where the view stands, so the order does not change as the view scrolls. The items of a
 * `Rows` group are split into its lines; a line of one item is that item itself, and a group of one line
 * holds the items directly.
 *
 * A list or grid view makes only the rows near what it shows. When it holds rows it has not made, it is
 * read by its model's indexes instead: one entry per row (per line of a grid), made or not, in blocks
 * of lines when it has more than longListLines of them, so that few steps reach any row; a row not made
 * yet is made when the highlight comes to it (scrollIntoView()). Its header and footer stay before and
 * after the rows.
 */
class ItemScanTree : public ScanTree
{
public:
    /** @brief One target and what it holds. */
    struct Node
    {
        QPointer<QQuickItem> item;
        QPointer<ScanTarget> target;
        bool group = false;
        QList<Node> children;
        /** Where it can be seen, in scene coordinates: the views around it clip it to this. */
        QRectF clip{-1e9, -1e9, 2e9, 2e9};
        /**
         * Where it stands among its siblings, in scene coordinates, when not where it is drawn: what a
         * view that scrolls holds stands, in its own order, where the view is, however far it is scrolled.
         */
        QRectF place = QRectF();
        /**
         * In a list or grid view too long to have every row made: the view, and the first and last
         * index of its model the node stands for (a row, a line of a grid, or a block of lines).
         */
        QPointer<QQuickItem> view{};
        int first = -1;
        int last = -1;
        /** A row of such a view that is not made yet: it is made when the highlight comes to it. */
        bool unmade = false;
        /** A block of lines of such a view: drawn where the view shows it, named by its first and last. */
        bool block = false;
    };

    /** A long view's lines are grouped in blocks once there are more than this many. */
    static constexpr int longListLines = 8;

    /**
     * Reads the targets under @p root again. In an open @p list (a drop-down's) every button is an
     * entry, and the top group ends with a "back up one level" entry that leaves the list.
     */
    void rebuild(QQuickItem *root, bool list = false);

    [[nodiscard]] QQuickItem *root() const { return m_root; }
    [[nodiscard]] int childCount(const ScanPath &group) const override;
    [[nodiscard]] bool isGroup(const ScanPath &path) const override;
    [[nodiscard]] bool topLeavable() const override { return m_list; }
    /** The node at @p path, or null. */
    [[nodiscard]] const Node *node(const ScanPath &path) const;
    /** The innermost item target seen under the scene point @p point, or null. */
    [[nodiscard]] const Node *itemAt(QPointF point) const;
    /** The scroll bar of a view that scrolls under the scene point @p point, or null. */
    [[nodiscard]] QQuickItem *scrollBarAt(QPointF point) const;
    /**
     * Pages the view of @p bar (a scroll bar) one view's length towards @p point (scene coordinates):
     * up when it is above the middle of the bar's handle, down otherwise. False when it was at that end.
     */
    static bool page(QQuickItem *bar, QPointF point);
    /**
     * Scrolls the view holding @p node (a line: all its items) until the node is in sight. True when a
     * list or grid view was moved to the rows of @p node: the rows it made are read by the next rebuild().
     */
    bool scrollIntoView(const Node *node) const;

private:
    QPointer<QQuickItem> m_root;
    bool m_list = false;
    Node m_top;
};

} // namespace parlima
