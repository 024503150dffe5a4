// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqml.h>

namespace parlima {

class KeyboardInputScopeAttached;

/**
 * @brief Wraps a page and tells the text fields inside it how input arrives. The mode is touch: fields
 * ask for the keyboard type they want and, when tapped, for the on-screen keyboard. In keyboard
 * navigation mode fields would ask for no on-screen keyboard; nothing in the application switches to it.
 *
 * Fields use it through the attached object: they set `KeyboardInputScope.touchType` (plain text
 * unless set) and bind to `KeyboardInputScope.keyboardType`, which follows the mode, and call
 * `KeyboardInputScope.requestTouchKeyboard()` when tapped. `typeOf(touchType)` gives the type once.
 */
class KeyboardInputScope : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(parlima::KeyboardInputScopeAttached)
    Q_PROPERTY(InputMode mode READ mode WRITE setMode NOTIFY modeChanged FINAL)

public:
    /** @brief How the person gives input. */
    enum InputMode {
        Touch,              /**< by touch: fields show the on-screen keyboard */
        KeyboardNavigation, /**< by a physical keyboard: no on-screen keyboard */
    };
    Q_ENUM(InputMode)

    /** @brief The keyboard a text field asks for. */
    enum KeyboardType {
        Text,       /**< one line of plain text */
        Multiline,  /**< several lines */
        NoKeyboard, /**< no on-screen keyboard at all */
    };
    Q_ENUM(KeyboardType)

    explicit KeyboardInputScope(QQuickItem *parent = nullptr);

    [[nodiscard]] InputMode mode() const { return m_mode; }
    void setMode(InputMode mode);

    /** The scope around @p item (its nearest ancestor scope), or null when there is none. */
    [[nodiscard]] static KeyboardInputScope *nearest(const QQuickItem *item);
    /** The mode published to @p item; touch outside every scope. */
    [[nodiscard]] static InputMode modeAt(const QQuickItem *item);

    /** The keyboard a field at @p item should ask for: @p touchType in touch mode, else none. */
    [[nodiscard]] static KeyboardType typeOf(const QQuickItem *item, KeyboardType touchType = Text);

    /**
     * Asks for the on-screen keyboard for the focused editable text, after the next frame, if @p item
     * is still shown then and the mode there is touch. Nothing happens when no editable text has focus.
     */
    static void requestTouchKeyboard(QQuickItem *item);

    static KeyboardInputScopeAttached *qmlAttachedProperties(QObject *object);

Q_SIGNALS:
    void modeChanged();
    /** Emitted when the on-screen keyboard is asked for @p editable. */
    void touchKeyboardRequested(QObject *editable);

private:
    InputMode m_mode = Touch;
};

/** @brief What a field inside a `KeyboardInputScope` reads from it. */
class KeyboardInputScopeAttached : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(parlima::KeyboardInputScope::InputMode mode READ mode NOTIFY modeChanged FINAL)
    Q_PROPERTY(parlima::KeyboardInputScope::KeyboardType touchType READ touchType WRITE setTouchType NOTIFY
                   touchTypeChanged FINAL)
    Q_PROPERTY(parlima::KeyboardInputScope::KeyboardType keyboardType READ keyboardType NOTIFY
                   keyboardTypeChanged FINAL)

public:
    explicit KeyboardInputScopeAttached(QQuickItem *item);

    [[nodiscard]] KeyboardInputScope::InputMode mode() const;
    /** The keyboard the field wants in touch mode. */
    [[nodiscard]] KeyboardInputScope::KeyboardType touchType() const { return m_touchType; }
    void setTouchType(KeyboardInputScope::KeyboardType touchType);
    /** The keyboard the field should ask for now. */
    [[nodiscard]] KeyboardInputScope::KeyboardType keyboardType() const { return typeOf(m_touchType); }

    Q_INVOKABLE [[nodiscard]] parlima::KeyboardInputScope::KeyboardType
    typeOf(parlima::KeyboardInputScope::KeyboardType touchType = KeyboardInputScope::Text) const;
    Q_INVOKABLE void requestTouchKeyboard() const;

Q_SIGNALS:
    void modeChanged();
    void touchTypeChanged();
    void keyboardTypeChanged();

private:
    void followScope();

    QPointer<QQuickItem> m_item;
    QPointer<KeyboardInputScope> m_scope;
    QMetaObject::Connection m_scopeConnection;
    KeyboardInputScope::KeyboardType m_touchType = KeyboardInputScope::Text;
};

} // namespace parlima
