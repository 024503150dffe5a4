// SPDX-License-Identifier: GPL-3.0-or-later
#include "field_typer.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMetaMethod>

namespace parlima {

// Sends made-up key events straight to one field and relays that field's text changes. The typing
// methods all end in press(), while setField() moves the two connections, for changed text and for
// destruction, from the old field to the new one.
void FieldTyper::setField(QQuickItem *field)
{
    if (m_field == field) {
        return;
    }
    disconnect(m_textConnection);
    disconnect(m_goneConnection);
    m_field = field;
    if (m_field != nullptr) {
        // A field that goes away (its dialog closed) leaves the typer with none.
        m_goneConnection = connect(m_field, &QObject::destroyed, this, [this] {
            m_field = nullptr;
            Q_EMIT fieldChanged();
            Q_EMIT textChanged();
        });
        // The signal is looked up by name at run time because the field is held as a plain
        // QQuickItem. An item without it can still be set, but its text changes are not announced.
        const int signal = m_field->metaObject()->indexOfSignal("textChanged()");
        if (signal >= 0) {
            m_textConnection = connect(m_field, m_field->metaObject()->method(signal), this,
                                       QMetaMethod::fromSignal(&FieldTyper::textChanged));
        }
    }
    Q_EMIT fieldChanged();
    Q_EMIT textChanged();
}

QString FieldTyper::text() const
{
    return m_field != nullptr ? m_field->property("text").toString() : QString();
}

bool FieldTyper::multiLine() const
{
    // A TextArea is a text edit; a TextField is a text input, where Enter finishes the entry.
    return m_field != nullptr && m_field->inherits("QQuickTextEdit");
}

void FieldTyper::type(const QString &characters)
{
    // Each character is its own press and release, so the field reacts after each one; key 0
    // leaves the text to say what is typed.
    for (const QChar character : characters) {
        press(0, QString(character));
    }
}

void FieldTyper::eraseLast()
{
    press(Qt::Key_Backspace);
}

void FieldTyper::clear()
{
    // An empty field gets no Backspace, to which it might react in its own way.
    if (m_field == nullptr || text().isEmpty()) {
        return;
    }
    QMetaObject::invokeMethod(m_field, "selectAll");
    press(Qt::Key_Backspace);
}

void FieldTyper::enter()
{
    press(Qt::Key_Return, QStringLiteral("\r"));
}

void FieldTyper::press(int key, const QString &text)
{
    if (m_field == nullptr || !m_field->isEnabled()) {
        return;
    }
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    // sendEvent() delivers before it returns, so the event can live on the stack.
    QCoreApplication::sendEvent(m_field, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(m_field, &up);
}

} // namespace parlima
