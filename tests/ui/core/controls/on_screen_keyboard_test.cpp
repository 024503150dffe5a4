// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard of buttons with the mouse and the keyboard, typing into real text fields: what it
// types reaches the field as typing does, so the field's own rules see it.
#include "tests/support/dialog_harness.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::DialogHarness;
using parlima::testing::waitUntil;

namespace {

// A QML page with a one-line field, a multi-line field and a field inside a Loader, all sharing
// one on-screen keyboard. The fixture loads it, opens the keyboard for a field by name, and reads
// results back through the harness. Its edits and accepted counters rise only from the one-line
// field's textEdited and accepted signals. TextField emits textEdited for user edits but not when
// code assigns the text, so the counter tells typing apart from a plain assignment.
const QByteArray host = R"(
import QtQuick
import QtQuick.Controls
import Parlima
Item {
    id: host
    property int edits: 0
    property int accepted: 0
    function openFor(name: string): void {
        keyboard.openFor(name === "line" ? line : name === "area" ? area : passing.item);
    }
    TextField {
        id: line
        objectName: "line"
        width: 300
        onTextEdited: host.edits += 1
        onAccepted: host.accepted += 1
    }
    TextArea { id: area; objectName: "area"; y: 60; width: 300; height: 100 }
    // A field of a dialog that can go away while the keyboard is open.
    Loader { id: passing; objectName: "passing"; y: 180; sourceComponent: TextField { width: 300 } }
    OnScreenKeyboard { id: keyboard }
}
)";

class OnScreenKeyboardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_root = m_harness.loadQml(host);
        ASSERT_NE(m_root, nullptr);
    }

    // Calls the QML function, then polls until the keyboard reports itself open, so that clicks do
    // not land during its opening. A failed ASSERT here leaves only this helper, not the test that
    // called it.
    void openFor(const QString &field)
    {
        // The QML parameter is typed as string, so the argument has to be passed as a QString.
        // Names other than "line" and "area" select the item held by the Loader.
        QMetaObject::invokeMethod(m_root, "openFor", Q_ARG(QString, field));
        QObject *keyboard = m_harness.find(u"on-screen-keyboard"_s);
        ASSERT_TRUE(waitUntil([keyboard] { return keyboard->property("opened").toBool(); }));
    }
    [[nodiscard]] QString text(const QString &field) const
    {
        return m_harness.property(field, "text").toString();
    }

    DialogHarness m_harness;
    QQuickItem *m_root = nullptr;
};

} // namespace

TEST_F(OnScreenKeyboardTest, KeysClickedWithTheMouseTypeDeleteAndClearAsTypingWould)
{
    openFor(u"line"_s);
    EXPECT_EQ(m_harness.accessibleName(u"key-space"_s), u"Espacio"_s);
    EXPECT_EQ(m_harness.accessibleName(u"key-ñ"_s), u"ñ"_s);

    // Each row gives the key to click and the whole text expected afterwards, so the rows depend
    // on their order: "ña é" becomes "ña " only because é was the last letter typed.
    const struct
    {
        const char16_t *key;
        const char16_t *text;
    } steps[] = {
        {u"key-ñ", u"ñ"},
        {u"key-a", u"ña"},
        {u"key-space", u"ña "},
        {u"key-é", u"ña é"},
        {u"key-delete-last", u"ña "},
        {u"key-clear", u""},
        {u"key-clear", u""},
        {u"key-ü", u"ü"},
    };
    int edits = 0;
    for (const auto &step : steps) {
        const QString key = QString::fromUtf16(step.key);
        SCOPED_TRACE(key.toStdString());
        const QString before = text(u"line"_s);
        m_harness.click(key);
        EXPECT_EQ(text(u"line"_s), QString::fromUtf16(step.text));
        EXPECT_EQ(m_harness.property(u"on-screen-keyboard-text"_s, "text").toString(), text(u"line"_s));
        // Only a change is an edit, as with typing: clearing an empty field is none.
        edits += before != text(u"line"_s) ? 1 : 0;
        EXPECT_EQ(m_root->property("edits").toInt(), edits);
    }

    // "Listo" is Enter in a one-line field, then the keyboard closes.
    m_harness.click(u"key-done"_s);
    EXPECT_EQ(m_root->property("accepted").toInt(), 1);
    EXPECT_TRUE(m_harness.waitClosed(u"on-screen-keyboard"_s));
    EXPECT_EQ(text(u"line"_s), u"ü"_s);
}

TEST_F(OnScreenKeyboardTest, TabAndSpacePressTheKeysAndListoEndsAMultiLineFieldWithoutANewLine)
{
    openFor(u"area"_s);
    // Focus has to reach the key first, because Space presses whichever button holds it.
    ASSERT_TRUE(m_harness.tabTo(u"key-o"_s));
    m_harness.key(Qt::Key_Space);
    ASSERT_TRUE(m_harness.tabTo(u"key-done"_s));
    m_harness.key(Qt::Key_Space);
    EXPECT_TRUE(m_harness.waitClosed(u"on-screen-keyboard"_s));
    EXPECT_EQ(text(u"area"_s), u"o"_s);
    EXPECT_EQ(m_root->property("accepted").toInt(), 0);
}

TEST_F(OnScreenKeyboardTest, AFieldThatGoesAwayTakesTheKeyboardWithIt)
{
    openFor(u"passing"_s);
    m_harness.click(u"key-e"_s);
    // An inactive Loader destroys its item, so the keyboard loses its target field while still
    // open.
    m_harness.find(u"passing"_s)->setProperty("active", false);
    EXPECT_TRUE(m_harness.waitClosed(u"on-screen-keyboard"_s));
}
