// SPDX-License-Identifier: GPL-3.0-or-later
// The "Acceso" section of the accessibility dialog, with the keyboard and the mouse, over the real
// access settings in a preferences file.
#include "app/core/localization/app_strings.h"
#include "app/data/repositories/preferences_access_settings_repository.h"
#include "app/ui/core/access/access_clock.h"
#include "app/ui/core/access/access_controller.h"
#include "app/ui/features/settings/view_models/access_settings_view_model.h"
#include "tests/support/dialog_harness.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::DialogHarness;

namespace {

// The profile's other settings, answered at once.
const QByteArray host = R"(
import QtQuick
import Parlima
Item {
    id: host
    required property AccessSettingsViewModel access
    property int saves: 0
    QtObject {
        id: profile
        property real textScale: 1.0
        property bool highContrast: false
        property bool reduceMotion: false
        property int holdMilliseconds: 0
        property bool reviewBeforeSpeaking: true
        property bool speakEachCard: false
        signal profileSaved(bool saved)
        function requestSaveSettings(scale, contrast, motion, hold, review, eachCard) {
            host.saves += 1;
            profile.profileSaved(true);
        }
    }
    AccessibilityDialog { objectName: "accessibility-dialog"; viewModel: ({ preferences: profile }); access: host.access }
}
)";

// The same dialog for a person with one switch: the scanning of the home screen over it.
const QByteArray scannedHost = R"(
import QtQuick
import Parlima
Item {
    id: host
    required property AccessSettingsViewModel access
    property int savedHold: -1
    QtObject {
        id: profile
        property real textScale: 1.0
        property bool highContrast: false
        property bool reduceMotion: false
        property int holdMilliseconds: 0
        property bool reviewBeforeSpeaking: true
        property bool speakEachCard: false
        signal profileSaved(bool saved)
        function requestSaveSettings(scale, contrast, motion, hold, review, eachCard) {
            host.savedHold = hold;
            profile.profileSaved(true);
        }
    }
    ManualAccessClock { id: clock; objectName: "clock" }
    AccessController {
        objectName: "access-controller"
        root: host
        clock: clock
        settings: AccessSettingsValues.of({ method: AccessController.SwitchScanning, intervalMilliseconds: 1000, loops: 10 })
        backLabel: "Volver"
    }
    AccessibilityDialog { objectName: "accessibility-dialog"; viewModel: ({ preferences: profile }); access: host.access }
}
)";

class AccessSectionTest : public ::testing::Test
{
protected:
    // GoogleTest makes a new fixture for each test, so each gets its own directory and starts
    // without stored settings.
    void SetUp() override
    {
        m_access.setRepository(std::make_shared<PreferencesAccessSettingsRepository>(
            std::make_shared<PreferencesStore>(m_scratch.filePath(u"preferences.json"_s)), u"primary"_s));
    }

    // Declared before the view model so that it is destroyed after it; the directory is deleted
    // with this object.
    QTemporaryDir m_scratch;
    AccessSettingsViewModel m_access;
};

} // namespace

TEST_F(AccessSectionTest, TheAccessMethodAndItsSwitchesAreChosenAndSavedWithTheRest)
{
    DialogHarness harness;
    // The host declares access as a required property, so it has to be given while loading. The
    // fixture keeps ownership, and the harness, local to the test, is gone before the view model
    // is.
    QQuickItem *root = harness.loadQml(host, {{u"access"_s, QVariant::fromValue(&m_access)}});
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(harness.openPopup(u"accessibility-dialog"_s));
    EXPECT_FALSE(harness.property(u"access-scanning"_s, "visible").toBool());

    // "Tocar" → "Escaneo con pulsadores" with the arrow key; its options appear.
    ASSERT_TRUE(harness.tabTo(u"access-method-box"_s));
    EXPECT_EQ(harness.property(u"access-method-box"_s, "displayText"), u"Tocar"_s);
    harness.key(Qt::Key_Down);
    EXPECT_EQ(harness.property(u"access-method-box"_s, "displayText"), u"Escaneo con pulsadores"_s);
    EXPECT_TRUE(harness.property(u"access-scanning"_s, "visible").toBool());
    ASSERT_TRUE(harness.tabTo(u"access-scan-mode-box"_s));
    // Moves to the next scan mode, step scanning, where the switch moves the highlight and no
    // interval is needed.
    harness.key(Qt::Key_Down);
    EXPECT_FALSE(harness.property(u"access-interval"_s, "visible").toBool());

    // The first switch becomes F5: press its button, then the key.
    EXPECT_EQ(harness.property(u"access-switch-1"_s, "text"), u"Pulsador 1: Space"_s);
    ASSERT_TRUE(harness.tabTo(u"access-switch-1"_s));
    // Space presses the button here and starts the capture; the key after it, F5, is the one taken
    // as the switch.
    harness.key(Qt::Key_Space);
    EXPECT_EQ(harness.property(u"access-switch-1"_s, "text"), u"Pulsador 1: Apretá la tecla nueva"_s);
    harness.key(Qt::Key_F5);
    EXPECT_EQ(harness.property(u"access-switch-1"_s, "text"), u"Pulsador 1: F5"_s);
    ASSERT_TRUE(harness.tabTo(u"access-auditory"_s));
    harness.key(Qt::Key_Space);

    // Nothing is stored before "Guardar".
    EXPECT_EQ(m_access.settings().methodIndex(), 0);
    harness.click(u"accessibility-save"_s);
    ASSERT_TRUE(harness.waitClosed(u"accessibility-dialog"_s));
    // Exactly one request must reach the profile, so saving the access section does not send the
    // other settings twice.
    EXPECT_EQ(root->property("saves").toInt(), 1);
    EXPECT_EQ(m_access.settings().methodIndex(), 1);
    EXPECT_TRUE(m_access.settings().stepScanning());
    EXPECT_EQ(m_access.settings().firstSwitchKey(), int(Qt::Key_F5));
    EXPECT_TRUE(m_access.settings().auditoryScanning());

    // Reopened, it shows what is stored; "Restablecer" and "Guardar" go back to touch.
    ASSERT_TRUE(harness.openPopup(u"accessibility-dialog"_s));
    EXPECT_EQ(harness.property(u"access-method-box"_s, "displayText"), u"Escaneo con pulsadores"_s);
    // Restoring changes what the dialog shows, and the save after it stores that.
    harness.click(u"accessibility-restore"_s);
    harness.click(u"accessibility-save"_s);
    ASSERT_TRUE(harness.waitClosed(u"accessibility-dialog"_s));
    // Compares the whole value with a default one, so the scan mode, the F5 switch and the
    // auditory option must be reset too, not just the method.
    EXPECT_EQ(m_access.settings(), AccessSettings());
}

// Walks the dialog with Space as the one switch while the manual clock moves the highlight, so no
// real scanning time passes. The order matters: open the hold-time list, choose in it, wait for it
// to close, then scan on to the save button.
TEST_F(AccessSectionTest, OneSwitchOpensTheHoldTimeListChoosesATimeAndSaves)
{
    DialogHarness harness;
    QQuickItem *root = harness.loadQml(scannedHost, {{u"access"_s, QVariant::fromValue(&m_access)}});
    ASSERT_NE(root, nullptr);
    auto *controller = root->findChild<AccessController *>(u"access-controller"_s);
    auto *clock = root->findChild<ManualAccessClock *>(u"clock"_s);
    ASSERT_TRUE(controller != nullptr && clock != nullptr);
    ASSERT_TRUE(harness.openPopup(u"accessibility-dialog"_s));
    QCoreApplication::processEvents();

    // Waits an interval at a time until the highlight's label starts with @p label, then presses.
    const auto chooseWhenHighlighted = [&](const QString &label) {
        // The limit of 60 intervals keeps a label that never comes up from hanging the test; the
        // check after the loop reports it together with the label reached.
        for (int intervals = 0; intervals < 60 && !controller->highlightLabel().startsWith(label);
             ++intervals) {
            // One step equals the intervalMilliseconds of 1000 set in scannedHost; the two numbers
            // have to change together.
            clock->advance(1000);
        }
        EXPECT_TRUE(controller->highlightLabel().startsWith(label))
            << controller->highlightLabel().toStdString();
        QTest::keyClick(&harness.window(), Qt::Key_Space);
        QCoreApplication::processEvents();
    };
    // The prefix ends at the colon, so the match does not depend on the text that follows it.
    chooseWhenHighlighted(AppStrings().touchHold() + u": "_s);
    // The popup is kept in a variable because its visibility is checked twice: open now, closed
    // after the choice.
    QObject *list = harness.find(u"accessibility-hold"_s)->property("popup").value<QObject *>();
    ASSERT_TRUE(list->property("visible").toBool());
    chooseWhenHighlighted(u"500 ms"_s);
    // Polls while events run, since the list may not be hidden right after the key press.
    QTRY_VERIFY(!list->property("visible").toBool());
    EXPECT_EQ(harness.property(u"accessibility-hold"_s, "displayText"), u"500 ms"_s);

    // Back in the dialog, the scan reaches "Guardar".
    chooseWhenHighlighted(u"Guardar"_s);
    ASSERT_TRUE(harness.waitClosed(u"accessibility-dialog"_s));
    // The host starts savedHold at -1, so 500 shows both that a request was made and that it
    // carried the chosen time.
    EXPECT_EQ(root->property("savedHold").toInt(), 500);
}
