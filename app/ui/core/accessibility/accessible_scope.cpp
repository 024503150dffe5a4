// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible_scope.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QtQuick/private/qaccessiblequickitem_p.h>

namespace parlima {

namespace {

/** The scope's node: its descendants while it is not concealed, none while it is. */
class AccessibleScopeInterface final : public QAccessibleQuickItem
{
public:
    explicit AccessibleScopeInterface(AccessibleScope *scope)
        : QAccessibleQuickItem(scope)
    {
    }

    // The four overrides must agree: whether a client goes down by count, by index, by search or
    // by screen position, it finds no descendant while the scope is concealed.
    [[nodiscard]] int childCount() const override
    {
        return concealed() ? 0 : QAccessibleQuickItem::childCount();
    }
    [[nodiscard]] QAccessibleInterface *child(int index) const override
    {
        return concealed() ? nullptr : QAccessibleQuickItem::child(index);
    }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface *child) const override
    {
        return concealed() ? -1 : QAccessibleQuickItem::indexOfChild(child);
    }
    [[nodiscard]] QAccessibleInterface *childAt(int x, int y) const override
    {
        return concealed() ? nullptr : QAccessibleQuickItem::childAt(x, y);
    }

private:
    // Read from the item on each call and not stored, because Qt keeps one interface per object
    // while the flag may change. If object() is already null, the scope counts as not concealed
    // and the base class answers.
    [[nodiscard]] bool concealed() const
    {
        const auto *scope = qobject_cast<const AccessibleScope *>(object());
        return scope != nullptr && scope->concealed();
    }
};

QAccessibleInterface *createScopeAccessible(const QString &, QObject *object)
{
    if (auto *scope = qobject_cast<AccessibleScope *>(object)) {
        return new AccessibleScopeInterface(scope);
    }
    // Null leaves other objects to the remaining factories.
    return nullptr;
}

void installScopeAccessibility()
{
    QAccessible::installFactory(&createScopeAccessible);
}

Q_COREAPP_STARTUP_FUNCTION(installScopeAccessibility)

} // namespace

AccessibleScope::AccessibleScope(QQuickItem *parent)
    : QQuickItem(parent)
{
}

void AccessibleScope::setConcealed(bool concealed)
{
    if (concealed == m_concealed) {
        return;
    }
    // Stored before the signal and the event, since a client that answers the reorder asks
    // childCount() and child(), which read this value.
    m_concealed = concealed;
    Q_EMIT concealedChanged();
    // Assistive technology reads the scope's children again.
    QAccessibleEvent event(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
}

} // namespace parlima
