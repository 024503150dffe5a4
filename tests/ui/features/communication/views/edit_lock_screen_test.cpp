// SPDX-License-Identifier: GPL-3.0-or-later
// The edit lock as a caregiver meets it on the real home screen, with real mouse and key events: the
// locked screens say how to unlock, a PIN is set from the menu, and unlocking then asks for it, with a
// wait after three wrong tries; over the real session, vault and keyring.
#include "app/ui/features/communication/view_models/edit_lock.h"
#include "tests/support/home_screen_fixture.h"
#include "tests/support/screen_driver.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using namespace parlima::testing;

namespace {

const QString lockedText =
    u"La edición está bloqueada. Para cambiar esto, elegí «Desbloquear edición» en el Menú."_s;

class EditLockScreenTest : public HomeScreenFixture
{
protected:
    bool openMenuEntry(const QString &entry)
    {
        return screen.click(u"communication-menu"_s) &&
               waitUntil([&] { return screen.item(entry) != nullptr; }) && screen.click(entry);
    }

    QString textOf(const QString &name)
    {
        return screen.item(name) ? screen.item(name)->property("text").toString() : QString();
    }

    /** Types @p pin into the unlock dialog's field and presses Enter; waits until it was checked. */
    void tryPin(const QString &pin)
    {
        ASSERT_TRUE(screen.click(u"unlock-pin-field"_s));
        screen.type(pin);
        screen.key(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([this] {
                        return !viewModel().editLock()->busy() &&
                               viewModel().editLock()->message() != QString();
                    }) ||
                    !viewModel().editingLocked());
    }
};

TEST_F(EditLockScreenTest, LockedScreensSayHowToUnlockAndTheirCaregiversActionsAreOff)
{
    ASSERT_TRUE(viewModel().editingLocked());
    // Each caregiver's page or dialog: the notice, and its action disabled.
    struct Screen
    {
        QString entry;
        QString shown;
        QString action;
    };
    const QList<Screen> screens{
        {u"menu-privacy"_s, u"privacy-screen"_s, u"privacy-choose-data"_s},
        {u"menu-accessibility"_s, u"accessibility-dialog"_s, u"accessibility-save"_s},
        {u"menu-voice"_s, u"voice-settings-dialog"_s, u"voice-pitch-lower"_s},
    };
    for (const Screen &each : screens) {
        ASSERT_TRUE(openMenuEntry(each.entry)) << each.entry.toStdString();
        ASSERT_TRUE(waitUntil([&] { return screen.item(each.action) != nullptr; }))
            << each.shown.toStdString();
        ASSERT_TRUE(waitUntil([&] { return screen.item(u"edit-lock-notice"_s) != nullptr; }))
            << each.shown.toStdString();
        EXPECT_EQ(textOf(u"edit-lock-notice"_s), lockedText) << each.shown.toStdString();
        EXPECT_FALSE(screen.item(each.action)->isEnabled()) << each.action.toStdString();
        EXPECT_FALSE(screen.click(each.action)) << each.action.toStdString() << " could be pressed";
        if (each.entry == u"menu-privacy"_s) {
            ASSERT_TRUE(screen.click(u"page-back"_s));
        } else {
            screen.key(Qt::Key_Escape);
        }
        ASSERT_TRUE(waitUntil([&] { return screen.item(each.action) == nullptr; }))
            << each.shown.toStdString();
    }
    EXPECT_TRUE(viewModel().editingLocked());
}

TEST_F(EditLockScreenTest, APinSetFromTheMenuIsAskedForAndThreeWrongTriesMakeTheNextWait)
{
    // Unlocked with the confirmation (no PIN yet), the caregiver sets one.
    ASSERT_TRUE(openMenuEntry(u"menu-edit-lock"_s));
    ASSERT_TRUE(screen.click(u"unlock-editing-accept"_s));
    ASSERT_TRUE(waitUntil([this] { return !viewModel().editingLocked(); }));
    ASSERT_TRUE(openMenuEntry(u"menu-edit-pin"_s));
    ASSERT_TRUE(screen.click(u"edit-pin-field"_s));
    screen.type(u"2468"_s);
    ASSERT_TRUE(screen.click(u"edit-pin-repeat"_s));
    screen.type(u"2460"_s);
    ASSERT_TRUE(screen.click(u"edit-pin-save"_s));
    ASSERT_TRUE(
        waitUntil([this] { return textOf(u"edit-pin-message"_s) == u"Los dos PIN no coinciden."_s; }));
    ASSERT_TRUE(screen.click(u"edit-pin-field"_s));
    screen.type(u"24a68"_s); // a letter cannot be typed
    ASSERT_TRUE(screen.click(u"edit-pin-repeat"_s));
    screen.type(u"2468"_s);
    ASSERT_TRUE(screen.click(u"edit-pin-save"_s));
    ASSERT_TRUE(
        waitUntil([this] { return viewModel().editLock()->hasPin() && !viewModel().editLock()->busy(); }));
    EXPECT_EQ(textOf(u"edit-pin-message"_s), u"PIN guardado."_s);
    ASSERT_TRUE(screen.click(u"edit-pin-close"_s));

    // Locked again, "Desbloquear edición" asks for the PIN, not for a confirmation.
    ASSERT_TRUE(openMenuEntry(u"menu-edit-lock"_s));
    ASSERT_TRUE(waitUntil([this] { return viewModel().editingLocked(); }));
    ASSERT_TRUE(openMenuEntry(u"menu-edit-lock"_s));
    ASSERT_TRUE(waitUntil([this] { return screen.item(u"unlock-pin-field"_s) != nullptr; }));
    EXPECT_EQ(screen.item(u"unlock-editing-accept"_s), nullptr);
    EXPECT_EQ(screen.item(u"unlock-pin-field"_s)->property("echoMode").toInt(), 2) << "the PIN is shown as typed";
    screen.key(Qt::Key_Return); // a stray Enter on the empty field
    EXPECT_TRUE(viewModel().editingLocked());

    tryPin(u"1111"_s);
    EXPECT_EQ(textOf(u"unlock-pin-message"_s), u"El PIN no es correcto."_s);
    tryPin(u"2469"_s);
    tryPin(u"8642"_s);
    EXPECT_EQ(textOf(u"unlock-pin-message"_s),
              u"Demasiados intentos. Esperá 30 segundos y probá de nuevo."_s);
    EXPECT_FALSE(screen.item(u"unlock-pin-accept"_s)->isEnabled());
    // Even the right PIN waits.
    tryPin(u"2468"_s);
    EXPECT_TRUE(viewModel().editingLocked());
    EXPECT_TRUE(textOf(u"unlock-pin-message"_s).startsWith(u"Demasiados intentos. Esperá "_s));
    ASSERT_TRUE(screen.click(u"unlock-pin-cancel"_s));
    EXPECT_EQ(WarningCatcher::caught(), QStringList());
}

} // namespace
