// SPDX-License-Identifier: GPL-3.0-or-later
// The home screen as a person uses it: the real root, screens and controls over the live start-up of
// a fresh profile (vault, keyring, catalog, realiser, eSpeak NG on the sound server), driven by the
// controls' keys with real mouse, touch and key events.
#include "app/ui/core/access/board_touch_target.h"
#include "app/ui/core/images/decoded_image_cache.h"
#include "app/ui/core/images/pictogram_image_provider.h"
#include "app/ui/core/qml/qml_module.h"
#include "tests/support/home_screen_fixture.h"
#include "tests/support/qt_printers.h"
#include "tests/support/screen_driver.h"

#include <QAccessible>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using namespace parlima::testing;

namespace {

/** How many dialogs called @p name are shown in the window's layer of pop-ups. */
int shownDialogs(const ScreenDriver &screen, const QString &name)
{
    // Every match adds one, so a caller can tell a dialog opened twice from one opened once, which
    // finding an item by name would not show.
    int shown = 0;
    // What lies in the overlay is the visual item of a pop-up, while the object name belongs to
    // the pop-up that is its QObject parent; hence the name is compared on parent(). Invisible
    // items add nothing, so a dialog that is closed but still in the layer counts as zero.
    for (QQuickItem *item : screen.overlay()->childItems()) {
        shown +=
            item->isVisible() && item->parent() != nullptr && item->parent()->objectName() == name ? 1 : 0;
    }
    return shown;
}

// Both helpers read the state afresh at each call, the message from the view model and the review
// from the screen, so the tests can use them again after any step without keeping pointers to
// items or elements.
class CommunicationScreenTest : public HomeScreenFixture
{
protected:
    // Gives the texts in message order, so one comparison with a list checks the content, the
    // order and the number of cards together. An empty message gives an empty list.
    [[nodiscard]] QStringList messageTexts() const
    {
        QStringList texts;
        for (const ElementPtr &element : viewModel().message().elements()) {
            texts.append(element->displayText());
        }
        return texts;
    }

    /** Waits for the review dialog and gives its first option's text. */
    QString openedReviewFirstOption()
    {
        // A review that does not open in time gives an empty string instead of failing here. The
        // caller has to check the result, by comparing it with the expected wording or by
        // asserting that it is not empty.
        if (!waitUntil([this] { return screen.item(u"sentence-option-0"_s) != nullptr; })) {
            return {};
        }
        return screen.item(u"sentence-option-0"_s)->property("text").toString();
    }
};

// Follows one message through its whole life: three ways of adding a card, undo and redo, the
// review with its options, an edited wording, and the voice started, paused, resumed and stopped.
// Each stage works on the message or wording the one before it left, so the order of the steps
// matters.
TEST_F(CommunicationScreenTest, ComposesByTappingAndTypingUndoesRedoesAndSpeaksTheReviewedSentence)
{
    // A card by mouse, a card by touch, a card found by typing and chosen with Enter.
    ASSERT_TRUE(screen.click(u"quick-symbol_me"_s));
    ASSERT_TRUE(screen.tap(u"quick-symbol_want"_s));
    ASSERT_TRUE(screen.click(u"phrase-text-input"_s));
    screen.type(u"agua"_s);
    // Enter takes a search result only once there is one; without results it adds the typed text
    // itself. Pressing it before the list appears could therefore leave "agua" in the message
    // instead of the card "AGUA".
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"phrase-search-option-0"_s) != nullptr; }));
    screen.key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return viewModel().message().elements().size() == 3; }));
    EXPECT_EQ(messageTexts(), (QStringList{u"YO"_s, u"QUERER"_s, u"AGUA"_s}));
    ASSERT_TRUE(waitUntil([this] {
        return screen.item(u"phrase-text-input"_s)->property("text") == QString();
    })) << "choosing a result did not clear the field";

    // Undo takes back one step, not the whole message: three cards become two, and redo brings
    // back the third in its old place.
    ASSERT_TRUE(screen.click(u"undo-message"_s));
    EXPECT_EQ(messageTexts(), (QStringList{u"YO"_s, u"QUERER"_s}));
    ASSERT_TRUE(screen.click(u"redo-message"_s));
    EXPECT_EQ(messageTexts(), (QStringList{u"YO"_s, u"QUERER"_s, u"AGUA"_s}));

    ASSERT_TRUE(screen.click(u"review-message"_s));
    EXPECT_EQ(openedReviewFirstOption(), u"Yo quiero agua."_s);
    // The literal text differs from the sentence, so it is offered from the menu.
    ASSERT_TRUE(screen.click(u"review-options"_s));
    ASSERT_TRUE(screen.click(u"review-literal"_s));
    // The literal text joins the list as the option with index 2, so its name is what tells that
    // the menu entry has taken effect.
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"sentence-option-2"_s) != nullptr; }));
    EXPECT_EQ(screen.item(u"sentence-option-2"_s)->property("text"), u"YO QUERER AGUA"_s);
    // The first option is chosen explicitly, so that the wording confirmed below does not depend
    // on which option was left chosen when the literal text was added.
    ASSERT_TRUE(screen.click(u"choose-sentence-option-0"_s));

    // The person edits the sentence before it is spoken.
    QQuickItem *option = screen.item(u"sentence-option-0"_s);
    ASSERT_TRUE(screen.click(u"sentence-option-0"_s));
    // Ctrl+End puts the cursor behind the last character wherever the click left it, and Backspace
    // removes the full stop. "Yo quiero agua." becomes "Yo quiero agua", and the typed " fría."
    // completes "Yo quiero agua fría.".
    screen.key(Qt::Key_End, Qt::ControlModifier);
    screen.key(Qt::Key_Backspace);
    screen.type(u" fría."_s);
    EXPECT_EQ(option->property("text"), u"Yo quiero agua fría."_s);
    ASSERT_TRUE(screen.click(u"confirm-reviewed-message"_s));
    ASSERT_TRUE(waitUntil([this] { return viewModel().playbackStatus() == PlaybackStatus::speaking; }))
        << "the voice did not start";
    // Compares what is being said with the edited text; the status alone would also fit the
    // wording as it was first offered.
    EXPECT_EQ(viewModel().speakingText(), u"Yo quiero agua fría."_s);

    // Pause (the built-in voice holds its place), resume from there, and stop.
    ASSERT_TRUE(screen.click(u"pause-resume-message"_s));
    ASSERT_TRUE(waitUntil([this] { return viewModel().playbackStatus() == PlaybackStatus::paused; }));
    EXPECT_EQ(screen.item(u"pause-resume-message"_s)->property("tip"), u"Reanudar voz"_s);
    ASSERT_TRUE(screen.click(u"pause-resume-message"_s));
    ASSERT_TRUE(waitUntil([this] { return viewModel().playbackStatus() == PlaybackStatus::speaking; }));
    ASSERT_TRUE(screen.click(u"review-message"_s)) << "speak turns into stop while the voice speaks";
    ASSERT_TRUE(waitUntil([this] { return viewModel().playbackStatus() == PlaybackStatus::idle; }));
    // The pause button exists only while there is speech to pause or resume, so once the status is
    // idle it can no longer be found.
    EXPECT_EQ(screen.item(u"pause-resume-message"_s), nullptr);
    // Checked last, so that a warning caught during any earlier step fails the test and its text
    // is printed.
    EXPECT_EQ(WarningCatcher::caught(), QStringList());
}

TEST_F(CommunicationScreenTest, TypedTextGoesBeforeACardAndEnterWithoutResultsAddsTheText)
{
    ASSERT_TRUE(screen.click(u"phrase-text-input"_s));
    screen.type(u"buenas"_s);
    // The typed text is still in the field when the card is pressed. Both must be in the message
    // as soon as the click returns, the text first, because the list is compared without waiting.
    ASSERT_TRUE(screen.click(u"quick-symbol_you"_s));
    EXPECT_EQ(messageTexts(), (QStringList{u"buenas"_s, u"VOS"_s}));

    ASSERT_TRUE(screen.click(u"phrase-text-input"_s));
    screen.type(u"zxqw"_s);
    screen.key(Qt::Key_Return);
    EXPECT_EQ(messageTexts(), (QStringList{u"buenas"_s, u"VOS"_s, u"zxqw"_s}));
    EXPECT_EQ(WarningCatcher::caught(), QStringList());
}

TEST_F(CommunicationScreenTest, ReordersFromTheReviewAndSavesTheReviewedPhrase)
{
    // The cards are chosen in the wrong order on purpose, "QUERER" and then "YO", so that a single
    // move puts them right.
    ASSERT_TRUE(screen.click(u"quick-symbol_want"_s));
    ASSERT_TRUE(screen.click(u"quick-symbol_me"_s));
    ASSERT_TRUE(screen.click(u"review-message"_s));
    // Also serves as the wait for the review to open, before its options menu is pressed.
    ASSERT_FALSE(openedReviewFirstOption().isEmpty());

    // From the review: order the cards, move "YO" before "QUERER" and apply.
    ASSERT_TRUE(screen.click(u"review-options"_s));
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"review-reorder"_s) != nullptr; }));
    ASSERT_TRUE(screen.click(u"review-reorder"_s));
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"message-order-dialog"_s) != nullptr; }));
    EXPECT_FALSE(screen.item(u"apply-message-order"_s)->isEnabled()) << "nothing moved yet";
    // The move buttons are named after the id of the card they move. "YO" was chosen second, so
    // its id is read at index 1 while the message still has the old order.
    const QString yo = viewModel().message().elements().at(1)->id();
    ASSERT_TRUE(screen.click(u"move-before-"_s + yo));
    ASSERT_TRUE(screen.click(u"apply-message-order"_s));
    ASSERT_TRUE(waitUntil([this] { return messageTexts() == QStringList{u"YO"_s, u"QUERER"_s}; }));

    // The review opens again for the new order; the sentence is saved instead of spoken.
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"sentence-review-dialog"_s) != nullptr; }));
    // The wording is read again from the reopened review, which must have an option to save.
    EXPECT_FALSE(openedReviewFirstOption().isEmpty());
    ASSERT_TRUE(screen.click(u"save-reviewed-message"_s));
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"communication-notice"_s) != nullptr; }));
    EXPECT_EQ(screen.item(u"communication-notice"_s)->property("text"), u"Frase guardada"_s);
    EXPECT_EQ(viewModel().playbackStatus(), PlaybackStatus::idle) << "saving must not speak";
    EXPECT_EQ(WarningCatcher::caught(), QStringList());
}

TEST_F(CommunicationScreenTest, TheMenuLeadsToEveryEntryAndTheKeyboardWorksTheHelpDialog)
{
    ASSERT_TRUE(screen.click(u"communication-menu"_s));
    for (const QString &entry :
         {u"menu-profiles"_s, u"menu-boards"_s, u"menu-saved"_s, u"menu-edit-lock"_s, u"menu-voice"_s,
          u"menu-accessibility"_s, u"menu-models"_s, u"menu-privacy"_s, u"menu-help"_s}) {
        // Expected rather than asserted, so that one run reports every missing entry by name.
        EXPECT_TRUE(waitUntil([&] { return screen.item(entry) != nullptr; })) << entry.toStdString();
    }
    EXPECT_EQ(screen.item(u"menu-edit-lock"_s)->property("text"), u"Desbloquear edición"_s);
    // A single press asks; Enter (the default), a second press on the same spot or "Cancelar"
    // leave editing locked; only the separate confirmation unlocks, and locking needs no question.
    const QPoint entry = screen.centerOf(screen.item(u"menu-edit-lock"_s));
    ASSERT_TRUE(screen.click(u"menu-edit-lock"_s));
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"unlock-editing-accept"_s) != nullptr; }));
    // The named item is the dialog's content; the title belongs to its parent.
    EXPECT_EQ(screen.item(u"unlock-editing-dialog"_s)->parent()->property("title"),
              u"¿Desbloquear la edición?"_s);
    // Focus on "Cancelar" is what makes Enter harmless, so it is awaited before the key is
    // pressed.
    EXPECT_TRUE(waitUntil([this] { return screen.focused() == screen.item(u"unlock-editing-cancel"_s); }));
    QQuickItem *accept = screen.item(u"unlock-editing-accept"_s);
    // The button's rectangle is turned into scene coordinates, the ones the kept point is in, to
    // check that a second press on the same spot cannot land on the confirmation.
    EXPECT_FALSE(accept->mapRectToScene(QRectF(QPointF(), accept->size())).contains(entry));
    screen.key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"unlock-editing-accept"_s) == nullptr; }));
    EXPECT_TRUE(viewModel().editingLocked());
    ASSERT_TRUE(screen.click(u"communication-menu"_s));
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"menu-edit-lock"_s) != nullptr; }));
    ASSERT_TRUE(screen.click(u"menu-edit-lock"_s));
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"unlock-editing-accept"_s) != nullptr; }));
    // Clicks the bare point, not a named item, since what matters is whatever now lies under the
    // finger.
    QTest::mouseClick(&m_window, Qt::LeftButton, Qt::NoModifier, entry);
    EXPECT_TRUE(viewModel().editingLocked()) << "a second tap on the same spot unlocked";
    // The second tap may or may not have closed the question. If it did, the question is opened
    // again, so that the confirmation below is found either way.
    if (screen.item(u"unlock-editing-accept"_s) == nullptr) { // the tap fell on "Cancelar"
        ASSERT_TRUE(screen.click(u"communication-menu"_s));
        ASSERT_TRUE(waitUntil([this] { return screen.item(u"menu-edit-lock"_s) != nullptr; }));
        ASSERT_TRUE(screen.click(u"menu-edit-lock"_s));
        ASSERT_TRUE(waitUntil([this] { return screen.item(u"unlock-editing-accept"_s) != nullptr; }));
    }
    ASSERT_TRUE(screen.click(u"unlock-editing-accept"_s));
    EXPECT_FALSE(viewModel().editingLocked());
    ASSERT_TRUE(screen.click(u"communication-menu"_s));
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"menu-edit-lock"_s) != nullptr; }));
    EXPECT_EQ(screen.item(u"menu-edit-lock"_s)->property("text"), u"Bloquear edición"_s);
    ASSERT_TRUE(screen.click(u"menu-edit-lock"_s));
    EXPECT_TRUE(viewModel().editingLocked()) << "locking again asks nothing";
    EXPECT_EQ(screen.item(u"unlock-editing-accept"_s), nullptr);

    ASSERT_TRUE(screen.click(u"communication-menu"_s));
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"menu-help"_s) != nullptr; }));
    ASSERT_TRUE(screen.click(u"menu-help"_s));
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"help-understood"_s) != nullptr; }));
    EXPECT_TRUE(waitUntil([this] { return screen.focused() == screen.item(u"help-understood"_s); }))
        << "the help dialog's button does not take the focus";
    screen.key(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"help-dialog"_s) == nullptr; }))
        << "Escape must close it";

    // The model settings open as a page with the way back.
    ASSERT_TRUE(screen.click(u"communication-menu"_s));
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"menu-models"_s) != nullptr; }));
    ASSERT_TRUE(screen.click(u"menu-models"_s));
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"page-back"_s) != nullptr; }));
    ASSERT_TRUE(screen.click(u"page-back"_s));
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"quick-symbol_me"_s) != nullptr; }));
    EXPECT_EQ(WarningCatcher::caught(), QStringList());
}

TEST_F(CommunicationScreenTest, RepeatedActivationOpensOneDialogOfAKind)
{
    // A double tap on a menu entry.
    ASSERT_TRUE(screen.click(u"communication-menu"_s));
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"menu-help"_s) != nullptr; }));
    const QPoint help = screen.centerOf(screen.item(u"menu-help"_s));
    QTest::mouseClick(&m_window, Qt::LeftButton, Qt::NoModifier, help);
    QTest::mouseClick(&m_window, Qt::LeftButton, Qt::NoModifier, help);
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"help-understood"_s) != nullptr; }));
    // A fixed wait is needed here: waiting for a condition ends with the first dialog and would
    // miss a second one that opens a little later.
    QTest::qWait(300);
    EXPECT_EQ(shownDialogs(screen, u"help-dialog"_s), 1);
    screen.key(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([this] { return shownDialogs(screen, u"help-dialog"_s) == 0; }));

    // The entry pressed twice the way dwell and switch scanning press it (its accessible action).
    ASSERT_TRUE(screen.click(u"communication-menu"_s));
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"menu-voice"_s) != nullptr; }));
    QAccessibleInterface *voice = QAccessible::queryAccessibleInterface(screen.item(u"menu-voice"_s));
    ASSERT_NE(voice, nullptr);
    ASSERT_NE(voice->actionInterface(), nullptr);
    // Both presses go through the interface fetched beforehand, one straight after the other,
    // without the event loop being run by the test in between.
    voice->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    voice->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(waitUntil([this] { return shownDialogs(screen, u"voice-settings-dialog"_s) > 0; }));
    QTest::qWait(300);
    EXPECT_EQ(shownDialogs(screen, u"voice-settings-dialog"_s), 1);
    screen.key(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([this] { return shownDialogs(screen, u"voice-settings-dialog"_s) == 0; }));

    // A page pressed twice goes on top of the board once: one press back returns to the board.
    ASSERT_TRUE(screen.click(u"communication-menu"_s));
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"menu-privacy"_s) != nullptr; }));
    QAccessibleInterface *privacy = QAccessible::queryAccessibleInterface(screen.item(u"menu-privacy"_s));
    ASSERT_NE(privacy, nullptr);
    privacy->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    privacy->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"privacy-screen"_s) != nullptr; }));
    // The board and one page make a depth of 2; a page pushed twice would give 3.
    EXPECT_EQ(screen.item(u"parlima-routes"_s)->property("depth").toInt(), 2);
    EXPECT_EQ(WarningCatcher::caught(), QStringList());
}

TEST_F(CommunicationScreenTest, AFailedUtteranceShowsTheBannerWhichOffersTheVoiceAndCloses)
{
    ASSERT_TRUE(screen.click(u"quick-symbol_yes"_s));
    // The speech handler goes away: the next utterance fails as it would without a voice.
    removeSpeechHandler();
    ASSERT_TRUE(screen.click(u"review-message"_s));
    // The review must still open without the handler; only the speaking that follows is meant to
    // fail.
    ASSERT_FALSE(openedReviewFirstOption().isEmpty());
    ASSERT_TRUE(screen.click(u"confirm-reviewed-message"_s));
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"communication-error-banner"_s) != nullptr; }));
    EXPECT_NE(screen.item(u"error-choose-voice"_s), nullptr);
    ASSERT_TRUE(screen.click(u"close-error"_s));
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"communication-error-banner"_s) == nullptr; }));
    EXPECT_EQ(WarningCatcher::caught(), QStringList());
}

TEST_F(CommunicationScreenTest, TheProfilesHoldTimeReachesTheCardsAndTheGroupsOpen)
{
    ASSERT_TRUE(unlockEditing());
    // The last argument is the hold time in milliseconds. Editing is unlocked first, and the new
    // value is awaited before any touch is measured against it.
    viewModel().requestSaveAccessibility(1.0, false, false, 500);
    ASSERT_TRUE(waitUntil([this] { return viewModel().holdMilliseconds() == 500; }));
    qint64 now = 1000;
    // The lambda holds a reference to now, so adding to the variable moves the clock without any
    // real waiting. The first touch lasts from 1000 to 1200, 200 ms and too short for 500; the
    // second from 1200 to 1800, 600 ms and long enough.
    BoardTouchTarget::useClock([&now] { return now; });
    const QPoint card = screen.centerOf(screen.item(u"quick-symbol_me"_s));
    QTest::touchEvent(&m_window, ScreenDriver::touchScreen()).press(1, card);
    now += 200;
    QTest::touchEvent(&m_window, ScreenDriver::touchScreen()).release(1, card);
    EXPECT_TRUE(messageTexts().isEmpty()) << "a short touch selected the card";
    QTest::touchEvent(&m_window, ScreenDriver::touchScreen()).press(1, card);
    now += 600;
    QTest::touchEvent(&m_window, ScreenDriver::touchScreen()).release(1, card);
    // The clock is set on the class, not on one card, and refers to a local variable. It has to be
    // reset before the test ends, or later touches would read a variable that no longer exists.
    BoardTouchTarget::useClock({});
    EXPECT_EQ(messageTexts(), QStringList{u"YO"_s});

    // A group opens with its cards and the focus on the first one; back returns to its cell.
    ASSERT_TRUE(screen.click(u"board-group-Bebidas"_s));
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"board-symbol-symbol_water"_s) != nullptr; }));
    EXPECT_EQ(viewModel().selectedCategory(), u"Bebidas"_s);
    // Space goes to whatever has the focus, so the key must wait until a card of the group holds
    // it. The check for a null focus comes first because there may be none while the view changes.
    ASSERT_TRUE(waitUntil([this] {
        return screen.focused() && screen.focused()->objectName().startsWith(u"board-symbol-"_s);
    }));
    screen.key(Qt::Key_Space);
    // "YO" from the long touch is still in the message, so one card added by Space makes two.
    EXPECT_EQ(messageTexts().size(), 2) << "Space on the focused card must add it";
    ASSERT_TRUE(screen.click(u"back-to-board-groups"_s));
    ASSERT_TRUE(waitUntil([this] { return screen.focused() == screen.item(u"board-group-Bebidas"_s); }));
    EXPECT_EQ(WarningCatcher::caught(), QStringList());
}

} // namespace
