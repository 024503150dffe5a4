// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A small scan tree written as nested names, for tests of the scanning engine.

#include "app/ui/core/access/scan_engine.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace parlima::testing {

/** @brief One entry: an item when it has no children and is not marked as a group. */
struct ScanNode
{
    QString name;
    QList<ScanNode> children{};
    bool group = !children.isEmpty();
};

inline ScanNode scanGroup(QString name, QList<ScanNode> children)
{
    return ScanNode{std::move(name), std::move(children), true};
}

class FixtureScanTree : public ScanTree
{
public:
    explicit FixtureScanTree(QList<ScanNode> top)
        : m_top{QString(), std::move(top), true}
    {
    }

    void replace(QList<ScanNode> top) { m_top.children = std::move(top); }
    /** Gives the top group a "back up one level" entry that leaves the tree, like an open list. */
    void setLeavable(bool leavable) { m_leavable = leavable; }
    [[nodiscard]] bool topLeavable() const override { return m_leavable; }

    [[nodiscard]] int childCount(const ScanPath &group) const override
    {
        const ScanNode *node = find(group);
        return node != nullptr && node->group ? int(node->children.size()) : 0;
    }
    [[nodiscard]] bool isGroup(const ScanPath &path) const override
    {
        const ScanNode *node = find(path);
        return node != nullptr && node->group;
    }

    /** "zone/row/cell", "zone/<back>", "<leave>" for the empty path, or "-" for nothing. */
    [[nodiscard]] QString nameOf(const std::optional<ScanPath> &path) const
    {
        if (!path) {
            return QStringLiteral("-");
        }
        if (path->isEmpty()) {
            return QStringLiteral("<leave>");
        }
        QStringList names;
        ScanPath prefix;
        for (const int index : *path) {
            if (index == childCount(prefix)) {
                names.append(QStringLiteral("<back>"));
                break;
            }
            prefix.append(index);
            names.append(find(prefix)->name);
        }
        return names.join(u'/');
    }

private:
    [[nodiscard]] const ScanNode *find(const ScanPath &path) const
    {
        const ScanNode *node = &m_top;
        for (const int index : path) {
            if (index < 0 || index >= node->children.size()) {
                return nullptr;
            }
            node = &node->children[index];
        }
        return node;
    }

    ScanNode m_top;
    bool m_leavable = false;
};

/** Two zones of rows and the composer's controls, like the home screen. */
inline QList<ScanNode> homeLikeTree()
{
    return {
        scanGroup(QStringLiteral("people"),
                  {scanGroup(QStringLiteral("row1"), {{QStringLiteral("yo")}, {QStringLiteral("vos")}}),
                   scanGroup(QStringLiteral("row2"), {{QStringLiteral("ella")}})}),
        scanGroup(
            QStringLiteral("actions"),
            {scanGroup(QStringLiteral("row1"), {{QStringLiteral("quiero")}, {QStringLiteral("tengo")}})}),
        scanGroup(QStringLiteral("empty"), {}),
        scanGroup(QStringLiteral("composer"), {{QStringLiteral("speak")}, {QStringLiteral("delete")}}),
    };
}

} // namespace parlima::testing
