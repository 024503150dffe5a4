// SPDX-License-Identifier: GPL-3.0-or-later
// The accessibility dialog over a real profile session: a draft changed by keyboard and mouse and
// stored by "Guardar", defaults and cancel that store nothing, a failed save that keeps the draft, and
// the preview that waits for the hold time.
#include "app/ui/core/access/access_clock.h"
#include "app/ui/core/access/access_controller.h"
#include "app/ui/core/access/access_settings_value_type.h"
#include "host/linux/snapshot_vault_handler.h"
#include "tests/support/dialog_harness.h"
#include "tests/support/run_task.h"
#include "tests/support/startup_fixture.h"

#include <QPointingDevice>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::DialogHarness;
using parlima::testing::waitUntil;

namespace {

// Opens the accessibility dialog in a test window and works it by key, mouse, touch and switch
// scanning. The tests compare what the dialog's controls show, what the view model applies and
// what the session's repositories load, because a draft change must stay in the dialog until it is
// saved. Each QML string hosts the same dialog under a different way of access, and it has to be
// loaded before the popup can be opened. The scanning tests also fetch the controller from the
// loaded tree, and read its highlight to decide when to press a switch.
const QByteArray host = R"(
import QtQuick
import Parlima
Item {
    id: host
    required property CommunicationViewModel viewModel
    AccessibilityDialog { objectName: "accessibility-dialog"; viewModel: host.viewModel }
}
)";

// The same dialog for a person with one switch, with the scanning of the home screen and its slider
// adjuster over it.
const QByteArray scannedHost = R"(
import QtQuick
import Parlima
Item {
    id: host
    required property CommunicationViewModel viewModel
    ManualAccessClock { id: clock; objectName: "clock" }
    AccessController {
        objectName: "access-controller"
        root: host
        clock: clock
        settings: AccessSettingsValues.of({ method: AccessController.SwitchScanning, intervalMilliseconds: 1000, loops: 10 })
        backLabel: "Volver"
        onAdjustRequested: slider => adjuster.openFor(slider)
    }
    SliderAdjuster { id: adjuster }
    AccessibilityDialog { objectName: "accessibility-dialog"; viewModel: host.viewModel }
}
)";

// Two switches (one steps, the other chooses) over the dialog with its access settings, taller than
// the window.
const QByteArray steppedHost = R"(
import QtQuick
import Parlima
Item {
    id: host
    required property CommunicationViewModel viewModel
    required property AccessSettingsViewModel access
    ManualAccessClock { id: clock; objectName: "clock" }
    AccessController {
        objectName: "access-controller"
        root: host
        clock: clock
        settings: AccessSettingsValues.of({ method: AccessController.SwitchScanning, stepScanning: true })
        backLabel: "Volver"
    }
    AccessibilityDialog { objectName: "accessibility-dialog"; viewModel: host.viewModel; access: host.access }
}
)";

class AccessibilityDialogTest : public parlima::testing::UnlockedSessionFixture
{
protected:
    // Takes the harness from the caller so that a test can resize the window first. A failed
    // ASSERT here returns from this helper only, and the calling test carries on. The view model
    // goes in as an initial property because the host declares it required.
    void open(DialogHarness &harness)
    {
        ASSERT_NE(harness.loadQml(host, {{u"viewModel"_s, QVariant::fromValue(&viewModel())}}), nullptr);
        ASSERT_TRUE(harness.openPopup(u"accessibility-dialog"_s));
    }

    /** What a new session reads back from the vault. */
    AccessibilityPreferences stored()
    {
        // Asks the repository and not the view model, so a value that was merely applied on screen
        // does not count as stored. The speaking choices are another part of the same loaded
        // preferences and are compared separately.
        return parlima::testing::runTask(session()->preferencesRepository()->load()).accessibility();
    }
};

TEST_F(AccessibilityDialogTest, TheKeyboardChangesTheDraftAndSaveStoresItAndCloses)
{
    DialogHarness harness;
    open(harness);
    EXPECT_EQ(harness.property(u"accessibility-dialog"_s, "title"), u"Accesibilidad"_s);
    EXPECT_EQ(harness.property(u"accessibility-text-size"_s, "text"), u"Tamaño del texto 100 %"_s);

    // The slider must hold the focus as soon as the dialog opens: the arrow key below is sent
    // without any Tab before it, and one press takes 100 % to 110 %.
    ASSERT_TRUE(harness.item(u"accessibility-text-scale"_s)->hasActiveFocus());
    harness.key(Qt::Key_Right);
    EXPECT_EQ(harness.property(u"accessibility-text-size"_s, "text"), u"Tamaño del texto 110 %"_s);
    ASSERT_TRUE(harness.tabTo(u"accessibility-high-contrast"_s));
    harness.key(Qt::Key_Space);
    ASSERT_TRUE(harness.tabTo(u"accessibility-hold"_s));
    // The list starts at its default entry, the one for a hold time of 0, and three steps down
    // land on 700 ms. Adding or reordering entries changes this count, here and in the preview
    // test.
    harness.key(Qt::Key_Down);
    harness.key(Qt::Key_Down);
    harness.key(Qt::Key_Down);
    EXPECT_EQ(harness.property(u"accessibility-hold"_s, "displayText"), u"700 ms"_s);
    // The label already says 110 % while the view model still answers 1.0, which shows that the
    // draft is kept apart from the applied values.
    EXPECT_DOUBLE_EQ(viewModel().textScale(), 1.0) << "nothing applies before saving";

    ASSERT_TRUE(harness.tabTo(u"accessibility-save"_s));
    harness.key(Qt::Key_Return);
    ASSERT_TRUE(harness.waitClosed(u"accessibility-dialog"_s));
    EXPECT_DOUBLE_EQ(viewModel().textScale(), 1.1);
    EXPECT_TRUE(viewModel().highContrast());
    EXPECT_EQ(viewModel().holdMilliseconds(), 700);
    // The arguments are text scale, high contrast, reduced motion and hold time. Reduced motion
    // stays false because this test never touches it.
    EXPECT_EQ(stored(), AccessibilityPreferences(1.1, true, false, 700));
}

TEST_F(AccessibilityDialogTest, OneSwitchRaisesTheTextSizeAStepWithTheSliderAdjusterAndSaves)
{
    DialogHarness harness;
    // The home screen's size, where the whole dialog fits.
    harness.window().resize(1280, 720);
    // Loads the host itself instead of calling open(), since the returned root is needed to find
    // the controller and the clock by object name.
    QQuickItem *root = harness.loadQml(scannedHost, {{u"viewModel"_s, QVariant::fromValue(&viewModel())}});
    ASSERT_NE(root, nullptr);
    auto *controller = root->findChild<AccessController *>(u"access-controller"_s);
    auto *clock = root->findChild<ManualAccessClock *>(u"clock"_s);
    ASSERT_TRUE(controller != nullptr && clock != nullptr);
    ASSERT_TRUE(harness.openPopup(u"accessibility-dialog"_s));
    // Lets work queued by the opening popup run before the highlight is first read.
    QCoreApplication::processEvents();

    // Waits an interval at a time until the highlight's label is @p label, then presses the switch.
    QStringList seen;
    // Each turn advances the clock by 1000 ms, the interval set in scannedHost, so the scan can
    // move on between checks. If the label is already highlighted, no time passes. The limit of 60
    // turns ends the search when a label never appears, and the ASSERT then leaves only this
    // lambda, not the test.
    const auto chooseWhenHighlighted = [&](const QString &label) {
        seen.clear();
        for (int intervals = 0; intervals < 60 && controller->highlightLabel() != label; ++intervals) {
            seen.append(controller->highlightLabel());
            clock->advance(1000);
        }
        // The labels gathered during this call are printed on failure, showing which way the scan
        // went instead.
        ASSERT_EQ(controller->highlightLabel(), label) << seen.join(u" | "_s).toStdString();
        // The key goes to the window, not to a control: what it activates depends on the highlight
        // and not on the keyboard focus.
        QTest::keyClick(&harness.window(), Qt::Key_Space);
        QCoreApplication::processEvents();
    };
    QObject *adjuster = harness.find(u"slider-adjuster"_s);
    ASSERT_NE(adjuster, nullptr);
    chooseWhenHighlighted(u"Tamaño del texto 100 %"_s);
    // Choosing a slider makes the controller emit its adjust request, which the host answers by
    // opening the adjuster for that slider.
    ASSERT_TRUE(adjuster->property("visible").toBool());
    EXPECT_EQ(harness.property(u"slider-adjuster-value"_s, "text"), u"Tamaño del texto 100 %"_s);

    // Inside: "Más", "Menos" (at the lowest size, left out) and "Listo", each saying the value;
    // a step moves the slider as its arrow key does and the draft follows.
    chooseWhenHighlighted(u"Más, Tamaño del texto 100 %"_s);
    // One step is ten points, from 100 % to 110 %, and it has to show in the dialog's own label as
    // well as in the adjuster's.
    EXPECT_EQ(harness.property(u"accessibility-text-size"_s, "text"), u"Tamaño del texto 110 %"_s);
    EXPECT_EQ(harness.property(u"slider-adjuster-value"_s, "text"), u"Tamaño del texto 110 %"_s);
    // The scan starts again at "Más", which now says the new size; "Menos" is offered again.
    EXPECT_EQ(controller->highlightLabel(), u"Más, Tamaño del texto 110 %"_s);
    clock->advance(1000);
    EXPECT_EQ(controller->highlightLabel(), u"Menos, Tamaño del texto 110 %"_s);
    chooseWhenHighlighted(u"Listo"_s);
    // Closing may take several turns of the event loop, so this polls. "Listo" only leaves the
    // adjuster; the draft is still unsaved afterwards.
    QTRY_VERIFY(!adjuster->property("visible").toBool());
    EXPECT_DOUBLE_EQ(viewModel().textScale(), 1.0) << "nothing applies before saving";

    // Back in the dialog, the scan reaches the speaking choices and "Guardar".
    chooseWhenHighlighted(u"Revisar antes de hablar"_s);
    // A new profile starts with this choice on, so a single press turns it off.
    EXPECT_FALSE(harness.property(u"accessibility-review-before-speaking"_s, "checked").toBool());
    chooseWhenHighlighted(u"Guardar"_s);
    ASSERT_TRUE(harness.waitClosed(u"accessibility-dialog"_s));
    EXPECT_DOUBLE_EQ(viewModel().textScale(), 1.1);
    EXPECT_EQ(stored(), AccessibilityPreferences(1.1, false, false, 0));
    EXPECT_FALSE(viewModel().reviewBeforeSpeaking());
}

TEST_F(AccessibilityDialogTest, TheSpeakingChoicesAreSavedWithTheRestAndRestablecerBringsBackTheirDefaults)
{
    // The later toggles rely on these starting values: reviewing goes from true to false, and
    // speaking each card from false to true.
    EXPECT_TRUE(viewModel().reviewBeforeSpeaking()) << "a new profile reviews before speaking";
    EXPECT_FALSE(viewModel().speakEachCard());
    DialogHarness harness;
    harness.window().resize(1280, 720);
    open(harness);
    EXPECT_TRUE(harness.property(u"accessibility-review-before-speaking"_s, "checked").toBool());
    ASSERT_TRUE(harness.tabTo(u"accessibility-review-before-speaking"_s));
    harness.key(Qt::Key_Space);
    EXPECT_FALSE(harness.property(u"accessibility-review-before-speaking"_s, "checked").toBool());
    harness.click(u"accessibility-speak-each-card"_s);
    EXPECT_TRUE(harness.property(u"accessibility-speak-each-card"_s, "checked").toBool());
    // Checks the dialog's draft property too, so that the check box and the value to be saved
    // cannot drift apart unnoticed.
    EXPECT_FALSE(harness.property(u"accessibility-dialog"_s, "draftReview").toBool());
    EXPECT_TRUE(viewModel().reviewBeforeSpeaking()) << "nothing applies before saving";
    harness.click(u"accessibility-save"_s);
    ASSERT_TRUE(harness.waitClosed(u"accessibility-dialog"_s));
    EXPECT_FALSE(viewModel().reviewBeforeSpeaking());
    EXPECT_TRUE(viewModel().speakEachCard());
    // The first argument is reviewing before speaking, the second is speaking each card.
    const SpeakingPreferences chosen(false, true);
    EXPECT_EQ(parlima::testing::runTask(session()->preferencesRepository()->load()).speaking(), chosen);

    // Reopened, the dialog shows what is stored; "Restablecer" then "Cancelar" stores nothing.
    DialogHarness again;
    // A second harness builds a new dialog over the same view model, so what it shows cannot be
    // left over from the controls of the first one.
    again.window().resize(1280, 720);
    open(again);
    EXPECT_FALSE(again.property(u"accessibility-review-before-speaking"_s, "checked").toBool());
    EXPECT_TRUE(again.property(u"accessibility-speak-each-card"_s, "checked").toBool());
    again.click(u"accessibility-restore"_s);
    EXPECT_TRUE(again.property(u"accessibility-review-before-speaking"_s, "checked").toBool());
    EXPECT_FALSE(again.property(u"accessibility-speak-each-card"_s, "checked").toBool());
    again.click(u"accessibility-cancel"_s);
    ASSERT_TRUE(again.waitClosed(u"accessibility-dialog"_s));
    EXPECT_EQ(parlima::testing::runTask(session()->preferencesRepository()->load()).speaking(), chosen);
}

TEST_F(AccessibilityDialogTest, DefaultsThenCancelStoreNothing)
{
    // Stores values that differ from the defaults, such as 1.3 against 1.0. With equal values, a
    // cancel that wrongly stored the defaults would go unnoticed.
    ASSERT_TRUE(parlima::testing::runTask(
        viewModel().saveAccessibility(AccessibilityPreferences(1.3, false, true, 300))));
    DialogHarness harness;
    open(harness);
    EXPECT_EQ(harness.property(u"accessibility-text-size"_s, "text"), u"Tamaño del texto 130 %"_s);
    EXPECT_TRUE(harness.property(u"accessibility-reduce-motion"_s, "checked").toBool());
    harness.click(u"accessibility-restore"_s);
    EXPECT_EQ(harness.property(u"accessibility-text-size"_s, "text"), u"Tamaño del texto 100 %"_s);
    EXPECT_FALSE(harness.property(u"accessibility-reduce-motion"_s, "checked").toBool());
    // This text stands for a hold time of 0, in place of a number of milliseconds.
    EXPECT_EQ(harness.property(u"accessibility-hold"_s, "displayText"), u"Seleccionar al tocar"_s);
    harness.click(u"accessibility-cancel"_s);
    ASSERT_TRUE(harness.waitClosed(u"accessibility-dialog"_s));
    EXPECT_EQ(stored(), AccessibilityPreferences(1.3, false, true, 300));
    EXPECT_TRUE(viewModel().reduceMotion());
}

TEST_F(AccessibilityDialogTest, AFailedSaveKeepsTheDraftAndASecondAttemptCloses)
{
    DialogHarness harness;
    open(harness);
    harness.click(u"accessibility-reduce-motion"_s);
    // The vault goes away: the save cannot be stored.
    m_vault.reset();
    harness.click(u"accessibility-save"_s);
    // The failure is reported some time after the click, so the test waits for the message to
    // become visible.
    ASSERT_TRUE(
        waitUntil([&] { return harness.property(u"accessibility-save-failed"_s, "visible").toBool(); }));
    EXPECT_EQ(harness.property(u"accessibility-save-failed"_s, "text"),
              u"No se pudieron guardar los ajustes."_s);
    // After the failure three things must hold together: the dialog is open, the changed box is
    // still checked, and the view model has not taken the change.
    EXPECT_TRUE(harness.property(u"accessibility-dialog"_s, "opened").toBool());
    EXPECT_TRUE(harness.property(u"accessibility-reduce-motion"_s, "checked").toBool());
    EXPECT_FALSE(viewModel().reduceMotion());

    // Puts a handler back on the same messenger side, vault path and entry, so the running session
    // can store again. The draft is not entered a second time: the next click has to save the one
    // that was kept.
    m_vault = std::make_unique<SnapshotVaultHandler>(m_messenger.hostSide(), m_scratch.filePath(u"vault"_s),
                                                     m_entry);
    harness.click(u"accessibility-save"_s);
    ASSERT_TRUE(harness.waitClosed(u"accessibility-dialog"_s));
    EXPECT_TRUE(viewModel().reduceMotion());
}

TEST_F(AccessibilityDialogTest, WithAHoldTimeAShortTouchOnThePreviewDoesNothingAndAClickSelects)
{
    DialogHarness harness;
    open(harness);
    ASSERT_TRUE(harness.tabTo(u"accessibility-hold"_s));
    for (int i = 0; i < 3; ++i) {
        harness.key(Qt::Key_Down);
    }
    EXPECT_EQ(harness.property(u"accessibility-hold"_s, "displayText"), u"700 ms"_s);

    // Static, so that the touch device is registered once per process and reused if the test is
    // repeated.
    static QPointingDevice *const finger = QTest::createTouchDevice();
    QQuickItem *preview = harness.item(u"accessibility-preview"_s);
    // Touch points are given in window coordinates, so the middle of the preview is mapped from
    // its own: for a 200 by 80 item, the local point (100, 40).
    const QPoint center = preview->mapToScene(QPointF(preview->width() / 2, preview->height() / 2)).toPoint();
    // Each temporary sequence sends its event when its statement ends, so press and release arrive
    // as two events. Nothing waits between them, which keeps the touch well under 700 ms.
    QTest::touchEvent(&harness.window(), finger).press(0, center);
    QTest::touchEvent(&harness.window(), finger).release(0, center);
    EXPECT_EQ(harness.property(u"accessibility-preview-text"_s, "text"), u"Probá la pulsación acá"_s);

    // The hold time does not delay a mouse click, which selects at once.
    harness.click(u"accessibility-preview"_s);
    EXPECT_EQ(harness.property(u"accessibility-preview-text"_s, "text"), u"Tarjeta seleccionada"_s);
    // Any change of the draft puts the preview back.
    harness.click(u"accessibility-high-contrast"_s);
    EXPECT_EQ(harness.property(u"accessibility-preview-text"_s, "text"), u"Probá la pulsación acá"_s);
}

} // namespace

TEST_F(AccessibilityDialogTest, TwoSwitchesReachAControlBelowTheFoldWhichScrollsIntoView)
{
    // The dialog shows the session's access settings, while the controller takes the ones written
    // in steppedHost. Both are set to step scanning so that they agree.
    ASSERT_TRUE(
        session()->access()->save(AccessSettingsFactory().of({{u"method"_s, 1}, {u"stepScanning"_s, true}})));
    DialogHarness harness;
    // The window keeps the harness's own size here, because the dialog must be too tall for it.
    QQuickItem *root =
        harness.loadQml(steppedHost, {{u"viewModel"_s, QVariant::fromValue(&viewModel())},
                                      {u"access"_s, QVariant::fromValue(session()->access())}});
    ASSERT_NE(root, nullptr);
    auto *controller = root->findChild<AccessController *>(u"access-controller"_s);
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(harness.openPopup(u"accessibility-dialog"_s));
    QCoreApplication::processEvents();
    QQuickItem *auditory = harness.item(u"access-auditory"_s);
    ASSERT_NE(auditory, nullptr);
    const QRectF window(QPointF(0, 0), harness.window().size());
    // Works out the rectangle anew on each call, since scrolling moves the control and a saved one
    // would go stale.
    const auto sceneRect = [](const QQuickItem *item) {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    };
    // Without this precondition the test could pass with no scrolling at all.
    ASSERT_FALSE(window.contains(sceneRect(auditory))) << "the control is in sight from the start";

    // The first switch steps; the highlight never leaves the window, and the control comes into view.
    QStringList seen;
    // Compares rectangles instead of labels, so the loop ends only when the highlight lies exactly
    // on the control. No clock is advanced: each key press is one step, up to 80.
    for (int steps = 0; steps < 80 && controller->highlightRect() != sceneRect(auditory); ++steps) {
        seen.append(controller->highlightLabel());
        QTest::keyClick(&harness.window(), Qt::Key_Space);
        QCoreApplication::processEvents();
        // Allows the highlight 12 pixels beyond each edge: a left side at -10 passes, one at -13
        // fails.
        ASSERT_TRUE(window.adjusted(-12, -12, 12, 12).contains(controller->highlightRect()))
            << controller->highlightLabel().toStdString();
    }
    // Tells a loop that reached the control from one that ran out of presses.
    ASSERT_EQ(controller->highlightRect(), sceneRect(auditory)) << seen.join(u" | "_s).toStdString();
    EXPECT_TRUE(window.contains(sceneRect(auditory)));
    // The test compares with the earlier state instead of a fixed value, so it does not depend on
    // how the setting starts out.
    const bool before = auditory->property("checked").toBool();
    // The second switch chooses it.
    QTest::keyClick(&harness.window(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_NE(auditory->property("checked").toBool(), before);
}
