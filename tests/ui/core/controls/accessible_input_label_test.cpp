// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/qml_snippet.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using parlima::testing::createQmlSnippet;

// Checks that a wrapper passes its label to the text field inside it, so that a screen reader
// announces the field by that label, and that the two agree on size. A small window is loaded from
// QML, the field and its holder are looked up by object name, and the field's accessible interface
// is then questioned before and after the label changes.
TEST(AccessibleInputLabel, NamesTheInputItHoldsAndLetsItFillTheHolder)
{
    QQmlEngine engine;
    const auto root = createQmlSnippet(engine, R"(
        import QtQuick
        import QtQuick.Controls
        import Parlima
        Window {
            id: window
            width: 400; height: 200; visible: true
            property string label: "Buscar un pictograma o escribir texto para el mensaje"
            AccessibleInputLabel {
                objectName: "holder"
                width: 300
                label: window.label
                TextField { objectName: "field"; placeholderText: "Buscar o escribir" }
            }
        })");
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto *field = root->findChild<QQuickItem *>(u"field"_s);
    auto *holder = root->findChild<QQuickItem *>(u"holder"_s);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->parentItem(), holder);
    // The field sets no width of its own, so the 300 comes from the holder. Height goes the other
    // way: the holder takes its implicit height from the field.
    EXPECT_EQ(field->width(), 300.0);
    EXPECT_EQ(holder->implicitHeight(), field->implicitHeight());

    // What a screen reader is told.
    QAccessible::setActive(true);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(field);
    ASSERT_NE(accessible, nullptr);
    // The label must win over the placeholder, which is deliberately a different, shorter text.
    EXPECT_EQ(accessible->text(QAccessible::Name),
              u"Buscar un pictograma o escribir texto para el mensaje"_s);
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    // The holder's label is bound to this window property. The interface obtained earlier is asked
    // again, so a change has to reach it without a new query.
    root->setProperty("label", u"Nombre de la frase"_s);
    EXPECT_EQ(accessible->text(QAccessible::Name), u"Nombre de la frase"_s);
}
