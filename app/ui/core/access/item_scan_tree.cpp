// SPDX-License-Identifier: GPL-3.0-or-later
#include "item_scan_tree.h"

#include "scan_target.h"

#include <algorithm>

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

/** Anything drawn anywhere: no clipping ancestor yet. */
const QRectF unclipped(-1e9, -1e9, 2e9, 2e9);

/**
 * Collects the targets under @p parent that show inside @p clip (scene coordinates). Inside a view
 * that scrolls (@p scrolled) what lies beyond its edge is collected too: it scrolls into view when
 * highlighted. Each node keeps the clip it is seen through, so that pointing only finds what shows.
 */
void collect(QQuickItem *parent, QList<Node> &into, bool list, const QRectF &clip = unclipped,
             bool scrolled = false)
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
            if (child->clip() && scrolls(child)) {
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

const Node *innermostAt(const QList<Node> &nodes, QPointF point)
{
    for (const Node &node : nodes) {
        if (node.item == nullptr) {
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

void ItemScanTree::scrollIntoView(const Node *node) const
{
    if (node == nullptr || node->item == nullptr) {
        return;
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
        return;
    }
}

} // namespace parlima
