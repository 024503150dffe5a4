// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan_target.h"

#include <QAccessible>
#include <QMetaMethod>

namespace parlima {

namespace {

// Built on first use and shared by every target, so one object tells of all scopes.
ScanScopeRegistry &registry()
{
    static ScanScopeRegistry instance;
    return instance;
}

} // namespace

ScanTarget::ScanTarget(QObject *attachee)
    : QObject(attachee)
{
}

ScanTarget::~ScanTarget()
{
    // Done here because the QPointer entries still point to this object; once ~QObject has cleared
    // them, removeAll(this) would find nothing. A scope that was not listed as open goes without a
    // signal.
    if (m_kind == Scope && registry().open.removeAll(this) > 0) {
        Q_EMIT registry().changed();
    }
}

ScanTarget *ScanTarget::of(QObject *object)
{
    if (object == nullptr) {
        return nullptr;
    }
    // With false nothing is created, so looking for a target never attaches one.
    return qobject_cast<ScanTarget *>(qmlAttachedPropertiesObject<ScanTarget>(object, false));
}

QList<ScanTarget *> ScanTarget::openScopes()
{
    QList<ScanTarget *> scopes;
    for (const QPointer<ScanTarget> &scope : std::as_const(registry().open)) {
        // Tested again at each call, so an entry that is gone or hidden is left out whatever the
        // list still holds.
        if (scope && scope->shown()) {
            scopes.append(scope);
        }
    }
    return scopes;
}

QObject *ScanTarget::scopeNotifier()
{
    return &registry();
}

void ScanTarget::setKind(Kind kind)
{
    if (m_kind == kind) {
        return;
    }
    m_kind = kind;
    watchScope();
    Q_EMIT kindChanged();
}

void ScanTarget::setLabel(const QString &label)
{
    if (m_label == label) {
        return;
    }
    m_label = label;
    Q_EMIT labelChanged();
}

QQuickItem *ScanTarget::item() const
{
    QObject *attachee = parent();
    if (auto *item = qobject_cast<QQuickItem *>(attachee)) {
        return item;
    }
    // A dialog is not an item: its content, header and footer share one item of its own.
    if (attachee != nullptr) {
        if (auto *content = attachee->property("contentItem").value<QQuickItem *>()) {
            return content->parentItem() != nullptr ? content->parentItem() : content;
        }
    }
    return nullptr;
}

bool ScanTarget::shown() const
{
    if (parent() == nullptr) {
        return false;
    }
    if (qobject_cast<QQuickItem *>(parent()) == nullptr) {
        return parent()->property("visible").toBool();
    }
    // isVisible() is the effective visibility: an item inside a hidden parent is not shown, even
    // if its own flag is set.
    QQuickItem *shownItem = item();
    return shownItem != nullptr && shownItem->isVisible();
}

QString ScanTarget::spokenLabel() const
{
    if (!m_label.isEmpty()) {
        return m_label;
    }
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(item());
    return accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
}

void ScanTarget::choose()
{
    // A connected handler replaces the press. Each way below is tried only when the one before it
    // is not available, so one choice acts once.
    if (isSignalConnected(QMetaMethod::fromSignal(&ScanTarget::chosen))) {
        Q_EMIT chosen();
        return;
    }
    QQuickItem *target = item();
    if (target == nullptr) {
        return;
    }
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(target);
    QAccessibleActionInterface *actions = accessible != nullptr ? accessible->actionInterface() : nullptr;
    if (actions != nullptr && actions->actionNames().contains(QAccessibleActionInterface::pressAction())) {
        actions->doAction(QAccessibleActionInterface::pressAction());
        return;
    }
    // A plain Qt Quick button without an accessible press action still clicks.
    if (target->metaObject()->indexOfMethod("click()") >= 0) {
        QMetaObject::invokeMethod(target, "click");
    }
}

void ScanTarget::watchScope()
{
    // The kind can change again later, so the earlier connection and entry go first; otherwise a
    // target that is no longer a scope would stay listed.
    disconnect(m_shownConnection);
    registry().open.removeAll(this);
    if (m_kind != Scope || parent() == nullptr) {
        Q_EMIT registry().changed();
        return;
    }
    // Items and dialogs both tell when they are shown or hidden through visibleChanged().
    const int signalIndex = parent()->metaObject()->indexOfSignal("visibleChanged()");
    const int slotIndex = metaObject()->indexOfSlot("scopeShownChanged()");
    // Connected through the meta-object because the attachee's class, an item or a dialog, is
    // known only at run time. Without such a signal, only the state read below counts.
    if (signalIndex >= 0 && slotIndex >= 0) {
        m_shownConnection = connect(parent(), parent()->metaObject()->method(signalIndex), this,
                                    metaObject()->method(slotIndex));
    }
    // An attachee that is already visible sends no signal now, so its present state is taken
    // directly.
    scopeShownChanged();
}

void ScanTarget::scopeShownChanged()
{
    // Removing before appending prevents duplicates and puts a reopened scope last: with A and B
    // open, hiding and showing A gives B, A.
    registry().open.removeAll(this);
    if (m_kind == Scope && shown()) {
        registry().open.append(this);
    }
    Q_EMIT registry().changed();
}

} // namespace parlima
