// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboard_input_scope.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodQueryEvent>
#include <QQuickWindow>

namespace parlima {

namespace {

// Decides which on-screen keyboard a text field asks for and shows it after a tap. A scope item
// holds the input mode, and lookups walk up the parent chain to the nearest scope, falling back to
// touch when there is none. Each attached object caches that scope, searches again when its item
// is reparented or changes window, and passes mode changes on to the field's bindings. A keyboard
// request waits for a drawn frame, then checks visibility, mode and focus afresh.
bool acceptsTextInput(QObject *object)
{
    if (object == nullptr) {
        return false;
    }
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(object, &query);
    return query.value(Qt::ImEnabled).toBool();
}

} // namespace

KeyboardInputScope::KeyboardInputScope(QQuickItem *parent)
    : QQuickItem(parent)
{
}

void KeyboardInputScope::setMode(InputMode mode)
{
    if (m_mode == mode) {
        return;
    }
    m_mode = mode;
    Q_EMIT modeChanged();
}

KeyboardInputScope *KeyboardInputScope::nearest(const QQuickItem *item)
{
    // The walk starts at the parent, so a scope passed in as the item finds the scope around it,
    // not itself.
    for (QQuickItem *ancestor = item != nullptr ? item->parentItem() : nullptr; ancestor != nullptr;
         ancestor = ancestor->parentItem()) {
        if (auto *scope = qobject_cast<KeyboardInputScope *>(ancestor)) {
            return scope;
        }
    }
    return nullptr;
}

KeyboardInputScope::InputMode KeyboardInputScope::modeAt(const QQuickItem *item)
{
    const KeyboardInputScope *scope = nearest(item);
    return scope != nullptr ? scope->mode() : Touch;
}

KeyboardInputScope::KeyboardType KeyboardInputScope::typeOf(const QQuickItem *item, KeyboardType touchType)
{
    return modeAt(item) == Touch ? touchType : NoKeyboard;
}

void KeyboardInputScope::requestTouchKeyboard(QQuickItem *item)
{
    QQuickWindow *window = item != nullptr ? item->window() : nullptr;
    if (window == nullptr) {
        return;
    }
    // The tap that asks may also move the focus or the page: look again once the frame is drawn.
    const QPointer<QQuickItem> target(item);
    // The queued connection runs the check in the item's thread even if the frame is swapped on a
    // render thread. Single-shot limits each request to one check, and having the item as context
    // drops the request if the item is destroyed first.
    connect(
        window, &QQuickWindow::frameSwapped, item,
        [target]() {
            // A page that is not the current one of its stack is hidden, so visibility covers both.
            if (target.isNull() || !target->isVisible() || target->window() == nullptr ||
                !target->window()->isVisible() || modeAt(target) != Touch) {
                return;
            }
            // The focused object may differ from the tapped item, which only decides visibility,
            // mode and scope.
            QObject *focused = QGuiApplication::focusObject();
            if (!acceptsTextInput(focused)) {
                return;
            }
            if (KeyboardInputScope *scope = nearest(target)) {
                Q_EMIT scope->touchKeyboardRequested(focused);
            }
            QGuiApplication::inputMethod()->show();
        },
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    // An idle window may draw no frame, which would leave the request waiting.
    window->update();
}

KeyboardInputScopeAttached *KeyboardInputScope::qmlAttachedProperties(QObject *object)
{
    // An attachee that is not an item gives null here, so its mode stays touch and its keyboard
    // requests do nothing.
    return new KeyboardInputScopeAttached(qobject_cast<QQuickItem *>(object));
}

KeyboardInputScopeAttached::KeyboardInputScopeAttached(QQuickItem *item)
    : QObject(item)
    , m_item(item)
{
    if (item != nullptr) {
        // While a page is built its items are parented before their ancestors are: look again when the
        // item moves and when its tree enters a window.
        connect(item, &QQuickItem::parentChanged, this, &KeyboardInputScopeAttached::followScope);
        connect(item, &QQuickItem::windowChanged, this, &KeyboardInputScopeAttached::followScope);
    }
    connect(this, &KeyboardInputScopeAttached::modeChanged, this,
            &KeyboardInputScopeAttached::keyboardTypeChanged);
    followScope();
}

void KeyboardInputScopeAttached::followScope()
{
    KeyboardInputScope *scope = KeyboardInputScope::nearest(m_item);
    if (scope == m_scope && !m_scope.isNull()) {
        return;
    }
    // Read before the scope is replaced, so that only a real difference is signalled: moving from
    // no scope into a touch scope emits nothing, while moving into a keyboard navigation scope
    // does.
    const KeyboardInputScope::InputMode before = mode();
    disconnect(m_scopeConnection);
    m_scope = scope;
    if (scope != nullptr) {
        m_scopeConnection =
            connect(scope, &KeyboardInputScope::modeChanged, this, &KeyboardInputScopeAttached::modeChanged);
    }
    if (mode() != before) {
        Q_EMIT modeChanged();
    }
}

KeyboardInputScope::InputMode KeyboardInputScopeAttached::mode() const
{
    return m_scope.isNull() ? KeyboardInputScope::Touch : m_scope->mode();
}

void KeyboardInputScopeAttached::setTouchType(KeyboardInputScope::KeyboardType touchType)
{
    if (m_touchType == touchType) {
        return;
    }
    m_touchType = touchType;
    Q_EMIT touchTypeChanged();
    Q_EMIT keyboardTypeChanged();
}

KeyboardInputScope::KeyboardType
KeyboardInputScopeAttached::typeOf(KeyboardInputScope::KeyboardType touchType) const
{
    return mode() == KeyboardInputScope::Touch ? touchType : KeyboardInputScope::NoKeyboard;
}

void KeyboardInputScopeAttached::requestTouchKeyboard() const
{
    KeyboardInputScope::requestTouchKeyboard(m_item);
}

} // namespace parlima
