// SPDX-License-Identifier: GPL-3.0-or-later
// The home screen by keyboard alone, over the live start-up of a fresh profile: the arrow keys, Home
// and End between cards, F6 and Shift+F6 between the zones, Escape out of a group, Enter on a wording,
// and where the focus lands after speaking and after a dialog. Every key is a real key event.
#include "app/ui/features/communication/view_models/message_suggestions.h"
#include "tests/support/home_screen_fixture.h"
#include "tests/support/qt_printers.h"
#include "tests/support/screen_driver.h"

#include <QQuickItem>

#include <gtest/gtest.h>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using namespace parlima::testing;

namespace {

class CommunicationScreenKeyboardTest : public HomeScreenFixture
{
protected:
    /** Presses @p key (with @p modifiers) @p times times, counting each press. */
    void press(Qt::Key key, int times = 1, Qt::KeyboardModifiers modifiers = {})
    {
        for (int i = 0; i < times; ++i) {
            screen.key(key, modifiers);
            ++presses;
            QCoreApplication::processEvents();
        }
    }

    [[nodiscard]] QString focusedName() const
    {
        return screen.focused() ? screen.focused()->objectName() : QString();
    }

    /** Waits until the control called @p name has the keyboard focus. */
    [[nodiscard]] bool focusIsOn(const QString &name)
    {
        return waitUntil([&] { return focusedName() == name; });
    }

    [[nodiscard]] QStringList messageTexts() const
    {
        QStringList texts;
        for (const ElementPtr &element : viewModel().message().elements()) {
            texts.append(element->displayText());
        }
        return texts;
    }

    /** The place of group @p name's cell in the group list (the personal boards cell comes first). */
    [[nodiscard]] int groupCell(const QString &name) const
    {
        return static_cast<int>(viewModel().categories().indexOf(name)) - 1 +
               (viewModel().hasBoardsStore() ? 1 : 0);
    }

    /** From "Reproducir mensaje" (review on): Enter opens the review, Enter on its first wording speaks it.
     */
    void speakFromTheMessageZone(const QString &sentence)
    {
        ASSERT_TRUE(focusIsOn(u"review-message"_s));
        press(Qt::Key_Return);
        ASSERT_TRUE(focusIsOn(u"choose-sentence-option-0"_s)) << "the review's first wording takes the focus";
        EXPECT_EQ(screen.item(u"sentence-option-0"_s)->property("text"), sentence);
        press(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([this] { return viewModel().playbackStatus() == PlaybackStatus::speaking; }))
            << "Enter on the wording did not speak it";
        EXPECT_EQ(viewModel().speakingText(), sentence);
    }

    int presses = 0;
};

TEST_F(CommunicationScreenKeyboardTest, YoQuieroAguaWithArrowsAndTheZoneKeyAndTheFocusBackOnTheBoard)
{
    press(Qt::Key_F6);
    ASSERT_TRUE(focusIsOn(u"quick-symbol_me"_s)) << "F6 goes to the first card of quick access";
    press(Qt::Key_Return);
    press(Qt::Key_Right, 2);
    ASSERT_TRUE(focusIsOn(u"quick-symbol_want"_s));
    press(Qt::Key_Return);
    EXPECT_EQ(messageTexts(), (QStringList{u"YO"_s, u"QUERER"_s}));

    // The groups: down a row at a time, then along the row to "Bebidas".
    press(Qt::Key_F6);
    ASSERT_TRUE(focusIsOn(u"open-personal-boards"_s)) << "F6 goes to the first cell of the groups";
    const int bebidas = groupCell(u"Bebidas"_s);
    ASSERT_GE(bebidas, 0);
    press(Qt::Key_Down, bebidas / 4);
    press(Qt::Key_Right, bebidas % 4);
    ASSERT_TRUE(focusIsOn(u"board-group-Bebidas"_s));
    press(Qt::Key_Return);
    ASSERT_TRUE(focusIsOn(u"board-symbol-symbol_water"_s))
        << "an opened group puts the focus on its first card";
    press(Qt::Key_Return);
    EXPECT_EQ(messageTexts(), (QStringList{u"YO"_s, u"QUERER"_s, u"AGUA"_s}));

    // Back through quick access to the message, and spoken from the review by Enter.
    press(Qt::Key_F6, 1, Qt::ShiftModifier);
    ASSERT_TRUE(focusIsOn(u"quick-symbol_me"_s));
    press(Qt::Key_F6, 1, Qt::ShiftModifier);
    speakFromTheMessageZone(u"Yo quiero agua."_s);
    std::printf("«Yo quiero agua.»: %d key presses\n", presses);
    EXPECT_LE(presses, 20);

    // Spoken, the focus is back on the first card of the zone last used: the open group.
    ASSERT_TRUE(focusIsOn(u"board-symbol-symbol_water"_s));
    // Escape leaves the group for its cell in the list.
    press(Qt::Key_Escape);
    EXPECT_TRUE(focusIsOn(u"board-group-Bebidas"_s));
    EXPECT_EQ(WarningCatcher::caught(), QStringList());
}

TEST_F(CommunicationScreenKeyboardTest, YoQuieroComerDownTheRowsOfQuickAccess)
{
    press(Qt::Key_F6);
    press(Qt::Key_Return);
    press(Qt::Key_Right, 2);
    press(Qt::Key_Return);
    // COMER is three rows below QUERER.
    press(Qt::Key_Down, 3);
    ASSERT_TRUE(focusIsOn(u"quick-symbol_eat"_s));
    press(Qt::Key_Return);
    EXPECT_EQ(messageTexts(), (QStringList{u"YO"_s, u"QUERER"_s, u"COMER"_s}));
    press(Qt::Key_F6, 1, Qt::ShiftModifier);
    speakFromTheMessageZone(u"Yo quiero comer."_s);
    std::printf("«Yo quiero comer.»: %d key presses\n", presses);
    EXPECT_LE(presses, 12);
    EXPECT_TRUE(focusIsOn(u"quick-symbol_me"_s)) << "spoken, the focus is on the first card of quick access";
    EXPECT_EQ(WarningCatcher::caught(), QStringList());
}

TEST_F(CommunicationScreenKeyboardTest, ArrowsHomeAndEndStayInTheGridAndF6GoesRoundTheZones)
{
    press(Qt::Key_F6);
    ASSERT_TRUE(focusIsOn(u"quick-symbol_me"_s));
    // Quick access holds 36 cards in rows of six.
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *expected;
    } steps[] = {
        {Qt::Key_Left, {}, "quick-symbol_me"}, // the first card stays
        {Qt::Key_Up, {}, "quick-symbol_me"},
        {Qt::Key_End, {}, "quick-symbol_expanded_11749_hacer"},
        {Qt::Key_Right, {}, "quick-symbol_expanded_6480_el"}, // on to the next row
        {Qt::Key_End, {}, "quick-symbol_expanded_35949_poder"},
        {Qt::Key_Home, {}, "quick-symbol_expanded_6480_el"},
        {Qt::Key_Down, {}, "quick-symbol_expanded_7185_nosotros"},
        {Qt::Key_End, Qt::ControlModifier, "quick-symbol_repeat"},
        {Qt::Key_Down, {}, "quick-symbol_repeat"}, // the last row stays
        {Qt::Key_Up, {}, "quick-symbol_hurt"},
        {Qt::Key_Home, Qt::ControlModifier, "quick-symbol_me"},
    };
    for (const auto &step : steps) {
        press(step.key, 1, step.modifiers);
        EXPECT_TRUE(focusIsOn(QString::fromUtf8(step.expected)))
            << "expected " << step.expected << ", focus on " << focusedName().toStdString();
    }

    // F6: groups, suggestions, the message (nothing to say yet: its field), quick access; Shift+F6 back.
    const QStringList round{u"open-personal-boards"_s, u"suggestion-"_s, u"phrase-text-input"_s,
                            u"quick-symbol_me"_s};
    for (const QString &zone : round) {
        press(Qt::Key_F6);
        EXPECT_TRUE(waitUntil([&] { return focusedName().startsWith(zone); }))
            << "F6 should reach " << zone.toStdString() << ", focus on " << focusedName().toStdString();
    }
    press(Qt::Key_F6, 1, Qt::ShiftModifier);
    EXPECT_TRUE(waitUntil([&] { return focusedName() == u"phrase-text-input"_s; }));
    press(Qt::Key_F6, 1, Qt::ShiftModifier);
    EXPECT_TRUE(waitUntil([&] { return focusedName().startsWith(u"suggestion-"_s); }));
    press(Qt::Key_F6, 1, Qt::ShiftModifier);
    EXPECT_TRUE(focusIsOn(u"open-personal-boards"_s)) << "the groups come back in place of the suggestions";
    EXPECT_NE(screen.item(u"board-groups-grid"_s), nullptr);
    EXPECT_EQ(WarningCatcher::caught(), QStringList());
}

// The suggestion row above the groups is one more row of the zone, of four cards at most: Up from the
// first row reaches it, in the same column, from the group list and from a group's cards, and Down
// comes back.
TEST_F(CommunicationScreenKeyboardTest, UpAndDownMoveBetweenTheSuggestionRowAndTheCardsBelow)
{
    press(Qt::Key_F6);
    press(Qt::Key_Return);
    press(Qt::Key_Right, 2);
    press(Qt::Key_Return);
    EXPECT_EQ(messageTexts(), (QStringList{u"YO"_s, u"QUERER"_s}));
    const auto rowCard = [this](int index) -> QString {
        QQuickItem *row = screen.item(u"board-suggestions-row"_s);
        if (row == nullptr || !row->isVisible() || row->property("count").toInt() <= index) {
            return {};
        }
        QQuickItem *slot = nullptr;
        QMetaObject::invokeMethod(row, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, slot), Q_ARG(int, index));
        return slot != nullptr ? slot->property("card").value<QQuickItem *>()->objectName() : QString();
    };
    // The row follows the tapped card a frame later: wait until it shows the suggestions for «yo quiero».
    ASSERT_TRUE(waitUntil([&] {
        const QList<Recommendation> due = viewModel().suggestions()->recommendations();
        if (due.size() < 4) {
            return false;
        }
        for (int index = 0; index < 4; ++index) {
            if (rowCard(index) != u"suggestion-row-"_s + due.at(index).symbol().symbolId()) {
                return false;
            }
        }
        return !rowCard(4).isEmpty();
    })) << "fewer than five suggestions after «yo quiero»";
    const QString first = rowCard(0);
    const QString second = rowCard(1);
    const QString fourth = rowCard(3);
    press(Qt::Key_F6);
    ASSERT_TRUE(focusIsOn(u"open-personal-boards"_s));
    press(Qt::Key_Right);
    const QString cell = focusedName();
    const struct
    {
        Qt::Key key;
        QString expected;
    } steps[] = {
        {Qt::Key_Up, second},  // the same column of the row
        {Qt::Key_Left, first}, // along the row
        {Qt::Key_Up, first},   // the row is the top: the focus stays
        {Qt::Key_End, fourth}, // the row shows four cards at most
        {Qt::Key_Right, fourth}, {Qt::Key_Home, first},
        {Qt::Key_Right, second}, {Qt::Key_Down, cell}, // back to the cell below
    };
    for (const auto &step : steps) {
        press(step.key);
        EXPECT_TRUE(focusIsOn(step.expected))
            << "expected " << step.expected.toStdString() << ", focus on " << focusedName().toStdString();
    }

    // In a group's cards, the same; Enter on a suggestion adds it.
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return focusedName().startsWith(u"board-symbol-"_s); }));
    const QString card = focusedName();
    press(Qt::Key_Up);
    EXPECT_TRUE(focusIsOn(first)) << "focus on " << focusedName().toStdString();
    press(Qt::Key_Down);
    EXPECT_TRUE(focusIsOn(card)) << "focus on " << focusedName().toStdString();
    press(Qt::Key_Up);
    ASSERT_TRUE(focusIsOn(first));
    const QString label = screen.item(first)->property("label").toString();
    press(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return messageTexts().size() == 3; }));
    EXPECT_EQ(messageTexts().value(2), label.toUpper());
    EXPECT_EQ(WarningCatcher::caught(), QStringList());
}

TEST_F(CommunicationScreenKeyboardTest, AClosedDialogGivesTheFocusBackToTheControlThatOpenedIt)
{
    // A button of the composer: "Ordenar mensaje".
    ASSERT_TRUE(screen.click(u"quick-symbol_me"_s));
    screen.item(u"order-message"_s)->forceActiveFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"message-order-dialog"_s) != nullptr; }));
    press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"message-order-dialog"_s) == nullptr; }));
    EXPECT_TRUE(focusIsOn(u"order-message"_s));

    // An entry of the menu: the focus goes back to the menu button.
    screen.item(u"communication-menu"_s)->forceActiveFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"menu-help"_s) != nullptr; }));
    ASSERT_TRUE(screen.click(u"menu-help"_s));
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"help-understood"_s) != nullptr; }));
    // The help names the keys.
    EXPECT_TRUE(
        screen.item(u"help-text"_s)->property("text").toString().contains(u"F6 salta a la zona siguiente"_s));
    press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"help-dialog"_s) == nullptr; }));
    EXPECT_TRUE(focusIsOn(u"communication-menu"_s));

    // A review closed without speaking goes back to "Reproducir mensaje".
    screen.item(u"review-message"_s)->forceActiveFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    ASSERT_TRUE(focusIsOn(u"choose-sentence-option-0"_s));
    press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"sentence-review-dialog"_s) == nullptr; }));
    EXPECT_TRUE(focusIsOn(u"review-message"_s));
    EXPECT_EQ(viewModel().playbackStatus(), PlaybackStatus::idle);
    EXPECT_EQ(WarningCatcher::caught(), QStringList());
}

} // namespace
