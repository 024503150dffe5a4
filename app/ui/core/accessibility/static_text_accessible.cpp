// SPDX-License-Identifier: GPL-3.0-or-later
#include "static_text_accessible.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QQuickItem>

namespace parlima {

StaticTextAccessible::StaticTextAccessible(QQuickItem *text)
    : QAccessibleQuickItem(text)
{
}

QAccessible::State StaticTextAccessible::state() const
{
    QAccessible::State state = QAccessibleQuickItem::state();
    const QAccessible::Role shown = role();
    if (shown == QAccessible::StaticText || shown == QAccessible::Heading ||
        shown == QAccessible::AlertMessage) {
        state.focusable = false;
    }
    return state;
}

namespace {

QAccessibleInterface *createStaticTextAccessible(const QString &, QObject *object)
{
    // Text items only (Label is one); what they are made to be (a heading, an alert) is read per call.
    if (object != nullptr && object->inherits("QQuickText")) {
        return new StaticTextAccessible(static_cast<QQuickItem *>(object));
    }
    return nullptr;
}

void installStaticTextAccessibility()
{
    QAccessible::installFactory(&createStaticTextAccessible);
}

Q_COREAPP_STARTUP_FUNCTION(installStaticTextAccessibility)

} // namespace

} // namespace parlima
