// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told on the real home screen, through the accessibility interfaces it
// reads: each card added or removed announces the message as it now reads, the tab shown in
// "Guardados" is the selected one, and behind a dialog the home screen is not offered.
#include "app/ui/features/communication/view_models/communication_view_model.h"
#include "tests/support/home_screen_fixture.h"
#include "tests/support/screen_driver.h"

#include <QAccessible>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using namespace parlima::testing;

namespace {

/**
 * The attached Accessible object of @p item: it sends the accessibility bridge a name-change event
 * each time it emits nameChanged (the offscreen platform has no bridge to receive the events).
 */
QObject *accessibleAttached(QQuickItem *item)
{
    for (QObject *child : item->children()) {
        if (QByteArray(child->metaObject()->className()) == "QQuickAccessibleAttached") {
            return child;
        }
    }
    return nullptr;
}

class MessageAnnouncerTest : public HomeScreenFixture
{
};

TEST_F(MessageAnnouncerTest, EachCardAddedOrRemovedAnnouncesTheMessageAsItNowReads)
{
    QAccessible::setActive(true);
    QQuickItem *announcer = screen.item(u"message-announcer"_s);
    ASSERT_NE(announcer, nullptr);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(announcer);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::AlertMessage);
    EXPECT_EQ(accessible->text(QAccessible::Name), u"El mensaje está vacío."_s);
    EXPECT_FALSE(accessible->state().focusable) << "the announcement takes no focus";

    QObject *attached = accessibleAttached(announcer);
    ASSERT_NE(attached, nullptr);
    QStringList heard;
    QSignalSpy named(attached, SIGNAL(nameChanged()));
    const auto hear = [&]() {
        if (!named.isEmpty()) {
            named.clear();
            heard.append(accessible->text(QAccessible::Name));
        }
    };
    ASSERT_TRUE(screen.click(u"quick-symbol_me"_s));
    hear();
    ASSERT_TRUE(screen.click(u"quick-symbol_want"_s));
    hear();
    ASSERT_TRUE(screen.click(u"delete-last-element"_s));
    hear();
    ASSERT_TRUE(screen.click(u"delete-last-element"_s));
    hear();
    EXPECT_EQ(heard, (QStringList{u"Mensaje: YO"_s, u"Mensaje: YO QUERER"_s, u"Mensaje: YO"_s,
                                  u"El mensaje está vacío."_s}));
}

TEST_F(MessageAnnouncerTest, TheTabShownInGuardadosIsTheSelectedOne)
{
    QAccessible::setActive(true);
    ASSERT_TRUE(screen.click(u"communication-menu"_s));
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"menu-saved"_s) != nullptr; }));
    ASSERT_TRUE(screen.click(u"menu-saved"_s));
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"library-tab-1"_s) != nullptr; }));
    const auto selected = [this](int tab) {
        QAccessibleInterface *accessible =
            QAccessible::queryAccessibleInterface(screen.item(u"library-tab-"_s + QString::number(tab)));
        return accessible != nullptr && accessible->state().selected;
    };
    EXPECT_TRUE(selected(0));
    EXPECT_FALSE(selected(1));
    ASSERT_TRUE(screen.click(u"library-tab-1"_s));
    ASSERT_TRUE(waitUntil([&] { return selected(1); }));
    EXPECT_FALSE(selected(0));
}

TEST_F(MessageAnnouncerTest, BehindAModalDialogTheHomeScreenIsNotOffered)
{
    QAccessible::setActive(true);
    QQuickItem *card = screen.item(u"quick-symbol_me"_s);
    ASSERT_NE(card, nullptr);
    // The home screen's node: the nearest ancestor of a card whose interface is a pane.
    QAccessibleInterface *screenNode = QAccessible::queryAccessibleInterface(card);
    while (screenNode != nullptr && screenNode->role() != QAccessible::Pane) {
        screenNode = screenNode->parent();
    }
    ASSERT_NE(screenNode, nullptr);
    const int shown = screenNode->childCount();
    EXPECT_GT(shown, 0);

    ASSERT_TRUE(screen.click(u"communication-menu"_s));
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"menu-help"_s) != nullptr; }));
    ASSERT_TRUE(screen.click(u"menu-help"_s));
    ASSERT_TRUE(waitUntil([&] { return screenNode->childCount() == 0; }))
        << "the home screen is offered behind the dialog";
    EXPECT_EQ(screenNode->child(0), nullptr);
    screen.key(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return screenNode->childCount() == shown; }));

    // The menu's own confirmation too.
    ASSERT_TRUE(screen.click(u"communication-menu"_s));
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"menu-edit-lock"_s) != nullptr; }));
    ASSERT_TRUE(screen.click(u"menu-edit-lock"_s));
    ASSERT_TRUE(waitUntil([&] { return screenNode->childCount() == 0; }));
    screen.key(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return screenNode->childCount() == shown; }));
}

/** Every node under @p node whose role is a static text and that says it can take the focus. */
QStringList focusableTexts(QAccessibleInterface *node, int depth = 0)
{
    QStringList found;
    if (node == nullptr || depth > 64) {
        return found;
    }
    const QAccessible::Role role = node->role();
    const bool text =
        role == QAccessible::StaticText || role == QAccessible::Heading || role == QAccessible::AlertMessage;
    if (text && node->state().focusable && !node->state().invisible) {
        found.append(node->text(QAccessible::Name));
    }
    for (int i = 0; i < node->childCount(); ++i) {
        found.append(focusableTexts(node->child(i), depth + 1));
    }
    return found;
}

TEST_F(MessageAnnouncerTest, NoStaticTextOfTheHomeScreenOrItsDialogsTakesTheFocus)
{
    QAccessible::setActive(true);
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&m_window);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(focusableTexts(window), QStringList());
    for (const QString &entry : {u"menu-voice"_s, u"menu-accessibility"_s, u"menu-help"_s}) {
        ASSERT_TRUE(screen.click(u"communication-menu"_s));
        ASSERT_TRUE(waitUntil([&] { return screen.item(entry) != nullptr; }));
        ASSERT_TRUE(screen.click(entry));
        ASSERT_TRUE(waitUntil([&] { return screen.overlay()->childItems().size() > 0; }));
        QTest::qWait(200);
        EXPECT_EQ(focusableTexts(window), QStringList()) << entry.toStdString();
        screen.key(Qt::Key_Escape);
        QTest::qWait(200);
    }
}

} // namespace
