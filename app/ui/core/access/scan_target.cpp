// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan_target.h"

#include <QAccessible>
#include <QMetaMethod>

namespace parlima {

namespace {

// Attaches scanning behaviour to Qt Quick items and popups, and carries out what choosing them
// does. A target is either marked through its attached object or recognised from its control type.
// Targets of kind Scope enter and leave one shared registry as they are shown and hidden, which
// tells listeners through changed(). Choosing a drop-down opens its popup, which recognised() has
// made a scope, so its list is scanned next. Text fields and sliders are passed on as registry
// signals for a listener to handle.
ScanScopeRegistry &registry()
{
    static ScanScopeRegistry instance;
    return instance;
}

/** The height of entries a drop-down's list makes beyond what it shows (its lists are short). */
constexpr int listCacheBuffer = 20000;

bool isDropDown(const QQuickItem *item)
{
    // inherits() compares class names along the whole base chain, so a styled ComboBox matches
    // too, without Qt's private headers.
    return item->inherits("QQuickComboBox");
}

bool isSlider(const QQuickItem *item)
{
    return item->inherits("QQuickSlider");
}

bool isTextField(const QQuickItem *item)
{
    return (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")) &&
           !item->property("readOnly").toBool();
}

} // namespace

ScanTarget::ScanTarget(QObject *attachee)
    : QObject(attachee)
{
}

ScanTarget::~ScanTarget()
{
    // The registry's pointers to this object are cleared later, in the QObject destructor, so
    // removeAll() still finds it here. Listeners are told only when it was listed.
    if (m_kind == Scope && registry().open.removeAll(this) > 0) {
        Q_EMIT registry().changed();
    }
}

ScanTarget *ScanTarget::of(QObject *object)
{
    if (object == nullptr) {
        return nullptr;
    }
    // Passing false looks up without creating, so asking about an object does not attach a target
    // to it.
    return qobject_cast<ScanTarget *>(qmlAttachedPropertiesObject<ScanTarget>(object, false));
}

QList<ScanTarget *> ScanTarget::openScopes()
{
    QList<ScanTarget *> scopes;
    for (const QPointer<ScanTarget> &scope : std::as_const(registry().open)) {
        // Visibility is asked again here, as a listed scope may have gone out of sight since it
        // was added.
        if (scope && scope->shown()) {
            scopes.append(scope);
        }
    }
    return scopes;
}

ScanScopeRegistry *ScanTarget::scopeNotifier()
{
    return &registry();
}

ScanTarget *ScanTarget::recognised(QQuickItem *item, bool inList)
{
    ScanTarget *target = of(item);
    // A kind set on the item wins over recognition; an attached object whose kind is None does not
    // stop it.
    if (target != nullptr && target->kind() != None) {
        return target;
    }
    const bool dropDown = isDropDown(item);
    if (!dropDown && !isSlider(item) && !isTextField(item) &&
        !(inList && item->inherits("QQuickAbstractButton"))) {
        return nullptr;
    }
    target = qobject_cast<ScanTarget *>(qmlAttachedPropertiesObject<ScanTarget>(item, true));
    if (target == nullptr) {
        return nullptr;
    }
    target->setKind(Item);
    if (dropDown) {
        if (auto *popup = item->property("popup").value<QObject *>()) {
            if (auto *list =
                    qobject_cast<ScanTarget *>(qmlAttachedPropertiesObject<ScanTarget>(popup, true))) {
                // Set before setKind(), which emits the registry's changed(): a listener then
                // already sees this scope as a list.
                list->m_list = true;
                list->setKind(Scope);
            }
        }
    }
    return target;
}

void ScanTarget::setKind(Kind kind)
{
    if (m_kind == kind) {
        return;
    }
    m_kind = kind;
    // The registry is brought up to date before kindChanged() is emitted.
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

void ScanTarget::setLeading(bool leading)
{
    if (m_leading == leading) {
        return;
    }
    m_leading = leading;
    Q_EMIT leadingChanged();
}

void ScanTarget::setStartsOver(bool startsOver)
{
    if (m_startsOver == startsOver) {
        return;
    }
    m_startsOver = startsOver;
    Q_EMIT startsOverChanged();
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
        // A popup is not an item, so its own visible property is read; for items, isVisible() also
        // takes hidden parents into account.
        return parent()->property("visible").toBool();
    }
    QQuickItem *shownItem = item();
    return shownItem != nullptr && shownItem->isVisible();
}

QString ScanTarget::spokenLabel() const
{
    // The label set on the target comes first, then the accessible name, then the control's text.
    // A text field is left out of the last step, since its text is what was typed, not its name.
    if (!m_label.isEmpty()) {
        return m_label;
    }
    QQuickItem *target = item();
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(target);
    const QString name = accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
    // A control named by nothing but its text (a drop-down's entry) is read by that text.
    if (name.isEmpty() && target != nullptr && !isTextField(target)) {
        return target->property("text").toString();
    }
    return name;
}

void ScanTarget::choose()
{
    // A connected chosen() handler replaces the built-in behaviour. Without one, drop-downs, text
    // fields and sliders are handled before the general press, because pressing is not what
    // scanning needs from them.
    if (isSignalConnected(QMetaMethod::fromSignal(&ScanTarget::chosen))) {
        Q_EMIT chosen();
        return;
    }
    QQuickItem *target = item();
    if (target == nullptr) {
        return;
    }
    if (isDropDown(target)) {
        // A drop-down opens its list, which is then scanned as a scope of its own.
        if (auto *popup = target->property("popup").value<QObject *>()) {
            // Every entry is made at once, so that scanning reaches those below the fold as well.
            auto *view = popup->property("contentItem").value<QQuickItem *>();
            // The property is looked for first because the content of a popup need not be a list
            // view. It is set before opening, so that the entries are there once the list is
            // scanned.
            if (view != nullptr && view->property("cacheBuffer").isValid()) {
                view->setProperty("cacheBuffer", listCacheBuffer);
            }
            QMetaObject::invokeMethod(popup, "open");
        }
        return;
    }
    if (isTextField(target)) {
        Q_EMIT registry().textEntryRequested(target);
        return;
    }
    if (isSlider(target)) {
        Q_EMIT registry().adjustRequested(target);
        return;
    }
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(target);
    QAccessibleActionInterface *actions = accessible != nullptr ? accessible->actionInterface() : nullptr;
    if (actions != nullptr && actions->actionNames().contains(QAccessibleActionInterface::pressAction())) {
        actions->doAction(QAccessibleActionInterface::pressAction());
        return;
    }
    // A plain Qt Quick button without an accessible press action (a list's entry, for one) still
    // clicks: what follows a click listens to its clicked() signal.
    if (target->metaObject()->indexOfMethod("click()") >= 0) {
        QMetaObject::invokeMethod(target, "click");
    } else if (target->metaObject()->indexOfSignal("clicked()") >= 0) {
        QMetaObject::invokeMethod(target, "clicked");
    }
}

void ScanTarget::leave()
{
    // Only a drop-down's list is closed; for other targets this does nothing.
    if (m_list && parent() != nullptr) {
        QMetaObject::invokeMethod(parent(), "close");
    }
}

void ScanTarget::watchScope()
{
    // The old connection and entry go first, so that a change of kind leaves neither a second
    // connection nor a stale scope.
    disconnect(m_shownConnection);
    registry().open.removeAll(this);
    if (m_kind != Scope || parent() == nullptr) {
        Q_EMIT registry().changed();
        return;
    }
    // Items and dialogs both tell when they are shown or hidden through visibleChanged().
    const int signalIndex = parent()->metaObject()->indexOfSignal("visibleChanged()");
    const int slotIndex = metaObject()->indexOfSlot("scopeShownChanged()");
    if (signalIndex >= 0 && slotIndex >= 0) {
        // Connecting by method index works for items and popups alike, which share no public C++
        // type that has this signal.
        m_shownConnection = connect(parent(), parent()->metaObject()->method(signalIndex), this,
                                    metaObject()->method(slotIndex));
    }
    // The connection reports later changes only, so a scope that is already visible is registered
    // by this direct call.
    scopeShownChanged();
}

void ScanTarget::scopeShownChanged()
{
    // Removing before appending keeps a scope listed once and puts the latest shown last: with A
    // and B open, showing A again gives B, A.
    registry().open.removeAll(this);
    if (m_kind == Scope && shown()) {
        registry().open.append(this);
    }
    Q_EMIT registry().changed();
}

} // namespace parlima
