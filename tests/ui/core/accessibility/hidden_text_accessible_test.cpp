// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/qml_snippet.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <string_view>

using namespace Qt::Literals::StringLiterals;
using parlima::testing::createQmlSnippet;

// A key typed into a hidden field reads as its mask, through every way assistive technology reads
// text, until the field shows its text; a field that shows nothing reads as nothing.
TEST(HiddenTextAccessible, ReadsAsTheFieldShowsIt)
{
    QQmlEngine engine;
    const auto root = createQmlSnippet(engine, R"(
        import QtQuick
        import QtQuick.Controls
        Window {
            width: 400; height: 200; visible: true
            TextField {
                objectName: "field"
                focus: true
                Accessible.name: "Clave"
                echoMode: TextInput.Password
                passwordCharacter: "*"
            }
        })");
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto *field = root->findChild<QQuickItem *>(u"field"_s);
    ASSERT_NE(field, nullptr);
    // Typed keys reach the field only if its window is active and the field has the focus, so both
    // are settled before typing.
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    field->forceActiveFocus();

    // Accessibility is switched on by hand, since no assistive technology need be running during
    // the test.
    QAccessible::setActive(true);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(field);
    ASSERT_NE(accessible, nullptr);
    // A string_view leaves out the literal's closing null, which a loop over the bare literal
    // would type as a tenth key.
    for (const char key : std::string_view("sk-secret")) {
        QTest::keyClick(window, key);
    }
    // The field itself still holds the plain text, so the mask read below is made on the way to
    // assistive technology.
    ASSERT_EQ(field->property("text").toString(), u"sk-secret"_s);

    QAccessibleTextInterface *text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(accessible->state().passwordEdit);
    EXPECT_EQ(accessible->text(QAccessible::Value), u"*********"_s);
    EXPECT_EQ(text->characterCount(), 9);
    EXPECT_EQ(text->text(0, text->characterCount()), u"*********"_s);
    int start = 0;
    int end = 0;
    // Offset 3 is just past the hyphen. Getting the whole mask back shows that word boundaries do
    // not give away where the hidden text is divided.
    EXPECT_EQ(text->textAtOffset(3, QAccessible::WordBoundary, &start, &end), u"*********"_s);
    EXPECT_EQ(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end), u"*********"_s);

    // The same interface objects are kept while the mode changes, so they have to read the field's
    // present state. The range 0 to 9 is now longer than the text and must give an empty string.
    field->setProperty("echoMode", 1); // TextInput.NoEcho
    EXPECT_EQ(text->text(0, 9), QString());
    EXPECT_EQ(text->characterCount(), 0);

    field->setProperty("echoMode", 0); // shown on screen: shown to assistive technology
    EXPECT_FALSE(accessible->state().passwordEdit);
    EXPECT_EQ(text->text(0, text->characterCount()), u"sk-secret"_s);
    EXPECT_EQ(accessible->text(QAccessible::Value), u"sk-secret"_s);
}
