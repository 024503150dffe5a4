// SPDX-License-Identifier: GPL-3.0-or-later
#include "hidden_text_accessible.h"

#include <QCoreApplication>
#include <QQuickItem>

#include <memory>

namespace parlima {

namespace {

// TextInput.echoMode: Normal, NoEcho, Password, PasswordEchoOnEdit.
constexpr int kNormalEcho = 0;
constexpr int kNoEcho = 1;

// The handler that was in place before this one; null means events go on through Qt's default
// route.
QAccessible::UpdateHandler gPreviousUpdateHandler = nullptr;

bool isTextInput(const QObject *object)
{
    // Compares by class name along the inheritance chain, so controls derived from TextInput match
    // as well.
    return object != nullptr && object->inherits("QQuickTextInput");
}

QAccessibleInterface *createHiddenTextAccessible(const QString & /*className*/, QObject *object)
{
    if (!isTextInput(object)) {
        // A null result lets Qt go on to the other factories for this object.
        return nullptr;
    }
    auto interface = std::make_unique<HiddenTextAccessible>(static_cast<QQuickItem *>(object));
    // Like Qt's own items: an input that is not exposed has no interface of its own.
    return interface->isAccessible() ? interface.release() : nullptr;
}

// The same change as the event, with the inserted and removed text as the input shows them.
std::unique_ptr<QAccessibleEvent> maskedTextChange(QAccessibleEvent *event)
{
    QAccessibleInterface *interface = event->accessibleInterface();
    const QObject *input = interface != nullptr ? interface->object() : nullptr;
    // Null means there is nothing to mask, and the caller then forwards the original event.
    if (!isTextInput(input) || !HiddenTextAccessible::hidesText(input)) {
        return nullptr;
    }
    std::unique_ptr<QAccessibleTextCursorEvent> masked;
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto *inserted = static_cast<QAccessibleTextInsertEvent *>(event);
        // The position and the length stay true to the change and just the characters are
        // replaced, except with NoEcho, where the mask is empty.
        masked = std::make_unique<QAccessibleTextInsertEvent>(
            interface, inserted->changePosition(),
            HiddenTextAccessible::maskFor(input, inserted->textInserted().size()));
        break;
    }
    case QAccessible::TextRemoved: {
        const auto *removed = static_cast<QAccessibleTextRemoveEvent *>(event);
        masked = std::make_unique<QAccessibleTextRemoveEvent>(
            interface, removed->changePosition(),
            HiddenTextAccessible::maskFor(input, removed->textRemoved().size()));
        break;
    }
    // An update carries both the old and the new text, so both have to be masked.
    case QAccessible::TextUpdated: {
        const auto *updated = static_cast<QAccessibleTextUpdateEvent *>(event);
        masked = std::make_unique<QAccessibleTextUpdateEvent>(
            interface, updated->changePosition(),
            HiddenTextAccessible::maskFor(input, updated->textRemoved().size()),
            HiddenTextAccessible::maskFor(input, updated->textInserted().size()));
        break;
    }
    default:
        return nullptr;
    }
    // The new event was built without the original's cursor position, so it is copied over; with
    // an empty mask it could not be worked out from the text.
    masked->setCursorPosition(static_cast<QAccessibleTextCursorEvent *>(event)->cursorPosition());
    return masked;
}

void maskingUpdateHandler(QAccessibleEvent *event)
{
    // The masked copy is freed when this function returns, so it has to stay in scope until the
    // forwarding below is done.
    const std::unique_ptr<QAccessibleEvent> masked = maskedTextChange(event);
    QAccessibleEvent *forwarded = masked != nullptr ? masked.get() : event;
    if (gPreviousUpdateHandler != nullptr) {
        gPreviousUpdateHandler(forwarded);
        return;
    }
    // Without a handler, Qt hands the event to the platform's accessibility bridge.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(forwarded);
    // The handler is taken out for just that one call. Left in place, updateAccessibility would
    // call back into this function without end; not put back, later changes would go out unmasked.
    QAccessible::installUpdateHandler(&maskingUpdateHandler);
}

} // namespace

HiddenTextAccessible::HiddenTextAccessible(QQuickItem *input)
    : QAccessibleQuickItem(input)
{
}

bool HiddenTextAccessible::hidesText(const QObject *input)
{
    // Every mode but Normal counts as hiding, PasswordEchoOnEdit included. An object without the
    // property reads as 0 and so as not hiding.
    return input->property("echoMode").toInt() != kNormalEcho;
}

QString HiddenTextAccessible::maskFor(const QObject *input, qsizetype length)
{
    if (input->property("echoMode").toInt() == kNoEcho) {
        return {};
    }
    const QString maskCharacter = input->property("passwordCharacter").toString();
    // Gives one mask character for each UTF-16 unit, so a length of 5 gives five. If
    // passwordCharacter holds several characters the first is used, and a bullet stands in when it
    // is empty.
    return QString(length, maskCharacter.isEmpty() ? QChar(u'•') : maskCharacter.front());
}

QAccessible::State HiddenTextAccessible::state() const
{
    QAccessible::State state = QAccessibleQuickItem::state();
    state.passwordEdit = hidesText(object());
    return state;
}

QString HiddenTextAccessible::text(QAccessible::Text textType) const
{
    // The value is the part that carries what was typed; the name, description and other texts
    // still come from Qt's own item.
    if (textType == QAccessible::Value && hidesText(object())) {
        return shownText();
    }
    return QAccessibleQuickItem::text(textType);
}

QString HiddenTextAccessible::text(int startOffset, int endOffset) const
{
    if (hidesText(object())) {
        // Offsets count in the mask, which is as long as the text unless the input shows nothing:
        // 1 to 4 gives three mask characters.
        return shownText().mid(startOffset, endOffset - startOffset);
    }
    return QAccessibleQuickItem::text(startOffset, endOffset);
}

int HiddenTextAccessible::characterCount() const
{
    if (hidesText(object())) {
        // Must agree with what text() hands out, or a reader would ask for offsets that are not
        // there; with NoEcho it is 0.
        return static_cast<int>(shownText().size());
    }
    return QAccessibleQuickItem::characterCount();
}

QString HiddenTextAccessible::shownText() const
{
    // Just the length of the real text is used here; its characters are not passed on.
    return maskFor(object(), object()->property("text").toString().size());
}

void installHiddenTextAccessibility()
{
    // Installing twice would save maskingUpdateHandler as its own predecessor, and forwarding an
    // event would then call itself endlessly.
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    // Factories installed later are asked first, so text inputs get this interface, not Qt's.
    QAccessible::installFactory(&createHiddenTextAccessible);
    gPreviousUpdateHandler = QAccessible::installUpdateHandler(&maskingUpdateHandler);
}

namespace {

void installHiddenTextAccessibilityAtStart()
{
    installHiddenTextAccessibility();
}

// Qt runs this while the application object is being constructed, so no caller has to install it.
Q_COREAPP_STARTUP_FUNCTION(installHiddenTextAccessibilityAtStart)

} // namespace

} // namespace parlima
