// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/core/controls/keyboard_input_scope.h"
#include "tests/support/qml_snippet.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::createQmlSnippet;

namespace {

// Checks how text fields find the keyboard type they should ask for, and when a tap on a field
// leads to a request for the on-screen keyboard. Both tests load the same small window, in which
// two text inputs and a plain box sit inside a scope and one more field sits beside it. The first
// test switches the scope's mode and reads the types back through QML bindings. The second calls
// requestTouchKeyboard, changes something before the next frame, and counts the signals the scope
// emits once that frame is swapped.
constexpr auto pageQml = R"(
    import QtQuick
    import QtQuick.Controls
    import Parlima
    Window {
        width: 320; height: 240; visible: true
        KeyboardInputScope {
            objectName: "scope"
            anchors.fill: parent
            Column {
                TextField {
                    objectName: "plain"
                    readonly property int keyboard: KeyboardInputScope.keyboardType
                    readonly property int once: KeyboardInputScope.typeOf(KeyboardInputScope.Multiline)
                }
                TextArea {
                    objectName: "multiline"
                    KeyboardInputScope.touchType: KeyboardInputScope.Multiline
                    readonly property int keyboard: KeyboardInputScope.keyboardType
                }
                Rectangle { objectName: "box"; width: 20; height: 20; activeFocusOnTab: true }
            }
        }
        TextField {
            objectName: "outside"; y: 200
            readonly property int keyboard: KeyboardInputScope.keyboardType
        }
    })";

// root owns the whole QML tree, while window is the same object as root and scope lies inside it,
// so both plain pointers stay valid only as long as root lives. Moving a Page leaves the QML
// objects where they are.
struct Page
{
    std::unique_ptr<QObject> root;
    QQuickWindow *window = nullptr;
    KeyboardInputScope *scope = nullptr;

    QQuickItem *item(const char *name) const
    {
        // Gives null when no item has that objectName; keyboard() dereferences the result
        // directly, so it needs a name that pageQml defines.
        return root->findChild<QQuickItem *>(QString::fromLatin1(name));
    }
    int keyboard(const char *name) const { return item(name)->property("keyboard").toInt(); }
};

// The engine has to outlive the returned page, which is why the tests declare it first: locals are
// destroyed in reverse order. If the root is not a window, scope stays null and the caller's
// ASSERT_NE stops the test.
Page openPage(QQmlEngine &engine)
{
    Page page;
    page.root = createQmlSnippet(engine, pageQml);
    page.window = qobject_cast<QQuickWindow *>(page.root.get());
    if (page.window != nullptr) {
        page.scope = page.root->findChild<KeyboardInputScope *>(u"scope"_s);
        page.window->requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(page.window));
    }
    return page;
}

} // namespace

TEST(KeyboardInputScope, FieldsAskForTheirTouchTypeAndForNoKeyboardOutsideTouchMode)
{
    QQmlEngine engine;
    const Page page = openPage(engine);
    ASSERT_NE(page.scope, nullptr);
    EXPECT_EQ(page.scope->mode(), KeyboardInputScope::Touch);
    EXPECT_EQ(page.keyboard("plain"), KeyboardInputScope::Text);
    EXPECT_EQ(page.keyboard("multiline"), KeyboardInputScope::Multiline);
    EXPECT_EQ(page.item("plain")->property("once").toInt(), KeyboardInputScope::Multiline);
    EXPECT_EQ(KeyboardInputScope::typeOf(page.item("multiline"), KeyboardInputScope::Multiline),
              KeyboardInputScope::Multiline);

    // Fields below the scope follow a change of its mode; a field outside every scope stays in touch mode.
    page.scope->setMode(KeyboardInputScope::KeyboardNavigation);
    EXPECT_EQ(page.keyboard("plain"), KeyboardInputScope::NoKeyboard);
    EXPECT_EQ(page.keyboard("multiline"), KeyboardInputScope::NoKeyboard);
    EXPECT_EQ(KeyboardInputScope::typeOf(page.item("plain")), KeyboardInputScope::NoKeyboard);
    // This field is a sibling of the scope, not a descendant, so setMode does not reach it and it
    // keeps the type it would have in touch mode.
    EXPECT_EQ(page.keyboard("outside"), KeyboardInputScope::Text);
    page.scope->setMode(KeyboardInputScope::Touch);
    // The declared touchType survives the round trip Multiline, NoKeyboard, Multiline: a mode
    // change hides it without overwriting it.
    EXPECT_EQ(page.keyboard("multiline"), KeyboardInputScope::Multiline);
}

TEST(KeyboardInputScope, AsksForTheOnScreenKeyboardAfterTheNextFrameOnlyWhenItStillApplies)
{
    enum class Change { None, NothingEditableFocused, FieldHidden, KeyboardNavigation, FieldDestroyed };
    const struct
    {
        const char *name;
        Change change;
        bool asks;
    } cases[] = {
        {"focused field", Change::None, true},
        {"focus on something that takes no text", Change::NothingEditableFocused, false},
        {"field hidden before the frame", Change::FieldHidden, false},
        {"keyboard navigation mode", Change::KeyboardNavigation, false},
        {"field gone before the frame", Change::FieldDestroyed, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh engine and page per case keep a deleted field or a changed mode from leaking
        // into the next one.
        QQmlEngine engine;
        const Page page = openPage(engine);
        ASSERT_NE(page.scope, nullptr);
        QQuickItem *field = page.item("plain");
        field->forceActiveFocus();
        ASSERT_TRUE(field->hasActiveFocus());
        // The spies are connected before the request, so a signal emitted directly inside
        // requestTouchKeyboard would show up in the zero check below.
        QSignalSpy requests(page.scope, &KeyboardInputScope::touchKeyboardRequested);
        QSignalSpy frames(page.window, &QQuickWindow::frameSwapped);

        KeyboardInputScope::requestTouchKeyboard(field);
        // Nothing is asked before the frame: the tap may still move focus or page.
        EXPECT_EQ(requests.count(), 0);
        switch (c.change) {
        case Change::None:
            break;
        case Change::NothingEditableFocused:
            page.item("box")->forceActiveFocus();
            break;
        case Change::FieldHidden:
            field->setVisible(false);
            break;
        case Change::KeyboardNavigation:
            page.scope->setMode(KeyboardInputScope::KeyboardNavigation);
            break;
        case Change::FieldDestroyed:
            delete field;
            break;
        }
        ASSERT_TRUE(frames.wait(5000));
        QCoreApplication::processEvents(); // the request runs queued after the frame
        // Fatal on purpose: with no recorded signal, at(0) below would read past the end of an
        // empty list.
        ASSERT_EQ(requests.count(), c.asks ? 1 : 0);
        if (c.asks) {
            EXPECT_EQ(requests.at(0).at(0).value<QObject *>(), page.item("plain"));
        }
    }
}
