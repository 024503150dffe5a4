// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "field_matches.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace parlima {

/**
 * @brief Types into a text field for the on-screen keyboard, as if its keys were pressed.
 *
 * Every change reaches the field as key presses and releases, so the field's own rules apply (what
 * it does on a changed text, on Backspace, on Enter). `text` follows the field's text, and `matches`
 * gives what the field offers to choose for it.
 */
class FieldTyper : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *field READ field WRITE setField NOTIFY fieldChanged FINAL)
    Q_PROPERTY(QString text READ text NOTIFY textChanged FINAL)
    Q_PROPERTY(bool multiLine READ multiLine NOTIFY fieldChanged FINAL)
    Q_PROPERTY(parlima::FieldMatches *matches READ matches NOTIFY fieldChanged FINAL)

public:
    using QObject::QObject;

    [[nodiscard]] QQuickItem *field() const { return m_field; }
    void setField(QQuickItem *field);
    [[nodiscard]] QString text() const;
    /** Whether Enter starts a new line in the field instead of finishing the entry. */
    [[nodiscard]] bool multiLine() const;
    /** What the field offers to choose for its text, when it declares FieldMatches; otherwise null. */
    [[nodiscard]] FieldMatches *matches() const { return FieldMatches::of(m_field); }

    /** Types @p characters at the cursor. */
    Q_INVOKABLE void type(const QString &characters);
    /** Deletes the character before the cursor (Backspace). */
    Q_INVOKABLE void eraseLast();
    /** Deletes the whole text: selects it all, then Backspace. */
    Q_INVOKABLE void clear();
    /** Presses Enter. */
    Q_INVOKABLE void enter();

Q_SIGNALS:
    void fieldChanged();
    void textChanged();

private:
    void press(int key, const QString &text = QString());

    QPointer<QQuickItem> m_field;
    QMetaObject::Connection m_textConnection;
    QMetaObject::Connection m_goneConnection;
};

} // namespace parlima
