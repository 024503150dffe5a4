// SPDX-License-Identifier: GPL-3.0-or-later
#include "item_scan_tree.h"

#include "scan_target.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <vector>

namespace parlima {

namespace {

using Node = ItemScanTree::Node;

QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

/** Where @p node stands among its siblings in reading order. */
QRectF placeOf(const Node &node)
{
    return node.place.isNull() ? sceneRect(node.item) : node.place;
}

/**
 * Splits @p nodes into the lines they are laid out in, top to bottom, each left to right, by where they
 * are drawn or (@p placed) by where they stand.
 */
QList<QList<Node>> linesOf(QList<Node> nodes, bool placed = false)
{
    const auto rectOf = [placed](const Node &node) { return placed ? placeOf(node) : sceneRect(node.item); };
    std::stable_sort(nodes.begin(), nodes.end(), [&rectOf](const Node &left, const Node &right) {
        return rectOf(left).center().y() < rectOf(right).center().y();
    });
    QList<QList<Node>> lines;
    qreal lineBottom = 0;
    for (Node &node : nodes) {
        const QRectF rect = rectOf(node);
        // An item whose middle lies below the line's lowest edge starts the next line.
        if (lines.isEmpty() || rect.center().y() > lineBottom) {
            lines.append(QList<Node>());
            lineBottom = rect.bottom();
        } else {
            lineBottom = std::max(lineBottom, rect.bottom());
        }
        lines.last().append(std::move(node));
    }
    for (QList<Node> &line : lines) {
        std::stable_sort(line.begin(), line.end(), [&rectOf](const Node &left, const Node &right) {
            return rectOf(left).left() < rectOf(right).left();
        });
    }
    return lines;
}

void sortInReadingOrder(QList<Node> &nodes)
{
    QList<Node> ordered;
    for (QList<Node> &line : linesOf(std::move(nodes), true)) {
        ordered.append(std::move(line));
    }
    // What is marked leading goes first, the rest keeps its reading order.
    std::stable_partition(ordered.begin(), ordered.end(),
                          [](const Node &node) { return node.target != nullptr && node.target->leading(); });
    nodes = std::move(ordered);
}

bool scrolls(const QQuickItem *item)
{
    return item->inherits("QQuickFlickable");
}

bool isItemView(const QQuickItem *item)
{
    return item->inherits("QQuickItemView");
}

/** The row a list or grid view made for @p index, or null while it has not made one. */
QQuickItem *madeRow(QQuickItem *view, int index)
{
    QQuickItem *row = nullptr;
    QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, index));
    return row;
}

/** Positions @p view so that the row at @p index shows whole (ItemView.Contain). */
void showRow(QQuickItem *view, int index)
{
    constexpr int contain = 4;
    QMetaObject::invokeMethod(view, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, contain));
}

/** Whether @p view, a list or grid view, holds rows it has not made. */
bool hasUnmadeRows(QQuickItem *view)
{
    const int count = view->property("count").toInt();
    for (int index = 0; index < count; ++index) {
        if (madeRow(view, index) == nullptr) {
            return true;
        }
    }
    return false;
}

/** How many model indexes stand side by side in one line of @p view: a grid's columns, else one. */
int indexesPerLine(const QQuickItem *view)
{
    if (!view->inherits("QQuickGridView") || view->property("flow").toInt() != 0) {
        return 1;
    }
    const qreal cell = view->property("cellWidth").toReal();
    return cell > 0 ? std::max(1, int(view->width() / cell)) : 1;
}

/** Anything drawn anywhere: no clipping ancestor yet. */
const QRectF unclipped(-1e9, -1e9, 2e9, 2e9);

/**
 * Collects the targets under @p parent that show inside @p clip (scene coordinates). Inside a view
 * that scrolls (@p scrolled) what lies beyond its edge is collected too: it scrolls into view when
 * highlighted. Each node keeps the clip it is seen through, so that pointing only finds what shows.
 */
void collect(QQuickItem *parent, QList<Node> &into, bool list, const QRectF &clip = unclipped,
             bool scrolled = false);

/**
 * Collects what the list or grid @p view holds by its model's indexes (it has rows it has not made): its
 * header's targets, one entry per line (the targets of each made row, or an unmade placeholder), in
 * blocks when there are many lines, and its footer's targets.
 */
QList<Node> collectByIndex(QQuickItem *view, bool list, const QRectF &clip)
{
    QList<Node> held;
    collect(view, held, list, clip, true);
    const int count = view->property("count").toInt();
    QHash<const QQuickItem *, int> indexOfRow;
    for (int index = 0; index < count; ++index) {
        if (const QQuickItem *row = madeRow(view, index)) {
            indexOfRow.insert(row, index);
        }
    }
    const auto *header = view->property("headerItem").value<QQuickItem *>();
    const auto *footer = view->property("footerItem").value<QQuickItem *>();
    QList<Node> before;
    QList<Node> after;
    std::vector<QList<Node>> ofIndex(std::size_t(std::max(0, count)));
    for (Node &node : held) {
        int index = -1;
        const QQuickItem *holder = nullptr;
        for (const QQuickItem *up = node.item; up != nullptr && up != view; up = up->parentItem()) {
            if (const auto found = indexOfRow.constFind(up); found != indexOfRow.constEnd()) {
                index = *found;
                break;
            }
            if (up == header || up == footer) {
                holder = up;
                break;
            }
        }
        if (index >= 0) {
            ofIndex[std::size_t(index)].append(std::move(node));
        } else if (holder != nullptr) {
            (holder == header ? before : after).append(std::move(node));
        }
        // Anything else is a row the view let go of and has not removed yet.
    }
    const auto entryOf = [&](int index) {
        QList<Node> &targets = ofIndex[std::size_t(index)];
        Node entry;
        if (madeRow(view, index) == nullptr) {
            entry = Node{view, nullptr, false, {}, clip};
            entry.unmade = true;
        } else if (targets.size() == 1) {
            entry = std::move(targets.first());
        } else {
            // A row of several controls is a line of its own.
            sortInReadingOrder(targets);
            entry = Node{view, nullptr, true, std::move(targets), clip};
        }
        entry.view = view;
        entry.first = entry.last = index;
        return entry;
    };
    const int perLine = indexesPerLine(view);
    QList<Node> lines;
    for (int first = 0; first < count; first += perLine) {
        const int last = std::min(count, first + perLine) - 1;
        if (first == last) {
            lines.append(entryOf(first));
            continue;
        }
        Node line{view, nullptr, true, {}, clip};
        for (int index = first; index <= last; ++index) {
            line.children.append(entryOf(index));
        }
        line.view = view;
        line.first = first;
        line.last = last;
        lines.append(std::move(line));
    }
    QList<Node> entries = std::move(before);
    if (!list && lines.size() > ItemScanTree::longListLines) {
        // Blocks of about the square root of the lines: as few steps to a block as within it. (An open
        // drop-down list goes entry by entry, as its list scrolls.)
        const int perBlock =
            std::max(ItemScanTree::longListLines / 2, int(std::ceil(std::sqrt(double(lines.size())))));
        for (qsizetype first = 0; first < lines.size(); first += perBlock) {
            Node block{view, nullptr, true, lines.mid(first, perBlock), clip};
            block.view = view;
            block.first = block.children.first().first;
            block.last = block.children.last().last;
            block.block = true;
            entries.append(std::move(block));
        }
    } else {
        entries.append(std::move(lines));
    }
    entries.append(std::move(after));
    return entries;
}

void collect(QQuickItem *parent, QList<Node> &into, bool list, const QRectF &clip, bool scrolled)
{
    const QList<QQuickItem *> children = parent->childItems();
    for (QQuickItem *child : children) {
        if (!child->isVisible() || !child->isEnabled() || child->opacity() <= 0.0) {
            continue;
        }
        // What a clipped view keeps out of sight cannot be highlighted or pointed at, unless the view
        // scrolls. (Containers without a size of their own still hold what they position.)
        const QRectF inner = child->clip() ? sceneRect(child).intersected(clip) : clip;
        const bool reachable = scrolled || list;
        if (child->clip() && inner.isEmpty() && !reachable) {
            continue;
        }
        const bool innerScrolled = child->clip() ? scrolls(child) || scrolled : scrolled;
        ScanTarget *target = ScanTarget::recognised(child, list);
        const ScanTarget::Kind kind = target != nullptr ? target->kind() : ScanTarget::None;
        switch (kind) {
        case ScanTarget::None:
            if (child->clip() && isItemView(child) && hasUnmadeRows(child)) {
                const QRectF place = sceneRect(child);
                for (Node &node : collectByIndex(child, list, inner)) {
                    node.place = place;
                    into.append(std::move(node));
                }
            } else if (child->clip() && scrolls(child)) {
                // What the view holds is read in its own order and stands where the view is: scrolling
                // it moves it past what stays put (a dialog's buttons), never the order.
                QList<Node> held;
                collect(child, held, list, inner, innerScrolled);
                sortInReadingOrder(held);
                const QRectF place = sceneRect(child);
                for (Node &node : held) {
                    node.place = place;
                    into.append(std::move(node));
                }
            } else {
                collect(child, into, list, inner, innerScrolled);
            }
            break;
        case ScanTarget::Scope:
            // A dialog is scanned on its own while it is open, never as part of the screen.
            break;
        case ScanTarget::Item:
            if (reachable || !sceneRect(child).intersected(clip).isEmpty()) {
                into.append(Node{child, target, false, {}, clip});
            }
            break;
        case ScanTarget::Group:
        case ScanTarget::Rows: {
            Node group{child, target, true, {}, clip};
            collect(child, group.children, list, inner, innerScrolled);
            if (kind == ScanTarget::Group) {
                sortInReadingOrder(group.children);
            } else {
                QList<QList<Node>> lines = linesOf(std::move(group.children));
                group.children.clear();
                if (lines.size() == 1) {
                    group.children = std::move(lines.first());
                } else {
                    for (QList<Node> &line : lines) {
                        if (line.size() == 1) {
                            group.children.append(std::move(line.first()));
                        } else {
                            // A line has no item of its own: it is drawn around its first and last.
                            Node row{line.first().item, nullptr, true, std::move(line)};
                            group.children.append(std::move(row));
                        }
                    }
                }
            }
            into.append(std::move(group));
            break;
        }
        }
    }
}

QQuickItem *scrollBarUnder(QQuickItem *parent, QPointF point)
{
    const QList<QQuickItem *> children = parent->childItems();
    for (auto child = children.crbegin(); child != children.crend(); ++child) {
        QQuickItem *item = *child;
        if (!item->isVisible() || !item->isEnabled() || item->opacity() <= 0.0 ||
            (item->clip() && !sceneRect(item).contains(point))) {
            continue;
        }
        if (item->inherits("QQuickScrollBar")) {
            if (item->property("size").toReal() < 1.0 && sceneRect(item).contains(point)) {
                return item;
            }
            continue;
        }
        if (ScanTarget::of(item) != nullptr && ScanTarget::of(item)->kind() == ScanTarget::Scope) {
            continue;
        }
        if (QQuickItem *found = scrollBarUnder(item, point)) {
            return found;
        }
    }
    return nullptr;
}

const Node *innermostAt(const QList<Node> &nodes, QPointF point)
{
    for (const Node &node : nodes) {
        if (node.item == nullptr || node.unmade) {
            continue;
        }
        // A line has no rectangle of its own (it stands on its first item): its items are asked.
        const bool line = node.group && node.target == nullptr;
        if (!line && !sceneRect(node.item).intersected(node.clip).contains(point)) {
            continue;
        }
        if (!node.group) {
            return &node;
        }
        if (const Node *inner = innermostAt(node.children, point)) {
            return inner;
        }
    }
    return nullptr;
}

} // namespace

void ItemScanTree::rebuild(QQuickItem *root, bool list)
{
    m_root = root;
    m_list = list && root != nullptr;
    m_top = Node{root, nullptr, true, {}};
    if (root != nullptr) {
        collect(root, m_top.children, m_list);
        sortInReadingOrder(m_top.children);
    }
}

const Node *ItemScanTree::node(const ScanPath &path) const
{
    const Node *found = &m_top;
    for (const int index : path) {
        if (index < 0 || index >= found->children.size()) {
            return nullptr;
        }
        found = &found->children[index];
    }
    return found;
}

int ItemScanTree::childCount(const ScanPath &group) const
{
    const Node *found = node(group);
    return found != nullptr && found->group ? int(found->children.size()) : 0;
}

bool ItemScanTree::isGroup(const ScanPath &path) const
{
    const Node *found = node(path);
    return found != nullptr && found->group;
}

const Node *ItemScanTree::itemAt(QPointF point) const
{
    return innermostAt(m_top.children, point);
}

QQuickItem *ItemScanTree::scrollBarAt(QPointF point) const
{
    return m_root != nullptr ? scrollBarUnder(m_root, point) : nullptr;
}

bool ItemScanTree::page(QQuickItem *bar, QPointF point)
{
    if (bar == nullptr) {
        return false;
    }
    const bool vertical = bar->property("orientation").toInt() == Qt::Vertical;
    const QRectF rect = sceneRect(bar);
    const qreal along = vertical ? (point.y() - rect.top()) / std::max<qreal>(1, rect.height())
                                 : (point.x() - rect.left()) / std::max<qreal>(1, rect.width());
    const qreal size = bar->property("size").toReal();
    const qreal position = bar->property("position").toReal();
    const qreal next = along < position + size / 2 ? std::max<qreal>(0, position - size)
                                                   : std::min<qreal>(1 - size, position + size);
    if (qFuzzyCompare(1 + next, 1 + position)) {
        return false;
    }
    bar->setProperty("position", next);
    return true;
}

bool ItemScanTree::scrollIntoView(const Node *node) const
{
    if (node == nullptr || node->item == nullptr) {
        return false;
    }
    if (node->view != nullptr && node->first >= 0) {
        // As much of the rows as fits, and always the first of them.
        const qreal before = node->view->property("contentY").toReal();
        const qreal beforeX = node->view->property("contentX").toReal();
        showRow(node->view, node->last);
        showRow(node->view, node->first);
        return node->view->property("contentY").toReal() != before ||
               node->view->property("contentX").toReal() != beforeX;
    }
    // A line is brought into view as its items together.
    QRectF wanted = sceneRect(node->item);
    if (node->group && node->target == nullptr) {
        for (const Node &child : node->children) {
            if (child.item != nullptr) {
                wanted = wanted.united(sceneRect(child.item));
            }
        }
    }
    const QQuickItem *outside = m_root != nullptr ? m_root->parentItem() : nullptr;
    for (QQuickItem *view = node->item->parentItem(); view != nullptr && view != outside;
         view = view->parentItem()) {
        if (!scrolls(view)) {
            continue;
        }
        const QRectF rect = view->mapRectFromScene(wanted);
        qreal shift = 0;
        if (rect.top() < 0) {
            shift = rect.top();
        } else if (rect.bottom() > view->height()) {
            shift = std::min(rect.top(), rect.bottom() - view->height());
        }
        if (shift != 0) {
            const qreal top = view->property("originY").toReal();
            const qreal bottom =
                std::max(top, top + view->property("contentHeight").toReal() - view->height());
            view->setProperty("contentY",
                              std::clamp(view->property("contentY").toReal() + shift, top, bottom));
        }
        return false;
    }
    return false;
}

} // namespace parlima
